#include "receipts/receipt_issue.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "db/dialect.h"
#include "forms_common/service_hooks.h"
#include "receipt_common/key_tables.h"
#include "receipt_common/receipt_state.h"
#include "shell/usage_log.h"
#include "sql/persian_date_functions.h"
#include "sql/reading_expressions.h"

#include <QStringList>
#include <algorithm>

namespace {

namespace ReceiptIssueTexts {
const QString Sender = QStringLiteral("MDL_Issue_Receipts");
const QString SmsSubject = QStringLiteral("قبض مشاركت");
}

// Candidates issued per statement: a block short enough for the progress to move and the
// window to be drawn between blocks.
constexpr qint64 BlockRows = 2500;
constexpr int SmsLength = 500;
constexpr qint32 SmsKind = 1;
constexpr const char* DatePlaceholder = "@DATE";
constexpr const char* AddressPlaceholder = "@ADD";

// Keeps the chosen benefactors' rows from other workstations' runs until this one ends, so that
// a run that waited sees the receipts of the run before it (its due test then leaves them out).
// SQLite's unit holds the write lock from its start, which does the same.
bool lockChosen()
{
    const QString sql = Con_H.dialect().choose(
        QString(), QStringLiteral("SELECT M.Code_KM FROM K_Velmar_M M INNER JOIN ") + MDL_Chosen_Table()
                       + QStringLiteral(" T ON T.Code_KM = M.Code_KM ORDER BY M.Code_KM FOR UPDATE OF M"));
    return sql.isEmpty() || MDL_Command_Recordset(Con_H, sql, true);
}

// The positions of the chosen candidates, first and last; none when nobody is chosen.
bool chosenPositions(qint64& first, qint64& last)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT MIN(C.Position), MAX(C.Position) FROM ") + MDL_Issue_View()
                                + QStringLiteral(" C INNER JOIN ") + MDL_Chosen_Table()
                                + QStringLiteral(" T ON T.Code_KM = C.Code_KM"),
                            RecordsetMode::Read))
        return false;
    first = rs.eof() || rs.value(0).isNull() ? 0 : rs.value(0).toLongLong();
    last = first == 0 ? -1 : rs.value(1).toLongLong();
    return true;
}

// The receipt of a benefactor's amount and period, rounded to tens.
const QString ReceiptAmount = QStringLiteral("(CAST(M.Price AS BIGINT) * M.Modat + 5) / 10 * 10");
constexpr qint64 LargestReceipt = 2147483647;  // K_KM_Ghabz.Price is a 32-bit column

QString receiptFits()
{
    return ReceiptAmount + QStringLiteral(" <= ") + QString::number(LargestReceipt);
}

// The block's candidates are read first, as a range of positions (a SQLite statement joins its
// tables in the order a CROSS JOIN gives), each chosen one looked up by his code.
QString insertStatement()
{
    return QStringLiteral(
               "INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, ID_SH, BGN, "
               "ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste) "
               "SELECT M.Code_KM, CAST(? AS INTEGER), (M.Price * M.Modat + 5) / 10 * 10, CAST(? AS VARCHAR(10)), "
               "CAST(? AS VARCHAR(50)), 0, 0, 1, CAST(? AS INTEGER), 1, M.ID_K_SetN, CAST(? AS INTEGER), 0, "
               "CAST(? AS INTEGER) FROM ")
           + MDL_Issue_View() + QStringLiteral(" C CROSS JOIN ") + MDL_Chosen_Table()
           + QStringLiteral(" T CROSS JOIN K_Velmar_M M WHERE C.Position BETWEEN ? AND ? AND T.Code_KM = C.Code_KM "
                            "AND M.Code_KM = C.Code_KM AND M.BGN = 1 AND ") + receiptFits()
           + QStringLiteral(" AND substr(") + MDL_Next_Due_Expression(QStringLiteral("M"))
           + QStringLiteral(", 1, 7) <= ? ORDER BY C.Position RETURNING ID_K_MG");
}

// The chosen candidates whom the run made no longer due leave the list, as they would from a
// list read afresh. A receipt of the issue date makes the next due date the issue date plus the
// period (or later, when a later receipt was there: the candidate stays due then either way), so
// the periods that pass the run's month are those left out; a second receipt of the month stays
// possible for the others.
bool dropServedCandidates(const QString& issueDate)
{
    QVariantList periods;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT DISTINCT Modat FROM ") + MDL_Issue_View(), RecordsetMode::Read))
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<QString> next = MDL_Date_ADD(issueDate, rs.value(0).toLongLong());
        if (!next || next->left(7) > g_KM_Month)
            periods << rs.value(0);
    }
    if (periods.isEmpty())
        return true;
    return MDL_Command_Recordset(Con_H,
                                 QStringLiteral("DELETE FROM ") + MDL_Issue_View()
                                     + QStringLiteral(" WHERE Code_KM IN (SELECT Code_KM FROM ") + MDL_Chosen_Table()
                                     + QStringLiteral(") AND Modat IN (")
                                     + QStringList(periods.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                                 true, periods);
}

}

