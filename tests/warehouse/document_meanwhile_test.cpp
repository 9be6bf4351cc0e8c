// The documents with lines (the goods note, the cheque receipt, the service order) against another
// workstation, a connection of its own to the same database: a save over a document it saved
// after this window read it, or after this window's own last save, writes neither header nor
// lines, and a document that could not be read is reported as the error it is, never as deleted.
#include "warehouse_database.h"

#include "cash/frm_k_check.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/read_stamp.h"
#include "forms_common/standard_controls.h"
#include "services/frm_kh_khadamat.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"
#include "support/pause_at.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString GoneText = QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد");

// The goods note's lines as the rewrite names them.
const LinesTable NoteLines{QStringLiteral("A_FFaktor"), QStringLiteral("ID_FF"), QStringLiteral("Code_F"),
                           {QStringLiteral("ID_K"), QStringLiteral("Num_K"), QStringLiteral("Code_K"), QStringLiteral("Price")}};

struct Document;

class DocumentMeanwhile : public WarehouseDatabase {
public:
    // The window's description typed anew as `typed` and saved: refused with the one message
    // `told`, the document's header and lines as they were.
    void expectSaveRefused(DocumentForm& window, const Document& document, const QString& typed, const QString& told);
    std::unique_ptr<DocumentForm> openHavale(qint32 code) { return openNote(code); }
    std::unique_ptr<DocumentForm> openCheque(qint32 code)
    {
        g_Edit_K_Check = code;
        auto window = open<frm_K_Check>();
        g_Edit_K_Check = 0;
        return window;
    }
    std::unique_ptr<DocumentForm> openOrder(qint32 code)
    {
        g_Edit_KH_Khadamat = code;
        auto window = open<frm_KH_Khadamat>();
        g_Edit_KH_Khadamat = 0;
        return window;
    }

protected:
    void SetUp() override
    {
        WarehouseDatabase::SetUp();
        saveNote({{"0105001", "1", 1000}, {"0105002", "2", 500}});
        insert("K_Check", {{"Code_Ch", 1}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", General},
                           {"Code_SN", Cashier}, {"Matn", QStringLiteral("قبلي")}, {"ID_SH", 100}, {"BGN", 1},
                           {"ID_U", 12}, {"Noe_BG", 0}});
        insert("K_Check_Dtl", {{"Code_Ch", 1}, {"Price", 5000}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("77")},
                               {"Date_SC", QStringLiteral("1394/06/01")}, {"Hesab_Ch", QStringLiteral("11")},
                               {"Bank_Ch", QStringLiteral("ملت")}, {"Matn", QStringLiteral("قسط")},
                               {"Horof", QStringLiteral("پنج هزار")}});
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Sharh WHERE Code_KTHS = 1")).toInt() == 0)
            insert("KT_Sharh", {{"Code_KTHS", 1}, {"Name_KTHS", QStringLiteral("خدمت")}});
        insert("KT_Khadamat", {{"Code_KTH", 1}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                               {"Code_K", General}, {"Babat", QStringLiteral("قبلي")}, {"ID_U", 12}, {"ID_SH", 100},
                               {"BGN", 1}});
        for (const qint64 price : {5000, 7000})
            insert("KT_Khadamat_Dtl", {{"Code_KTH", 1}, {"Code_KTHS", 1}, {"Sharh", QStringLiteral("رنگ")}, {"Price", price},
                                       {"num", 1}});
        prompter.messages.clear();
    }
};
VELMARIS_ON_EVERY_ENGINE(DocumentMeanwhile);

// A document of the table: its tables, its description column (TxT 1), how its window opens on
// document 1, and how a line is added to it (none where the test leaves the lines as they are).
struct Document {
    const char* name;
    QString header;
    QString lines;
    QString description;
    std::function<std::unique_ptr<DocumentForm>(DocumentMeanwhile&)> open;
    std::function<void(DocumentForm&)> addLine;

