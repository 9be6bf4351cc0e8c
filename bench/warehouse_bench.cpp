// The warehouse on the register scripts/bench.sh made with velmaris-seed: a goods note of 1,000
// lines opened and saved over itself through its window; in an open goods finder its first list
// listed again, in an open catalogue browser Next to one group's goods and back; each against the
// engine's own time for the same result the fastest way (a note's lines read with their keys by
// the note's index and written back as bench::rewriteRows writes rows, the stock of each goods
// item listed by the goods' index over the notes the catalogue counts) and measured in turns
// with it. The windows' openings are measured apart, beside the time of their list's statement.
#include "../tools/stderr_prompter.h"
#include "bench_support.h"
#include "core/data_helpers.h"
#include "documents/lines_panel.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "shell/users.h"
#include "warehouse/anbar_entry.h"
#include "warehouse/frm_a_find_kala.h"
#include "warehouse/frm_a_havale.h"
#include "warehouse/frm_a_selkala.h"
#include "warehouse/goods_levels.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

constexpr qint32 Note = 999000;
constexpr int Lines = 1000;

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

bool openCatalogue()
{
    g_Dore = 0;
    g_DBName_Hesab = g_DBName_H;
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Is_Login = g_Is_Master = true;
    g_EN_Add = g_EN_Edit = g_EN_Delete = true;
    g_User_Noe_BG = 9;
    MDL_Set_Modal_Showing(false);
    return MDL_Open_On_Engine(ConH, g_DBName_H, false).ok;
}

// The note of 1,000 lines of the catalogue's first goods, made once on the data set.
bool prepareNote()
{
    const QVariant general = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(Code_K) FROM K_Velmar WHERE BGN = 1"));
    run(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
    run(QStringLiteral("DELETE FROM A_Faktor WHERE Code_F = ?"), {Note});
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("bench"), [&] {
        if (!run(QStringLiteral("INSERT INTO A_Faktor (Code_F, Date_F, Code_K, ID_K_SetK, Matn, BGN, ID_SH, ID_U, Noe_BG, Dore) "
                                "VALUES (?, '1394/06/15', ?, 1, 'bench', 1, 100, 12, 1, ?)"),
                 {Note, general, g_DBName_H}))
            return false;
        return run(QStringLiteral("INSERT INTO A_FFaktor (Code_F, ID_K, Num_K, Code_K, Price) "
                                  "SELECT ?, ID_K, 2, Code_K, Price_1 FROM A_Kala WHERE ID_K IN "
                                  "(SELECT ID_K FROM A_Kala ORDER BY Code_K LIMIT ?)"),
                   {Note, Lines});
    });
}

// The note opened and saved over itself the fastest way: its header and its lines with their keys
// read, the header updated and the 1,000 lines written back (bench::rewriteRows).
std::vector<bench::Statement> noteStatements()
{
    const QString lines = QStringLiteral(
        "SELECT FF.Code_K, K.Name_K, V.Name_VH, FF.Num_K, FF.Price, FF.ID_K, FF.ID_FF FROM A_FFaktor FF "
        "LEFT JOIN A_Kala K ON K.ID_K = FF.ID_K LEFT JOIN A_T_Vahed V ON V.ID_VH = K.ID_VH "
        "WHERE FF.Code_F = ? ORDER BY FF.ID_FF");
    std::vector<QVariantList> rows;
    QSqlQuery read(Con_H.database());
    read.prepare(lines);
    read.addBindValue(Note);
    read.exec();
    while (read.next())
        rows.push_back({read.value(6), read.value(5), read.value(3), read.value(0), read.value(4)});
    std::vector<bench::Statement> statements{
        {QStringLiteral("SELECT * FROM A_Faktor WHERE Code_F = ?"), {Note}},
        {lines, {Note}},
        {QStringLiteral("BEGIN"), {}},
        {QStringLiteral("UPDATE A_Faktor SET Date_F = '1394/06/15', Matn = 'bench', BGN = 1, ID_SH = 100, ID_U = 12 "
                        "WHERE Code_F = ?"),
         {Note}},
    };
    for (bench::Statement& statement :
         bench::rewriteRows(Con_H.dialect().engine(), QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"), QString(), {},
                            {QStringLiteral("ID_K"), QStringLiteral("Num_K"), QStringLiteral("Code_K"), QStringLiteral("Price")}, rows,
                            QStringLiteral("A_FFaktor.Code_F = ?"), {Note}))
        statements.push_back(std::move(statement));
    statements.push_back({QStringLiteral("COMMIT"), {}});
    return statements;
}

