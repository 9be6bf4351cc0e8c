// Printed receipt books on the register scripts/bench.sh made with velmaris-seed: saving a book of
// 10,000 sheets through its window, handing the 10,000 sheets to a collector and settling them,
// each against the engine's own time for the same set-based statements and the commit. A run takes
// some tens of milliseconds, so each benchmark measures many, every one in turns with a run of the
// reference, and compares their medians. After each run the book is taken back as it was, untimed.
#include "bench_support.h"

#include "cash/frm_k_gh_tahvil.h"
#include "cash/frm_k_gh_tasvie.h"
#include "cash/frm_k_ghabz.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "db/dialect.h"
#include "forms_common/form_show.h"
#include "receipt_common/sheet_label.h"
#include "shell/users.h"

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr qint32 Book = 32000;
constexpr qint64 First = 5000001;
constexpr qint64 Last = First + frm_K_Ghabz::MaxSheets - 1;
constexpr qint32 Cashier = 32000;
constexpr qint32 Collector = 32000;
constexpr qint32 Kind = 32000;
const QString Today = QStringLiteral("1395/06/15");

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

// The rows a book needs, made once on the data set and kept.
void prepare()
{
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Today = Today;
    g_Is_Login = g_Is_Master = true;
    g_EN_Add = g_EN_Edit = true;
    g_ID_U = 0;  // nothing logged: the engine's reference writes no log row either
    MDL_Set_Modal_Showing(false);
    run(QStringLiteral("DELETE FROM K_D_Ghabz WHERE ID_K_D_Ghabz = ?"), {Book});
    if (!MDL_Find_Data(Con_H, QStringLiteral("SELECT 1 FROM K_NG WHERE ID_K_NG = ?"), {Kind}).isValid())
        run(QStringLiteral("INSERT INTO K_NG (ID_K_NG, Name_K_NG) VALUES (?, 'bench')"), {Kind});
    if (!MDL_Find_Data(Con_H, QStringLiteral("SELECT 1 FROM B_Kelvash WHERE Code_SN = ?"), {Cashier}).isValid())
        run(QStringLiteral("INSERT INTO B_Kelvash (Code_SN, Name_SN, Fame_SN, BGN) VALUES (?, 'bench', 'bench', 1)"), {Cashier});
    if (!MDL_Find_Data(Con_H, QStringLiteral("SELECT 1 FROM K_Tahsildar WHERE Code_KT = ?"), {Collector}).isValid())
        run(QStringLiteral("INSERT INTO K_Tahsildar (Code_KT, Name_KT, BGN) VALUES (?, 'bench', 1)"), {Collector});
}

void vacuum()
{
    if (Con_H.dialect().engine() == Engine::PostgreSQL)
        QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE K_Ghabz, K_D_Ghabz"));
}

void removeBook()
{
    run(QStringLiteral("DELETE FROM K_D_Ghabz WHERE ID_K_D_Ghabz = ?"), {Book});
    vacuum();
}

void addBook()
{
    MDL_Run_In_Transaction(Con_H, QStringLiteral("bench"), [] {
        return run(QStringLiteral("INSERT INTO K_D_Ghabz (ID_K_D_Ghabz, Name_K_D_Ghabz, ID_K_NG, Code_SN, Date_G, Matn, BGN, "
                                  "ID_SH, ID_U, MN, MX) VALUES (?, 'bench', ?, ?, ?, '', 1, 100, 12, ?, ?)"),
                   {Book, Kind, Cashier, Today, First, Last})
               && MDL_Create_Sheets(Book, First, Last);
    });
    vacuum();
}

// The sheets as they were before any settlement: a settlement that found the account already set
// would skip PostgreSQL's check of its foreign key, row by row, which a real one pays.
void setState(qint32 state)
{
    run(QStringLiteral("UPDATE K_Ghabz SET BGN = ?, Code_KT = ?, Date_T = ?, Matn_T = '', ID_K_SetN = NULL, Price = 0, "
                       "Date_S = NULL, Matn_S = NULL WHERE ID_K_D_Ghabz = ?"),
        {state, state == SheetState::AtInstitution ? QVariant(QMetaType::fromType<qint32>()) : QVariant(Collector),
         state == SheetState::AtInstitution ? QVariant(QMetaType::fromType<QString>()) : QVariant(Today), Book});
    vacuum();
}

// The engine's fastest way to the same sheets: one series insert, as each engine writes it.
std::vector<bench::Statement> bookStatements()
{
    return {{QStringLiteral("INSERT INTO K_D_Ghabz (ID_K_D_Ghabz, Name_K_D_Ghabz, ID_K_NG, Code_SN, Date_G, Matn, BGN, ID_SH, "
                            "ID_U, MN, MX) VALUES (?, 'bench', ?, ?, ?, '', 1, 100, 12, ?, ?)"),
             {Book, Kind, Cashier, Today, First, Last}},
            {Con_H.dialect().choose(
                 QStringLiteral("WITH RECURSIVE S(SN) AS (SELECT ? UNION ALL SELECT SN + 1 FROM S WHERE SN < ?) "
                                "INSERT INTO K_Ghabz (ID_K_D_Ghabz, SN, BGN) SELECT ?, SN, 1 FROM S"),
                 QStringLiteral("INSERT INTO K_Ghabz (ID_K_D_Ghabz, SN, BGN) SELECT $3::smallint, S, 1 "
                                "FROM generate_series($1::int, $2::int) S")),
             {First, Last, Book}}};
}