QString MDL_Mobile_Takes_Messages(const QString& column)
{
    return column + QStringLiteral(" LIKE '09_________'");
}

namespace {

struct Placeholder {
    const char* text;
    QString value;  // of the receipt G, the benefactor K and his Street and Region
};

// In the order they are replaced.
const QList<Placeholder>& placeholders()
{
    static const QList<Placeholder> all{
        {"@ONVAN", QStringLiteral("COALESCE(Jens(K.Jens), '')")},
        {"@CODE", QStringLiteral("CAST(G.Code_KM AS TEXT)")},
        {"@GHABZ", QStringLiteral("CAST(G.ID_K_MG AS TEXT)")},
        {"@BABAT", QStringLiteral("COALESCE(G.Babat, '')")},
        {DatePlaceholder, QStringLiteral("CAST(? AS TEXT)")},
        {"@PRICE", QStringLiteral("CAST(G.Price AS TEXT)")},
        {"@NAME", QStringLiteral("COALESCE(") + MDL_Participating_Name(QStringLiteral("K")) + QStringLiteral(", '')")},
        {"@TEL", QStringLiteral("COALESCE(K.Tel, '')")},
        {"@SUM", QStringLiteral("COALESCE(CAST((SELECT SUM(CAST(X.Price AS BIGINT)) FROM K_KM_Ghabz X "
                                "WHERE X.Code_KM = G.Code_KM) AS TEXT), '')")},
        {AddressPlaceholder, QStringLiteral("COALESCE(") + MDL_Address_Expression(QStringLiteral("K"), QStringLiteral("Street"),
                                                                                   QStringLiteral("Region"))
                                 + QStringLiteral(", '')")},
    };
    return all;
}

bool holds(const QString& templateText, const char* placeholder)
{
    return templateText.contains(QLatin1String(placeholder));
}

}

QString MDL_Receipt_Message_Expression(const QString& templateText)
{
    QString text = QStringLiteral("CAST(? AS TEXT)");
    for (const Placeholder& placeholder : placeholders()) {
        if (holds(templateText, placeholder.text))
            text = QStringLiteral("replace(") + text + QStringLiteral(", '") + QLatin1String(placeholder.text)
                   + QStringLiteral("', ") + placeholder.value + QLatin1Char(')');
    }
    return text;
}

namespace {

// The run's work inside its unit: what an attempt keeps is what it wrote, and `numbers`.
bool issueInUnit(const ReceiptIssue& issue, QList<qint64>& numbers, const ReportProgress& progress)
{
    numbers.clear();
    qint64 first = 0;
    qint64 last = -1;
    if (!MDL_Fill_Chosen(issue.benefactors) || !MDL_Add_Receipt_Ranges({}, 0, true) || !lockChosen()
        || !chosenPositions(first, last))
        return false;
    const QVariantList values{issue.collector,    issue.issueDate, issue.description, g_ID_SH,
                              g_Code_U,           issue.documentNumber};
    const QString insert = insertStatement();
    const qint64 blocks = last < first ? 0 : (last - first) / BlockRows + 1;
    for (qint64 block = 0; block < blocks; ++block) {
        if (progress && !progress(block, blocks))
            return false;
        const qint64 from = first + block * BlockRows;
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con_H, insert, RecordsetMode::Read,
                                QVariantList(values) << from << std::min(last, from + BlockRows - 1) << g_KM_Month))
            return false;
        QList<qint64> made;
        made.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext())
            made << rs.value(0).toLongLong();
        if (!MDL_Add_Receipt_Ranges(made, int(block), false))
            return false;
        numbers << made;
    }
    if (progress && !progress(blocks, blocks))
        return false;
    return dropServedCandidates(issue.issueDate);
}

}

// A unit of its own that gives way to another workstation's reader and then runs again whole
// (its temporary tables are rewritten inside it), or a part of the caller's unit.
bool MDL_Issue_Receipts(const ReceiptIssue& issue, QList<qint64>& issued, const ReportProgress& progress)
{
    issued.clear();
    QList<qint64> numbers;
    if (!MDL_Run_In_Transaction(Con_H, ReceiptIssueTexts::Sender, [&] { return issueInUnit(issue, numbers, progress); }))
        return false;
    issued = numbers;
    return true;
}

