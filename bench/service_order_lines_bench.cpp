// A service order of 1,000 lines saved over one of 1,000 through its window, on the register
// scripts/bench.sh made with velmaris-seed: the header and the lines rewritten in one unit and the
// order read back as the window shows it after a save, against the engine's own time for the same
// result written the fastest way (the header update, the stored keys, the 1,000 lines written as
// bench::rewriteRows writes rows, the commit, the header and the lines read; the lines checked).
// The two are measured in turns, so that a load that comes and goes falls on both alike.
#include "../tools/stderr_prompter.h"
#include "bench_support.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "documents/lines_panel.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "services/frm_kh_khadamat.h"
#include "shell/users.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr qint32 Order = 999000;
constexpr int Lines = 1000;
constexpr qint32 Kind = 32000;

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

// The order and its catalogue entry, made once on the data set; its lines are made anew.
bool prepare()
{
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Is_Login = g_Is_Master = true;
    g_EN_Add = g_EN_Edit = true;
    g_ID_U = 0;
    MDL_Set_Modal_Showing(false);
    const QVariant general = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(Code_K) FROM K_Velmar WHERE BGN = 1"));
    const QVariant heading = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(ID_K_SetN) FROM K_SetN"));
    run(QStringLiteral("DELETE FROM KT_Khadamat WHERE Code_KTH = ?"), {Order});
    if (!MDL_Find_Data(Con_H, QStringLiteral("SELECT 1 FROM KT_Sharh WHERE Code_KTHS = ?"), {Kind}).isValid())
        run(QStringLiteral("INSERT INTO KT_Sharh (Code_KTHS, Name_KTHS) VALUES (?, 'bench')"), {Kind});
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("bench"), [&] {
        if (!run(QStringLiteral("INSERT INTO KT_Khadamat (Code_KTH, Date_KTH, ID_K_SetN, Code_K, Babat, ID_U, ID_SH, BGN) "
                                "VALUES (?, '1395/06/15', ?, ?, 'bench', 12, 100, 1)"),
                 {Order, heading, general}))
            return false;
        for (int line = 0; line < Lines; ++line)
            if (!run(QStringLiteral("INSERT INTO KT_Khadamat_Dtl (Code_KTH, Code_KTHS, Sharh, Price, num) VALUES (?, ?, ?, ?, 1)"),
                     {Order, Kind, QStringLiteral("line %1").arg(line), 1000 + line}))
                return false;
        return true;
    });
}

// The lines the window writes in the round `round`: each line's text and price changed.
QList<QStringList> roundLines(int round)
{
    QList<QStringList> lines;
    for (int line = 0; line < Lines; ++line) {
        const qint64 price = 1000 + line + round;
        lines.append({QString::number(Kind), QStringLiteral("bench"), QStringLiteral("r%1 line %2").arg(round).arg(line),
                      MDL_Format_Number(price), QStringLiteral("2"), MDL_Format_Number(price * 2)});
    }
    return lines;
}

// The lines as the window shows them after a save.
const QString LinesShown = QStringLiteral("SELECT D.Code_KTHS, S.Name_KTHS, D.Sharh, D.Price, D.num FROM KT_Khadamat_Dtl D LEFT JOIN "
                                          "KT_Sharh S ON D.Code_KTHS = S.Code_KTHS WHERE D.Code_KTH = ? ORDER BY D.ID_KK");

// The same save the fastest way: the header updated, the 1,000 lines rewritten from their keys and
// new values (bench::rewriteRows), the commit, the order read back.
std::vector<bench::Statement> referenceStatements(int round)
{
    std::vector<bench::Statement> statements{
        {QStringLiteral("SELECT * FROM KT_Khadamat WHERE Code_KTH = ?"), {Order}},
        {QStringLiteral("UPDATE KT_Khadamat SET Code_KTH = ?, Date_KTH = '1395/06/15', Babat = 'bench', ID_U = 12, ID_SH = 100, "
                        "BGN = 1 WHERE Code_KTH = ?"),
         {Order, Order}},
    };
    QSqlQuery keys(Con_H.database());
    keys.prepare(QStringLiteral("SELECT ID_KK FROM KT_Khadamat_Dtl WHERE Code_KTH = ? ORDER BY ID_KK"));
    keys.addBindValue(Order);
    keys.exec();
    std::vector<QVariantList> rows;
    for (int line = 0; keys.next(); ++line)
        rows.push_back({keys.value(0), QStringLiteral("r%1 line %2").arg(round).arg(line), qint64(1000 + line + round)});
    for (bench::Statement& statement :
         bench::rewriteRows(Con_H.dialect().engine(), QStringLiteral("KT_Khadamat_Dtl"), QStringLiteral("ID_KK"),
                            QStringLiteral("Code_KTHS = ?, num = 2"), {Kind}, {QStringLiteral("Sharh"), QStringLiteral("Price")}, rows,
                            QStringLiteral("KT_Khadamat_Dtl.Code_KTH = ?"), {Order}))
        statements.push_back(std::move(statement));
    statements.push_back({QStringLiteral("COMMIT"), {}});
    statements.push_back({QStringLiteral("SELECT * FROM KT_Khadamat WHERE Code_KTH = ?"), {Order}});
    statements.push_back({LinesShown, {Order}});
    statements.insert(statements.begin(), {QStringLiteral("BEGIN"), {}});
    return statements;
}

// The reference's rounds write values no round of the window writes, so that each side, whichever
// goes first, changes every line.
constexpr int ReferenceRounds = 1000000;

double referenceSeconds(int round)
{
    return bench::engineSeconds(Con_H.database(), referenceStatements(ReferenceRounds + round), 1);
}

void BM_ServiceOrderLines(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    if (!prepare()) {
        state.SkipWithError("the order could not be made");
        return;
    }
    bench::Comparison comparison(state, "service order: 1,000 lines saved over 1,000 and shown again");
    int round = 0;
    QStringList programRows;
    for (auto _ : state) {
        // The window reads the lines it names when it opens: when the reference goes first, the
        // window opens after it.
        const bool referenceFirst = ++round % 2 == 0;
        const double referenceBefore = referenceFirst ? referenceSeconds(round) : 0;
        g_Edit_KH_Khadamat = Order;
        frm_KH_Khadamat window;
        g_Edit_KH_Khadamat = 0;
        DocumentLines& lines = window.lines().lines();
        lines.clear();
        for (const QStringList& line : roundLines(round))
            lines.appendLine(line);
        const bench::Clock::time_point begin = bench::Clock::now();
        window.CmdSave_Click();
        const double programSeconds = bench::secondsSince(begin);
        if (window.lines().lines().lineCount() != Lines || window.cmdSave->isEnabled())
            state.SkipWithError("the order was not saved whole");
        programRows = bench::rowsOf(Con_H, LinesShown, {Order});
        comparison.recordPair(programSeconds, referenceFirst ? referenceBefore : referenceSeconds(round));
    }
    // The reference writes the program's last round: the lines must then read as the program left them.
    if (bench::engineSeconds(Con_H.database(), referenceStatements(round), 1) < 0)
        state.SkipWithError("the engine refused a statement");
    else if (bench::sameRows(state, programRows, bench::rowsOf(Con_H, LinesShown, {Order}), "the reference's lines differ from the program's"))
        comparison.finishPaired();
    run(QStringLiteral("DELETE FROM KT_Khadamat WHERE Code_KTH = ?"), {Order});
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_ServiceOrderLines);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A message the window shows (a refusal) goes to stderr rather than waiting for a click.
    StderrPrompter prompter;
    bench::runBenchmarks(argc, argv);
    return 0;
}
