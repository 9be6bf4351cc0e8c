// The goods note window and its goods-line dialog: lines on screen, the save of header and lines
// in one unit, renumbering, the note accounting holds, Cancel from the list, the message offered
// after a save; the level table the window loads first.
#include "warehouse_database.h"

#include "core/globals.h"
#include "forms_common/service_hooks.h"
#include "lists/list_services.h"
#include "warehouse/warehouse_module.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {

const QString Complete = QStringLiteral("لطفاً اطلاعات را كامل كنيد");
const QString TooSmall = QStringLiteral("مقدار ورودي شما كمتر از حد مجاز است");
const QString Posted = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");

class GoodsNote : public WarehouseDatabase {};

// The note window shown and not yet closed, the one an opener left up.
Frm_A_Havale* shownNote()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Frm_A_Havale*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}
class GoodsLine : public WarehouseDatabase {};
class GoodsLevels : public WarehouseDatabase {};

// Empty table: one default level; lengths 2 and 3 listed by sort code (20 before 10 in the
// table) give two levels and ten-digit goods codes; a second run replaces every entry.
TEST_P(GoodsLevels, LoadedInSortCodeOrderWithTheDefaultLevelWhenEmpty)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
    MDL_Fill_Levels();
    ASSERT_EQ(g_Level_Count, 1);
    EXPECT_EQ(g_Levels[0].Name_SG, QStringLiteral("گروه"));
    EXPECT_EQ(g_Levels[0].Code_SG, 10);
    EXPECT_EQ(g_Len_Kala, 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_SathGroh")).toInt(), 1);

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
    insert("A_SathGroh", {{"Code_SG", 20}, {"Name_SG", QStringLiteral("زير گروه")}, {"Len_SG", 3}});
    insert("A_SathGroh", {{"Code_SG", 10}, {"Name_SG", QStringLiteral("گروه اصلي")}, {"Len_SG", 2}});
    MDL_Fill_Levels();
    ASSERT_EQ(g_Level_Count, 2);
    EXPECT_EQ(g_Levels[0].Name_SG, QStringLiteral("گروه اصلي"));
    EXPECT_EQ(g_Levels[1].Len_SG, 3);
    EXPECT_EQ(g_Len_Kala, 10);
    EXPECT_EQ(MDL_Group_Code_Length(2), 7);

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh WHERE Code_SG = 20")));
    MDL_Fill_Levels();
    EXPECT_EQ(g_Level_Count, 1);
    EXPECT_EQ(g_Len_Kala, 7);
}

// With an accounting year the catalogue is the accounting software's: an empty level table there
// is read as it is, never written (the default level used to be written into it).
TEST_P(GoodsLevels, NothingWrittenIntoTheCatalogueOfAnAccountingYear)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM A_SathGroh")));
    g_Dore = 94;
    MDL_Fill_Levels();
    g_Dore = 0;
    EXPECT_EQ(g_Level_Count, 0);
    EXPECT_EQ(g_Len_Kala, 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_SathGroh")).toInt(), 0);
}

// The catalogue is read on the program's connection only while both are open on one database;
// the accounting year's database, or a closed one, is read as it is.
TEST_P(GoodsLevels, CatalogueReadOnTheProgramConnectionOnlyWhenItIsTheSameDatabase)
{
    EXPECT_EQ(&MDL_Catalogue_Connection(), &Con_H);
    ConH.close();
    EXPECT_EQ(&MDL_Catalogue_Connection(), &ConH);
    ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName, false).ok);
    EXPECT_EQ(&MDL_Catalogue_Connection(), &ConH);
    ConH.close();
    ASSERT_TRUE(MDL_Open_On_Engine(ConH, g_DBName_H, false).ok);
    EXPECT_EQ(&MDL_Catalogue_Connection(), &Con_H);
}

// Halves go to the even neighbour.
TEST_P(GoodsLine, AmountsRoundedToWholeRialsHalvesToEven)
{
    const std::pair<double, qint64> cases[] = {{1234.5, 1234}, {1235.5, 1236}, {0.5, 0}, {2.4, 2}, {2.6, 3}, {-1.5, -2}};
    for (const auto& [amount, rials] : cases)
        EXPECT_EQ(MDL_Round_Rials(amount), rials) << amount;
    EXPECT_EQ(MDL_Goods_Line(QStringLiteral("0105001"), QStringLiteral("برنج"), QStringLiteral("كيسه"), 2.5, 999, 1),
              (QStringList{QStringLiteral("0105001"), QStringLiteral("برنج"), QStringLiteral("كيسه"), QStringLiteral("2.5"),
                           QStringLiteral("999"), QStringLiteral("2,498"), QStringLiteral("1")}));
}