std::optional<QList<QPair<qint64, qint64>>> MDL_Issue_Amounts_Too_Large()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT M.Code_KM, ") + ReceiptAmount + QStringLiteral(" FROM ")
                                + MDL_Chosen_Table() + QStringLiteral(" T INNER JOIN ") + MDL_Issue_View()
                                + QStringLiteral(" C ON C.Code_KM = T.Code_KM INNER JOIN K_Velmar_M M ON M.Code_KM = C.Code_KM "
                                                 "WHERE NOT (")
                                + receiptFits() + QStringLiteral(") ORDER BY M.Code_KM"),
                            RecordsetMode::Read))
        return std::nullopt;
    QList<QPair<qint64, qint64>> found;
    for (; !rs.eof(); rs.moveNext())
        found.append({rs.value(0).toLongLong(), rs.value(1).toLongLong()});
    return found;
}

ReceiptSms MDL_Receipt_Sms()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT SMS_Matn_KG, SMS_KG FROM K_Setting WHERE ID_SH = ?"),
                            RecordsetMode::Read, {g_ID_SH}))
        return {.failed = true};
    if (rs.eof())
        return {};
    return {.on = rs.value(1).toInt() != 0, .text = MDL_Null_To_Empty(rs.value(0)).toString()};
}

std::optional<bool> MDL_Chosen_Have_Mobile()
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT 1 FROM ") + MDL_Chosen_Table() + QStringLiteral(" T INNER JOIN ")
                                + MDL_Issue_View() + QStringLiteral(" C ON C.Code_KM = T.Code_KM WHERE ")
                                + MDL_Mobile_Takes_Messages(QStringLiteral("C.Mobile")) + QStringLiteral(" LIMIT 1"),
                            RecordsetMode::Read))
        return std::nullopt;
    return !rs.eof();
}

QString MDL_Receipt_Message_Joins(const QString& templateText)
{
    return holds(templateText, AddressPlaceholder)
               ? MDL_Address_Joins(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))
               : QString();
}

QString MDL_Receipt_Sms_Insert(const QString& templateText, const QString& receipts, const QString& condition)
{
    return QStringLiteral("INSERT INTO SMS_Send (Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN, Code_KM) "
                          "SELECT CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(50)), CAST(? AS INTEGER), K.Mobile, substr(")
           + MDL_Receipt_Message_Expression(templateText) + QStringLiteral(", 1, ") + QString::number(SmsLength)
           + QStringLiteral("), 1, K.Code_KM FROM ") + receipts
           + QStringLiteral(" INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM") + MDL_Receipt_Message_Joins(templateText)
           + QStringLiteral(" WHERE ")
           + condition + QStringLiteral(" AND ")
           + MDL_Mobile_Takes_Messages(QStringLiteral("K.Mobile")) + QStringLiteral(" ORDER BY G.ID_K_MG");
}

QVariantList MDL_Receipt_Sms_Values(const QString& templateText, const QString& date)
{
    QVariantList values{g_Today, ReceiptIssueTexts::SmsSubject, SmsKind, templateText};
    if (holds(templateText, DatePlaceholder))
        values << date;
    return values;
}

bool MDL_Queue_Receipt_Sms(const QString& templateText, const QString& issueDate, const ReportProgress& progress)
{
    QList<NumberRange> ranges;
    if (!MDL_Read_Receipt_Ranges(ranges))
        return false;
    const QString insert =
        MDL_Receipt_Sms_Insert(templateText, QStringLiteral("K_KM_Ghabz G"), QStringLiteral("G.ID_K_MG BETWEEN ? AND ?"));
    const QVariantList values = MDL_Receipt_Sms_Values(templateText, issueDate);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        if (progress && !progress(i, ranges.size()))
            return false;
        if (!MDL_Command_Recordset(Con_H, insert, true, values + QVariantList{ranges.at(i).first, ranges.at(i).second}))
            return false;
    }
    return !progress || progress(ranges.size(), ranges.size());
}

bool MDL_Run_Receipt_Issue(const ReceiptIssue& issue, const std::optional<QString>& smsTemplate, const QString& logText,
                           QList<qint64>& issued, const ReportProgress& progress)
{
    issued.clear();
    QList<qint64> made;
    const bool done = MDL_Run_In_Transaction(Con_H, ReceiptIssueTexts::Sender, [&] {
        return MDL_Room_For_Set_Work() && MDL_Issue_Receipts(issue, made, progress)
               && MDL_Log_Operation(Con_H, OperationKind::SaveNew, 0, logText)
               && (!smsTemplate || MDL_Queue_Receipt_Sms(*smsTemplate, issue.issueDate, progress));
    });
    if (done)
        issued = made;
    return done;
}
