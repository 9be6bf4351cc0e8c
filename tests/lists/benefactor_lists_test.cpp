// The lists of the benefactor side on both engines: every list opens and searches by every one of
// its fields, the amounts and remainders of the order lists, the pledge colours, the lists that
// take a step back instead of deleting, the follow-up lists of one order, the print and SMS
// sources.
#include "benefactor_rows.h"

#include "core/globals.h"
#include "lists/list_filter.h"
#include "lists/list_query.h"
#include "lists/list_services.h"
#include "report_engine/report_data.h"
#include "report_engine/report_launch.h"
#include "sms/frm_sms.h"
#include "sms/sms_module.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

class BenefactorLists : public BenefactorRows {
protected:
    // One record for each list: general benefactor 7 with what he gave and ordered, participating
    // benefactor 8, a book with a sheet at a collector and a settled one.
    static void oneOfEach()
    {
        addBenefactor(7, QStringLiteral("مريم"));
        addParticipating(8, QStringLiteral("علي"), 3);
        addReceiptBook(1, 1001, 1050, {{1001, 2}, {1002, 5}});
        insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 7}, {"Price", 1000}, {"Matn", QStringLiteral("نقدي")}});
        insert("K_Check", {{"Code_Ch", 1}, {"Code_K", 7}});
        insert("K_Check_Dtl", {{"ID_Check", 1}, {"Code_Ch", 1}, {"Price", 3000}});
        insert("A_Faktor", {{"Code_F", 1}, {"Code_K", 7}});
        addPledge(1, 7, 1);
        insert("KH_Khadamat", {{"Code_KH", 1}, {"Code_K", 7}});
        insert("KH_Khadamat_Dtl", {{"Code_KH", 1}, {"Price", 700}, {"num", 2}});
        addServiceOrder(1, 7, {{1000, 1}}, {{400, 1}});
        addWreathOrder(1, 5000, {{1000, 1}});
        insert("B_Tasvie", {{"Code_BS", 1}, {"Code_KT", 1}, {"Price", 9000}, {"SN_BS", QStringLiteral("A-1")}});
        addSacrifice({.slaughterWeight = 23, .delivered = true}, {{1000, 1}});
    }
};
VELMARIS_ON_EVERY_ENGINE(BenefactorLists);

const QList<int> BenefactorSide = {40, 42, 24, 44, 45, 56, 57, 43, 49, 41, 58, 50, 51, 52, 60, 61, 62, 80, 81, 82, 83};

}

// Every list of the benefactor side is defined, reads its one record and searches by each of its
// fields without an error (the strict prompter fails the test on any error window).
TEST_P(BenefactorLists, EveryListOpensAndSearches)
{
    oneOfEach();
    for (const int number : BenefactorSide) {
        SCOPED_TRACE(number);
        ASSERT_NE(MDL_List_Definition(number), nullptr);
        auto window = openList(number);
        EXPECT_EQ(window->gridRowCount(), 2);
        EXPECT_EQ(window->cellText(1, window->MSH->model()->columnCount() - 1), QStringLiteral("1"));
        EXPECT_TRUE(window->MSH->isColumnHidden(0));
        searchEveryField(*window);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// The row count leaves out the join of the extra code's table unless a condition names it; the
// window counts the rows it shows either way, a benefactor without the extra code among them.
TEST_P(BenefactorLists, RowCountLeavesOutTheExtraCodeUnlessSearched)
{
    insert("K_X1", {{"ID_K_X1", 1}, {"Name_K_X1", QStringLiteral("همايش")}});
    addBenefactor(7, QStringLiteral("مريم"));
    addBenefactor(8, QStringLiteral("زهرا"));
    addBenefactor(9, QStringLiteral("سارا"));
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("UPDATE K_Velmar SET ID_K_X1 = 1 WHERE Code_K = 7"), true));
    const ListDefinition& list = *MDL_List_Definition(40);
    EXPECT_FALSE(MDL_List_Query(list, {}).countSelect.contains(QStringLiteral("K_X1")));
    const int extraName = 9;
    ASSERT_EQ(list.search.at(extraName).name, QStringLiteral("K_X1.Name_K_X1"));
    ListQueryState searched;
    searched.quick = {*MDL_Quick_Filter({list.search.at(extraName).name, {}, false}, QStringLiteral("هماي"))};
    EXPECT_TRUE(MDL_List_Query(list, searched).countSelect.contains(QStringLiteral("LEFT JOIN K_X1")));

    auto window = openList(40);
    EXPECT_EQ(window->gridRowCount() - 1, 3);
    search(*window, extraName, QStringLiteral("هماي"));
    EXPECT_EQ(column(*window, 7), QStringList{QStringLiteral("مريم رضايي")});
    search(*window, 1, QStringLiteral("زهرا"));
    EXPECT_EQ(column(*window, 7), QStringList{QStringLiteral("زهرا رضايي")});
}