// A line shows its quantity as the general number format writes it, whole counts included.
TEST_P(GoodsLine, QuantityShownInTheGeneralFormat)
{
    for (const double quantity : {0.0, -0.0, 2.0, -3.0, 2.5, 99999.0, 100000.0, 120000.0, 123456.0, 1e15, 1e16, 0.1})
        EXPECT_EQ(MDL_Goods_Line(QString(), QString(), QString(), quantity, 1, 1).value(3), QString::number(quantity, 'g', 15))
            << quantity;
}

// A stored note's lines are kept as the values read and shown only when asked for: each cell, the
// numbers the save writes and the total are those of the same line entered as text, beyond the
// plain cases too (fractions, counts 'g' writes with an exponent, negative and huge amounts).
TEST_P(GoodsLine, LineKeptAsValuesShownAndSavedAsItsText)
{
    struct Case {
        double quantity;
        qint64 price;
        qint64 key;
    };
    const Case cases[] = {{2, 1000, 1},           {2.5, 999, 7},          {0.1 + 0.2, 1000, 8},
                          {-0.0, 5, 9},           {-3, 1250000, 10},      {100000, 3, 11},
                          {1e16, 1, 12},          {2, 0, 13},             {1, -2500, 14},
                          {1, 999999999999999999, 15}, {0.5, 3, (qint64(1) << 53) + 1}};
    auto window = openNote();
    DocumentLines& lines = window->lines().lines();
    const auto read = [&lines] {
        QStringList cells;
        for (int column = 0; column < lines.columnCount(); ++column)
            cells << lines.cell(0, column);
        return cells << QString::number(lines.number(0, HavaleColumn::Key))
                     << QString::number(lines.count(0, HavaleColumn::Quantity), 'g', 17)
                     << QString::number(lines.amount(0, HavaleColumn::Price)) << QString::number(lines.total());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        const QString code = QStringLiteral("0105001");
        const QString name = QStringLiteral("برنج");
        const QString unit = QStringLiteral("كيسه");
        lines.setLines({MDL_Goods_Line(code, name, unit, c.quantity, c.price, c.key)});
        const QStringList asText = read();
        lines.setLineValues({MDL_Goods_Line_Values(code, name, unit, c.quantity, c.price, c.key)});
        EXPECT_EQ(read(), asText);
    }
}

// Lines whose values come one after another in one list read as the same lines each given a list
// of its own, the last one short of values too; a line written over, removed or added among them
// leaves the others reading their own values.
TEST_P(GoodsLine, LinesKeptOneAfterAnotherReadAsLinesOfTheirOwn)
{
    auto window = openNote();
    DocumentLines& lines = window->lines().lines();
    const QString unit = QStringLiteral("كيسه");
    const QList<QVariantList> own = {
        MDL_Goods_Line_Values(QStringLiteral("0105001"), QStringLiteral("برنج هاشمي"), unit, 2.5, 999, 1),
        MDL_Goods_Line_Values(QStringLiteral("0105002"), QStringLiteral("برنج طارم"), unit, 1e16, 1, 7),
        MDL_Goods_Line_Values(QStringLiteral("0105003"), QString(), QString(), -3, 0, qint64(1) << 53),
        {QStringLiteral("0105004"), QStringLiteral("روغن"), unit}};
    const auto read = [&lines] {
        QStringList shown;
        for (int line = 0; line < lines.lineCount(); ++line) {
            QStringList cells;
            for (int column = 0; column < lines.columnCount(); ++column)
                cells << lines.cell(line, column);
            cells << QString::number(lines.number(line, HavaleColumn::Key))
                  << QString::number(lines.count(line, HavaleColumn::Quantity), 'g', 17)
                  << QString::number(lines.amount(line, HavaleColumn::Price));
            shown << cells.join(QLatin1Char('|'));
        }
        return shown << QString::number(lines.total());
    };
    const auto flat = [&own] {
        QVariantList values;
        for (const QVariantList& line : own)
            values += line;
        return values;
    };
    // Each change made to both forms of the same lines, read after every step.
    const std::function<void()> changes[] = {
        [] {},
        [&lines] { lines.setLine(1, MDL_Goods_Line(QStringLiteral("0105009"), QStringLiteral("عدس"), QString(), 4, 30, 9)); },
        [&lines] { lines.removeLine(0); },
        [&lines] { lines.appendLine(MDL_Goods_Line(QStringLiteral("0105010"), QStringLiteral("نخود"), QString(), 1, 5, 10)); },
    };
    QList<QStringList> asLists;
    lines.setLineValues(own);
    for (const auto& change : changes) {
        change();
        asLists << read();
    }
    lines.setLineValuesFlat(flat());
    for (qsizetype step = 0; step < std::size(changes); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        EXPECT_EQ(read(), asLists[step]);
    }
    lines.setLineValuesFlat({});
    EXPECT_EQ(lines.lineCount(), 0);
    EXPECT_EQ(lines.total(), 0);
}

