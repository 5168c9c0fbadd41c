"use strict";
// Loopback OPC UA server with the address space of the soft-PLC's application,
// for the tests of the panel's OPC UA client.
//
//   node server.js --pki DIR [--token-lifetime MS] [--buffer BYTES]
//
// Prints "READY" once it listens; exits 0 on SIGTERM or when its standard input
// closes, non-zero when it cannot start.

const os = require("os");
const path = require("path");
const dns = require("dns");

// node-opcua draws its random bytes from the WebCrypto global, which node 18 (Debian
// 12's nodejs) provides only as require("crypto").webcrypto.
if (!globalThis.crypto || typeof globalThis.crypto.getRandomValues !== "function") {
    Object.defineProperty(globalThis, "crypto", {
        value: require("crypto").webcrypto,
        configurable: true,
        enumerable: false,
        writable: true,
    });
}

// The server looks up the machine's own name when it is loaded and when it starts.
// No query may leave the host: a look-up of our own name and every reverse look-up
// fail at once; the server then takes os.hostname() as its domain name.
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

function parseArguments(argv) {
    const options = { pki: "", tokenLifetime: 600000, buffer: 8192 };
    for (let i = 0; i < argv.length; i++) {
        const key = argv[i];
        const value = argv[i + 1];
        if (key === "--pki" && value !== undefined) {
            options.pki = value;
            i++;
        } else if (key === "--token-lifetime" && value !== undefined) {
            options.tokenLifetime = parseInt(value, 10);
            i++;
        } else if (key === "--buffer" && value !== undefined) {
            options.buffer = parseInt(value, 10);
            i++;
        } else {
            throw new Error(`unknown argument ${key}`);
        }
    }
    if (!options.pki) {
        throw new Error("--pki DIR is required");
    }
    if (!(options.tokenLifetime > 0) || !(options.buffer >= 8192)) {
        throw new Error("--token-lifetime must be positive and --buffer at least 8192");
    }
    return options;
}

function fail(message) {
    process.stderr.write(`opcua-test-server: ${message}\n`);
    process.exit(1);
}

let options;
try {
    options = parseArguments(process.argv.slice(2));
} catch (err) {
    fail(err.message);
}

const {
    OPCUAServer,
    OPCUACertificateManager,
    MessageSecurityMode,
    SecurityPolicy,
    DataType,
    Variant,
    StatusCodes,
    AccessLevelFlag,
} = require("node-opcua");

const PLC_NAMESPACE = "urn:panel-test:plc-application";
const APP = "|var|Raspberry Pi.Application";
const GV = `${APP}.GV_Visu`;

