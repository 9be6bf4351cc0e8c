// The monthly issue run on the register scripts/bench.sh made with velmaris-seed (on the large
// set 50,000 participating benefactors and about 2,000,000 receipts), for a month in which every
// active benefactor is due, each against the fastest way the engine does the same work, with the
// same rows (checked): building the candidates (one INSERT ... SELECT, each next due date one
// index seek), issuing a receipt to every candidate with its message and the run's log row (one
// INSERT ... SELECT per table and the commit, each benefactor's total computed once), and the
// issue list's rows ticked all and sorted by name against the same rows read in that order.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/party_names.h"
#include "db/dialect.h"
#include "forms_common/tick_list_model.h"
#include "receipt_common/key_tables.h"
#include "receipt_common/receipt_state.h"
#include "receipts/issue_candidates.h"
#include "receipts/receipt_issue.h"
#include "sql/reading_expressions.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString Month = QStringLiteral("1395/06");  // a year after the set's last receipts
const QString IssueDate = QStringLiteral("1395/06/15");
const QString Template = QStringLiteral("@ONVAN @NAME: قبض @GHABZ به مبلغ @PRICE ريال، جمع @SUM");

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

IssueFilter everyoneDue()
{
    IssueFilter filter;
    filter.monthKey = Month;
    return filter;
}

const QString CandidateColumns = QStringLiteral("Code_KM, Name_K, Tel, Mobile, Date_Next, Modat, Price, Date_E, P_ADD, ID_K_M, "
                                                "ID_K_SetN, Radif, Resid");

// The candidates as one statement: every benefactor read once, his next due date by one seek in
// the receipts' index and his address by a join, numbered in the list's order.
std::vector<bench::Statement> candidateStatements()
{
    return {{QStringLiteral("DROP TABLE IF EXISTS ref_candidates"), {}},
            {QStringLiteral("CREATE TEMPORARY TABLE ref_candidates (Position INTEGER, Code_KM INTEGER, Name_K TEXT, "
                            "Tel TEXT, Mobile TEXT, Date_Next TEXT, Modat INTEGER, Price BIGINT, Date_E TEXT, P_ADD TEXT, "
                            "ID_K_M INTEGER, ID_K_SetN INTEGER, Radif INTEGER, Resid INTEGER)"),
             {}},
            {QStringLiteral("WITH S AS MATERIALIZED (SELECT M.Code_KM, ") + MDL_Participating_Name(QStringLiteral("M"))
                 + QStringLiteral(" AS Name_K, M.Tel, M.Mobile, ")
                 + MDL_Next_Due_Expression(QStringLiteral("M"))
                 + QStringLiteral(" AS Date_Next, M.Modat, (M.Price * M.Modat + 5) / 10 * 10 AS Price, M.Date_E, ")
                 + MDL_Address_Expression(QStringLiteral("M"), QStringLiteral("K"), QStringLiteral("R"))
                 + QStringLiteral(" AS P_ADD, M.ID_K_M, M.ID_K_SetN, M.Radif FROM K_Velmar_M M INNER JOIN AD_Koche K "
                                  "ON M.ID_AKx = K.ID_AKx LEFT JOIN AD_Mantaghe R ON R.ID_AM = K.ID_AM WHERE M.BGN = 1) "
                                  "INSERT INTO ref_candidates SELECT ROW_NUMBER() OVER (ORDER BY Code_KM), Code_KM, Name_K, "
                                  "Tel, Mobile, Date_Next, Modat, Price, Date_E, P_ADD, ID_K_M, ID_K_SetN, Radif, 0 FROM S "
                                  "WHERE substr(Date_Next, 1, 7) <= ?"),
             {Month}}};
}

QStringList rowsOf(const QString& sql, const QVariantList& values = {})
{
    return bench::rowsOf(Con_H, sql, values);
}

void BM_IssueCandidates(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    bench::Comparison comparison(state, "issue run: the candidates due by the month");
    // One run before the measured ones, so that the program, like the reference after it, reads
    // a warm cache.
    MDL_Build_Issue_Candidates(everyoneDue());
    for (auto _ : state)
        comparison.measureInTurns([] { MDL_Build_Issue_Candidates(everyoneDue()); }, [] {},
                                  [] { return bench::engineSeconds(Con_H.database(), candidateStatements(), 1); });
    state.counters["candidates"] = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM ") + MDL_Issue_View()).toDouble();
    const QString columns = QStringLiteral("SELECT Position, ") + CandidateColumns + QStringLiteral(" FROM ");
    if (bench::sameRows(state, rowsOf(columns + MDL_Issue_View() + QStringLiteral(" ORDER BY Position")),
                        rowsOf(columns + QStringLiteral("ref_candidates ORDER BY Position")),
                        "the reference's candidates differ from the program's"))
        comparison.finishPaired();
    bench::closeDataSet();
}

// The rows a run adds, taken away again after each measured run.
struct RunMarks {
    qint64 receipt = 0;
    qint64 message = 0;
    qint64 log = 0;

