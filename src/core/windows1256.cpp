#include "core/windows1256.h"

#include <QStringDecoder>
#include <unicode/ucnv.h>

namespace {

QString fromWindows1256(const QByteArray& bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1256", &status);
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    // One byte never gives more than one UTF-16 unit in this code page.
    QString text(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                                         bytes.constData(), int32_t(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return QString::fromLatin1(bytes);
    text.resize(length);
    return text;
}

}

QString MDL_Decode_Text_File(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1256(bytes);
}
