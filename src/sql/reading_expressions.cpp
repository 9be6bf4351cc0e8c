/*
 * Writes pieces of SQL as text for a caller to place in a larger statement; no query runs here.
 * The caller's aliases and expressions go in as they stand, and only the program's own fixed texts
 * are quoted. The address expression reads the street and region aliases that the joins function
 * declares, so a statement needs both, given the same three names.
 */
#include "sql/reading_expressions.h"

#include "sql/function_texts.h"

namespace {

QString quoted(const char* text)
{
    return QLatin1Char('\'') + QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

// An aggregate without GROUP BY yields a row even when no receipt matches, so a benefactor without
// receipts still reaches the start-date branch.
QString MDL_Next_Due_Expression(const QString& benefactor)
{
    // MAX is one aggregate however often it is named, so the seek is made once.
    return QStringLiteral("(SELECT CASE WHEN trim(COALESCE(MAX(X.Date_S), '')) = '' THEN substr(%1.Date_S, 1, 10) "
                          "ELSE Date_ADD(trim(MAX(X.Date_S)), %1.Modat) END FROM K_KM_Ghabz X WHERE X.Code_KM = %1.Code_KM)")
        .arg(benefactor);
}

QString MDL_Address_Joins(const QString& benefactor, const QString& street, const QString& region)
{
    // Left joins keep a benefactor whose street or region is not found: the address is then null,
    // but the row stays.
    return QStringLiteral(" LEFT JOIN AD_Koche %2 ON %2.ID_AKx = %1.ID_AKx LEFT JOIN AD_Mantaghe %3 ON %3.ID_AM = %2.ID_AM")
        .arg(benefactor, street, region);
}

QString MDL_Address_Expression(const QString& benefactor, const QString& street, const QString& region)
{
    return QStringLiteral("CASE WHEN %3.Name_AM IS NULL OR %2.Name_AK IS NULL THEN NULL ELSE substr(%3.Name_AM || ' - ' "
                          "|| %2.Name_AK || CASE WHEN rtrim(COALESCE(%1.P_ADD, ''), ' ') <> '' THEN ' - ' || %1.P_ADD "
                          "ELSE '' END, 1, 110) END")
        .arg(benefactor, street, region);
}

QString MDL_Salutation_Expression(const QString& title)
{
    return QStringLiteral("CASE %1 WHEN 1 THEN %2 WHEN 2 THEN %3 WHEN 3 THEN %4 END")
        .arg(title, quoted(FunctionTexts::Salutations[0]), quoted(FunctionTexts::Salutations[1]),
             quoted(FunctionTexts::Salutations[2]));
}

QString MDL_Receipt_State_Expression(const QString& state)
{
    return QStringLiteral("CASE %1 WHEN 1 THEN %2 WHEN 2 THEN %3 WHEN 9 THEN %4 WHEN 10 THEN %5 ELSE '' END")
        .arg(state, quoted(FunctionTexts::ReceiptIssued), quoted(FunctionTexts::ReceiptRevisit),
             quoted(FunctionTexts::ReceiptCollected), quoted(FunctionTexts::ReceiptNotPaid));
}