// A numeric field compares with "=", a text field finds the typed text anywhere, whatever the
// column's type; conditions on grouped lists stand beside the sums, the extra field's name
// included.
TEST_P(BenefactorLists, SearchesCompareAsTheirFieldsSay)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addBenefactor(57, QStringLiteral("زهرا"));
    addReceiptBook(1, 50, 150);
    addReceiptBook(2, 151, 1050);
    addReceiptBook(3, 1051, 1100);
    insert("KN_X1", {{"ID_KN_X1", 1}, {"Name_KN_X1", QStringLiteral("همايش")}});
    for (const auto& [code, party, extra] : {std::tuple{1, 7, QVariant(1)}, {2, 57, QVariant()}}) {
        insert("K_Check", {{"Code_Ch", code}, {"Code_K", party}, {"ID_KN_X1", extra}});
        insert("K_Check_Dtl", {{"ID_Check", code * 10}, {"Code_Ch", code}, {"Price", 1000}});
        insert("K_Check_Dtl", {{"ID_Check", code * 10 + 1}, {"Code_Ch", code}, {"Price", 500 * code}});
    }
    addServiceOrder(1, 7, {{1000, 1}}, {{100, 1}});
    addServiceOrder(2, 57, {{1000, 1}}, {{200, 1}});
    struct Case {
        int list;
        int field;
        QString typed;
        int keyColumn;
        QStringList keys;
    };
    const std::vector<Case> cases = {
        {45, 6, "50", 8, {"1", "2"}},          // the last serial as text: 150 and 1050
        {45, 5, "50", 8, {"1"}},               // the first serial as a number
        {49, 6, "همايش", 6, {"1"}},            // the extra field, in the HAVING clause
        {49, 4, "2000", 6, {"2"}},             // the sum of the cheques
        {49, 1, "57", 6, {"2"}},
        {52, 3, "7", 8, {"1", "2"}},           // the benefactor's code as text: 7 and 57
        {40, 0, "7abc", 8, {"7"}},
        {40, 0, "abc", 8, {}},
        {40, 1, "ري'م", 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.list) + QLatin1Char('/') + c.typed).toStdString());
        auto window = openList(c.list);
        search(*window, c.field, c.typed);
        EXPECT_EQ(column(*window, c.keyColumn), c.keys);
    }
}

// The extra fields are always searchable at their places, captioned by the settings when the
// list fills: trimmed for the benefactors, as they are for cash, cheques and settlements.
TEST_P(BenefactorLists, ExtraFieldCaptions)
{
    g_SXM1 = QStringLiteral(" توضيح ");
    g_SX1.clear();
    g_KNX1 = QStringLiteral(" پروژه ");
    const std::vector<std::tuple<int, int, QString>> cases = {
        {40, 8, "توضيح"}, {40, 9, ""}, {43, 8, " پروژه "}, {49, 6, " پروژه "}, {62, 8, " پروژه "}};
    for (const auto& [list, field, caption] : cases) {
        SCOPED_TRACE(list);
        auto window = openList(list);
        EXPECT_EQ(window->Combox[0]->itemText(field), caption);
    }
}