    static RunMarks now()
    {
        return {MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(ID_K_MG), 0) FROM K_KM_Ghabz")).toLongLong(),
                MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(ID_SMS), 0) FROM SMS_Send")).toLongLong(),
                MDL_Find_Data(Con, QStringLiteral("SELECT COALESCE(MAX(ID_SU), 0) FROM User_Opr")).toLongLong()};
    }

    void undo() const
    {
        run(QStringLiteral("DELETE FROM SMS_Send WHERE ID_SMS > ?"), {message});
        run(QStringLiteral("DELETE FROM K_KM_Ghabz WHERE ID_K_MG > ?"), {receipt});
        MDL_Command_Recordset(Con, QStringLiteral("DELETE FROM User_Opr WHERE ID_SU > ?"), true, {log});
    }
};

// The run as three statements in one unit: the receipts of the candidates still due (each one's due
// date tested again, as another workstation may have issued meanwhile), their messages (the text
// one concatenation, each benefactor's total computed once), the log row.
std::vector<bench::Statement> issueStatements(qint64 lastReceipt)
{
    const QString commonDatabase = Con_H.dialect().schemaOf(g_DBName, false);
    const bool perMessage = bench::totalsPerMessage(Con_H.dialect().engine());
    const bench::Concatenation message = bench::concatenated(Template, bench::receiptPlaceholders(perMessage));
    std::vector<bench::Statement> statements;
    for (const QString& setting : MDL_Set_Work_Settings())
        statements.push_back({setting, {}});
    const std::vector<bench::Statement> work{
            {QStringLiteral("INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, ID_SH, BGN, "
                            "ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste) SELECT M.Code_KM, 1, (M.Price * M.Modat + 5) / 10 * 10, "
                            "?, 'بابت', 0, 0, 1, 100, 1, M.ID_K_SetN, 12, 0, 0 FROM ref_candidates C "
                            "INNER JOIN K_Velmar_M M ON M.Code_KM = C.Code_KM WHERE M.BGN = 1 AND substr(")
                 + MDL_Next_Due_Expression(QStringLiteral("M")) + QStringLiteral(", 1, 7) <= ? ORDER BY C.Position"),
             {IssueDate, Month}},
            {QStringLiteral("INSERT INTO SMS_Send (Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN, Code_KM) "
                            "SELECT ?, 'قبض مشاركت', 1, K.Mobile, substr(")
                 + message.sql
                 + QStringLiteral(", 1, 500), 1, K.Code_KM FROM K_KM_Ghabz G INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM")
                 + (perMessage ? QString() : bench::totalsOnce(QStringLiteral("SELECT Code_KM FROM K_KM_Ghabz WHERE ID_K_MG > ?")))
                 + QStringLiteral(" WHERE G.ID_K_MG > ? AND ") + MDL_Mobile_Takes_Messages(QStringLiteral("K.Mobile"))
                 + QStringLiteral(" ORDER BY G.ID_K_MG"),
             QVariantList{g_Today} + message.values
                 + (perMessage ? QVariantList{lastReceipt} : QVariantList{lastReceipt, lastReceipt})},
            {QStringLiteral("INSERT INTO ") + commonDatabase
                 + QStringLiteral(".User_Opr (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) VALUES (?, ?, 'bench', '0', '', 4)"),
             {g_ID_U, g_Today}}};
    statements.insert(statements.end(), work.begin(), work.end());
    return statements;
}

// What a run wrote, to tell the reference's rows from the program's. The receipts' numbers differ
// from one run to the next (PostgreSQL's sequence goes on), so a message is compared with its
// receipt's number, where the template puts it, read as its place in the run: a bare replace of
// the number would also take it out of a total that happens to hold the same digits.
QStringList writtenRows(const RunMarks& marks)
{
    const qsizetype at = Template.indexOf(QLatin1String("@GHABZ"));
    const QString before = Template.left(at).section(QLatin1Char(' '), -2);
    const QString after = Template.mid(at + 6).section(QLatin1Char(' '), 0, 1);
    return rowsOf(QStringLiteral("SELECT Code_KM, Price, Date_S FROM K_KM_Ghabz WHERE ID_K_MG > ? ORDER BY ID_K_MG"),
                  {marks.receipt})
           + rowsOf(QStringLiteral("SELECT S.Mobile, replace(S.Matn_SMS, CAST(? AS TEXT) || CAST(G.ID_K_MG AS TEXT) || CAST(? AS TEXT), "
                                   "CAST(? AS TEXT) || CAST(G.ID_K_MG - F.First AS TEXT) || CAST(? AS TEXT)), S.Code_KM "
                                   "FROM SMS_Send S INNER JOIN K_KM_Ghabz G ON G.Code_KM = S.Code_KM AND G.ID_K_MG > ? "
                                   "CROSS JOIN (SELECT MIN(ID_K_MG) AS First FROM K_KM_Ghabz WHERE ID_K_MG > ?) F "
                                   "WHERE S.ID_SMS > ? ORDER BY S.ID_SMS"),
                    {before, after, before, after, marks.receipt, marks.receipt, marks.message});
}

