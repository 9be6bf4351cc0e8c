/*
 * Picks the part size from the text's Windows-1256 bytes, then divides the length by it.
 */
#include "sms/sms_message_parts.h"

#include "core/windows1256.h"

namespace {

constexpr int LatinPart = 160;
constexpr int WidePart = 70;
constexpr unsigned char HighestNarrowCode = 200;

bool needsWideParts(const QString& text)
{
    for (const char byte : MDL_To_Windows1256(text)) {
        // Without the cast, a signed char would make byte 227 negative and never above 200.
        if (static_cast<unsigned char>(byte) > HighestNarrowCode)
            return true;
    }
    return false;
}

}

SmsParts MdlSMS_Count_Parts(const QString& text)
{
    SmsParts result;
    result.length = int(text.size());
    const int size = needsWideParts(text) ? WidePart : LatinPart;
    // 161 narrow characters give 2 parts with 159 free. An exact 160 also gives 2 with a whole
    // part free, so the step below takes it back to 1 and 0; empty text ends at 0 parts.
    result.parts = result.length / size + 1;
    result.remaining = result.parts * size - result.length;
    if (result.remaining == size) {
        --result.parts;
        result.remaining = 0;
    }
    return result;
}