// Captions and buttons the definitions set, on a few lists that differ most.
TEST_P(BenefactorLists, CaptionsAndButtons)
{
    const auto caption = [](int number) { return openList(number)->windowTitle(); };
    EXPECT_EQ(caption(40), QStringLiteral("حذف و اصلاح تعريف ولمارين"));
    EXPECT_EQ(caption(45), QStringLiteral("حذف و اصلاح "));
    EXPECT_EQ(caption(56), QStringLiteral("تسويه قبوض تحويلي"));
    EXPECT_EQ(caption(81), QStringLiteral("حذف و اصلاح "));
    EXPECT_EQ(caption(82), caption(83));

    auto sheets = openList(56);
    EXPECT_TRUE(sheets->cmdNew->isHidden());
    EXPECT_EQ(sheets->cmdEdit->text(), QStringLiteral("تسويه"));
    auto pledges = openList(58);
    EXPECT_EQ(pledges->cmdBGN->text(), QStringLiteral("اعلام وصول"));
    EXPECT_EQ(pledges->cmdPeyvast->text(), QStringLiteral("مراجعه مجدد"));
    EXPECT_EQ(pledges->cmdDiabet->text(), QStringLiteral("عدم پرداخت"));
    EXPECT_FALSE(pledges->Z_Date[0]->isHidden());
    EXPECT_FALSE(pledges->lblDate->isHidden());
    // Only the lists that record a date build the box.
    EXPECT_EQ(sheets->Z_Date[0], nullptr);
    EXPECT_EQ(sheets->lblDate, nullptr);
    auto orders = openList(80);
    EXPECT_EQ(orders->cmdTahghigh->text(), QStringLiteral("ذبح"));
    EXPECT_EQ(orders->cmdPeyvast->text(), QStringLiteral("تحويل"));
    EXPECT_EQ(orders->Combox[2]->count(), 3);
    // A window that picks a wreath order does not archive paid orders automatically.
    EXPECT_FALSE(openList(60)->cmdPeyvast->isHidden());
    EXPECT_TRUE(openList(60, true)->cmdPeyvast->isHidden());
}

// List 42: the pledge period reads "3 ماهه" and is searched by its number of months; the inner
// joins drop a benefactor whose income account is missing.
TEST_P(BenefactorLists, ParticipatingBenefactorsByPeriod)
{
    addParticipating(1, QStringLiteral("سه ماهه"), 3);
    addParticipating(2, QStringLiteral("ماهانه"), 1);
    addParticipating(3, QStringLiteral("بي حساب"), 3);
    exec(QStringLiteral("UPDATE K_Velmar_M SET ID_K_SetN = 99 WHERE Code_KM = 3"));
    auto window = openList(42);
    EXPECT_EQ(column(*window, 4), (QStringList{"3 ماهه", "1 ماهه"}));
    search(*window, 5, QStringLiteral("3"));
    EXPECT_EQ(column(*window, 9), QStringList{"1"});
}

// List 51: lines 1,000 x 2 and 500 x 1 with payments of 1,000 and 500 (one of them no longer
// active) give 2,500 and 1,000; without payments 2,500 twice. Both amounts are searched as the
// grid shows them.
TEST_P(BenefactorLists, ServiceOrderTotalAndRemainder)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addServiceOrder(17, 7, {{1000, 2}, {500, 1}}, {{1000, 1}, {500, 2}});
    addServiceOrder(18, 7, {{1000, 2}, {500, 1}});
    addServiceOrder(19, 7, {});
    auto window = openList(51);
    EXPECT_EQ(column(*window, 8), (QStringList{"17", "18"}));
    EXPECT_EQ(column(*window, 2), (QStringList{"2,500", "2,500"}));
    EXPECT_EQ(column(*window, 1), (QStringList{"1,000", "2,500"}));
    search(*window, 6, QStringLiteral("2500"));
    EXPECT_EQ(column(*window, 8), (QStringList{"17", "18"}));
    search(*window, 7, QStringLiteral("1000"));
    EXPECT_EQ(column(*window, 8), QStringList{"17"});
    search(*window, 3, QStringLiteral("1394"));
    EXPECT_EQ(column(*window, 8), QStringList{});
}

