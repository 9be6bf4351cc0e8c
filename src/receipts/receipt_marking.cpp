#include "receipts/receipt_marking.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "db/dialect.h"
#include "forms_common/service_hooks.h"
#include "receipt_common/key_tables.h"
#include "receipt_common/receipt_state.h"
#include "receipts/receipt_issue.h"
#include "shell/usage_log.h"

#include <limits>

namespace {

namespace ReceiptMarkingTexts {
const QString Collect = QStringLiteral("MDL_Mark_Collected");
const QString Mark = QStringLiteral("MDL_Mark_Receipts");
const QString Delete = QStringLiteral("MDL_Delete_Receipts");
const QString Save = QStringLiteral("MDL_Save_Receipt");
const QString Reactivate = QStringLiteral("MDL_Reactivate_Receipt");
}

// What a single receipt's change needs to know of it, read while holding it until the unit ends.
struct HeldReceipt {
    ReceiptWrite found = ReceiptWrite::Failed;  // Done, Missing or Failed
    qint32 state = 0;                           // BGM
    bool eventPosted = false;                   // its latest event is in the accounts (BGN 3)
    bool issuePosted = false;                   // its issue is in the accounts (BGN_S 3)
};

HeldReceipt held(qint64 number)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT BGM, BGN, BGN_S FROM K_KM_Ghabz WHERE ID_K_MG = ?")
                                + Con_H.dialect().choose(QString(), QStringLiteral(" FOR UPDATE")),
                            RecordsetMode::Read, {number}))
        return {};
    if (rs.eof() || rs.value(0).toInt() <= 0)
        return {.found = ReceiptWrite::Missing};
    return {.found = ReceiptWrite::Done,
            .state = rs.value(0).toInt(),
            .eventPosted = rs.value(1).toInt() == ReceiptStatus::Posted,
            .issuePosted = rs.value(2).toInt() == ReceiptStatus::Posted};
}

// Open: the receipts a state change may move, whatever accounting holds of their issue.
const QString Open = QStringLiteral("G.BGM IN (1, 2)");
// Open and nothing of them in the accounts: the receipts that may be deleted.
const QString Unposted = Open + QStringLiteral(" AND G.BGN = 1 AND G.BGN_S <> 3");

// The status a state change leaves (an assignment for UPDATE's SET): collecting or returning a
// receipt starts its next event, not yet posted, whatever was posted of its issue; a revisit is
// still the issue and keeps its posting.
QString eventStatus(qint32 state)
{
    return state == ReceiptState::Revisit ? QStringLiteral("BGN = BGN") : QStringLiteral("BGN = 1");
}

// " FROM ... WHERE ..." of the receipts of the numbers table, as G: the table first and each
// receipt looked up by its number (a SQLite statement joins its tables in the order a CROSS JOIN
// gives).
QString fromChosen()
{
    return QStringLiteral(" FROM ") + MDL_Receipt_Numbers_Table()
           + QStringLiteral(" C CROSS JOIN K_KM_Ghabz G WHERE G.ID_K_MG = C.ID_K_MG");
}

// Holds the receipts that `fromWhere` (" FROM ... WHERE ...", the receipt as G) reads against other
// workstations' changes until the unit ends, taken in the order of their numbers so that two
// workstations choosing overlapping sets cannot deadlock. SQLite's unit holds the write lock from
// its start, which does the same.
bool lockReceipts(const QString& fromWhere, const QVariantList& values = {})
{
    return Con_H.dialect().engine() != Engine::PostgreSQL
           || runOnProgram(QStringLiteral("SELECT COUNT(*) FROM (SELECT G.ID_K_MG") + fromWhere
                      + QStringLiteral(" ORDER BY G.ID_K_MG FOR UPDATE OF G) L"),
                  values);
}

// Puts the receipts into the numbers table and keeps there those of them that meet `condition`
// (on the receipt G, values bound from `values`); `kept` counts them.
bool keepChosen(const QList<qint64>& receipts, const QString& condition, const QVariantList& values, qint64& kept)
{
    const QString table = MDL_Receipt_Numbers_Table();
    if (!MDL_Fill_Receipt_Numbers(receipts) || !lockReceipts(fromChosen())
        || !runOnProgram(QStringLiteral("DELETE FROM ") + table
                    + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM K_KM_Ghabz G WHERE G.ID_K_MG = ") + table
                    + QStringLiteral(".ID_K_MG AND ") + condition + QLatin1Char(')'),
                values))
        return false;
    const QVariant count = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    if (!count.isValid())
        return false;
    kept = count.toLongLong();
    return true;
}