    QString table(const QString& from) const { return from.section(QLatin1Char(' '), 0, 0); }
    QString where(const QString& from) const { return from.section(QStringLiteral(" WHERE "), 1); }
    // Another workstation's save: another description in the header, or another amount in a line.
    QString change(bool inLines) const
    {
        return inLines ? QStringLiteral("UPDATE ") + table(lines) + QStringLiteral(" SET Price = Price + 1 WHERE ") + where(lines)
                       : QStringLiteral("UPDATE ") + table(header) + QStringLiteral(" SET ") + description
                             + QStringLiteral(" = 'x' WHERE ") + where(header);
    }
};

void DocumentMeanwhile::expectSaveRefused(DocumentForm& window, const Document& document, const QString& typed,
                                          const QString& told)
{
    const QStringList header = rows(QStringLiteral("SELECT * FROM ") + document.header);
    const QStringList lines = rows(QStringLiteral("SELECT * FROM ") + document.lines);
    window.TxT[1]->setText(typed);
    prompter.messages.clear();
    window.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{told});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.header), header);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.lines), lines);
}

std::vector<Document> documents()
{
    return {
        {"goods note", QStringLiteral("A_Faktor WHERE Code_F = 1"), QStringLiteral("A_FFaktor WHERE Code_F = 1"),
         QStringLiteral("Matn"), [](DocumentMeanwhile& test) { return test.openHavale(1); },
         [](DocumentForm& window) {
             auto& note = static_cast<Frm_A_Havale&>(window);
             note.cmdSNew_Click();
             WarehouseDatabase::typeLine(note, QStringLiteral("0201001"), QStringLiteral("3"), 40);
             note.lineDialog()->cmdExit_Click();
         }},
        {"cheque receipt", QStringLiteral("K_Check WHERE Code_Ch = 1"), QStringLiteral("K_Check_Dtl WHERE Code_Ch = 1"),
         QStringLiteral("Matn"), [](DocumentMeanwhile& test) { return test.openCheque(1); }, nullptr},
        {"service order", QStringLiteral("KT_Khadamat WHERE Code_KTH = 1"), QStringLiteral("KT_Khadamat_Dtl WHERE Code_KTH = 1"),
         QStringLiteral("Babat"), [](DocumentMeanwhile& test) { return test.openOrder(1); },
         [](DocumentForm& window) {
             window.lines().lines().appendLine({QStringLiteral("1"), QStringLiteral("خدمت"), QStringLiteral("افزوده"),
                                                QStringLiteral("900"), QStringLiteral("2"), QStringLiteral("1,800")});
         }},
    };
}

// A save that went through, the window then opened to typing again, as the user goes on editing
// the document it shows.
void saveAndTypeOn(DocumentForm& window)
{
    window.CmdSave_Click();
    if (!window.cmdSave->isEnabled())
        MDL_Form_Mode(&window);
}

}

// What another workstation's save of the same document leaves: another description in the header,
// or another amount in a line. The later save from a window that read the document before is
// refused whole; the window then shows the document as stored, and a save from there goes through.
TEST_P(DocumentMeanwhile, LaterSaveDoesNotReplaceAnotherWorkstationsSave)
{
    OtherWorkstation other;
    for (const Document& document : documents()) {
        for (const bool inLines : {false, true}) {
            SCOPED_TRACE(std::string(document.name) + (inLines ? " lines" : " header"));
            auto window = document.open(*this);
            ASSERT_TRUE(window->cmdSave->isEnabled());
            other.exec(document.change(inLines));
            const qsizetype lineCount = rows(QStringLiteral("SELECT * FROM ") + document.lines).size();
            expectSaveRefused(*window, document, QStringLiteral("اين ايستگاه"), ChangedMeanwhileText);
            EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("x"));  // the header as stored
            window->TxT[1]->setText(QStringLiteral("اين ايستگاه"));
            prompter.messages.clear();
            window->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{});
            EXPECT_EQ(scalar(QStringLiteral("SELECT ") + document.description + QStringLiteral(" FROM ") + document.header).toString(),
                      QStringLiteral("اين ايستگاه"));
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.lines).size(), lineCount);
            window->close();
            other.exec(document.change(false));
        }
    }
}