// Measures `program` in turns with the engine's own time for the reference statements.
void measureInTurns(benchmark::State& state, const char* operation, const std::vector<bench::Statement>& reference,
                    const std::function<void()>& program)
{
    bench::Comparison comparison(state, operation);
    for (auto _ : state)
        comparison.measureInTurns(program, [] {}, [&reference] { return bench::engineSeconds(Con_H.database(), reference, 1); });
    comparison.finishPaired();
}

void BM_GoodsNote(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    if (!openCatalogue() || !prepareNote()) {
        state.SkipWithError("the note could not be made");
        return;
    }
    const std::vector<bench::Statement> reference = noteStatements();
    measureInTurns(state, "goods note: 1,000 lines opened and saved", reference, [&state] {
        g_Havale_Mode = HavaleKind::Donated;
        g_Edit_A_Havale = Note;
        Frm_A_Havale window;
        if (window.lines().lines().lineCount() != Lines)
            state.SkipWithError("the note was not opened whole");
        window.CmdSave_Click();
        if (window.cmdSave->isEnabled())
            state.SkipWithError("the note was not saved");
    });
    run(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
    run(QStringLiteral("DELETE FROM A_Faktor WHERE Code_F = ?"), {Note});
    ConH.close();
    bench::closeDataSet();
}

// The stock of each goods item listed, summed from the goods' index over the lines of the notes
// the catalogue counts (the program's own period's and those of none: the first bound value is
// the program's database), each note found by its key; a sum over every line grouped by goods
// first is slower on the large set, where the lists show few goods.
const char* const GoodsWithStock =
    "SELECT K.ID_K, K.Code_K, K.Name_K, COALESCE((SELECT SUM(FF.Num_K) FROM A_FFaktor FF "
    "INNER JOIN A_Faktor F ON F.Code_F = FF.Code_F WHERE FF.ID_K = K.ID_K AND (F.Dore IS NULL OR upper(F.Dore) = upper(?))), 0), "
    "V.Name_VH, T.Name_AN || ' - ' || G.Name_G || ' - ' || K.Name_K "
    "FROM A_Kala K LEFT JOIN A_T_Vahed V ON V.ID_VH = K.ID_VH LEFT JOIN A_Groh G ON G.ID_G = K.ID_G "
    "LEFT JOIN A_TAnbar T ON T.Code_AN = substr(K.Code_K, 1, 2) ";

// The list's values of each row, joined, stock (column 4 of a goods list) as a number: a list's rows
// as the window shows them and as the reference reads them, from the reference's column
// `first` on.
QString listRow(const std::function<QVariant(int column)>& value, int columns, int first)
{
    QStringList values;
    for (int column = 0; column < columns; ++column) {
        const QVariant cell = value(first + column);
        values << (columns > 4 && column == 3 ? QString::number(cell.toDouble()) : cell.toString());
    }
    return values.join(QLatin1Char('|'));
}

// The listed rows of a finder or browser from the key on (key, code, name, then the stock and
// unit of goods or the group's own code).
QStringList listed(const GoodsListForm& window, int columns)
{
    QStringList rows;
    for (int row = 1; row <= window.rowCount(); ++row)
        rows << listRow([&](int column) { return MDL_Grid_Value(window.MSH, row, column); }, columns, 1);
    return rows;
}

QStringList referenceRows(const bench::Statement& statement, int columns)
{
    QStringList rows;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, statement.sql, RecordsetMode::Read, statement.values))
        return {QStringLiteral("<failed>")};
    for (; !rs.eof(); rs.moveNext())
        rows << listRow([&](int column) { return rs.value(column); }, columns, 0);
    return rows;
}

constexpr int GoodsColumns = 5;  // key, code, name, stock, unit
constexpr int GroupColumns = 4;  // key, code, name, own code

bench::Statement firstGoods()
{
    return {QLatin1String(GoodsWithStock) + QStringLiteral("WHERE K.BGN = 0 ORDER BY K.Code_K LIMIT ?"), {g_DBName_H, 50}};
}

bench::Statement goodsOf(const QString& group)
{
    return {QLatin1String(GoodsWithStock) + QStringLiteral("WHERE K.BGN = 0 AND K.Code_G = ? ORDER BY K.Code_K"), {g_DBName_H, group}};
}

// The groups of the last level under the group's parent, by the index on the parent's code.
bench::Statement groupsBeside(const QString& group)
{
    return {QStringLiteral("SELECT ID_G, Code_G, Name_G, Code_GT FROM A_Groh WHERE ID_SG = ? AND Code_GG = ? ORDER BY Code_G"),
            {int(g_Level_Count), group.left(group.size() - MDL_Level_Length(g_Level_Count))}};
}