// List 60: an order of 1,000,000 with payments of 300,000 and 200,000 (the second archived)
// owes 500,000; one without payments its whole price, by which the remainder search finds it.
TEST_P(BenefactorLists, WreathOrderRemainder)
{
    addWreathOrder(25, 1000000, {{300000, 1}, {200000, 3}});
    addWreathOrder(26, 700000);
    addWreathOrder(27, 400000, {}, 2);
    auto window = openList(60);
    EXPECT_EQ(column(*window, 9), (QStringList{"25", "26"}));
    EXPECT_EQ(column(*window, 1), (QStringList{"500,000", "700,000"}));
    search(*window, 8, QStringLiteral("700000"));
    EXPECT_EQ(column(*window, 9), QStringList{"26"});
    search(*window, 12, scalar(QStringLiteral("SELECT PaymentId_Meli(14, 25, 0)")).toString());
    EXPECT_EQ(column(*window, 9), QStringList{"25"});
    search(*window, 0, {});
    window->CheBox[0]->setChecked(true);
    window->CheBox_Click(0);
    EXPECT_EQ(column(*window, 9), QStringList{"27"});
    EXPECT_EQ(column(*openList(61), 7), QStringList{"25"});
}

// List 80: weight 25 at 100,000 with a payment of 1,000,000 gives 2,500,000 and -1,500,000; once
// slaughtered at 23 the amount follows the slaughter weight. Payments of any status count, once
// each, and the order's amount once however many payments it has.
TEST_P(BenefactorLists, SacrificeAmountAndRemainder)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addSacrifice({.code = 1}, {{1000000, 1}});
    addSacrifice({.code = 2}, {});
    addSacrifice({.code = 3, .slaughterWeight = 23}, {{1000000, 1}});
    addSacrifice({.code = 4}, {{1000000, 1}, {1000000, 3}});
    addSacrifice({.code = 5, .status = 3});
    auto window = openList(80);
    EXPECT_EQ(column(*window, 13), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(*window, 2), (QStringList{"2,500,000", "2,500,000", "2,300,000", "2,500,000"}));
    EXPECT_EQ(column(*window, 1), (QStringList{"\u2066-1,500,000\u2069", "\u2066-2,500,000\u2069",
                                               "\u2066-1,300,000\u2069", "\u2066-500,000\u2069"}));
    EXPECT_EQ(number(*window, 1, 3), 25);
    EXPECT_EQ(number(*window, 3, 3), 23);
    EXPECT_EQ(column(*window, 4), (QStringList{"0", "0", "1", "0"}));
    search(*window, 11, QStringLiteral("2500000"));
    EXPECT_EQ(column(*window, 13), (QStringList{"1", "2", "3", "4"}));
    search(*window, 13, QStringLiteral("-500000"));
    EXPECT_EQ(column(*window, 13), QStringList{"4"});
    search(*window, 1, QStringLiteral("7"));
    EXPECT_EQ(column(*window, 13), (QStringList{"1", "2", "3", "4"}));
    // The archived payment is in no payments list; the archived order stays in the slaughter list.
    EXPECT_EQ(openList(81)->gridRowCount() - 1, 3);
    EXPECT_EQ(column(*openList(82), 10), QStringList{"3"});
}