// What a save leaves is what the window's next save names, whether the window reads the document
// again after a save or keeps its lines as they were typed: saved again it goes through, its
// added line taking a key of its own; once another workstation has then changed the header or a
// line, the next save is refused whole.
TEST_P(DocumentMeanwhile, NextSaveNamesWhatTheLastSaveStored)
{
    OtherWorkstation other;
    for (const Document& document : documents()) {
        for (const bool inLines : {false, true}) {
            SCOPED_TRACE(std::string(document.name) + (inLines ? " lines" : " header"));
            const QString description = QStringLiteral("SELECT ") + document.description + QStringLiteral(" FROM ") + document.header;
            auto window = document.open(*this);
            ASSERT_TRUE(window->cmdSave->isEnabled());
            if (document.addLine)
                document.addLine(*window);
            const int lineCount = window->lines().lines().lineCount();
            prompter.messages.clear();
            window->TxT[1]->setText(QStringLiteral("اول"));
            saveAndTypeOn(*window);
            window->TxT[1]->setText(QStringLiteral("دوم"));
            saveAndTypeOn(*window);
            EXPECT_EQ(prompter.texts(), QStringList{});
            EXPECT_EQ(scalar(description).toString(), QStringLiteral("دوم"));
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + document.lines).size(), lineCount);

            other.exec(document.change(inLines));
            expectSaveRefused(*window, document, QStringLiteral("سوم"), ChangedMeanwhileText);
            window->close();
        }
    }
}

// The goods note asks for its lines before it builds its controls, and reads its header and the
// account's name while they are on their way: those reads get their own rows, and the lines shown
// are the ones asked for first, not asked again. Another workstation changes a line once the
// header is shown: where the lines were asked for ahead (PostgreSQL) the window shows the line as
// it was and its save is refused; elsewhere the lines are read after it and show the change. Either
// way the other workstation's price is kept.
TEST_P(DocumentMeanwhile, LineChangedWhileTheNoteOpensIsShownOrRefused)
{
    OtherWorkstation other;
    bool changed = false;
    std::unique_ptr<Frm_A_Havale> window;
    {
        const PauseAt headerShown(PausePoint::DocumentHeaderShown, [&] {
            other.exec(QStringLiteral("UPDATE A_FFaktor SET Price = 1500 WHERE Code_F = 1 AND ID_K = ?"), {Rice});
            changed = true;
        });
        window = openNote(1);
    }
    ASSERT_TRUE(changed);
    const bool readAhead = engine() == Engine::PostgreSQL;
    EXPECT_EQ(window->TxT[1]->text(), QStringLiteral("اهدايي"));
    EXPECT_EQ(window->Z_Select[0]->TxTHesab->text(), QStringLiteral("اقلام اهدايي"));
    EXPECT_EQ(shownLines(*window),
              (QStringList{readAhead ? QStringLiteral("1|0105001|برنج هاشمي|كيسه|1|1,000|1,000|1")
                                     : QStringLiteral("1|0105001|برنج هاشمي|كيسه|1|1,500|1,500|1"),
                           QStringLiteral("2|0105002|برنج طارم|كيسه|2|500|1,000|2")}));

    window->TxT[1]->setText(QStringLiteral("اين ايستگاه"));
    prompter.messages.clear();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), readAhead ? QStringList{ChangedMeanwhileText} : QStringList{});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price FROM A_FFaktor WHERE Code_F = 1 AND ID_K = ?"), {Rice}).toLongLong(), 1500);
    window->close();
}