bool openFinderSet(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return false;
    if (!openCatalogue()) {
        state.SkipWithError("the catalogue could not be opened");
        return false;
    }
    return true;
}

void closeFinderSet()
{
    ConH.close();
    bench::closeDataSet();
}

// The first group of the catalogue's last level that holds goods, with the browser jumping to it.
QString jumpToFirstGroup()
{
    MDL_Fill_Levels();
    g_Kala_Search = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(Code_G) FROM A_Kala")).toString();
    g_Kala_Search_On = true;
    return g_Kala_Search;
}

// The finder open on its first 50 goods, listed again as Enter in the count box lists them.
void BM_GoodsFinder(benchmark::State& state, Engine engine)
{
    if (!openFinderSet(state, engine))
        return;
    const std::vector<bench::Statement> reference{firstGoods()};
    frm_A_Find_Kala finder;
    if (!bench::sameRows(state, listed(finder, GoodsColumns), referenceRows(reference.front(), GoodsColumns),
                         "the finder's rows differ from the reference's"))
        return;
    measureInTurns(state, "goods finder: the first 50 goods with their stock listed again", reference, [&] {
        emit finder.TxT[1]->returnPressed();
        if (finder.rowCount() != 50)
            state.SkipWithError("the finder did not list 50 goods");
    });
    closeFinderSet();
}

// The window's opening on its first list: its time beside the list statement's.
void BM_GoodsFinderOpen(benchmark::State& state, Engine engine)
{
    if (!openFinderSet(state, engine))
        return;
    const std::vector<bench::Statement> reference{firstGoods()};
    measureInTurns(state, "goods finder opened on the first 50 goods (ms beside the statement's)", reference, [&state] {
        frm_A_Find_Kala finder;
        if (finder.rowCount() != 50)
            state.SkipWithError("the finder did not list 50 goods");
    });
    closeFinderSet();
}

// The browser on the last group level, Next down to the first group's goods and Previous back.
void BM_GoodsFinderBrowserGoods(benchmark::State& state, Engine engine)
{
    if (!openFinderSet(state, engine))
        return;
    const QString group = jumpToFirstGroup();
    const std::vector<bench::Statement> reference{goodsOf(group), groupsBeside(group)};
    frm_A_SelKala browser;
    g_Kala_Search_On = false;
    const int goodsLevel = g_Level_Count + 1;
    if (browser.K_Sath != goodsLevel) {
        state.SkipWithError("the browser did not reach the goods");
        return;
    }
    if (!bench::sameRows(state, listed(browser, GoodsColumns), referenceRows(reference[0], GoodsColumns),
                         "the browser's goods differ from the reference's"))
        return;
    browser.cmdPer_Click();
    if (!bench::sameRows(state, listed(browser, GroupColumns), referenceRows(reference[1], GroupColumns),
                         "the browser's groups differ from the reference's"))
        return;
    measureInTurns(state, "catalogue browser: Next to one group's goods with their stock, and back", reference, [&] {
        browser.cmdNext_Click();
        if (browser.K_Sath != goodsLevel || browser.rowCount() == 0)
            state.SkipWithError("the browser did not reach the goods");
        browser.cmdPer_Click();
        if (browser.code(browser.currentRow()) != group)
            state.SkipWithError("the browser did not come back to the group");
    });
    closeFinderSet();
}

// The browser's opening at a goods code, through every level to the group's goods: its time
// beside the goods statement's.
void BM_GoodsFinderBrowserOpen(benchmark::State& state, Engine engine)
{
    if (!openFinderSet(state, engine))
        return;
    const std::vector<bench::Statement> reference{goodsOf(jumpToFirstGroup())};
    measureInTurns(state, "catalogue browser opened at one group's goods (ms beside the statement's)", reference, [&state] {
        frm_A_SelKala browser;
        if (browser.K_Sath != g_Level_Count + 1 || browser.rowCount() == 0)
            state.SkipWithError("the browser did not reach the goods");
    });
    g_Kala_Search_On = false;
    closeFinderSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsNote, 9);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsFinder, 201);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsFinderOpen, 51);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsFinderBrowserGoods, 201);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsFinderBrowserOpen, 51);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A message the windows show (the benefactor's text message) goes to stderr rather than
    // waiting for a click.
    StderrPrompter prompter;
    bench::runBenchmarks(argc, argv);
    return 0;
}