// The grid's captions, left unmeasured while the window is built, give the header its height
// once the window is shown, with the lines starting under it.
TEST_P(GoodsLine, GridHeaderTakesItsHeightWhenShown)
{
    auto window = openNote();
    window->show();
    const QTableView* grid = window->lines().grid();
    const QHeaderView* header = grid->horizontalHeader();
    EXPECT_TRUE(header->isVisible());
    EXPECT_GT(header->height(), 0);
    EXPECT_EQ(header->height(), header->sizeHint().height());
    EXPECT_EQ(grid->viewport()->geometry().top(), header->geometry().bottom() + 1);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    window->close();
}

// The dialog's refusals keep it open with nothing written; 0.5 and a quantity above any stock
// pass; an empty price writes 0 and leaves the price and total cells empty.
TEST_P(GoodsLine, DialogRefusalsAndAcceptedQuantities)
{
    auto window = openNote();
    window->cmdSNew_Click();
    struct Case {
        const char* code;
        const char* quantity;
        QString message;
    };
    const Case refused[] = {{"", "2", Complete}, {"0105001", "0", TooSmall}, {"0105001", "", TooSmall},
                            {"0105001", "0.0001", TooSmall}, {"0109999", "1", Complete}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.quantity);
        prompter.messages.clear();
        typeLine(*window, QLatin1String(c.code), QLatin1String(c.quantity), 1000);
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(window->lines().lines().lineCount(), 0);
    }
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("0.5"), 1000);
    typeLine(*window, QStringLiteral("0105002"), QStringLiteral("100000"), 0);
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(shownLines(*window),
              (QStringList{QStringLiteral("1|0105001|برنج هاشمي|كيسه|0.5|1,000|500|1"),
                           QStringLiteral("2|0105002|برنج طارم|كيسه|100000|||2")}));
    EXPECT_EQ(window->TxTJame->Price(), 500);
}

// An editing dialog replaces its row on the first save and appends on the second; the label
// follows the current line with its full name.
TEST_P(GoodsLine, EditReplacesOnceThenAppends)
{
    auto window = openNote();
    window->cmdSNew_Click();
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("2"), 1000);
    typeLine(*window, QStringLiteral("0105002"), QStringLiteral("1"), 500);
    window->lineDialog()->cmdExit_Click();
    window->lines().selectLine(0);
    window->cmdSEdit_Click();
    EXPECT_EQ(window->lineDialog()->Z_Kala[0]->Text(), QStringLiteral("برنج هاشمي"));
    EXPECT_EQ(window->lineDialog()->TxT[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(window->lineDialog()->txtHesab->Price(), 2000);
    typeLine(*window, QStringLiteral("0201001"), QStringLiteral("3"), 1235);
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("1"), 1);
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(shownLines(*window), (QStringList{QStringLiteral("1|0201001|روغن مايع|كيسه|3|1,235|3,705|3"),
                                                QStringLiteral("2|0105002|برنج طارم|كيسه|1|500|500|2"),
                                                QStringLiteral("3|0105001|برنج هاشمي|كيسه|1|1|1|1")}));
    EXPECT_EQ(window->TxTJame->Price(), 4206);
    window->lines().selectLine(0);
    EXPECT_TRUE(window->lbl->text().startsWith(QStringLiteral("انبار مركزي دوم")));
}

