// The gateway's reply datagram, in any bytes: read as the socket reads it, and shown.
#include "fuzz_support.h"

#include "sms/sms_gateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    for (const QString& reply : {Fuzz::latin1(data, size), Fuzz::utf8(data, size)}) {
        const std::optional<SmsReply> read = MdlSMS_Read_Reply(reply);
        if (read) {
            Fuzz::require(reply.size() == 19, "a reply of another length was read");
            Fuzz::require(read->status == 1 || read->status == 2, "a status other than 1 or 2 was read");
            Fuzz::require(read->code >= 0 && read->code <= 999999999999999LL, "a code out of 15 digits was read");
        }
        MdlSMS_ShowSendResult(reply);
    }
    return 0;
}