// Quantities with a fraction as the engine keeps them, several only in 16 or 17 digits as sums and
// quotients leave them: the save of a note as read, and the save after it, are not taken for
// another workstation's change; another workstation's change of one quantity by the least step a
// double takes is, and the header the refused save had already written is undone with its lines.
TEST_P(DocumentMeanwhile, FractionalQuantitiesAreComparedAsStored)
{
    const std::vector<double> quantities{0.1, 1.15, 2.675, 1e-7, 0.1 + 0.2, 1.0 / 3, 0.115 * 10, 2.675 * 3, 123456.789e-3};
    exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = 1"));
    for (const double quantity : quantities)
        insert("A_FFaktor", {{"Code_F", 1}, {"ID_K", Rice}, {"Num_K", quantity}, {"Code_K", QStringLiteral("0105001")}, {"Price", 1000}});
    for (const double quantity : quantities)
        ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE Code_F = 1 AND Num_K = ?"), {quantity}).toInt(), 1)
            << QString::number(quantity, 'g', 17).toStdString();
    const QString description = QStringLiteral("SELECT Matn FROM A_Faktor WHERE Code_F = 1");

    auto window = openHavale(1);
    ASSERT_EQ(window->lines().lines().lineCount(), qsizetype(quantities.size()));
    prompter.messages.clear();
    window->TxT[1]->setText(QStringLiteral("اول"));
    saveAndTypeOn(*window);
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(scalar(description).toString(), QStringLiteral("اول"));
    window->TxT[1]->setText(QStringLiteral("دوم"));
    saveAndTypeOn(*window);
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(scalar(description).toString(), QStringLiteral("دوم"));

    const double moved = std::nextafter(2.675, 3.0);
    OtherWorkstation other;
    other.exec(QStringLiteral("UPDATE A_FFaktor SET Num_K = ? WHERE Code_F = 1 AND Num_K = ?"), {moved, 2.675});
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor WHERE Code_F = 1 AND Num_K = ?"), {moved}).toInt(), 1);
    const QStringList header = rows(QStringLiteral("SELECT * FROM A_Faktor WHERE Code_F = 1"));
    const QStringList lines = rows(QStringLiteral("SELECT * FROM A_FFaktor WHERE Code_F = 1"));
    window->TxT[1]->setText(QStringLiteral("سوم"));
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM A_Faktor WHERE Code_F = 1")), header);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM A_FFaktor WHERE Code_F = 1")), lines);
    window->close();
}