// The kept receipts, for a statement's "IN (...)".
QString keptNumbers()
{
    return QStringLiteral("SELECT ID_K_MG FROM ") + MDL_Receipt_Numbers_Table();
}

bool logKept(qint32 kind, const QString& text)
{
    return MDL_Log_Operations(Con_H, kind, QStringLiteral("SELECT ID_K_MG AS Code FROM ") + MDL_Receipt_Numbers_Table(),
                              {}, text);
}

bool queueKept(const QString& smsTemplate, const QString& date)
{
    return runOnProgram(MDL_Receipt_Sms_Insert(smsTemplate, MDL_Receipt_Numbers_Table() + QStringLiteral(" C CROSS JOIN K_KM_Ghabz G"),
                                      QStringLiteral("G.ID_K_MG = C.ID_K_MG")),
               MDL_Receipt_Sms_Values(smsTemplate, date));
}

// A figure of the chosen receipts, read after they are put into the numbers table.
QVariant chosenFigure(const QList<qint64>& receipts, const QString& figure)
{
    if (!MDL_Fill_Receipt_Numbers(receipts))
        return {};
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT ") + figure + fromChosen());
}

// A receipt number a statement can compare with the key: anything larger is no receipt.
bool possibleNumber(qint64 number)
{
    return number > 0 && number <= std::numeric_limits<qint32>::max();
}

}

std::optional<qint64> MDL_Receipts_Total(const QList<qint64>& receipts)
{
    const QVariant total = chosenFigure(receipts, QStringLiteral("COALESCE(SUM(CAST(G.Price AS BIGINT)), 0)"));
    return total.isValid() ? std::optional<qint64>(total.toLongLong()) : std::nullopt;
}

std::optional<qint32> MDL_Receipts_Level(const QList<qint64>& receipts)
{
    const QVariant level = chosenFigure(receipts, QStringLiteral("COALESCE(MAX(G.Noe_BG), 0)"));
    return level.isValid() ? std::optional<qint32>(level.toInt()) : std::nullopt;
}

bool MDL_Mark_Collected(const QList<qint64>& receipts, const ReceiptCollection& collection,
                        const std::optional<QString>& smsTemplate, const QString& logText, qint64& marked,
                        const ReportProgress& progress)
{
    marked = 0;
    constexpr int Steps = 4;
    const auto step = [&progress](int done) { return !progress || progress(done, Steps); };
    qint64 kept = 0;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptMarkingTexts::Collect, [&] {
        return step(0) && MDL_Room_For_Set_Work() && keepChosen(receipts, Open, {}, kept) && step(1)
               && runOnProgram(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9, ") + eventStatus(ReceiptState::Collected)
                          + QStringLiteral(", ID_UV = ?, Date_V = ?, Fish = ?, Ghabz_Daste = ? WHERE ID_K_MG IN (")
                          + keptNumbers() + QLatin1Char(')'),
                      {g_Code_U, collection.date, collection.voucher, collection.document})
               && step(2) && logKept(OperationKind::SaveNew, logText) && step(3)
               && (!smsTemplate || queueKept(*smsTemplate, collection.date)) && step(Steps);
    });
    if (done)
        marked = kept;
    return done;
}

bool MDL_Mark_Receipts(const QList<qint64>& receipts, qint32 state, const QString& date, qint64& marked)
{
    marked = 0;
    if (state != ReceiptState::Revisit && state != ReceiptState::NotPaid)
        return false;
    // The numbers go to the statements as one bound list rather than through the numbers table:
    // the UPDATE keeps only what is still movable and its count of changed rows is the marked.
    const QString chosen = QStringLiteral("G.ID_K_MG IN (") + MDL_Key_List_Select() + QLatin1Char(')');
    const QVariant list = MDL_Key_List_Value(receipts);
    std::optional<qint64> changed;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptMarkingTexts::Mark, [&] {
        changed = std::nullopt;
        if (!lockReceipts(QStringLiteral(" FROM K_KM_Ghabz G WHERE ") + chosen, {list}))
            return false;
        changed = MDL_Command_Changed(Con_H,
                                      QStringLiteral("UPDATE K_KM_Ghabz AS G SET BGM = ?, ") + eventStatus(state)
                                          + QStringLiteral(", Date_V = ?, ID_UV = ? WHERE ") + chosen + QStringLiteral(" AND ") + Open,
                                      {state, date, g_Code_U, list});
        return changed.has_value();
    });
    if (done)
        marked = *changed;
    return done;
}