void BM_SaveBook(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    prepare();
    bench::Comparison comparison(state, "receipt book: a book of 10,000 sheets saved");
    // The window filled and saved; once untimed first, so that neither side pays for the first
    // reads. Building and filling the window are part of the time, a few milliseconds.
    const auto save = [] {
        frm_K_Ghabz editor;
        editor.TxT[0]->setText(QString::number(Book));
        editor.TxT[1]->setText(QStringLiteral("bench"));
        editor.Z_Select[0]->setZ_ID(Kind);
        editor.TxT[2]->setText(QString::number(First));
        editor.TxT[3]->setText(QString::number(Last));
        editor.Z_SH[0]->setZ_ID(Cashier);
        editor.CmdSave_Click();
    };
    save();
    removeBook();
    const auto checkAndRemove = [&state] {
        if (MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE ID_K_D_Ghabz = ?"), {Book}).toLongLong()
            != frm_K_Ghabz::MaxSheets)
            state.SkipWithError("the book was not saved whole");
        removeBook();
    };
    const auto reference = [] { return bench::unitSeconds(Con_H.database(), bookStatements(), removeBook, 1); };
    for (auto _ : state)
        comparison.measureInTurns(save, checkAndRemove, reference);
    comparison.finishPaired();
    bench::closeDataSet();
}

// Hands the 10,000 sheets over (`settle` false) or settles them, through the window's save.
void BM_MoveSheets(benchmark::State& state, Engine engine, bool settle)
{
    if (!bench::openDataSet(state, engine))
        return;
    prepare();
    addBook();
    const qint32 from = settle ? SheetState::WithCollector : SheetState::AtInstitution;
    setState(from);
    bench::Comparison comparison(state, settle ? "receipt book: 10,000 sheets settled" : "receipt book: 10,000 sheets handed over");
    // One move untimed first, so that neither side pays for the first reads.
    MDL_Run_In_Transaction(Con_H, QStringLiteral("bench"), [settle] {
        return (settle ? MDL_Settle_Sheets({Book, First, Last}, 1, 50000, Today, QString())
                       : MDL_Hand_Over_Sheets({Book, First, Last}, Collector, Today, QString()))
               > 0;
    });
    setState(from);
    const std::vector<bench::Statement> statements = {
        settle ? bench::Statement{QStringLiteral("UPDATE K_Ghabz SET BGN = 5, ID_K_SetN = 1, Price = 50000, Date_S = ?, Matn_S = '' "
                                                 "WHERE BGN = 2 AND SN BETWEEN ? AND ? AND ID_K_D_Ghabz = ?"),
                                  {Today, First, Last, Book}}
               : bench::Statement{QStringLiteral("UPDATE K_Ghabz SET BGN = 2, Code_KT = ?, Date_T = ?, Matn_T = '' "
                                                 "WHERE BGN = 1 AND SN BETWEEN ? AND ? AND ID_K_D_Ghabz = ?"),
                                  {Collector, Today, First, Last, Book}}};
    const auto checkAndUndo = [&state, settle, from] {
        if (MDL_Count_Sheets({Book, First, Last}, settle ? SheetState::Settled : SheetState::WithCollector)
            != frm_K_Ghabz::MaxSheets)
            state.SkipWithError("not every sheet moved");
        setState(from);
    };
    const auto reference = [&statements, from] {
        return bench::unitSeconds(Con_H.database(), statements, [from] { setState(from); }, 1);
    };
    for (auto _ : state) {
        std::unique_ptr<SheetRangeForm> window;
        if (settle)
            window = std::make_unique<frm_K_Gh_Tasvie>();
        else
            window = std::make_unique<frm_K_Gh_Tahvil>();
        window->Z_SH[0]->setZ_ID(Book);
        window->TxT[0]->setText(QString::number(First));
        window->TxT[1]->setText(QString::number(Last));
        if (auto* settlement = dynamic_cast<frm_K_Gh_Tasvie*>(window.get())) {
            settlement->Z_Select[0]->setZ_ID(1);
            settlement->Z_Price[0]->setPrice(50000);
        } else {
            window->Z_SH[1]->setZ_ID(Collector);
        }
        const auto move = [&] {
            if (auto* settlement = dynamic_cast<frm_K_Gh_Tasvie*>(window.get()))
                settlement->S_Data();
            else
                static_cast<frm_K_Gh_Tahvil*>(window.get())->S_Data();
        };
        comparison.measureInTurns(move, checkAndUndo, reference);
    }
    comparison.finishPaired();
    removeBook();
    bench::closeDataSet();
}

void BM_HandOver(benchmark::State& state, Engine engine)
{
    BM_MoveSheets(state, engine, false);
}

void BM_Settle(benchmark::State& state, Engine engine)
{
    BM_MoveSheets(state, engine, true);
}

// Enough runs in turns that the median ratio holds to a few hundredths from one run of the
// benchmark to the next, also on a busy machine.
constexpr int Runs = 81;

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_SaveBook, Runs);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_HandOver, Runs);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_Settle, Runs);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
