"use strict";
// The floor of the OPC UA read benchmark: node-opcua's own client reads the same
// nodes from the same test server, `reads` times per run. Prints "RUN <ms>" per run.
//
//   node opcua-floor.js --runs R --reads K --count N
//
// node-opcua comes from the test server's packages (NODE_PATH).

const os = require("os");
const dns = require("dns");

// No look-up may leave the host: our own name and reverse look-ups fail at once.
const originalLookup = dns.lookup;
dns.lookup = function (hostname, options, callback) {
    if (typeof options === "function") {
        callback = options;
        options = {};
    }
    if (hostname === os.hostname()) {
        const err = new Error(`look-up of ${hostname} is disabled`);
        err.code = "ENOTFOUND";
        process.nextTick(() => callback(err));
        return {};
    }
    return originalLookup.call(dns, hostname, options, callback);
};
dns.lookupService = function (address, port, callback) {
    const err = new Error(`reverse look-up of ${address} is disabled`);
    err.code = "ENOTFOUND";
    process.nextTick(() => callback(err));
};

const { OPCUAClient, AttributeIds, MessageSecurityMode, SecurityPolicy, StatusCodes } = require("node-opcua");

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    const v = i >= 0 ? parseInt(process.argv[i + 1], 10) : fallback;
    if (!(v > 0)) {
        throw new Error(`bad ${name}`);
    }
    return v;
}

async function main() {
    const runs = option("--runs", 5);
    const reads = option("--reads", 20);
    const count = option("--count", 700);
    const client = OPCUAClient.create({
        endpointMustExist: false,
        securityMode: MessageSecurityMode.None,
        securityPolicy: SecurityPolicy.None,
        connectionStrategy: { maxRetry: 0 },
    });
    await client.connect("opc.tcp://127.0.0.1:4840");
    const session = await client.createSession();
    const nodes = [];
    for (let i = 0; i < count; i++) {
        nodes.push({ nodeId: `ns=4;s=|var|Raspberry Pi.Application.GV_Visu.arData[${i}]`, attributeId: AttributeIds.Value });
    }
    const first = await session.read(nodes);
    if (first.length !== count || first.some((v) => v.statusCode !== StatusCodes.Good)) {
        throw new Error("the first read did not return every value");
    }
    for (let run = 0; run < runs; run++) {
        const start = process.hrtime.bigint();
        for (let k = 0; k < reads; k++) {
            const values = await session.read(nodes);
            if (values.length !== count) {
                throw new Error("a read returned too few values");
            }
        }
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        process.stdout.write(`RUN ${ms.toFixed(3)}\n`);
    }
    await session.close();
    await client.disconnect();
}

main().then(
    () => process.exit(0),
    (err) => {
        process.stderr.write(`opcua-floor: ${err && err.stack ? err.stack : String(err)}\n`);
        process.exit(1);
    }
);
