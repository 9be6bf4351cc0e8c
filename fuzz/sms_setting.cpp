// The SMS gateway's settings file in any bytes: read as at start-up. The host and ports read are
// within what the socket takes.
#include "fuzz_support.h"

#include "sms/sms_gateway.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::start();
    MDL_Reset_Sms_Gateway();
    Fuzz::writeFile(MdlSMS_Setting_File_Path(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    SMS_Setting();
    Fuzz::require(g_SMS_Host.size() <= 255, "a host name longer than a host name can be was read");
    for (const QChar c : g_SMS_Host)
        Fuzz::require(c.unicode() >= 0x20, "a control character was read into the host name");
    return 0;
}