// The rewrite of a note's lines as read against its plain form on a twin note, statement by
// statement over the stored keys in order, for a table of cases: lines changed, added and
// removed, quantities with a fraction, a quantity given as text (on PostgreSQL it goes as JSON,
// the other lines as typed arrays), a goods code longer than its column with blanks at the end
// (PostgreSQL stores it cut), none stored and none given. The same lines in the same places, the
// kept lines with their keys; the lines the rewrite says it left have the keys read afterwards
// and, given as their columns store them, the values too; a rewrite naming them goes through,
// and once another workstation has changed a line a rewrite naming them is refused with nothing
// written.
TEST_P(DocumentMeanwhile, RewriteAsReadMatchesThePlainFormLineForLine)
{
    const LinesTable& table = NoteLines;
    constexpr qint32 Plain = 11;
    constexpr qint32 Rewritten = 12;
    const auto placed = [](qint32 note) {
        return rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM A_FFaktor X WHERE X.Code_F = F.Code_F AND X.ID_FF <= F.ID_FF), "
                                   "ID_K, Num_K, Code_K, Price FROM A_FFaktor F WHERE Code_F = ")
                    + QString::number(note));
    };
    const auto line = [](QVariant quantity, const QString& code, qint64 price) {
        return QVariantList{qint64(Rice2), std::move(quantity), code, price};
    };
    const QString goods = QStringLiteral("0105002");
    const QString longCode = goods + QString(30, QLatin1Char(' '));
    const struct {
        const char* name;
        int stored;
        QList<QVariantList> given;
        bool asStored = true;  // each value of the type its column stores
    } cases[] = {
        {"as many, changed", 3, {line(2.0, goods, 10), line(0.1, goods, 0), line(5.0, goods, 999999999999999999)}},
        {"more", 2, {line(1.0, goods, 1), line(2.0, goods, 2), line(1.0 / 3, goods, 3), line(0.1 + 0.2, goods, 4)}},
        {"fewer", 4, {line(2.675 * 3, goods, 7)}},
        {"fractions", 3, {line(1e-7, goods, 1), line(0.115 * 10, goods, 2), line(123456.789e-3, goods, 3)}},
        {"a quantity as text", 2, {line(1.5, goods, 1), line(QStringLiteral("2.5"), goods, 2), line(3.0, goods, 3)}, false},
        {"a code cut by its column", 1, {line(1.0, longCode, 1), line(2.0, longCode, 2)}},
        {"none stored", 0, {line(4.0, goods, 4)}},
        {"none given", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F IN (?, ?)"), {Plain, Rewritten});
        for (const qint32 note : {Plain, Rewritten})
            for (int stored = 0; stored < c.stored; ++stored)
                insert("A_FFaktor", {{"Code_F", note}, {"ID_K", Rice}, {"Num_K", 1.25 + stored}, {"Code_K", QStringLiteral("0105001")},
                                     {"Price", 100 + stored}});

        const QStringList keys = rows(QStringLiteral("SELECT ID_FF FROM A_FFaktor WHERE Code_F = ") + QString::number(Plain));
        QList<qint64> plainKeys;
        for (const QString& key : keys)
            plainKeys.append(key.toLongLong());
        std::sort(plainKeys.begin(), plainKeys.end());
        const qsizetype paired = std::min(plainKeys.size(), c.given.size());
        for (qsizetype given = 0; given < c.given.size(); ++given) {
            const QVariantList values = QVariantList{Plain} + c.given[given];
            if (given < paired)
                exec(QStringLiteral("UPDATE A_FFaktor SET Code_F = ?, ID_K = ?, Num_K = ?, Code_K = ?, Price = ? WHERE ID_FF = ?"),
                     values + QVariantList{plainKeys[given]});
            else
                exec(QStringLiteral("INSERT INTO A_FFaktor (Code_F, ID_K, Num_K, Code_K, Price) VALUES (?, ?, ?, ?, ?)"), values);
        }
        for (qsizetype stored = paired; stored < plainKeys.size(); ++stored)
            exec(QStringLiteral("DELETE FROM A_FFaktor WHERE ID_FF = ?"), {plainKeys[stored]});

        const QString storedQuery = MDL_Stored_Lines_Query(Con_H, table);
        const std::optional<QList<QVariantList>> asRead = MDL_Read_Rows(Con_H, storedQuery, {Rewritten});
        ASSERT_TRUE(asRead);
        QList<QVariantList> left;
        ASSERT_EQ(MDL_Rewrite_Lines_As_Read(Con_H, table, Rewritten, c.given, *asRead, QStringLiteral("test"), &left),
                  LinesWrite::Written);
        EXPECT_EQ(placed(Rewritten), placed(Plain));
        EXPECT_EQ(placed(Rewritten).size(), c.given.size());
        const std::optional<QList<QVariantList>> after = MDL_Read_Rows(Con_H, storedQuery, {Rewritten});
        ASSERT_TRUE(after);
        ASSERT_EQ(left.size(), after->size());
        for (qsizetype stored = 0; stored < left.size(); ++stored)
            EXPECT_EQ(left[stored].value(0).toLongLong(), after->at(stored).value(0).toLongLong()) << stored;
        if (c.asStored)
            EXPECT_TRUE(MDL_Same_Rows(left, *after));
        for (qsizetype kept = 0; kept < std::min(asRead->size(), c.given.size()); ++kept)
            EXPECT_EQ(after->at(kept).value(0).toLongLong(), asRead->at(kept).value(0).toLongLong()) << kept;

        QList<QVariantList> again;
        ASSERT_EQ(MDL_Rewrite_Lines_As_Read(Con_H, table, Rewritten, c.given, left, QStringLiteral("test"), &again),
                  LinesWrite::Written);
        EXPECT_EQ(placed(Rewritten), placed(Plain));

        OtherWorkstation other;
        if (c.given.isEmpty())
            other.exec(QStringLiteral("INSERT INTO A_FFaktor (Code_F, ID_K, Num_K, Code_K, Price) VALUES (?, 1, 1, '0105001', 1)"),
                       {Rewritten});
        else
            other.exec(QStringLiteral("UPDATE A_FFaktor SET Price = Price + 1 WHERE ID_FF = (SELECT MAX(ID_FF) FROM A_FFaktor "
                                      "WHERE Code_F = ?)"),
                       {Rewritten});
        const QStringList meanwhile = placed(Rewritten);
        QList<QVariantList> otherwise = c.given;
        for (QVariantList& given : otherwise)
            given[3] = given[3].toLongLong() + 7;
        LinesWrite refused = LinesWrite::Failed;
        EXPECT_FALSE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
            QList<QVariantList> left;
            refused = MDL_Rewrite_Lines_As_Read(Con_H, table, Rewritten, otherwise, again, QStringLiteral("test"), &left);
            return refused == LinesWrite::Written;
        }));
        EXPECT_EQ(refused, LinesWrite::Changed);
        EXPECT_EQ(placed(Rewritten), meanwhile);
    }
    exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F IN (?, ?)"), {Plain, Rewritten});
}