// A stored note opens without its line dialog; the first Edit, from the grid's own Enter, makes it
// filled with the selected line and its save replaces that line, not the first.
TEST_P(GoodsLine, DialogMadeByTheFirstEditEditsTheSelectedLine)
{
    saveNote({{"0105001", "2", 1000}, {"0105002", "1", 500}, {"0201001", "4", 50}});
    auto window = openNote(1);
    EXPECT_EQ(window->findChild<frm_A_NKala*>(), nullptr);
    window->lines().selectLine(1);
    window->lines().editLine();
    EXPECT_EQ(window->lineDialog()->Z_Kala[0]->Text(), QStringLiteral("برنج طارم"));
    EXPECT_EQ(window->lineDialog()->TxT[0]->text(), QStringLiteral("1"));
    typeLine(*window, QStringLiteral("0105002"), QStringLiteral("3"), 500);
    window->lineDialog()->cmdExit_Click();
    EXPECT_EQ(shownLines(*window), (QStringList{QStringLiteral("1|0105001|برنج هاشمي|كيسه|2|1,000|2,000|1"),
                                                QStringLiteral("2|0105002|برنج طارم|كيسه|3|500|1,500|2"),
                                                QStringLiteral("3|0201001|روغن مايع|كيسه|4|50|200|3")}));
}

// A new note: the proposed number, caption, header, lines and the catalogue it came from; the
// message offered with kind 5 for a general benefactor and the note's total; saving it again with
// fewer lines keeps the surviving lines' keys; the log records kind 4.
TEST_P(GoodsNote, SavedWholeAndResavedWithFewerLinesKeepingTheirKeys)
{
    QStringList messages;
    serviceHooks().sendTransactionSms = [&messages](QWidget*, qint64 code, const QString& text, double amount,
                                                    const QString& date, qint64 party, qint32 kind) {
        messages << QStringList{QString::number(code), text, QString::number(qint64(amount)), date, QString::number(party),
                                QString::number(kind)}
                        .join(QLatin1Char('|'));
    };
    auto window = openNote();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ثبت كمك غير نقدي از ولمارين"));
    EXPECT_EQ(window->TxT[0]->text(), QStringLiteral("1"));
    fillHeader(*window);
    window->CmdSave_Click();  // no line: nothing, not a word
    EXPECT_TRUE(prompter.texts().isEmpty());
    window->cmdSNew_Click();
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("2.5"), 1000);
    typeLine(*window, QStringLiteral("0105002"), QStringLiteral("1"), 300);
    typeLine(*window, QStringLiteral("0201001"), QStringLiteral("4"), 50);
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    EXPECT_FALSE(window->cmdSave->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Date_F, Code_K, Code_KM, ID_K_SetK, Matn, BGN, Dore FROM A_Faktor")),
              QStringList{QStringLiteral("1|1394/06/01|25|-|1|اهدايي|1|") + g_DBName_H});
    EXPECT_EQ(storedLines(1), (QStringList{QStringLiteral("1|2.5|0105001|1000"), QStringLiteral("2|1|0105002|300"),
                                           QStringLiteral("3|4|0201001|50")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("1|اهدايي|3000|1394/06/01|25|5")});
    EXPECT_EQ(loggedSaves(), QStringList{QStringLiteral("4|0")});
    const QStringList keys = storedKeys(1);

    window.reset();
    window = openNote(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("اصلاح كمك غير نقدي از ولمارين"));
    EXPECT_EQ(window->TxTJame->Price(), 3000);
    window->lines().selectLine(0);
    prompter.answers.push_back(MsgAnswer::Yes);
    prompter.messages.clear();
    window->cmdSDelete_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("آيا مايل به حذف \nبرنج هاشمي\n هستيد")});
    window->payer().choose(false);
    window->Z_SH[1]->setZ_ID(Participating);
    window->CmdSave_Click();
    EXPECT_EQ(storedLines(1), (QStringList{QStringLiteral("2|1|0105002|300"), QStringLiteral("3|4|0201001|50")}));
    EXPECT_EQ(storedKeys(1), keys.mid(0, 2));
    EXPECT_EQ(messages.value(messages.size() - 1), QStringLiteral("1|اهدايي|500|1394/06/01|30|6"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Code_KM FROM A_Faktor")), QStringList{QStringLiteral("-|30")});
}

// A renumbered note takes its lines along; before, they stayed under the old number and a later
// note of that number inherited them.
TEST_P(GoodsNote, RenumberedNoteTakesItsLinesAlong)
{
    saveNote({{"0105001", "1", 100}, {"0105002", "2", 200}});
    auto window = openNote(1);
    window->TxT[0]->setText(QStringLiteral("7"));
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F FROM A_Faktor")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(storedLines(7), (QStringList{QStringLiteral("1|1|0105001|100"), QStringLiteral("2|2|0105002|200")}));
    EXPECT_TRUE(storedLines(1).isEmpty());
    window->close();

    window = openNote();
    window->TxT[0]->setText(QStringLiteral("1"));
    fillHeader(*window);
    window->cmdSNew_Click();
    typeLine(*window, QStringLiteral("0201001"), QStringLiteral("1"), 5);
    window->lineDialog()->cmdExit_Click();
    window->CmdSave_Click();
    EXPECT_EQ(storedLines(1), QStringList{QStringLiteral("3|1|0201001|5")});
}

// A note accounting holds is not saved over (it was written back as active and sent again); the
// catalogue a note was first saved with stays with it; a higher level's note opens without Save.
TEST_P(GoodsNote, PostedNoteKeptAndCatalogueWrittenOnce)
{
    saveNote({{"0105001", "1", 100}});
    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Faktor SET BGN = 3, Dore = 'E_RQ_93'")));
    auto window = openNote(1);
    window->TxT[1]->setText(QStringLiteral("تغيير"));
    prompter.messages.clear();
    window->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{Posted});
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Matn, Dore FROM A_Faktor")), QStringList{QStringLiteral("3|اهدايي|E_RQ_93")});
    window->close();

    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Faktor SET BGN = 1")));
    window = openNote(1);
    window->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN, Dore FROM A_Faktor")), QStringList{QStringLiteral("1|E_RQ_93")});
    window->close();

    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Faktor SET Noe_BG = 9")));
    prompter.messages.clear();
    window = openNote(1);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين فرم توسط مديريت بسته شده است")});
    EXPECT_TRUE(window->cmdSave->isHidden());
}

