/*
 * Converts between Windows-1256 bytes and QString through an ICU converter opened and closed
 * within each call, and decodes text files by trying UTF-8 first and falling back to that code
 * page.
 */
#include "core/windows1256.h"

#include <QStringDecoder>
#include <unicode/ucnv.h>

QString MDL_From_Windows1256(const QByteArray& bytes)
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

QByteArray MDL_To_Windows1256(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1256", &status);
    if (U_FAILURE(status))
        return QByteArray();
    ucnv_setFallback(converter, true);
    ucnv_setSubstChars(converter, "?", 1, &status);
    // A character of the code page is one byte, so the text's length in UTF-16 units is enough.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const int32_t length = ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    ucnv_close(converter);
    // When every unit gives one byte the buffer is exactly full, leaving no room for ICU's
    // terminating zero. The bytes are complete all the same.
    if (status == U_STRING_NOT_TERMINATED_WARNING)
        status = U_ZERO_ERROR;
    if (U_FAILURE(status))
        return QByteArray();
    // The letter A and a surrogate pair are three units but give two bytes, so the unused third is
    // cut off.
    bytes.truncate(length);
    return bytes;
}

QString MDL_Decode_Text_File(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding happens when the result becomes a QString, so hasError can be asked only after this
    // line.
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return MDL_From_Windows1256(bytes);
}