// Lines whose columns may be empty: a column with an empty value among numbers and one among
// texts are written over as given, beside the lines of another document left as they were.
TEST_P(DocumentMeanwhile, RewriteAsReadWritesEmptyValues)
{
    exec(QStringLiteral("CREATE TABLE Loose_Lines (ID_L INTEGER PRIMARY KEY, Code_P INTEGER NOT NULL, Amount BIGINT, "
                        "Rate DOUBLE PRECISION, Label VARCHAR(20))"));
    const LinesTable table{QStringLiteral("Loose_Lines"), QStringLiteral("ID_L"), QStringLiteral("Code_P"),
                           {QStringLiteral("Amount"), QStringLiteral("Rate"), QStringLiteral("Label")}};
    for (int line = 1; line <= 6; ++line)
        exec(QStringLiteral("INSERT INTO Loose_Lines VALUES (?, ?, ?, 0.5, 'stored')"), {line, line <= 3 ? 1 : 2, line});
    const QList<QVariantList> given{{qint64(5), 1.5, QStringLiteral("اول")},
                                    {QVariant(), QVariant(), QVariant()},
                                    {qint64(7), 2.5, QStringLiteral("سوم")}};
    const std::optional<QList<QVariantList>> asRead = MDL_Read_Rows(Con_H, MDL_Stored_Lines_Query(Con_H, table), {1});
    ASSERT_TRUE(asRead);
    ASSERT_EQ(MDL_Rewrite_Lines_As_Read(Con_H, table, 1, given, *asRead, QStringLiteral("test")), LinesWrite::Written);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_L, Code_P, Amount, Rate, Label FROM Loose_Lines ORDER BY ID_L")),
              rows(QStringLiteral("SELECT 1, 1, 5, 1.5, 'اول' UNION ALL SELECT 2, 1, NULL, NULL, NULL UNION ALL "
                                  "SELECT 3, 1, 7, 2.5, 'سوم' UNION ALL SELECT 4, 2, 4, 0.5, 'stored' UNION ALL "
                                  "SELECT 5, 2, 5, 0.5, 'stored' UNION ALL SELECT 6, 2, 6, 0.5, 'stored'")));
}

// Each way another workstation can have changed the lines since they were read is caught by the
// rewrite as read, whatever it would do with the line concerned: one written over, one deleted
// (alone, or with another added in its place, which leaves the count as it was) and one added.
// Nothing is written: the unit is undone.
TEST_P(DocumentMeanwhile, RewriteAsReadRefusesLinesChangedMeanwhile)
{
    const LinesTable& table = NoteLines;
    constexpr qint32 Note = 13;
    const QString lastLine = QStringLiteral("(SELECT MAX(ID_FF) FROM A_FFaktor WHERE Code_F = 13)");
    const QString added = QStringLiteral("INSERT INTO A_FFaktor (Code_F, ID_K, Num_K, Code_K, Price) VALUES (13, 1, 1, '0105001', 1)");
    const struct {
        const char* name;
        int given;
        QStringList meanwhile;
    } cases[] = {
        {"a line written over changed", 3, {QStringLiteral("UPDATE A_FFaktor SET Price = Price + 1 WHERE ID_FF = ") + lastLine}},
        {"a line to delete changed", 1, {QStringLiteral("UPDATE A_FFaktor SET Num_K = 9 WHERE ID_FF = ") + lastLine}},
        {"a line to delete gone, another added", 1, {QStringLiteral("DELETE FROM A_FFaktor WHERE ID_FF = ") + lastLine, added}},
        {"a line added", 3, {added}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
        for (int stored = 0; stored < 3; ++stored)
            insert("A_FFaktor", {{"Code_F", Note}, {"ID_K", Rice}, {"Num_K", 1.5 + stored}, {"Code_K", QStringLiteral("0105001")},
                                 {"Price", 100 + stored}});
        const std::optional<QList<QVariantList>> asRead = MDL_Read_Rows(Con_H, MDL_Stored_Lines_Query(Con_H, table), {Note});
        ASSERT_TRUE(asRead);
        {
            OtherWorkstation other;
            for (const QString& statement : c.meanwhile)
                other.exec(statement);
        }
        const QStringList meanwhile = rows(QStringLiteral("SELECT * FROM A_FFaktor WHERE Code_F = 13 ORDER BY ID_FF"));
        QList<QVariantList> given;
        for (int line = 0; line < c.given; ++line)
            given.append({qint64(Rice2), 4.0 + line, QStringLiteral("0105002"), qint64(700 + line)});
        LinesWrite refused = LinesWrite::Failed;
        EXPECT_FALSE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
            QList<QVariantList> left;
            refused = MDL_Rewrite_Lines_As_Read(Con_H, table, Note, given, *asRead, QStringLiteral("test"), &left);
            return refused == LinesWrite::Written;
        }));
        EXPECT_EQ(refused, LinesWrite::Changed);
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM A_FFaktor WHERE Code_F = 13 ORDER BY ID_FF")), meanwhile);
    }
    exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
}