void BM_IssueReceipts(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Today = QStringLiteral("1395/06/15");
    g_ID_U = MDL_Find_Data(Con, QStringLiteral("SELECT MIN(ID_U) FROM PUser")).toInt();
    MDL_Build_Issue_Candidates(everyoneDue());
    run(QStringLiteral("DROP TABLE IF EXISTS bench_candidates"));
    run(QStringLiteral("CREATE TEMPORARY TABLE bench_candidates AS SELECT * FROM ") + MDL_Issue_View());
    QList<qint64> everyone;
    Recordset codes;
    MDL_Open_Recordset(codes, Con_H, QStringLiteral("SELECT Code_KM FROM ") + MDL_Issue_View(), RecordsetMode::Read);
    for (; !codes.eof(); codes.moveNext())
        everyone << codes.value(0).toLongLong();
    const ReceiptIssue issue{.collector = 1, .issueDate = IssueDate, .description = QStringLiteral("بابت"),
                             .benefactors = everyone};

    // One run and its undoing before the measured ones, so that both sides read a warm cache.
    QStringList programRows;
    const auto issueAndUndo = [&](const std::function<void(const std::function<void()>&)>& timed) {
        const RunMarks marks = RunMarks::now();
        QList<qint64> issued;
        timed([&] { MDL_Run_Receipt_Issue(issue, Template, QString(), issued); });
        programRows = writtenRows(marks);
        marks.undo();
        run(QStringLiteral("DELETE FROM ") + MDL_Issue_View());
        run(QStringLiteral("INSERT INTO ") + MDL_Issue_View() + QStringLiteral(" SELECT * FROM bench_candidates"));
        return issued.size();
    };
    issueAndUndo([](const std::function<void()>& work) { work(); });
    bench::Comparison comparison(state, "issue run: a receipt for every candidate, its message and the log");
    qint64 issuedCount = 0;
    for (auto _ : state)
        issuedCount = issueAndUndo([&](const std::function<void()>& work) { comparison.measure(work); });
    state.counters["receipts"] = double(issuedCount);

    for (const bench::Statement& statement : candidateStatements())
        bench::engineSeconds(Con_H.database(), {statement}, 1);
    // Analysed, as the program analyses the tables of keys its run joins: PostgreSQL otherwise
    // plans the run's joins on a guess of the candidates' number.
    run(QStringLiteral("ANALYZE ref_candidates"));
    const RunMarks marks = RunMarks::now();
    QStringList referenceRows;
    const double reference = bench::unitSeconds(Con_H.database(), issueStatements(marks.receipt), [&] {
        referenceRows = writtenRows(marks);
        marks.undo();
    });
    if (bench::sameRows(state, programRows, referenceRows, "the reference's receipts or messages differ from the program's"))
        comparison.finish(reference);
    bench::closeDataSet();
}

// The issue list of every candidate: its rows read, all ticked and sorted by name, against the
// engine reading the same rows.
void BM_IssueListTickAndSort(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    MDL_Build_Issue_Candidates(everyoneDue());
    const QString select = QStringLiteral("SELECT Code_KM, Radif, P_ADD, Price, Modat, Date_Next, Tel, Name_K, Code_KM, 0, 0 FROM ")
                           + MDL_Issue_View() + QStringLiteral(" WHERE Code_KM > 0 ORDER BY Position");
    // The same rows read in the order the sort gives: by name in Persian order, ties in the list's.
    const QString reference = QStringLiteral("SELECT Code_KM, Radif, P_ADD, Price, Modat, Date_Next, Tel, Name_K, Code_KM, 0, 0 FROM ")
                              + MDL_Issue_View() + QStringLiteral(" WHERE Code_KM > 0 ORDER BY ")
                              + Con_H.dialect().textOrder(QStringLiteral("Name_K")) + QStringLiteral(", Position");
    bench::Comparison comparison(state, "issue list: every candidate read, ticked and sorted by name");
    std::unique_ptr<TickListModel> model;
    for (auto _ : state) {
        model.reset();
        comparison.measure([&] {
            Recordset rs;
            MDL_Open_Recordset(rs, Con_H, select, RecordsetMode::Read);
            // The names before the rows: taking the rows closes the recordset.
            QStringList headers = rs.fieldNames();
            model = std::make_unique<TickListModel>(std::move(headers), rs.takeRows(),
                                                    TickListModel::Columns{.key = 0, .amount = 3, .tick = 9}, GridLook());
            model->setAllTicked(true);
            model->sort(7);
            benchmark::DoNotOptimize(model->tickedSum());
        });
    }
    QStringList programOrder;
    for (const qint64 key : model ? model->tickedKeys() : QList<qint64>())
        programOrder << QString::number(key);
    QStringList referenceOrder;
    for (const QString& row : rowsOf(reference))
        referenceOrder << row.section(QLatin1Char('|'), 0, 0);
    if (bench::sameRows(state, programOrder, referenceOrder, "the reference's order differs from the program's"))
        comparison.finish(Con_H.database(), {{reference, {}}});
    bench::closeDataSet();
}

// Each run takes seconds on the large set: three of each are enough.
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_IssueCandidates, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_IssueReceipts, 3);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_IssueListTickAndSort, 3);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
