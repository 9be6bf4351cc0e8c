#include "sql/starting_rows.h"

#include "core/globals.h"

#include <QStringList>

namespace {

namespace StartingRowsTexts {
const char* const General = "عمومي";
const char* const Unspecified = "نامشخص";
const char* const GeneralIncome = "درآمد عمومي";
const char* const GroupLevel = "گروه";
// The voucher descriptions of the accounting link, as its settings window captions them.
const char* const CashDonation = "كمك نقدي";
const char* const ReceiptsIssued = "صدور قبوض";
const char* const ReceiptsCollected = "وصول قبوض";
const char* const ReceiptsReturned = "برگشت قبوض";
}

QString fa(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The office number is the program's constant 100 (g_ID_SH), read when the rows are written.
std::vector<StartingRow> rows()
{
    using P = StartingPhase;
    const QString none = QStringLiteral("");
    return {
        // The office's benefactor-side settings: read at start-up, by the settings windows, the
        // SMS routines and the posting views.
        {P::Base, "K_Setting",
         {{"ID_SH", g_ID_SH}, {"TOP_Select", 200}, {"BackDir", none}, {"Dore", 0}, {"SharhS", fa(StartingRowsTexts::CashDonation)},
          {"SharhSM", fa(StartingRowsTexts::ReceiptsIssued)}, {"SharhVM", fa(StartingRowsTexts::ReceiptsCollected)},
          {"SharhBM", fa(StartingRowsTexts::ReceiptsReturned)}, {"ID_U", g_Code_U}}},
        // The texts printed on the office's participation receipts, empty until they are set.
        {P::Base, "KM_Setting",
         {{"ID_SH", g_ID_SH}, {"Matn_G0", none}, {"Matn_G1", none}, {"Matn_G2", none}, {"Matn_G3", none},
          {"Matn_G4", none}, {"Matn_G5", none}, {"Matn_G6", none}, {"Matn_G7", none}, {"Matn_G8", none},
          {"Matn_G9", none}, {"Matn_G10", none}}},
        // Entry 1 of the code tables a new benefactor's defaults point to: job, income heading,
        // region 1 and its street 1 (the street written as the row editor writes it).
        {P::Base, "K_Jop", {{"ID_K_Jop", 1}, {"Name_K_Jop", fa(StartingRowsTexts::Unspecified)}}},
        {P::Base, "K_SetN", {{"ID_K_SetN", 1}, {"Name_K_SetN", fa(StartingRowsTexts::GeneralIncome)}}},
        {P::Base, "AD_Mantaghe", {{"ID_AM", 1}, {"Name_AM", fa(StartingRowsTexts::General)}}},
        {P::Base, "AD_Koche",
         {{"ID_AK", 1}, {"Name_AK", fa(StartingRowsTexts::General)}, {"ID_AM", 1}, {"Code_AMK", QStringLiteral("1_1")},
          {"Name_AMK", QStringLiteral("1_") + fa(StartingRowsTexts::General)}}},
        // The first level of the goods groups, as the level loader would add it.
        {P::Base, "A_SathGroh", {{"Code_SG", 10}, {"Name_SG", fa(StartingRowsTexts::GroupLevel)}, {"Len_SG", 2}}},
        // The kind of every queued text message written without a chosen kind.
        {P::AfterSteps, "SMS_Noe", {{"ID_S_SMS", 1}, {"Name_S_SMS", fa(StartingRowsTexts::General)}}},
    };
}

}

std::vector<StartingRow> MDL_Starting_Rows()
{
    return rows();
}

bool MDL_Insert_Starting_Rows(StepContext& context, StartingPhase phase)
{
    for (const StartingRow& row : rows()) {
        if (row.phase != phase)
            continue;
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (const auto& [column, value] : row.values) {
            columns << QLatin1String(column);
            marks << QStringLiteral("?");
            values << value;
        }
        const QString sql = QStringLiteral("INSERT INTO ") + QLatin1String(row.table) + QStringLiteral(" (")
                            + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                            + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (!context.exec(sql, values))
            return false;
    }
    return true;
}
