// Receipts by number on the register scripts/bench.sh made with velmaris-seed: 5,000 open
// receipts scanned one by one into frm_KM_Barcode and then marked to be revisited in one press
// (BM_ScanAndMark), against the engine's own time for the same look-ups, each bound to its
// number, and the one UPDATE in its unit; and the last 500 scans of a pile of 5,000 against its
// first 500 (BM_LateScans), which stays near 1 while a scan costs the same however long the list
// has grown. After each run the receipts are put back as they were, untimed.
#include "bench_support.h"

#include "core/party_names.h"

#include "forms_common/form_show.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_barcode.h"
#include "shell/users.h"

#include <QApplication>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <random>

namespace {

constexpr int Pile = 5000;
constexpr int Edge = 500;  // the early and the late scans compared

// The look-up a scan needs, the same columns the window shows, prepared once by the reference.
const QString LookUp =
    QStringLiteral("SELECT G.ID_K_MG, Noe_Ghabz(G.BGM), G.Price, G.Date_S, T.Name_KT, KM.Modat, ")
    + MDL_Participating_Name(QStringLiteral("KM")) + QStringLiteral(", "
    "G.Code_KM FROM K_KM_Ghabz G LEFT JOIN K_Velmar_M KM ON KM.Code_KM = G.Code_KM "
    "LEFT JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT WHERE G.ID_K_MG = ? AND G.BGM IN (1, 2)");

QString numberList(const QList<qint64>& numbers)
{
    QStringList texts;
    for (const qint64 number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(','));
}

// Issued receipts, open and never acted on, in the shuffled order of a collector's pile; empty
// when the data set has too few.
QList<qint64> pileOfReceipts()
{
    QList<qint64> numbers;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz WHERE BGM = 1 AND BGN = 1 AND Date_V IS NULL "
                                           "AND ID_UV IS NULL ORDER BY ID_K_MG DESC LIMIT ?"),
                            RecordsetMode::Read, {Pile}))
        return {};
    for (; !rs.eof(); rs.moveNext())
        numbers << rs.value(0).toLongLong();
    if (numbers.size() < Pile)
        return {};
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(1));
    return numbers;
}

void prepare()
{
    g_Today = MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Date_S) FROM K_KM_Ghabz")).toString();
    g_Code_U = 12;
    g_Is_Login = g_Is_Master = true;
    g_EN_Add = g_EN_Edit = true;
    g_ID_U = 0;
    MDL_Set_Modal_Showing(false);
}

// Opens the data set with a user who may do everything and takes the pile; false, with the
// benchmark skipped and the data set closed, when it cannot.
bool openPile(benchmark::State& state, Engine engine, QList<qint64>& numbers)
{
    if (!bench::openDataSet(state, engine))
        return false;
    prepare();
    numbers = pileOfReceipts();
    if (!numbers.isEmpty())
        return true;
    state.SkipWithError("the data set has too few open receipts");
    bench::closeDataSet();
    return false;
}

