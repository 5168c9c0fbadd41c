// OPC UA binary decoding of every response body the client reads: the response
// header (or a ServiceFault) and the fields of each service, and the Acknowledge and
// Error messages of the connection's start.
#include "fuzz/fuzzsupport.h"
#include "hmi/PlcApi/OpcUa/opcuaservices.h"

using namespace OpcUa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const int which = in.byte() % 9;
    const QByteArray body = in.rest();
    Decoder d(body);

    if (which == 7) { // Acknowledge: five numbers
        for (int i = 0; i < 5; ++i)
            d.uint32();
        return 0;
    }
    if (which == 8) { // Error: status and reason
        d.statusCode();
        d.string();
        return 0;
    }
    static const quint32 types[] = {TypeId::OpenSecureChannelResponse,
                                    TypeId::GetEndpointsResponse,
                                    TypeId::CreateSessionResponse,
                                    TypeId::ActivateSessionResponse,
                                    TypeId::BrowseResponse,
                                    TypeId::ReadResponse,
                                    TypeId::WriteResponse};
    ResponseHeader header;
    const ResponseStatus rs = openResponse(d, types[which], &header);
    if (rs.malformed || rs.status != Status::Good)
        return 0;
    switch (which) {
    case 0: {
        ChannelToken token;
        decodeOpenSecureChannelFields(d, &token);
        break;
    }
    case 1: {
        QList<EndpointDescription> endpoints;
        decodeGetEndpointsFields(d, &endpoints);
        break;
    }
    case 2: {
        SessionInfo session;
        decodeCreateSessionFields(d, &session);
        break;
    }
    case 3:
        decodeActivateSessionFields(d);
        break;
    case 4: {
        BrowseResponse r;
        decodeBrowseFields(d, &r);
        break;
    }
    case 5: {
        ReadResponse r;
        decodeReadFields(d, &r);
        break;
    }
    case 6: {
        WriteResponse r;
        decodeWriteFields(d, &r);
        break;
    }
    }
    if (d.position() > body.size())
        Fuzz::fail("decoder ran past the body");
    return 0;
}