// List 58 colours each row by its state: issued plain, collected grey-blue, to be revisited
// dark grey-cyan, not paid (and any other state text) pure green; the archive box lists the same.
TEST_P(BenefactorLists, PledgeColours)
{
    addBenefactor(7, QStringLiteral("مريم"));
    for (const auto& [code, state] : {std::pair{1, 1}, {2, 9}, {3, 2}, {4, 10}, {5, 3}})
        addPledge(code, 7, state);
    auto window = openList(58);
    EXPECT_EQ(column(*window, 1), (QStringList{"صدوري", "وصولي", "مراجعه مجدد", "عدم پرداخت", ""}));
    auto* delegate = qobject_cast<GridDelegate*>(window->MSH->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QList<QColor> colours = {QColor(210, 223, 230), QColor(100, 141, 145), QColor(0, 255, 0), QColor(0, 255, 0)};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        for (const int column : {0, 11}) {
            const QBrush brush = delegate->cellOption(window->MSH->model()->index(row, column)).backgroundBrush;
            if (row == 0)
                EXPECT_NE(brush.color(), QColor(0, 255, 0));
            else
                EXPECT_EQ(brush.color(), colours.at(row - 1));
        }
    }
    window->CheBox[0]->setChecked(true);
    window->CheBox_Click(0);
    EXPECT_EQ(window->gridRowCount(), 6);
    EXPECT_FALSE(window->cmdActive->isHidden());
}

// Lists 56, 57, 82 and 83 take a step of the record's life back instead of deleting it, each
// after its own questions, and log it as a deletion.
TEST_P(BenefactorLists, StepsTakenBack)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addReceiptBook(1, 1001, 1050, {{1001, 2}, {1002, 5}});
    addSacrifice({.code = 12, .slaughterWeight = 23, .delivered = true});
    const QString warning = QStringLiteral("در صورت حذف اطلاعات، اطلاعات به هيچ وجه بازگردانده نمي شود\r\nآيا مايل به ادامه هستيد؟");
    struct Case {
        int list;
        QStringList questions;
        QString check;
        QString after;
    };
    const std::vector<Case> cases = {
        {56, {warning}, "SELECT BGN, Code_KT, Date_T FROM K_Ghabz WHERE SN = 1001", "1|-|-"},
        {57,
         {warning, QStringLiteral("ممكن است براي اين قبض سند دريافت نقدي صادر شده باشد و در اين صورت به صورت خودكار "
                                  "حذف نخواهد شد آيا مايل به حذف قبض هستيد؟")},
         "SELECT BGN, Price, ID_K_SetN, Date_S FROM K_Ghabz WHERE SN = 1002",
         "2|-|-|-"},
        {83, {warning, QStringLiteral("مايل به حذف فرم تحويل شماره 12 هستيد؟")},
         "SELECT Tahvil_Date, Tahvil_Name, Zebh_Date FROM BB_Sefartvk", "-|-|1394/05/10"},
        {82, {warning, QStringLiteral("مايل به حذف فرم ذبح شماره 12 هستيد؟")},
         "SELECT Zebh_Date, Zebh_Vazn, ID_BB_Ghasab, Zebh_Pelak FROM BB_Sefartvk", "-|-|-|"},
    };
    qsizetype logs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto window = openList(c.list);
        const QString key = window->cellText(1, 0);
        const qsizetype asked = prompter.messages.size();
        prompter.answers = std::deque<MsgAnswer>(c.questions.size(), MsgAnswer::Yes);
        window->cmdDelete_Click();
        EXPECT_EQ(prompter.texts().mid(asked), c.questions);
        EXPECT_EQ(rows(c.check), QStringList{c.after});
        EXPECT_EQ(window->gridRowCount(), 1);
        const QString logged = QLatin1Char('|') + key + QLatin1Char('|') + window->listCaption() + QStringLiteral("|3");
        EXPECT_EQ(operationRows().size(), logs + 1);
        EXPECT_FALSE(operationRows().filter(logged).isEmpty());
        logs = operationRows().size();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BB_Sefartvk")).toInt(), 1);
}

// A book whose sheets have all stayed at the institution goes after the two usual questions; one
// with a sheet away asks a third in between, and goes with all its sheets.
TEST_P(BenefactorLists, ReceiptBookDelete)
{
    addReceiptBook(1, 1, 50, {{1, 1}});
    addReceiptBook(2, 51, 100, {{51, 1}, {52, 2}});
    auto window = openList(45);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف قبض شماره1 هستيد؟"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    window->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين قبوض تحويل تحصيلدار شده اند - آيا مايل به حذف همه آنها هستيد؟"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_D_Ghabz, COUNT(*) FROM K_Ghabz GROUP BY ID_K_D_Ghabz")), QStringList{"2|2"});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Ghabz")).toInt(), 0);
    EXPECT_EQ(window->gridRowCount(), 1);
}

