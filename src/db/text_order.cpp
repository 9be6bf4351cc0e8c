#include "db/text_order.h"

#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <optional>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// One collator per thread: SQLite calls the collation on whichever thread runs the statement.
// Null when ICU has no collation data, and then texts are ordered by code points alone.
UCollator* collator()
{
    thread_local const std::unique_ptr<UCollator, CollatorClose> own([] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open(TextOrderLocale, &status);
        if (U_FAILURE(status)) {
            qWarning("No ICU collation for %s (%s): text is ordered by code points", TextOrderLocale,
                     u_errorName(status));
            return static_cast<UCollator*>(nullptr);
        }
        return opened;
    }());
    return own.get();
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// ICU takes a null pointer for an invalid argument even when the length is 0 (a null QString).
const UChar* utf16(QStringView text)
{
    static const UChar empty[1] = {0};
    return text.isNull() ? empty : reinterpret_cast<const UChar*>(text.utf16());
}

// UTF-16 compared in code point order, which is the UTF-8 byte order PostgreSQL breaks ties with.
int codePointCompare(QStringView a, QStringView b)
{
    return sign(u_strCompare(utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size()), true));
}

int byteCompare(std::string_view a, std::string_view b)
{
    return sign(a.compare(b));
}

int collationResult(UCollationResult result)
{
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

QString lowerCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Lower case may grow a text (İ becomes i and a dot); a second call gets the length it needs.
    QString lower(text.size(), Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(reinterpret_cast<UChar*>(lower.data()), int32_t(lower.size()),
                                            utf16(text), int32_t(text.size()), TextOrderLocale, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lower.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return text.toLower();
        lower.resize(length);
        return lower;
    }
    return text.toLower();
}

}

int MDL_Text_Compare(QStringView a, QStringView b)
{
    if (a == b)
        return 0;
    if (UCollator* order = collator()) {
        const int result = collationResult(
            ucol_strcoll(order, utf16(a), int32_t(a.size()), utf16(b), int32_t(b.size())));
        if (result != 0)
            return result;
    }
    return codePointCompare(a, b);
}

int MDL_Text_Compare_Utf8(std::string_view a, std::string_view b)
{
    // Sorting a register compares many equal texts (family names repeat).
    if (a == b)
        return 0;
    if (UCollator* order = collator()) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            ucol_strcollUTF8(order, a.empty() ? "" : a.data(), int32_t(a.size()), b.empty() ? "" : b.data(),
                             int32_t(b.size()), &status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL)
            return collationResult(result);
    }
    return byteCompare(a, b);
}

void MDL_Append_Text_Order_Key(QByteArray& key, QStringView text)
{
    if (UCollator* order = collator()) {
        const qsizetype at = key.size();
        int32_t length = ucol_getSortKey(order, utf16(text), int32_t(text.size()), nullptr, 0);
        key.resize(at + length);
        length = ucol_getSortKey(order, utf16(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data() + at),
                                 length);
        key.resize(at + length);  // the terminating 0 included
    }
    key += text.toUtf8();
    key += '\0';
}

QByteArray MDL_Text_Order_Key(QStringView text)
{
    QByteArray key;
    MDL_Append_Text_Order_Key(key, text);
    return key;
}

const std::vector<TextFold>& MDL_Text_Fold_Table()
{
    static const std::vector<TextFold> table = [] {
        std::vector<TextFold> folds{{u'\u06CC', u'\u064A'},   // Persian yeh, as typed text is stored
                                    {u'\u06A9', u'\u0643'}};  // Persian keheh, likewise
        for (char16_t digit = 0; digit < 10; ++digit) {
            folds.push_back({char16_t(u'\u06F0' + digit), char16_t(u'0' + digit)});  // Persian digits
            folds.push_back({char16_t(u'\u0660' + digit), char16_t(u'0' + digit)});  // Arabic-Indic digits
        }
        folds.push_back({u'\u200C', 0});  // zero-width non-joiner: "کتاب‌ها" is "کتابها"
        return folds;
    }();
    return table;
}

namespace {

// What the fold table makes of one character: itself when the table leaves it, 0 when it removes it.
char16_t foldedCharacter(char16_t c)
{
    static const auto replacement = [] {
        std::vector<std::pair<char16_t, char16_t>> pairs;
        for (const TextFold& fold : MDL_Text_Fold_Table())
            pairs.emplace_back(fold.from, fold.to);
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    const auto found = std::lower_bound(replacement.begin(), replacement.end(), std::pair(c, char16_t(0)));
    return found == replacement.end() || found->first != c ? c : found->second;
}

// Characters without case: the Arabic block and the zero-width non-joiner.
bool caseless(char32_t c)
{
    return (c >= 0x0600 && c <= 0x06FF) || c == 0x200C;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The fold of text made only of ASCII and caseless characters, byte by byte, as most stored
// names, codes and numbers are; nothing when another character needs ICU's lower case.
std::optional<std::string> foldPlainUtf8(std::string_view text)
{
    const auto continuation = [&](size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    const auto bits = [&](size_t at) { return char32_t(static_cast<unsigned char>(text[at]) & 0x3F); };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        char32_t c;
        if (lead < 0x80) {
            out += lead >= 'A' && lead <= 'Z' ? char(lead - 'A' + 'a') : char(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
            c = (char32_t(lead & 0x1F) << 6) | bits(i + 1);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            c = (char32_t(lead & 0x0F) << 12) | (bits(i + 1) << 6) | bits(i + 2);
            i += 3;
        } else {
            return std::nullopt;
        }
        if (!caseless(c))
            return std::nullopt;
        if (const char16_t folded = foldedCharacter(char16_t(c)))
            appendUtf8(out, folded);
    }
    return out;
}

}

QString MDL_Text_Fold(QStringView text)
{
    QString mapped;
    mapped.reserve(text.size());
    for (const QChar c : text) {
        if (const char16_t folded = foldedCharacter(c.unicode()))
            mapped += QChar(folded);
    }
    return lowerCase(mapped);
}

std::string MDL_Text_Fold_Utf8(std::string_view text)
{
    if (std::optional<std::string> plain = foldPlainUtf8(text))
        return std::move(*plain);
    return MDL_Text_Fold(QString::fromUtf8(text.data(), qsizetype(text.size()))).toStdString();
}