// A note opened shows its stored lines with the goods' names and units: from the program's own
// catalogue when the note is of it (its name written in any case) or of none, else as the
// functions read them from that year's database (a year without a database names them as the
// program's catalogue does).
TEST_P(GoodsNote, OpenedNoteNamesItsGoodsFromItsCatalogue)
{
    saveNote({{"0105001", "2", 1000}, {"0201001", "1", 50}});
    const QStringList shown{QStringLiteral("1|0105001|برنج هاشمي|كيسه|2|1,000|2,000|1"),
                            QStringLiteral("2|0201001|روغن مايع|كيسه|1|50|50|3")};
    const QVariant catalogues[] = {g_DBName_H, g_DBName_H.toLower(), QVariant(), QStringLiteral("E_RQ_90")};
    for (const QVariant& catalogue : catalogues) {
        SCOPED_TRACE(catalogue.toString().toStdString());
        ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Faktor SET Dore = ?"), {catalogue}));
        auto window = openNote(1);
        EXPECT_EQ(shownLines(*window), shown);
    }
}

// After a save the boxes name what it stored: a benefactor or account chosen anew, or one typed
// over without its box being left (its name not yet read), shows its own name, never the one
// shown before.
TEST_P(GoodsNote, SavedNoteNamesWhatItStored)
{
    constexpr qint32 OtherGeneral = 26;
    constexpr qint32 OtherAccount = 2;
    insert("K_Velmar", {{"Code_K", OtherGeneral}, {"Name_K", QStringLiteral("Hasan")}, {"Fame_K", QStringLiteral("Ahmadi")},
                        {"BGN", 1}});
    insert("K_SetK", {{"ID_K_SetK", OtherAccount}, {"Name_K_SetK", QStringLiteral("Second kind")}});
    saveNote({{"0105001", "1", 1000}});
    struct Change {
        const char* name;
        std::function<void(Frm_A_Havale&)> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [](Frm_A_Havale&) {}},
        {"benefactor typed over", [](Frm_A_Havale& w) { w.Z_SH[0]->TxT->setText(QString::number(OtherGeneral)); }},
        {"account typed over", [](Frm_A_Havale& w) { w.Z_Select[0]->TxT->setText(QString::number(OtherAccount)); }},
        {"participating chosen",
         [](Frm_A_Havale& w) {
             w.payer().choose(false);
             w.Z_SH[1]->setZ_ID(Participating);
         }},
        {"general chosen again",
         [](Frm_A_Havale& w) {
             w.payer().choose(true);
             w.Z_SH[0]->setZ_ID(General);
         }},
        {"account chosen", [](Frm_A_Havale& w) { w.Z_Select[0]->setZ_ID(1); }},
    };
    const QString payerName = QStringLiteral(
        "SELECT COALESCE((SELECT Name_K || ' ' || Fame_K FROM K_Velmar WHERE Code_K = F.Code_K), "
        "(SELECT Name_KM || ' ' || Fame_KM FROM K_Velmar_M WHERE Code_KM = F.Code_KM)) FROM A_Faktor F WHERE Code_F = 1");
    const QString accountName =
        QStringLiteral("SELECT K.Name_K_SetK FROM A_Faktor F INNER JOIN K_SetK K ON K.ID_K_SetK = F.ID_K_SetK WHERE F.Code_F = 1");
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto window = openNote(1);
        change.make(*window);
        window->CmdSave_Click();
        ASSERT_FALSE(window->cmdSave->isEnabled());
        EXPECT_EQ(window->payer().shownBox()->Text(), scalar(payerName).toString());
        EXPECT_EQ(window->Z_Select[0]->Text(), scalar(accountName).toString());
        window->close();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Code_KM, ID_K_SetK FROM A_Faktor")), QStringList{QStringLiteral("25|-|1")});
}