// Records stamped with a level above the user's stay, on the lists that test it.
TEST_P(BenefactorLists, DeleteAboveTheUsersLevel)
{
    addBenefactor(7, QStringLiteral("مريم"));
    insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 7}, {"Noe_BG", 3}});
    insert("B_Naghd", {{"Code_N", 2}, {"Code_K", 7}, {"Noe_BG", 1}});
    auto window = openList(43);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd")).toInt(), 2);
    window->setGridCurrentRow(2);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("آيا مايل به حذف  رسيد نقدي شماره 2 هستيد؟"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N FROM B_Naghd")), QStringList{"1"});
}

// A level that cannot be read (here its column is gone) stops the delete with the error report:
// read as "no level" it would let the record go.
TEST_P(BenefactorLists, DeleteStopsWhenTheLevelCannotBeRead)
{
    addBenefactor(7, QStringLiteral("مريم"));
    insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 7}, {"Noe_BG", 3}});
    auto window = openList(43);
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE B_Naghd RENAME COLUMN Noe_BG TO Noe_BG_Gone")));
    prompter.reject({"frmError"});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdDelete_Click();
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd")).toInt(), 1);
    EXPECT_TRUE(operationRows().isEmpty());
}

// The payments button of an order list shows that order's active payments only, in a window that
// keeps them on every refill; the key goes back to 0 afterwards and the order list refills.
TEST_P(BenefactorLists, PaymentsOfOneOrder)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addServiceOrder(17, 7, {{1000, 1}}, {{100, 1}, {200, 2}});
    addServiceOrder(18, 7, {{1000, 1}}, {{300, 1}});
    addWreathOrder(25, 5000, {{400, 1}});
    addWreathOrder(26, 5000, {{500, 1}});
    addSacrifice({.code = 12}, {{600, 1}});
    addSacrifice({.code = 13}, {{700, 1}});
    struct Case {
        int orders;
        int payments;
        const qint32* key;
        int amountColumn;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {51, 52, &g_Edit_KH_Khadamat, 3, {"100"}},
        {60, 61, &g_Edit_KT_Taj, 3, {"400"}},
        {80, 81, &g_Edit_BB_Sefaresh, 3, {"600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orders);
        QStringList seen;
        prompter.windows[QStringLiteral("frm_Z_SH")] = [&](QDialog* dialog) {
            auto* payments = static_cast<frm_Z_SH*>(dialog);
            EXPECT_EQ(payments->NoeForm, c.payments);
            payments->SMA(false);
            seen = column(*payments, c.amountColumn);
            return 0;
        };
        auto window = openList(c.orders);
        window->cmdDiabet_Click();
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(*c.key, 0);
        EXPECT_EQ(openList(c.payments)->gridRowCount(), 3);
    }
}

// The acknowledgement of a receipt book takes its serials as numbers, not as the grouped text
// the grid shows.
TEST_P(BenefactorLists, ReceiptBookAcknowledgement)
{
    addReceiptBook(3, 1001, 1050);
    ReceiptTitles received;
    reportHooks().receiptWindow = [&](QWidget* owner, const ReceiptTitles& titles) {
        received = titles;
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("frmResid"));
        return window;
    };
    prompter.reject({"frmResid"});
    auto window = openList(45);
    EXPECT_EQ(window->cellText(1, 3), QStringLiteral("1,001"));
    window->cmdPrint_Click();
    EXPECT_EQ(received.Noe_Resid, 3);
    EXPECT_EQ(received.C_Num, 1001);
    EXPECT_EQ(received.C_Code, 1050);
    EXPECT_EQ(received.C_Price, QStringLiteral("3"));
    EXPECT_EQ(received.C_Name_Hesab, QStringLiteral("قبض ماهانه"));
    EXPECT_EQ(received.C_Kelvash, QStringLiteral("رضا صندوقي"));
    EXPECT_EQ(received.C_Babat, QStringLiteral("دسته اول"));
}