// The receipts issued again, as they were before the mark.
void putBack(const QList<qint64>& numbers)
{
    MDL_Command_Recordset(Con_H,
                          QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 1, Date_V = NULL, ID_UV = NULL WHERE ID_K_MG IN (")
                              + numberList(numbers) + QLatin1Char(')'),
                          true);
    if (Con_H.dialect().engine() == Engine::PostgreSQL)
        QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE K_KM_Ghabz"));
}

// Scans the pile into the window, each number typed and taken as Enter takes it; `seconds`
// receives each scan's time. False when a number was not listed.
bool scan(frm_KM_Barcode& window, const QList<qint64>& numbers, std::vector<double>* seconds = nullptr)
{
    for (const qint64 number : numbers) {
        const bench::Clock::time_point begin = bench::Clock::now();
        window.TxT[0]->setText(QString::number(number));
        window.ADD_Ghabz();
        if (seconds)
            seconds->push_back(bench::secondsSince(begin));
    }
    return window.model()->rowCount() == numbers.size();
}

void BM_ScanAndMark(benchmark::State& state, Engine engine)
{
    QList<qint64> numbers;
    if (!openPile(state, engine, numbers))
        return;
    bench::Comparison comparison(state, "actions by number: 5,000 receipts scanned, then marked to be revisited");
    // The parts of each side, for the note: where the time goes.
    std::vector<double> scans, marks, lookUps, updates;
    const auto scanAndMark = [&] {
        frm_KM_Barcode window;
        const bench::Clock::time_point begin = bench::Clock::now();
        if (!scan(window, numbers))
            state.SkipWithError("a receipt was not listed");
        scans.push_back(bench::secondsSince(begin));
        const bench::Clock::time_point marking = bench::Clock::now();
        window.cmdVosol_Click(1);
        marks.push_back(bench::secondsSince(marking));
        if (window.model()->rowCount() != 0)
            state.SkipWithError("the receipts were not marked");
    };
    const QString marked = QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz WHERE BGM = 2 AND Date_V = ? AND ID_K_MG IN (")
                           + numberList(numbers) + QLatin1Char(')');
    const auto checkAndPutBack = [&] {
        if (MDL_Find_Data(Con_H, marked, {g_Today}).toLongLong() != Pile)
            state.SkipWithError("not every receipt was marked");
        putBack(numbers);
    };
    const std::vector<bench::Statement> mark = {
        {QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 2, BGN = 1, Date_V = ?, ID_UV = ? WHERE ID_K_MG IN (")
             + numberList(numbers) + QStringLiteral(") AND BGM IN (1, 2) AND BGN = 1"),
         {g_Today, g_Code_U}}};
    const auto reference = [&] {
        const double lookUp = bench::lookUpSeconds(Con_H.database(), LookUp, numbers);
        const double update = bench::unitSeconds(Con_H.database(), mark, checkAndPutBack, 1);
        lookUps.push_back(lookUp);
        updates.push_back(update);
        return lookUp < 0 || update < 0 ? -1.0 : lookUp + update;
    };
    // Once untimed first, so that neither side pays for the first reads.
    scanAndMark();
    checkAndPutBack();
    for (auto _ : state)
        comparison.measureInTurns(scanAndMark, checkAndPutBack, reference);
    comparison.finishPaired();
    state.counters["scans_ms"] = bench::medianMs(scans);
    state.counters["mark_ms"] = bench::medianMs(marks);
    state.counters["look_ups_ms"] = bench::medianMs(lookUps);
    state.counters["update_ms"] = bench::medianMs(updates);
    bench::closeDataSet();
}

double sum(const std::vector<double>& seconds, size_t from, size_t count)
{
    double total = 0;
    for (size_t i = from; i < from + count; ++i)
        total += seconds[i];
    return total;
}

// The program against itself: the late scans' time in program_ms, the early scans' in
// reference_ms. Scans change nothing, so nothing is put back.
void BM_LateScans(benchmark::State& state, Engine engine)
{
    QList<qint64> numbers;
    if (!openPile(state, engine, numbers))
        return;
    bench::Comparison comparison(state, "actions by number: the last 500 of 5,000 scans against the first 500");
    {
        frm_KM_Barcode warmUp;
        scan(warmUp, numbers);
    }
    for (auto _ : state) {
        std::vector<double> seconds;
        frm_KM_Barcode window;
        if (!scan(window, numbers, &seconds))
            state.SkipWithError("a receipt was not listed");
        comparison.recordPair(sum(seconds, Pile - Edge, Edge), sum(seconds, 0, Edge));
    }
    comparison.finishPaired();
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ScanAndMark, 11);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_LateScans, 5);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The mark's question is answered yes; a notice would go nowhere.
    bench::YesPrompter answers;
    bench::runBenchmarks(argc, argv, &answers);
    return 0;
}