// The header's checks, in order; nothing is written. The account may stay empty, but a code
// typed that names no account (it shows no name) is refused as an empty benefactor is.
TEST_P(GoodsNote, HeaderChecks)
{
    auto window = openNote();
    fillHeader(*window);
    window->cmdSNew_Click();
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("1"), 100);
    window->lineDialog()->cmdExit_Click();
    const struct {
        const char* number;
        qint32 benefactor;
        qint32 account;
        QString message;
        QWidget* focus;
    } cases[] = {
        {"0", General, 1, TooSmall, window->TxT[0]},
        {"", General, 1, TooSmall, window->TxT[0]},
        {"3", 0, 1, Complete, window->Z_SH[0]},
        {"3", General, 9, Complete, window->Z_Select[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + std::to_string(c.account));
        prompter.messages.clear();
        window->TxT[0]->setText(QLatin1String(c.number));
        window->Z_SH[0]->setZ_ID(c.benefactor);
        window->Z_Select[0]->setZ_ID(c.account);
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_TRUE(focusWithin(c.focus)) << c.focus->objectName().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Faktor")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_FFaktor")).toInt(), 0);
}

// Opened from the list, Cancel closes the window until its first line is written and empties it
// afterwards; while the line dialog is up Cancel does nothing. The list's New and Edit reach the
// window through the warehouse's entry, and key 0 opens the list itself.
TEST_P(GoodsNote, CancelFromTheListClosesUntilTheFirstLine)
{
    MDL_Install_Warehouse();
    EXPECT_EQ(MDL_Anbar_Caption(4), MDL_Anbar_Caption(2));
    EXPECT_EQ(MDL_Anbar_List(4), 25);
    EXPECT_TRUE(MDL_Anbar_Caption(5).isEmpty());
    listServices().anbarOpenList(nullptr, HavaleKind::Donated, -1);
    Frm_A_Havale* window = shownNote();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(g_Havale_FromList);
    QPointer<Frm_A_Havale> guard(window);
    window->cmdSNew_Click();
    window->cmdCancel_Click();
    EXPECT_TRUE(window->isVisible());
    typeLine(*window, QStringLiteral("0105001"), QStringLiteral("1"), 100);
    window->lineDialog()->cmdExit_Click();
    EXPECT_FALSE(g_Havale_FromList);
    window->cmdCancel_Click();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lines().lines().lineCount(), 0);
    window->close();

    listServices().anbarOpenList(nullptr, HavaleKind::Donated, -1);
    window = shownNote();
    ASSERT_NE(window, nullptr);
    guard = window;
    window->cmdCancel_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard && guard->isVisible());
    EXPECT_FALSE(g_Havale_FromList);
}

VELMARIS_ON_EVERY_ENGINE(GoodsNote);
VELMARIS_ON_EVERY_ENGINE(GoodsLine);
VELMARIS_ON_EVERY_ENGINE(GoodsLevels);

}