// On PostgreSQL a line is named by its row's version, whichever way the rewrite goes: in one
// statement, or line by line where that statement cannot be sent (here a statement of Qt's still
// being read holds the connection). A rewrite goes through and leaves the lines as they are read
// again; another workstation writing a line over, even with the values it had, is refused.
TEST_P(DocumentMeanwhile, RewriteAsReadNamesEachLineByItsVersion)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "only PostgreSQL's rows have versions";
    const LinesTable& table = NoteLines;
    constexpr qint32 Note = 14;
    const QString storedQuery = MDL_Stored_Lines_Query(Con_H, table);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "line by line" : "in one statement");
        exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
        for (int stored = 0; stored < 3; ++stored)
            insert("A_FFaktor", {{"Code_F", Note}, {"ID_K", Rice}, {"Num_K", 1.5 + stored}, {"Code_K", QStringLiteral("0105001")},
                                 {"Price", 100 + stored}});
        const std::optional<QList<QVariantList>> asRead = MDL_Read_Rows(Con_H, storedQuery, {Note});
        ASSERT_TRUE(asRead);
        const QList<QVariantList> given{{qint64(Rice2), 4.0, QStringLiteral("0105002"), qint64(700)},
                                        {qint64(Rice2), 5.0, QStringLiteral("0105002"), qint64(800)}};
        QSqlQuery holding(Con_H.database());
        holding.setForwardOnly(true);
        if (held) {
            ASSERT_TRUE(holding.exec(QStringLiteral("SELECT generate_series(1, 1000)")));
            ASSERT_TRUE(holding.next());
        }
        QList<QVariantList> left;
        ASSERT_EQ(MDL_Rewrite_Lines_As_Read(Con_H, table, Note, given, *asRead, QStringLiteral("test"), &left), LinesWrite::Written);
        holding.finish();
        const std::optional<QList<QVariantList>> after = MDL_Read_Rows(Con_H, storedQuery, {Note});
        ASSERT_TRUE(after);
        EXPECT_TRUE(MDL_Same_Rows(left, *after));
        ASSERT_EQ(after->size(), 2);

        {
            OtherWorkstation other;
            other.exec(QStringLiteral("UPDATE A_FFaktor SET Price = Price WHERE ID_FF = ?"), {after->at(1).value(0)});
        }
        if (held) {
            ASSERT_TRUE(holding.exec(QStringLiteral("SELECT generate_series(1, 1000)")));
            ASSERT_TRUE(holding.next());
        }
        LinesWrite refused = LinesWrite::Failed;
        EXPECT_FALSE(MDL_Run_In_Transaction(Con_H, QStringLiteral("test"), [&] {
            QList<QVariantList> again;
            refused = MDL_Rewrite_Lines_As_Read(Con_H, table, Note, given.mid(0, 1), left, QStringLiteral("test"), &again);
            return refused == LinesWrite::Written;
        }));
        holding.finish();
        EXPECT_EQ(refused, LinesWrite::Changed);
        EXPECT_EQ(MDL_Read_Rows(Con_H, storedQuery, {Note})->size(), 2);
    }
    exec(QStringLiteral("DELETE FROM A_FFaktor WHERE Code_F = ?"), {Note});
}