// What a sacrifice order's layouts read: the one order with its benefactor, general or
// participating, and his contacts, from a statement of its own rather than a shared view.
TEST_P(BenefactorLists, SacrificeOrderPrintSource)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addParticipating(8, QStringLiteral("علي"));
    addSacrifice({.code = 12, .benefactor = 7});
    addSacrifice({.code = 13, .benefactor = -8});
    const ListPrint& print = *MDL_List_Definition(80)->print;
    EXPECT_EQ(print.layouts, (QStringList{"K_BB_R1", "K_BB_R2", "K_BB_R3"}));
    for (const auto& [order, expected] : {std::pair{12, QStringLiteral("ولمارين عمومي|مريم رضايي|09121234567")},
                                          {13, QStringLiteral("ولمارين مشاركتي|علي احمدي|09360000000")}}) {
        ReportData data{.source = print.source, .where = {{print.keyColumn, ReportOperator::Equal, {order}}}};
        QVariantList values;
        QString error;
        const QString statement = MDL_Report_Statement(data, values, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Recordset rs;
        ASSERT_TRUE(MDL_Open_Recordset(rs, Con_H, statement, RecordsetMode::Read, values));
        ASSERT_EQ(rs.recordCount(), 1);
        QStringList texts;
        for (const char* name : {"Noe_Velmar", "Name_S", "Mobile"})
            texts << rs.value(QLatin1String(name)).toString();
        EXPECT_EQ(texts.join(QLatin1Char('|')), expected);
    }
}

// The SMS of the order lists goes to the order's person: a wreath payment's own key with the
// number of its order; the sacrifice order's benefactor, general or participating; the payment's
// own key with the number of its order's benefactor.
TEST_P(BenefactorLists, SmsNumbersOfOrders)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addParticipating(8, QStringLiteral("علي"));
    addWreathOrder(25, 5000, {{400, 1}});
    addSacrifice({.code = 12, .benefactor = -8}, {{600, 1}});
    QStringList sent;
    listServices().showInstantSms = [&](QWidget*, const QString& mobile, double code, qint32 audience, bool amount) {
        sent << mobile + QLatin1Char('|') + QString::number(code) + QLatin1Char('|') + QString::number(audience)
                    + QLatin1Char('|') + (amount ? QLatin1Char('1') : QLatin1Char('0'));
    };
    for (const int list : {60, 61, 80, 81, 42})
        openList(list)->cmdSMS_Click();
    EXPECT_EQ(sent, (QStringList{"09120000025|25|15|1", "09120000025|1|16|1", "09360000000|12|17|1",
                                 "09360000000|1|18|1", "09360000000|8|11|0"}));
}

namespace {

class ListSmsButton : public BenefactorLists {};

}