function buildAddressSpace(server) {
    const addressSpace = server.engine.addressSpace;
    addressSpace.registerNamespace("urn:panel-test:placeholder-1");
    addressSpace.registerNamespace("urn:panel-test:placeholder-2");
    const ns = addressSpace.registerNamespace(PLC_NAMESPACE);
    if (ns.index !== 4) {
        throw new Error(`the PLC namespace got index ${ns.index}, expected 4`);
    }

    const application = ns.addObject({
        nodeId: `s=${APP}`,
        browseName: "Application",
        organizedBy: addressSpace.rootFolder.objects,
    });
    const gvVisu = ns.addObject({
        nodeId: `s=${GV}`,
        browseName: "GV_Visu",
        componentOf: application,
    });

    const plain = [
        ["Boolean", DataType.Boolean, true],
        ["SByte", DataType.SByte, -5],
        ["Byte", DataType.Byte, 200],
        ["Int16", DataType.Int16, -1234],
        ["UInt16", DataType.UInt16, 54321],
        ["Int32", DataType.Int32, 42],
        ["UInt32", DataType.UInt32, 4000000000],
        ["Int64", DataType.Int64, [0xffffffff, 0xfffffffe]],
        ["UInt64", DataType.UInt64, [0x1, 0x2]],
        ["Float", DataType.Float, 1.5],
        ["Double", DataType.Double, 2.25],
        ["String", DataType.String, "hello"],
        ["DateTime", DataType.DateTime, new Date(Date.UTC(2024, 0, 2, 3, 4, 5))],
    ];
    const readWrite = AccessLevelFlag.CurrentRead | AccessLevelFlag.CurrentWrite;
    for (const [name, dataType, value] of plain) {
        ns.addVariable({
            nodeId: `s=${GV}.${name}`,
            browseName: name,
            componentOf: gvVisu,
            dataType: DataType[dataType],
            accessLevel: readWrite,
            userAccessLevel: readWrite,
            value: new Variant({ dataType, arrayType: 0, value }),
        });
    }

    ns.addVariable({
        nodeId: `s=${GV}.ReadOnly`,
        browseName: "ReadOnly",
        componentOf: gvVisu,
        dataType: "Int32",
        accessLevel: AccessLevelFlag.CurrentRead,
        userAccessLevel: AccessLevelFlag.CurrentRead,
        value: new Variant({ dataType: DataType.Int32, value: 7 }),
    });

    const badValue = ns.addVariable({
        nodeId: `s=${GV}.BadValue`,
        browseName: "BadValue",
        componentOf: gvVisu,
        dataType: "Boolean",
        accessLevel: readWrite,
        userAccessLevel: readWrite,
    });
    badValue.setValueFromSource(new Variant({ dataType: DataType.Boolean, value: false }), StatusCodes.BadNotReadable);

    ns.addVariable({
        nodeId: `s=${GV}.Unsupported`,
        browseName: "Unsupported",
        componentOf: gvVisu,
        dataType: "LocalizedText",
        accessLevel: readWrite,
        userAccessLevel: readWrite,
        value: new Variant({ dataType: DataType.LocalizedText, value: { locale: "en", text: "text" } }),
    });

    ns.addVariable({
        nodeId: `s=${GV}.ArrayValue`,
        browseName: "ArrayValue",
        componentOf: gvVisu,
        dataType: "Int32",
        valueRank: 1,
        arrayDimensions: [3],
        accessLevel: readWrite,
        userAccessLevel: readWrite,
        value: new Variant({ dataType: DataType.Int32, arrayType: 1, value: new Int32Array([1, 2, 3]) }),
    });

    const struct = ns.addVariable({
        nodeId: `s=${GV}.Struct`,
        browseName: "Struct",
        componentOf: gvVisu,
        dataType: "Int32",
        value: new Variant({ dataType: DataType.Int32, value: 0 }),
    });
    ns.addVariable({
        nodeId: `s=${GV}.Struct.a`,
        browseName: "a",
        componentOf: struct,
        dataType: "UInt16",
        accessLevel: readWrite,
        userAccessLevel: readWrite,
        value: new Variant({ dataType: DataType.UInt16, value: 11 }),
    });
    ns.addVariable({
        nodeId: `s=${GV}.Struct.b`,
        browseName: "b",
        componentOf: struct,
        dataType: "Double",
        accessLevel: readWrite,
        userAccessLevel: readWrite,
        value: new Variant({ dataType: DataType.Double, value: 0.5 }),
    });

    ns.addVariable({
        nodeId: `s=${GV}.Prop`,
        browseName: "Prop",
        propertyOf: gvVisu,
        dataType: "UInt32",
        accessLevel: readWrite,
        userAccessLevel: readWrite,
        value: new Variant({ dataType: DataType.UInt32, value: 99 }),
    });

    for (let i = 0; i < 700; i++) {
        ns.addVariable({
            nodeId: `s=${GV}.arData[${i}]`,
            browseName: `arData[${i}]`,
            componentOf: gvVisu,
            dataType: "Int32",
            accessLevel: readWrite,
            userAccessLevel: readWrite,
            value: new Variant({ dataType: DataType.Int32, value: i }),
        });
    }

    const loop = ns.addObject({
        nodeId: `s=${GV}.Loop`,
        browseName: "Loop",
        componentOf: gvVisu,
    });
    loop.addReference({ referenceType: "Organizes", nodeId: application.nodeId, isForward: true });

    addressSpace.getOwnNamespace().addVariable({
        nodeId: "s=OtherNamespace.Value",
        browseName: "OtherNamespaceValue",
        organizedBy: gvVisu,
        dataType: "Int32",
        value: new Variant({ dataType: DataType.Int32, value: 1 }),
    });
}

async function main() {
    const serverCertificateManager = new OPCUACertificateManager({
        rootFolder: path.join(options.pki, "server"),
        automaticallyAcceptUnknownCertificate: true,
    });
    const userCertificateManager = new OPCUACertificateManager({
        rootFolder: path.join(options.pki, "user"),
        automaticallyAcceptUnknownCertificate: true,
    });
    const buffer = options.buffer;
    const server = new OPCUAServer({
        port: 4840,
        host: "127.0.0.1",
        hostname: "127.0.0.1",
        securityModes: [MessageSecurityMode.None],
        securityPolicies: [SecurityPolicy.None],
        allowAnonymous: true,
        serverCertificateManager,
        userCertificateManager,
        defaultSecureTokenLifetime: options.tokenLifetime,
        transportSettings: {
            adjustTransportLimits: (hello) => ({
                protocolVersion: hello.protocolVersion,
                receiveBufferSize: Math.min(hello.receiveBufferSize || buffer, buffer),
                sendBufferSize: Math.min(hello.sendBufferSize || buffer, buffer),
                maxMessageSize: hello.maxMessageSize,
                maxChunkCount: hello.maxChunkCount,
            }),
        },
    });
    await server.initialize();
    buildAddressSpace(server);
    await server.start();

    let stopping = false;
    const stop = async () => {
        if (stopping) {
            return;
        }
        stopping = true;
        try {
            await server.shutdown(0);
        } finally {
            process.exit(0);
        }
    };
    process.on("SIGTERM", stop);
    // The test that started the server holds our standard input open; when it ends,
    // even by a crash, the input closes and the server stops as well.
    process.stdin.on("end", stop);
    process.stdin.on("error", stop);
    process.stdin.resume();
    process.stdout.write("READY\n");
}

main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