// The document handed over cannot be read (its table is out of reach a moment): the error is
// reported and the window stays empty, but nobody is told it was deleted.
TEST_P(DocumentMeanwhile, UnreadableDocumentIsNotReportedAsDeleted)
{
    OtherWorkstation other;
    prompter.reject({"frmError"});
    for (const Document& document : documents()) {
        SCOPED_TRACE(document.name);
        const QString table = document.table(document.header);
        other.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO Away_") + table);
        prompter.messages.clear();
        prompter.windowsShown.clear();
        auto window = document.open(*this);
        other.exec(QStringLiteral("ALTER TABLE Away_") + table + QStringLiteral(" RENAME TO ") + table);
        EXPECT_FALSE(prompter.texts().contains(GoneText));
        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
        EXPECT_EQ(window->currentCode(), 0);
        window->close();
    }
}

// Another workstation deletes the document before its window opens, or after, before the save:
// either is told as deleted, the window then empty or its save refused, and nothing is made anew.
TEST_P(DocumentMeanwhile, DocumentDeletedMeanwhileIsToldAndNotMadeAnew)
{
    OtherWorkstation other;
    for (const Document& document : documents()) {
        // The lines too: a table may delete them with their header.
        exec(QStringLiteral("CREATE TABLE Kept_Header AS SELECT * FROM ") + document.header);
        exec(QStringLiteral("CREATE TABLE Kept_Lines AS SELECT * FROM ") + document.lines);
        for (const bool beforeOpening : {true, false}) {
            SCOPED_TRACE(std::string(document.name) + (beforeOpening ? " before opening" : " before saving"));
            const QString remove = QStringLiteral("DELETE FROM ") + document.header;
            prompter.messages.clear();
            if (beforeOpening)
                other.exec(remove);
            auto window = document.open(*this);
            if (beforeOpening) {
                EXPECT_EQ(window->currentCode(), 0);
                EXPECT_EQ(window->lines().lines().lineCount(), 0);
            } else {
                EXPECT_EQ(window->currentCode(), 1);
                EXPECT_GT(window->lines().lines().lineCount(), 0);
                other.exec(remove);
                window->CmdSave_Click();
            }
            EXPECT_EQ(prompter.texts(), QStringList{GoneText});
            EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM ") + document.header).isEmpty());
            window->close();
            exec(QStringLiteral("DELETE FROM ") + document.lines);
            exec(QStringLiteral("INSERT INTO ") + document.table(document.header) + QStringLiteral(" SELECT * FROM Kept_Header"));
            exec(QStringLiteral("INSERT INTO ") + document.table(document.lines) + QStringLiteral(" SELECT * FROM Kept_Lines"));
        }
        exec(QStringLiteral("DROP TABLE Kept_Header"));
        exec(QStringLiteral("DROP TABLE Kept_Lines"));
    }
}

// Accounting posts the document before its window opens, or after, before the save: either save
// is refused as posted, writing neither header nor lines.
TEST_P(DocumentMeanwhile, DocumentPostedMeanwhileIsNotSavedOver)
{
    const QString posted = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");
    OtherWorkstation other;
    for (const Document& document : documents()) {
        const QString where = QStringLiteral(" WHERE ") + document.where(document.header);
        const QString table = QStringLiteral("UPDATE ") + document.table(document.header);
        for (const bool beforeOpening : {true, false}) {
            SCOPED_TRACE(std::string(document.name) + (beforeOpening ? " before opening" : " before saving"));
            if (beforeOpening)
                other.exec(table + QStringLiteral(" SET BGN = 3") + where);
            auto window = document.open(*this);
            ASSERT_TRUE(window->cmdSave->isEnabled());
            if (!beforeOpening)
                other.exec(table + QStringLiteral(" SET BGN = 3") + where);
            expectSaveRefused(*window, document, QStringLiteral("اين ايستگاه"), posted);
            window->close();
            other.exec(table + QStringLiteral(" SET BGN = 1") + where);
        }
    }
}