// With the SMS subsystem installed the list's SMS button opens the message window for the row's
// benefactor, which queues his message with his own mobile and his code as the party.
TEST_P(ListSmsButton, TheButtonOpensTheInstantWindowThatQueuesTheRowsMessage)
{
    addBenefactor(7, QStringLiteral("مريم"), QStringLiteral("09127777777"));
    MDL_Install_Sms();
    prompter.everyAnswer = MsgAnswer::Yes;
    QString caption;
    prompter.windows[QStringLiteral("frm_SMS")] = [&caption](QDialog* dialog) {
        auto* window = static_cast<frm_SMS*>(dialog);
        caption = window->Frame3->title();
        window->text()->setPlainText(QStringLiteral("@NAME عزيز، سپاس"));
        window->CmdSave_Click();
        dialog->reject();
        return int(QDialog::Rejected);
    };
    openList(40)->cmdSMS_Click();
    EXPECT_EQ(caption, QStringLiteral("09127777777"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, Matn_SMS, Code_K FROM SMS_Send")),
              QStringList{QStringLiteral("09127777777|مريم رضايي عزيز، سپاس|7")});
    listServices() = {};
}

// List 60 finds an order by whoever ordered it as the printouts name him: the general or the
// participating benefactor who ordered (his order has no free name), else the free name.
TEST_P(BenefactorLists, WreathOrdersAreFoundByTheOrdererAsPrinted)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addParticipating(8, QStringLiteral("علي"));
    for (int order = 1; order <= 3; ++order)
        addWreathOrder(order, 1000);
    exec(QStringLiteral("UPDATE KT_Marasem SET Code_K = 7, Name_TJ = '' WHERE Code_TJ = 1"));
    exec(QStringLiteral("UPDATE KT_Marasem SET Code_KM = 8, Name_TJ = '' WHERE Code_TJ = 2"));
    exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = 'خانواده صالحي' WHERE Code_TJ = 3"));
    auto window = openList(60);
    const int field = window->Combox[0]->findText(QStringLiteral("سفارش دهنده"));
    ASSERT_GE(field, 0);
    const struct {
        const char* typed;
        QStringList orders;
    } cases[] = {
        {"مريم رضايي", {"1"}}, {"علي احمدي", {"2"}}, {"صالحي", {"3"}}, {"ی", {"1", "2", "3"}}, {"رضا", {"1"}},
    };
    const int number = window->MSH->model()->columnCount() - 2;  // the "شماره" column
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        search(*window, field, QString::fromUtf8(c.typed));
        EXPECT_EQ(column(*window, number), c.orders);
    }
}

// A wreath payment's message from list 61 is about the payment chosen, though its number is
// another order's: its amount and date, its order's mobile and orderer. Payment 1 is of order 2,
// which benefactor 7 ordered; payment 2 of order 1, ordered under a free name.
TEST_P(ListSmsButton, AWreathPaymentsMessageIsAboutThePaymentChosen)
{
    addBenefactor(7, QStringLiteral("مريم"));
    const struct {
        int order;
        const char* freeName;
        QVariant general;
    } orders[] = {{1, "خانواده صالحي", QVariant(QMetaType::fromType<qint64>())}, {2, "", 7}};
    for (const auto& o : orders)
        insert("KT_Marasem", {{"Code_TJ", o.order}, {"Name_TJ", QString::fromUtf8(o.freeName)}, {"Code_K", o.general},
                              {"Marhom", QStringLiteral("دوستان")}, {"Mobile", QStringLiteral("0912000000") + QString::number(o.order)},
                              {"BGN", 1}});
    insert("KT_Pardakht", {{"Code_TP", 1}, {"Code_TJ", 2}, {"Price", 700}, {"Date_TP", QStringLiteral("1394/06/02")}, {"BGN", 1}});
    insert("KT_Pardakht", {{"Code_TP", 2}, {"Code_TJ", 1}, {"Price", 300}, {"Date_TP", QStringLiteral("1394/06/03")}, {"BGN", 1}});
    MDL_Install_Sms();
    prompter.everyAnswer = MsgAnswer::Yes;
    QString number;
    prompter.windows[QStringLiteral("frm_SMS")] = [&number](QDialog* dialog) {
        auto* window = static_cast<frm_SMS*>(dialog);
        number = window->Frame3->title();
        window->text()->setPlainText(QStringLiteral("@NAME|@PRICE|@DATE|@CODE"));
        window->CmdSave_Click();
        dialog->reject();
        return int(QDialog::Rejected);
    };
    const struct {
        int row;
        const char* mobile;
        const char* queued;  // Mobile|Matn_SMS
    } cases[] = {
        {1, "09120000002", "09120000002|مريم رضايي|700|1394/06/02|1"},
        {2, "09120000001", "09120000001|خانواده صالحي|300|1394/06/03|2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        auto list = openList(61);
        list->setGridCurrentRow(c.row);
        list->cmdSMS_Click();
        EXPECT_EQ(number, QString::fromUtf8(c.mobile));
        EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, Matn_SMS FROM SMS_Send")), QStringList{QString::fromUtf8(c.queued)});
    }
    listServices() = {};
}

VELMARIS_ON_EVERY_ENGINE(ListSmsButton);
