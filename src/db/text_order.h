// Text as a Persian reader orders and finds it: Persian alphabetical order from ICU's Persian
// collation, and a folded form for matching in which Latin case, the Arabic and Persian forms of
// ي and ك, Persian and Arabic-Indic digits and the zero-width non-joiner make no difference. The
// program, the SQLite collation and function, and the PostgreSQL collation and expression all
// follow these rules; db/dialect.h writes the SQL that uses them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

// The ICU locale of the order, in the program and in PostgreSQL's collation alike.
inline constexpr const char* TextOrderLocale = "fa-IR";
// The SQL names: the collation on both engines, and SQLite's function that folds for matching
// (PostgreSQL folds with translate() and lower(), see Dialect::foldedText).
inline constexpr const char* TextCollationName = "persian";
inline constexpr const char* TextFoldFunctionName = "persian_fold";
// SQLite's function that gives MDL_Text_Order_Key of its arguments, one after another.
inline constexpr const char* TextOrderKeyFunctionName = "persian_key";

// Persian alphabetical order: negative, 0 or positive. Texts that the collation holds equal
// (differing only in ignorable characters such as the zero-width non-joiner) are ordered by
// code points, as PostgreSQL's deterministic collations order them, so the program and both
// engines agree row for row.
int MDL_Text_Compare(QStringView a, QStringView b);
int MDL_Text_Compare_Utf8(std::string_view a, std::string_view b);

// A key whose bytes order as MDL_Text_Compare orders the texts: ICU's sort key, then the text's
// UTF-8 (the tie-break by code points), then a 0 byte. Neither part holds a 0 byte of its own, so
// the keys of several texts set one after another order as the texts compared in turn. A key
// holds for the ICU version that made it.
void MDL_Append_Text_Order_Key(QByteArray& key, QStringView text);
QByteArray MDL_Text_Order_Key(QStringView text);

// One character that matching replaces by another; `to` 0 removes it.
struct TextFold {
    char16_t from;
    char16_t to;
};
const std::vector<TextFold>& MDL_Text_Fold_Table();

// The form in which texts are matched: the fold table applied, then lower case (ICU's, which
// PostgreSQL's lower() uses under the Persian collation).
QString MDL_Text_Fold(QStringView text);
std::string MDL_Text_Fold_Utf8(std::string_view text);