namespace {

class GoodsNoteKeys : public WarehouseDatabase {};

// The note driven by its keys: Enter from the number to the date, Enter in a filled description
// to Save, Ctrl+N for a new line while New itself is disabled, goods accepted in the line dialog
// moving to the quantity, and Ctrl+S to save.
TEST_P(GoodsNoteKeys, EnterChainAndShortcuts)
{
    auto window = openNote();
    fillHeader(*window);
    window->TxT[0]->setFocus();
    pressEnter();
    EXPECT_TRUE(focusWithin(window->Z_Date[0]));
    window->TxT[1]->setFocus();
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), window->cmdSave);
    pressHotkey(window.get(), Qt::Key_N);
    frm_A_NKala* dialog = window->lineDialog();
    ASSERT_TRUE(dialog->isVisible());
    dialog->Z_Kala[0]->setCode_K(QStringLiteral("0105001"));
    QApplication::setActiveWindow(dialog);
    dialog->Z_Kala[0]->setFocus();
    Q_EMIT dialog->Z_Kala[0]->Selected();
    EXPECT_EQ(QApplication::focusWidget(), dialog->TxT[0]);
    typeText(QStringLiteral("3"));
    dialog->Z_Price[0]->setPrice(700);
    dialog->CmdSave_Click();
    dialog->cmdExit_Click();
    pressHotkey(window.get(), Qt::Key_S);
    EXPECT_EQ(storedLines(1), QStringList{QStringLiteral("1|3|0105001|700")});
}

// The line dialog, a window of its own over the note: Enter in the quantity goes to the unit
// price, which takes typing; Enter there goes on to Save without saving the line.
TEST_P(GoodsNoteKeys, EnterWalksTheLineDialog)
{
    auto window = openNote();
    showActive(window.get());
    window->cmdSNew_Click();
    frm_A_NKala* dialog = window->lineDialog();
    ASSERT_TRUE(dialog->isVisible());
    showActive(dialog);
    dialog->Z_Kala[0]->setCode_K(QStringLiteral("0105001"));
    dialog->TxT[0]->setText(QStringLiteral("2"));
    expectEnterMoves({{"quantity", dialog->TxT[0], dialog->Z_Price[0]}});
    typeText(QStringLiteral("350"));
    EXPECT_EQ(dialog->txtHesab->Price(), 700);
    expectEnterMoves({{"unit price", dialog->Z_Price[0], dialog->cmdSave}});
    EXPECT_EQ(window->lines().lines().rowCount(), 0);
    EXPECT_EQ(dialog->TxT[0]->text(), QStringLiteral("2"));
    dialog->cmdExit_Click();
}

// A saved line leaves every box of the dialog empty: the next line typed by its keys is saved as
// typed, not appended to the last line's quantity.
TEST_P(GoodsNoteKeys, ASavedLineEmptiesTheDialogForTheNext)
{
    auto window = openNote();
    showActive(window.get());
    window->cmdSNew_Click();
    frm_A_NKala* dialog = window->lineDialog();
    showActive(dialog);
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto typeLineByKeys = [&](const char* code, const char* quantity, const char* price) {
        EXPECT_TRUE(holdsFocus(dialog->Z_Kala[0]));
        typeText(QLatin1String(code));
        enter();
        EXPECT_EQ(QApplication::focusWidget(), dialog->TxT[0]);
        typeText(QLatin1String(quantity));
        enter();
        typeText(QLatin1String(price));
        enter();
        EXPECT_EQ(QApplication::focusWidget(), dialog->cmdSave);
        enter();
    };
    dialog->Z_Kala[0]->setFocus(Qt::TabFocusReason);
    typeLineByKeys("0105001", "10", "1500000");
    EXPECT_EQ((QStringList{dialog->Z_Kala[0]->Code_K().toString(), dialog->Z_Kala[0]->Text(), dialog->TxT[0]->text(),
                           dialog->Z_Price[0]->Text(), dialog->txtHesab->Text(), dialog->lblHorof[0]->text(),
                           dialog->SkinLabel2->text()}),
              QStringList(7, QString()));
    typeLineByKeys("0201001", "5", "1500000");
    dialog->cmdExit_Click();
    ASSERT_EQ(window->lines().lines().rowCount(), 2);
    EXPECT_EQ(window->TxTJame->Price(), 22500000);
}

VELMARIS_ON_EVERY_ENGINE(GoodsNoteKeys);

}