bool MDL_Delete_Receipts(const QList<qint64>& receipts, qint32 level, const QString& logText, qint64& deleted,
                         const ReportProgress& progress)
{
    deleted = 0;
    constexpr int Steps = 3;
    const auto step = [&progress](int done) { return !progress || progress(done, Steps); };
    qint64 kept = 0;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptMarkingTexts::Delete, [&] {
        return step(0) && keepChosen(receipts, Unposted + QStringLiteral(" AND COALESCE(G.Noe_BG, 0) <= ?"), {level}, kept)
               && step(1)
               && logKept(OperationKind::Delete, logText) && step(2)
               && runOnProgram(QStringLiteral("DELETE FROM K_KM_Ghabz WHERE ID_K_MG IN (") + keptNumbers() + QLatin1Char(')'))
               && step(Steps);
    });
    if (done)
        deleted = kept;
    return done;
}

const QString MDL_Receipt_Posted_Text = QStringLiteral("اين قبض به حسابداري ارسال شده است و فعال سازي آن ممكن نيست");

ReceiptWrite MDL_Save_Receipt(qint64 number, const ReceiptEdit& edit, const QString& logText)
{
    if (!possibleNumber(number))
        return ReceiptWrite::Missing;
    ReceiptWrite refused = ReceiptWrite::Failed;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptMarkingTexts::Save, [&] {
        const HeldReceipt receipt = held(number);
        refused = receipt.found == ReceiptWrite::Done && (receipt.eventPosted || receipt.issuePosted)
                      ? ReceiptWrite::Posted
                      : receipt.found;
        if (refused != ReceiptWrite::Done)
            return false;
        refused = ReceiptWrite::Failed;
        return runOnProgram(QStringLiteral("UPDATE K_KM_Ghabz SET Code_KT = ?, Date_S = ?, Price = ?, ID_K_SetN = ?, "
                                  "Babat = ?, Fish = ?, Resid = ?, Ghabz_Daste = ?, Noe_BG = ? WHERE ID_K_MG = ?"),
                   {edit.collector, edit.issueDate, edit.amount, edit.heading, edit.description, edit.voucher,
                    edit.handReceipt, edit.document, edit.level, number})
               && MDL_Log_Operation(Con_H, OperationKind::SaveNew, number, logText);
    });
    return done ? ReceiptWrite::Done : refused;
}

ReceiptWrite MDL_Read_Receipt_Summary(qint64 number, ReceiptSummary& summary)
{
    if (!possibleNumber(number))
        return ReceiptWrite::Missing;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT G.BGM, G.BGN, G.Code_KM, ") + MDL_Participating_Name(QStringLiteral("K"))
                                + QStringLiteral(", G.Price FROM K_KM_Ghabz G LEFT JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM "
                                           "WHERE G.ID_K_MG = ?"),
                            RecordsetMode::Read, {number}))
        return ReceiptWrite::Failed;
    if (rs.eof() || rs.value(0).toInt() <= 0)
        return ReceiptWrite::Missing;
    summary = {.state = rs.value(0).toInt(),
               .status = rs.value(1).toInt(),
               .benefactor = rs.value(2).toLongLong(),
               .name = rs.value(3).toString().trimmed(),
               .amount = rs.value(4).toLongLong()};
    return ReceiptWrite::Done;
}

ReceiptWrite MDL_Reactivate_Receipt(qint64 number, const QString& logText)
{
    if (!possibleNumber(number))
        return ReceiptWrite::Missing;
    ReceiptWrite refused = ReceiptWrite::Failed;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptMarkingTexts::Reactivate, [&] {
        const HeldReceipt receipt = held(number);
        refused = receipt.found;
        if (refused == ReceiptWrite::Done && receipt.eventPosted)
            refused = ReceiptWrite::Posted;
        else if (refused == ReceiptWrite::Done && receipt.state == ReceiptState::Issued)
            refused = ReceiptWrite::AlreadyOpen;
        if (refused != ReceiptWrite::Done)
            return false;
        refused = ReceiptWrite::Failed;
        // Open again, the receipt's latest event is its issue, with the issue's posting.
        return runOnProgram(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 1, BGN = BGN_S, Date_V = NULL, ID_UV = ? WHERE ID_K_MG = ?"),
                   {g_Code_U, number})
               && MDL_Log_Operation(Con_H, OperationKind::SaveExisting, number, logText);
    });
    return done ? ReceiptWrite::Done : refused;
}
