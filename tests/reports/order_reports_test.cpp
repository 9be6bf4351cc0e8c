// The order reports (wreath orders, donated services, service orders, sacrifice orders) and the
// payments reports of their orders, on both engines.
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/enter_keys.h"
#include "support/first_rows.h"
#include "support/scripted_prompter.h"
#include "support/workstation_processes.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "report_engine/report_data.h"
#include "reports/order_report.h"
#include "reports/reports_module.h"
#include "reports/order_views.h"
#include "reports/report_printing.h"
#include "sms/sms_audience.h"
#include "sql/database_functions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

using report_test::fa;

// The report's own conditions with the given rows ticked, by tick box index.
FilterConditions own(const QList<ReportRow>& rows, const QHash<int, FilterRowInput>& byCheck)
{
    QList<FilterRowInput> inputs;
    for (const ReportRow& row : rows)
        inputs << byCheck.value(row.filter.check);
    return MDL_Filter_Conditions(MDL_Filter_Defs(rows), inputs);
}

// Two general (1, 2) and two participating (1, 2) benefactors on street 21, and their orders:
// - wreath orders 1 (unpaid), 2 (paid in two payments), 3 (paid in part) and 5 (overpaid), each
//   by a free name;
// - donated services 31 (general 1: lines 1 and 2), 32 (participating 1: line 3) and 33 (not
//   saved: BGN 0);
// - service orders 41 (general 1: lines 4 and 5, one payment) and 42 (participating 2: line 6,
//   one payment);
// - sacrifice orders 61 (general 1: meat and liver), 62 (participating 1: liver, head), 63
//   (general 2: meat), with payments on 61 and 62.
class OrderReportTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openDatabases(StartDatabase::Upgraded);
        ensureFirstRows({{"K_Jop", "ID_K_Jop"}, {"AD_Mantaghe", "ID_AM"}, {"KT_Taj", "ID_KT_Taj"}, {"KT_Noe", "ID_KT_Noe"},
                         {"BB_Noe", "ID_BB_Noe"}});
        ensureFirstRow("K_SetN", "ID_K_SetN", {{"Name_K_SetN", fa("كمكهاي مردمي")}});
        insert("AD_Koche", {{"ID_AK", 7}, {"ID_AKx", 21}, {"ID_AM", 1}, {"Name_AK", fa("خيابان يك")}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", fa("گروه")}, {"Code_GC", QStringLiteral("1-5")}});
        insert("B_Kelvash", {{"Code_SN", 3}, {"Name_SN", fa("مريم")}, {"Fame_SN", fa("صندوقي")}, {"BGN", 1}});
        for (const int code : {1, 2}) {
            insert("K_Velmar", {{"Code_K", code}, {"Name_K", fa("پرويز")}, {"Fame_K", QString::number(code)},
                                {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1},
                                {"Mobile", QStringLiteral("0912100000") + QString::number(code)}});
            insert("K_Velmar_M", {{"Code_KM", code}, {"Name_KM", fa("نسرين")}, {"Fame_KM", QString::number(code)},
                                  {"BGN", code}, {"ID_AKx", 21}, {"ID_G_Groh", 5}, {"ID_K_Jop", 1},
                                  {"Mobile", QStringLiteral("0912200000") + QString::number(code)}});
        }
        const QVariant none(QMetaType::fromType<qint64>());
        const struct {
            int code;
            const char* orderer;
            const char* donor;
            qint64 price;
            int street;
        } wreaths[] = {
            {1, "علي 50%", "خانواده احمدي", 1000, 21},
            {2, "رضا_كريمي", "همكاران", 2000, 21},
            {3, "مريم صالحي", "دوستان", 3000, 21},
            {5, "سارا'ي", "همسايگان", 500, 21},
        };
        for (const auto& w : wreaths)
            insert("KT_Marasem", {{"Code_TJ", w.code}, {"Date_TJ", QStringLiteral("1394/05/0") + QString::number(w.code)},
                                  {"Name_TJ", fa(w.orderer)}, {"Marhom", fa(w.donor)}, {"Price", w.price},
                                  {"ID_AKx", w.street}, {"Mobile", QStringLiteral("0913000000") + QString::number(w.code)},
                                  {"Date_M", QStringLiteral("1394/05/10")}, {"Date_B", QStringLiteral("1394/05/20")},
                                  {"BGN", 1}, {"Code_K", none}, {"Code_KM", none}});
        for (const auto& [payment, order, price] : {std::tuple{11, 2, 1500}, {12, 2, 500}, {13, 3, 1000}, {14, 5, 700}})
            insert("KT_Pardakht", {{"Code_TP", payment}, {"Code_TJ", order}, {"Price", price}, {"Code_SN", 3},
                                   {"Date_TP", QStringLiteral("1394/06/01")}, {"BGN", 1}});

        for (const int kind : {1, 2}) {
            insert("KH_Sharh", {{"Code_KHS", kind}, {"Name_KHS", fa("خدمت ") + QString::number(kind)}});
            insert("KT_Sharh", {{"Code_KTHS", kind}, {"Name_KTHS", fa("سرويس ") + QString::number(kind)}});
        }
        const struct {
            const char* table;
            const char* key;
            int code;
            int general;
            int participating;
            int bgn;
        } headers[] = {
            {"KH_Khadamat", "Code_KH", 31, 1, 0, 1}, {"KH_Khadamat", "Code_KH", 32, 0, 1, 1},
            {"KH_Khadamat", "Code_KH", 33, 2, 0, 0}, {"KT_Khadamat", "Code_KTH", 41, 1, 0, 1},
            {"KT_Khadamat", "Code_KTH", 42, 0, 2, 1},
        };
        for (const auto& h : headers) {
            const bool donated = QLatin1String(h.table) == QLatin1String("KH_Khadamat");
            insert(h.table, {{h.key, h.code}, {donated ? "Date_KH" : "Date_KTH", QStringLiteral("1394/04/01")},
                             {"Code_K", h.general ? QVariant(h.general) : none},
                             {"Code_KM", h.participating ? QVariant(h.participating) : none}, {"BGN", h.bgn},
                             {"Babat", fa("بابت ") + QString::number(h.code)}});
        }
        const struct {
            const char* table;
            const char* key;
            const char* kindKey;
            int line;
            int header;
            int kind;
            qint64 price;
        } lines[] = {
            {"KH_Khadamat_Dtl", "Code_KH", "Code_KHS", 1, 31, 1, 100},  {"KH_Khadamat_Dtl", "Code_KH", "Code_KHS", 2, 31, 2, 300},
            {"KH_Khadamat_Dtl", "Code_KH", "Code_KHS", 3, 32, 1, 200},  {"KH_Khadamat_Dtl", "Code_KH", "Code_KHS", 7, 33, 1, 900},
            {"KT_Khadamat_Dtl", "Code_KTH", "Code_KTHS", 4, 41, 1, 100}, {"KT_Khadamat_Dtl", "Code_KTH", "Code_KTHS", 5, 41, 2, 300},
            {"KT_Khadamat_Dtl", "Code_KTH", "Code_KTHS", 6, 42, 1, 200},
        };
        for (const auto& l : lines)
            insert(l.table, {{"ID_KK", l.line}, {l.key, l.header}, {l.kindKey, l.kind}, {"Price", l.price}, {"num", 2},
                             {"Sharh", fa("شرح ") + QString::number(l.line)}});
        for (const auto& [payment, order, price] : {std::tuple{51, 41, 400}, {52, 42, 200}})
            insert("KTH_Pardakht", {{"Code_TPH", payment}, {"Code_KTH", order}, {"Price", price}, {"Code_SN", 3},
                                    {"Date_TPH", QStringLiteral("1394/06/02")}, {"BGN", 1}});

        const struct {
            int code, general, participating, jigar, kale;
            double meat;
        } sacrifices[] = {{61, 1, 0, 1, 0, 5}, {62, 0, 1, 1, 1, 0}, {63, 2, 0, 0, 0, 2}};
        for (const auto& s : sacrifices)
            insert("BB_Sefartvk", {{"Code_BB", s.code}, {"Date_BB", QStringLiteral("1394/03/01")},
                                   {"Code_K", s.general ? QVariant(s.general) : none},
                                   {"Code_KM", s.participating ? QVariant(s.participating) : none}, {"Price", 1000},
                                   {"Vazn", 2}, {"IS_Jigar", s.jigar}, {"IS_Kale", s.kale}, {"IS_Ran", 0}, {"IS_Shaghe", 0},
                                   {"Gosht", s.meat}, {"BGN", 1}, {"Niat", fa("نيت ") + QString::number(s.code)},
                                   {"ID_KN_X1", none}});
        for (const auto& [payment, order, price] : {std::tuple{71, 61, 100}, {72, 62, 200}})
            insert("BB_Pardakht", {{"Code_BBP", payment}, {"Code_BB", order}, {"Price", price}, {"Code_SN", 3},
                                   {"Date_BBP", QStringLiteral("1394/06/03")}, {"BGN", 1}});
    }

    void TearDown() override
    {
        MDL_Reset_Report_Frame_State();
        EngineTest::TearDown();
    }

    // Prints each route of the report from its window, through the printer dialog (or straight
    // to the preview for an invoice) to PDF, and reads each page back in `order`: every text of
    // `shown` is there (as it stands on paper: on one line), none of `absent`, and no message was
    // raised.
    void printEvery(const OrderReportDef& def, qint16 population, const QList<int>& routes, const QStringList& shown,
                    const QStringList& absent = {}, report_test::PdfText order = report_test::PdfText::ReadingOrder)
    {
        ASSERT_NO_FATAL_FAILURE(installShippedLayouts());
        report_test::PdfPrinter printer;
        g_Noe_Velmar = population;
        OrderReport window(nullptr, def);
        for (const int route : routes) {
            const QString name = window.layout(route, population).name;
            SCOPED_TRACE(name.toStdString());
            printer.pdf = home->file(name + QStringLiteral(".pdf"));
            ASSERT_TRUE(window.S_Data(route)) << g_Error_Text.toStdString();
            ASSERT_TRUE(QFile::exists(printer.pdf));
            const QString text = printer.text(order);
            for (const QString& expected : shown)
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
            for (const QString& unexpected : absent)
                EXPECT_FALSE(text.contains(unexpected)) << unexpected.toStdString();
        }
        for (const auto& message : printer.prompter.messages)
            ADD_FAILURE() << message.text.toStdString();
    }

    // The shipped layouts in the program's folder, as an installed program has them.
    void installShippedLayouts()
    {
        const QString reports = home->file(QStringLiteral("Report"));
        ASSERT_TRUE(QDir().mkpath(reports));
        for (const QString& file : QDir(report_test::shippedLayouts()).entryList({QStringLiteral("*.html")})) {
            if (!QFile::exists(reports + QLatin1Char('/') + file))
                ASSERT_TRUE(QFile::copy(report_test::shippedLayouts() + QLatin1Char('/') + file, reports + QLatin1Char('/') + file));
        }
    }

    static QStringList listed(const char* column, const char* view)
    {
        return rows(QStringLiteral("SELECT DISTINCT ") + QLatin1String(column) + QStringLiteral(" FROM ") + QLatin1String(view));
    }
};

class WreathReport : public OrderReportTest {
protected:
    // Order 1 by general benefactor 1 and order 3 by participating benefactor 2, as the order
    // window writes a benefactor's: without a free name.
    static void orderedByBenefactors()
    {
        exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_K = 1 WHERE Code_TJ = 1"));
        exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_KM = 2 WHERE Code_TJ = 3"));
    }
};
class ServicesReport : public OrderReportTest {};
class ServiceOrdersReport : public OrderReportTest {};
class SacrificeReport : public OrderReportTest {};
class PaymentsReport : public OrderReportTest {};

TEST_P(WreathReport, RowsChooseTheOrders)
{
    const QList<ReportRow> defs = MDL_Wreath_Report_Rows();
    const QString persianYeh = QString::fromUtf8("مر") + QChar(0x06CC);  // "مري" typed on a Persian keyboard
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList orders;
    } cases[] = {
        {"none ticked: every order on an existing street", {}, {"1", "2", "3", "5"}},
        {"remaining 0 to 0: the fully paid", {{9, {true, qint64(0), qint64(0)}}}, {"2"}},
        {"remaining is the amount while unpaid", {{9, {true, qint64(1000), qint64(1000)}}}, {"1"}},
        {"an overpaid order never", {{9, {true, qint64(0), qint64(999999)}}}, {"1", "2", "3"}},
        {"amount", {{8, {true, qint64(1000), qint64(2000)}}}, {"1", "2"}},
        {"codes reversed", {{0, {true, qint64(3), qint64(1)}}}, {}},
        {"registration date", {{1, {true, "1394/05/02", "1394/05/03"}}}, {"2", "3"}},
        {"orderer inside the name", {{12, {true, fa(" صالح ")}}}, {"3"}},
        {"orderer with a literal %", {{12, {true, "0%"}}}, {"1"}},
        {"orderer with a literal _", {{12, {true, "_"}}}, {"2"}},
        {"orderer typed with the Persian yeh", {{12, {true, persianYeh}}}, {"3"}},
        {"orderer with a quote", {{12, {true, "'"}}}, {"5"}},
        {"an empty orderer matches all", {{12, {true, ""}}}, {"1", "2", "3", "5"}},
        {"a very long text matches none", {{12, {true, QString(600, QLatin1Char('x'))}}}, {}},
        {"donor", {{13, {true, fa("ستان")}}}, {"3"}},
        {"region and street", {{10, {true, 1}}, {11, {true, 7}}}, {"1", "2", "3", "5"}},
        {"an empty street look-up", {{11, {true, 0}}}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Wreath_View(own(defs, c.rows))) << c.what << ": " << g_Error_Text.toStdString();
        EXPECT_EQ(listed("Code_TJ", "V_tmp_Khadamat"), c.orders) << c.what;
    }
}

TEST_P(WreathReport, RemainingAmountFollowsThePayments)
{
    ASSERT_TRUE(MDL_Make_Wreath_View({}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ, Price_M, Price, Name_TJ FROM V_tmp_Khadamat")),
              (QStringList{fa("1|1000|1000|علي 50%"), fa("2|0|2000|رضا_كريمي"), fa("3|2000|3000|مريم صالحي"),
                           fa("5|-200|500|سارا'ي")}));
    // A payment saved after the view was made lowers the next read.
    insert("KT_Pardakht", {{"Code_TP", 15}, {"Code_TJ", 1}, {"Price", 400}, {"Code_SN", 3}, {"BGN", 1}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT Price_M FROM V_tmp_Khadamat WHERE Code_TJ = 1")).toLongLong(), 600);
}

// The orderer the report prints, a general or a participating benefactor or else the free name,
// is the one its sort «سفارش دهنده» orders by, in Persian order, and the one its box of that
// name finds, whole or in part, whichever keyboard typed ي. Orders 1 and 3 are the benefactors',
// stored as the order window writes them: without a free name.
TEST_P(WreathReport, OrdererIsSortedAndFoundAsPrinted)
{
    exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_KM = 2 WHERE Code_TJ = 1"));
    exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_K = 2 WHERE Code_TJ = 3"));
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    window.Combox[0]->setCurrentIndex(1);
    ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
    ReportRows printed;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(window.layout(1, 0).data, printed, &error)) << error.toStdString();
    QStringList sorted;
    for (int row = 0; row < printed.count(); ++row)
        sorted << printed.value(row, printed.column(QStringLiteral("Code_TJ"))).toString() + QLatin1Char('|')
                      + printed.value(row, printed.column(QStringLiteral("Name_Party"))).toString();
    EXPECT_EQ(sorted, (QStringList{fa("3|پرويز 2"), fa("2|رضا_كريمي"), fa("5|سارا'ي"), fa("1|نسرين 2")}));

    const struct {
        QString typed;
        QStringList orders;
    } searches[] = {
        {fa("پرويز 2"), {"3"}},
        {fa("نسرين 2"), {"1"}},
        {fa("رضا_كريمي"), {"2"}},
        {fa("سارا'ي"), {"5"}},
        {fa("نسر") + QChar(0x06CC) + fa("ن"), {"1"}},  // typed on a Persian keyboard
        {QStringLiteral("2"), {"1", "3"}},
    };
    window.CheBox[12]->setChecked(true);
    for (const auto& search : searches) {
        SCOPED_TRACE(search.typed.toStdString());
        window.TxT[0]->setText(search.typed);
        ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
        EXPECT_EQ(listed("Code_TJ", "V_tmp_Khadamat"), search.orders);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// A benefactor with no first name (an organisation) is the orderer by his family name alone: the
// report sorts him where that name stands among people and free names, prints him, names his
// order in the order-code boxes and greets him without a blank before it. General benefactor 3
// and participating benefactor 3 are organisations; each order's line is its code, the name
// printed and the name the boxes show before the donor text.
TEST_P(WreathReport, AnOrganisationIsSortedPrintedAndGreetedByItsNameAlone)
{
    insert("K_Velmar", {{"Code_K", 3}, {"Name_K", QStringLiteral("")}, {"Fame_K", fa("شركت تعاوني")}, {"BGN", 1}});
    insert("K_Velmar_M", {{"Code_KM", 3}, {"Name_KM", QStringLiteral("")}, {"Fame_KM", fa("بازرگاني صدف")}, {"BGN", 1}});
    const struct {
        int order;
        const char* party;  // the column of the benefactor who ordered, none for a free name
        int code;
    } orderers[] = {{1, "Code_K", 3}, {2, "Code_KM", 3}, {3, "Code_K", 2}, {5, nullptr, 0}};
    for (const auto& o : orderers) {
        if (o.party)
            exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', %1 = ? WHERE Code_TJ = ?").arg(QLatin1String(o.party)),
                 {o.code, o.order});
    }
    const QStringList sorted{fa("2|بازرگاني صدف|بازرگاني صدف همكاران"), fa("3|پرويز 2|پرويز 2 دوستان"),
                             fa("5|سارا'ي|سارا'ي همسايگان"), fa("1|شركت تعاوني|شركت تعاوني خانواده احمدي")};

    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    window.Combox[0]->setCurrentIndex(1);  // «2 - سفارش دهنده»
    ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
    ReportRows printed;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(window.layout(1, 0).data, printed, &error)) << error.toStdString();
    QStringList lines;
    for (int row = 0; row < printed.count(); ++row) {
        const QString order = printed.value(row, printed.column(QStringLiteral("Code_TJ"))).toString();
        window.Z_SH[0]->setZ_ID(order.toInt());
        lines << order + QLatin1Char('|') + printed.value(row, printed.column(QStringLiteral("Name_Party"))).toString()
                     + QLatin1Char('|') + window.Z_SH[0]->Text();
    }
    EXPECT_EQ(lines, sorted);

    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    QStringList greeted;
    for (const QString& line : sorted)
        greeted << line.section(QLatin1Char('|'), 0, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Name_S FROM ") + MdlSMS_Audience_View()),
              (QStringList{greeted[3], greeted[0], greeted[1], greeted[2]}));  // as rows() sorts them
    EXPECT_TRUE(prompter.messages.empty());
}

// What each route does: the layouts from 1, nothing on 0 or past the last, chart 21, the
// audience of kind 15 with the wreath payment identifier.
TEST_P(WreathReport, Routes)
{
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    const char* layouts[] = {"", "KTJ_Khadamat", "KTJ_Khadamat2", "KTJ_Khadamat_G", "KT_R_Taj_R", ""};
    for (int route = 0; route < 6; ++route)
        EXPECT_EQ(window.layout(route, 0).name, QLatin1String(layouts[route])) << route;
    window.Combox[0]->setCurrentIndex(6);
    EXPECT_EQ(window.layout(1, 0).data.sort, (QStringList{"Name_AM", "Name_AK", "P_ADD"}));
    EXPECT_EQ(window.definition().chart, 21);
    EXPECT_TRUE(window.S_Data(0));
    EXPECT_TRUE(prompter.messages.empty());

    window.CheBox[9]->setChecked(true);
    window.Z_Price[2]->setPrice(0);
    window.Z_Price[3]->setPrice(0);
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Code_TJ, Price, Date_S, Payment_ID_Meli FROM ") + MdlSMS_Audience_View()),
              QStringList{QStringLiteral("2|2|2000|1394/05/02|") + scalar(QStringLiteral("SELECT PaymentId_Meli(14, 2, 0)")).toString()});
}

// The messages of the report and of its payments greet each order's orderer as the report prints
// him: orders 1 and 3 their benefactors, orders 2 and 5 their free names. The rest of each row
// stays the order's: its mobile, its amount or the payment's, the order's payment identifier.
TEST_P(WreathReport, MessagesGreetTheOrdererAsPrinted)
{
    orderedByBenefactors();
    insert("KT_Pardakht", {{"Code_TP", 15}, {"Code_TJ", 1}, {"Price", 400}, {"Code_SN", 3},
                           {"Date_TP", QStringLiteral("1394/06/01")}, {"BGN", 1}});
    const auto payId = [](int order) {
        return scalar(QStringLiteral("SELECT PaymentId_Meli(14, ?, 0)"), {order}).toString();
    };
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    ASSERT_TRUE(window.S_Data(-2)) << g_Error_Text.toStdString();
    const QString columns = QStringLiteral("SELECT Code_S, Code_K, Code_KM, Name_S, Mobile, Price, Payment_ID_Meli FROM ");
    EXPECT_EQ(rows(columns + MdlSMS_Audience_View()),
              (QStringList{fa("1|1|-|پرويز 1|09130000001|1000|") + payId(1), fa("2|-|-|رضا_كريمي|09130000002|2000|") + payId(2),
                           fa("3|-|2|نسرين 2|09130000003|3000|") + payId(3), fa("5|-|-|سارا'ي|09130000005|500|") + payId(5)}));

    OrderReport payments(nullptr, frm_KT_G_Pardakht);
    ASSERT_TRUE(payments.S_Data(-2)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(columns + MdlSMS_Audience_View()),
              (QStringList{fa("1|1|-|پرويز 1|09130000001|400|") + payId(1), fa("2|-|-|رضا_كريمي|09130000002|1500|") + payId(2),
                           fa("2|-|-|رضا_كريمي|09130000002|500|") + payId(2), fa("3|-|2|نسرين 2|09130000003|1000|") + payId(3),
                           fa("5|-|-|سارا'ي|09130000005|700|") + payId(5)}));
    EXPECT_TRUE(prompter.messages.empty());
}

// Both order-code boxes name an order by the orderer the report prints, then its donor text.
TEST_P(WreathReport, OrderCodeLookUpsNameTheOrdererAsPrinted)
{
    orderedByBenefactors();
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    const struct {
        int order;
        const char* name;
    } cases[] = {{1, "پرويز 1 خانواده احمدي"}, {2, "رضا_كريمي همكاران"}, {3, "نسرين 2 دوستان"}};
    for (const auto& c : cases) {
        for (const int box : {0, 1}) {
            window.Z_SH[box]->setZ_ID(c.order);
            EXPECT_EQ(window.Z_SH[box]->Text(), fa(c.name)) << c.order << " in box " << box;
        }
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// Enter down the address: a chosen region goes on to the street row, a chosen street straight
// to the sort list past the two name rows; unticked, the street row leads to the name rows.
TEST_P(WreathReport, EnterGoesFromTheStreetToTheSortList)
{
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    showActive(&window);
    window.CheBox[10]->setChecked(true);
    window.CheBox[11]->setChecked(true);
    window.Z_Select[8]->setZ_ID(1);
    window.Z_Select[9]->setZ_ID(7);
    expectEnterMoves({{"region chosen", window.Z_Select[8], window.CheBox[11]},
                      {"street chosen", window.Z_Select[9], window.Combox[0]},
                      {"sort list", window.Combox[0], window.Combox[1]}});
    window.CheBox[11]->setChecked(false);
    expectEnterMoves({{"street row unticked", window.CheBox[11], window.CheBox[12]}});
}

// The window: rows ticked by their keys, the remaining row as the Part's amount boxes, and the
// payments button opening the payments of exactly the listed orders.
TEST_P(WreathReport, WindowOpensThePaymentsOfItsOrders)
{
    MDL_Set_Modal_Showing(false);
    MDL_Install_Reports();
    g_Today = QStringLiteral("1394/06/27");
    ScriptedPrompter prompter;
    OrderReport window(nullptr, frm_KT_G_Reprot);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.windowTitle(), fa("گزارش تاج گل"));
    EXPECT_EQ(window.Z_Date[2]->Text(), QStringLiteral("1390/01/01"));
    EXPECT_EQ(window.Z_Date[5]->Text(), QStringLiteral("1394/06/27"));
    EXPECT_EQ(window.cmdReport[0]->text(), fa("پرداختها"));
    window.CheBox[12]->setFocus();
    QTest::keyClick(window.CheBox[12], Qt::Key_Space);
    EXPECT_TRUE(window.TxT[0]->isEnabled());
    QTest::keyClick(window.CheBox[12], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[0]);
    window.TxT[0]->insert(fa("ر"));  // رضا_كريمي, مريم صالحي and سارا'ي  // رضا_كريمي and مريم صالحي

    QTest::mouseClick(window.cmdReport[0], Qt::LeftButton);
    auto* payments = window.findChild<OrderReport*>(QStringLiteral("frm_KT_G_Pardakht"));
    ASSERT_TRUE(payments);
    EXPECT_EQ(payments->windowTitle(), fa("گزارش پرداختهاي تاج گل"));
    ASSERT_TRUE(payments->S_Data(0)) << g_Error_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TP, Code_TJ, Price_M FROM V_tmp_Khadamat_P")),
              (QStringList{"11|2|0", "12|2|0", "13|3|2000", "14|5|-200"}));
    payments->close();
}

TEST_P(ServicesReport, ViewPerPopulationAndRows)
{
    const QList<ReportRow> defs = MDL_Services_Report_Rows();
    const ChartCondition none;
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        QHash<int, FilterRowInput> rows;
        QStringList lines;
    } cases[] = {
        {"general", 1, none, {}, {"1", "2"}},
        {"participating", 2, none, {}, {"3"}},
        {"both halves kept", 3, none, {}, {"1", "2", "3"}},
        {"the hub's K on both halves", 3, {QStringLiteral(" And K.Mobile = ?"), {"09121000001"}}, {}, {"1", "2"}},
        {"the unit value, not value times quantity", 3, none, {{1, {true, "150", "250"}}}, {"3"}},
        {"one service kind", 3, none, {{4, {true, 1, 1}}}, {"1", "3"}},
        {"empty number boxes compare with 0", 3, none, {{0, {true, "", ""}}}, {}},
        {"letters in a number box count as 0", 3, none, {{0, {true, "3a", "31"}}}, {"1", "2"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Services_View(c.population, c.hub, own(defs, c.rows))) << c.what;
        EXPECT_EQ(listed("ID_KK", "V_tmp_Khadamat"), c.lines) << c.what;
    }
    ASSERT_TRUE(MDL_Make_Services_View(3, {}, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_KK, Name_S, Num, Price, Name_Khadamat FROM V_tmp_Khadamat")),
              (QStringList{fa("1|پرويز 1|2|100|شرح 1"), fa("2|پرويز 1|2|300|شرح 2"), fa("3|نسرين 1|2|200|شرح 3")}));
}

// Both service reports open with the service-code look-ups of row 4 usable though the row is
// unticked, and Enter on the row's box goes into them; a tick and an untick bring them in line.
TEST_P(ServicesReport, ServiceCodeLookUpsStandOpenUntilTheRowIsFirstTicked)
{
    MDL_Set_Modal_Showing(false);
    ScriptedPrompter prompter;
    for (const OrderReportDef* def : {&frm_K_G_Khadamat, &frm_K_GH_Khadamat}) {
        OrderReport window(nullptr, *def);
        showActive(&window);
        EXPECT_FALSE(window.CheBox[4]->isChecked()) << def->key;
        EXPECT_TRUE(window.Z_Select[2]->isEnabled()) << def->key;
        EXPECT_TRUE(window.Z_Select[3]->isEnabled()) << def->key;
        EXPECT_FALSE(window.TxT[0]->isEnabled()) << def->key;
        expectEnterMoves({{"open look-ups", window.CheBox[4], window.Z_Select[2]}});
        window.CheBox[4]->setChecked(true);
        window.CheBox[4]->setChecked(false);
        EXPECT_FALSE(window.Z_Select[2]->isEnabled()) << def->key;
        EXPECT_FALSE(window.Z_Select[3]->isEnabled()) << def->key;
        expectEnterMoves({{"closed look-ups", window.CheBox[4], window.Combox[0]}});
    }
}

TEST_P(ServicesReport, LayoutsFromRouteZeroAndTheCodeSortOfThePopulation)
{
    OrderReport window(nullptr, frm_K_G_Khadamat);
    EXPECT_FALSE(window.cmdChart);
    const char* layouts[] = {"KT_Kh_D", "KT_Kh_D2", "KT_Kh_D_G", ""};
    for (int route = 0; route < 4; ++route)
        EXPECT_EQ(window.layout(route, 1).name, QLatin1String(layouts[route]));
    EXPECT_EQ(window.sortColumns(1), QStringList{"Code_K"});
    EXPECT_EQ(window.sortColumns(2), QStringList{"Code_KM"});
    EXPECT_EQ(window.sortColumns(3), QStringList{"Code_K"});
}

TEST_P(ServiceOrdersReport, ViewCoversTheListedOrders)
{
    const QList<ReportRow> defs = MDL_Service_Orders_Report_Rows();
    ASSERT_TRUE(MDL_Make_Service_Orders_View(3, {}, own(defs, {{0, {true, "5", "9"}}})));
    EXPECT_EQ(listed("ID_KK", "V_tmp_KT_Khadamat"), QStringList{});
    ASSERT_TRUE(MDL_Make_Service_Orders_View(3, {}, own(defs, {{0, {true, "41", "42"}}})));
    EXPECT_EQ(listed("ID_KK", "V_tmp_KT_Khadamat"), (QStringList{"4", "5", "6"}));

    OrderReport window(nullptr, frm_K_GH_Khadamat);
    const char* layouts[] = {"", "KT_KTh_D", "KT_KTh_D2", "KT_KTh_D_G", "KTH_Faktor", "KTH_Faktor2", "KTH_Faktor3"};
    for (int route = 0; route < 7; ++route)
        EXPECT_EQ(window.layout(route, 1).name, QLatin1String(layouts[route]));
    EXPECT_EQ(window.layout(4, 1).title, fa("خدمات"));
    EXPECT_TRUE(window.layout(4, 1).data.sort.isEmpty());
}

namespace {

// The orders each invoice layout reads from the window as it stands, route 0 having just rebuilt
// the list's view.
QStringList invoicedOrders(OrderReport& window, qint16 population)
{
    QStringList orders;
    for (const int route : {4, 5, 6}) {
        ReportRows invoice;
        QString error;
        if (!MDL_Report_Read(window.layout(route, population).data, invoice, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        QStringList read;
        for (int row = 0; row < invoice.count(); ++row)
            read << invoice.value(row, invoice.column(QStringLiteral("Code_KTH"))).toString();
        read.removeDuplicates();
        read.sort();
        if (route > 4 && read != orders)
            ADD_FAILURE() << "route " << route << " prints other orders than route 4";
        orders = read;
    }
    return orders;
}

}  // namespace

// The invoices honour only the report's own rows: whichever population the hub opened the report
// over and whatever its filter left out, they print every order the rows choose, with no row
// ticked every order of every benefactor, while the list follows the hub. General benefactor 1
// ordered 41, participating benefactor 2 ordered 42, general benefactor 2 nothing.
TEST_P(ServiceOrdersReport, InvoicesFollowOnlyTheReportsOwnRows)
{
    ScriptedPrompter prompter;
    const ChartCondition generalTwo{QStringLiteral(" And K_Velmar.Code_K = ?"), {2}};
    const struct {
        const char* what;
        qint16 population;
        ChartCondition hub;
        int check;  // the row ticked, -1 none: order codes (0) or registration dates (2)
        QString from, to;
        QStringList listed;
        QStringList invoiced;
    } cases[] = {
        {"general population", 1, {}, -1, {}, {}, {"41"}, {"41", "42"}},
        {"participating population", 2, {}, -1, {}, {}, {"42"}, {"41", "42"}},
        {"the hub's filter leaves out the benefactor of 41", 1, generalTwo, -1, {}, {}, {}, {"41", "42"}},
        {"the hub's filter on both halves", 3, {QStringLiteral(" And K.Mobile = ?"), {"09122000002"}}, -1, {}, {},
         {"42"}, {"41", "42"}},
        {"an order code of the report's own", 1, generalTwo, 0, "41", "41", {}, {"41"}},
        {"registration dates that take no order", 3, {}, 2, "1394/05/01", "1394/05/30", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Noe_Velmar = c.population;
        g_Where_Report = c.hub;
        OrderReport window(nullptr, frm_K_GH_Khadamat);
        if (c.check == 0) {
            window.CheBox[0]->setChecked(true);
            window.TxT[0]->setText(c.from);
            window.TxT[1]->setText(c.to);
        } else if (c.check == 2) {
            window.CheBox[2]->setChecked(true);
            window.Z_Date[0]->setText(c.from);
            window.Z_Date[1]->setText(c.to);
        }
        ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
        EXPECT_EQ(listed("Code_KTH", "V_tmp_KT_Khadamat"), c.listed);
        EXPECT_EQ(invoicedOrders(window, c.population), c.invoiced);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// The invoices print the chosen lines only: a service or a line price chosen in the rows leaves
// out the other lines of the same order (order 41: line 4 of service 1 at 100, line 5 of service
// 2 at 300; order 42: line 6 of service 1 at 200).
TEST_P(ServiceOrdersReport, InvoicesPrintOnlyTheLinesOfTheTickedServiceAndPrice)
{
    ScriptedPrompter prompter;
    g_Noe_Velmar = 3;
    OrderReport window(nullptr, frm_K_GH_Khadamat);
    const struct {
        const char* what;
        int check;
        QVariant from, to;
        QStringList lines;
    } cases[] = {
        {"no row", -1, {}, {}, {"4", "5", "6"}},
        {"service 2", 4, 2, 2, {"5"}},
        {"service 1", 4, 1, 1, {"4", "6"}},
        {"line price 150 to 250", 1, "150", "250", {"6"}},
        {"line price 300", 1, "300", "300", {"5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int check : {1, 4})
            window.CheBox[check]->setChecked(check == c.check);
        if (c.check == 4) {
            window.Z_Select[2]->setZ_ID(c.from.toInt());
            window.Z_Select[3]->setZ_ID(c.to.toInt());
        } else if (c.check == 1) {
            window.TxT[2]->setText(c.from.toString());
            window.TxT[3]->setText(c.to.toString());
        }
        ASSERT_TRUE(window.S_Data(0)) << g_Error_Text.toStdString();
        for (const int route : {4, 5, 6}) {
            ReportRows invoice;
            QString error;
            ASSERT_TRUE(MDL_Report_Read(window.layout(route, 3).data, invoice, &error)) << error.toStdString();
            QStringList lines;
            for (int row = 0; row < invoice.count(); ++row)
                lines << invoice.value(row, invoice.column(QStringLiteral("ID_KK"))).toString();
            lines.sort();
            EXPECT_EQ(lines, c.lines) << route;
        }
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(SacrificeReport, PartRowsAndPopulation)
{
    const QList<ReportRow> defs = MDL_Sacrifice_Report_Rows();
    const struct {
        const char* what;
        QHash<int, FilterRowInput> rows;
        QStringList orders;
    } cases[] = {
        {"both halves", {}, {"61", "62", "63"}},
        {"meat above 0", {{12, {true}}}, {"61", "63"}},
        {"liver and head together", {{8, {true}}, {9, {true}}}, {"62"}},
        {"liver and meat together", {{8, {true}}, {12, {true}}}, {"61"}},
        {"empty weight boxes", {{6, {true, "", ""}}}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {}, own(defs, c.rows))) << c.what << g_Error_Text.toStdString();
        EXPECT_EQ(listed("Code_BB", "V_tmp_Sefaresh"), c.orders) << c.what;
    }
    ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {}, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_BB, Mablagh, Noe_Velmar, Name_S FROM V_tmp_Sefaresh")),
              (QStringList{fa("61|2000|ولمارين عمومي|پرويز 1"), fa("62|2000|ولمارين مشاركتي|نسرين 1"),
                           fa("63|2000|ولمارين عمومي|پرويز 2")}));

    g_Noe_Velmar = 3;
    OrderReport window(nullptr, frm_K_G_BB);
    EXPECT_EQ(window.layout(0, 3).name, QStringLiteral("KT_Sefaresh"));
    EXPECT_EQ(window.layout(3, 3).name, QStringLiteral("K_BB_R3"));
    EXPECT_EQ(window.definition().chart, 1);
    EXPECT_EQ(window.cmdReport[0]->text(), fa("گزارش پرداختها"));
}

TEST_P(PaymentsReport, EachMemberListsThePaymentsOfTheListedOrdersOnce)
{
    const QList<ReportRow> wreathRows = MDL_Wreath_Report_Rows();
    const QList<ReportRow> paymentRows = MDL_Payments_Rows(PaymentsMember::Wreath);
    ASSERT_TRUE(MDL_Make_Wreath_View(own(wreathRows, {{9, {true, qint64(0), qint64(0)}}})));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Wreath, {}));
    EXPECT_EQ(listed("Code_TP", "V_tmp_Khadamat_P"), (QStringList{"11", "12"}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Wreath, own(paymentRows, {{1, {true, "500", "500"}}})));
    EXPECT_EQ(listed("Code_TP", "V_tmp_Khadamat_P"), QStringList{"12"});
    // An order without payments gives no payment row.
    ASSERT_TRUE(MDL_Make_Wreath_View(own(wreathRows, {{0, {true, qint64(1), qint64(1)}}})));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Wreath, {}));
    EXPECT_EQ(listed("Code_TP", "V_tmp_Khadamat_P"), QStringList{});

    // Order 41 has two lines and one payment: listed once, and messaged once.
    ASSERT_TRUE(MDL_Make_Service_Orders_View(3, {}, {}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Service, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_TPH, Price FROM V_tmp_KT_Khadamat_P")), (QStringList{"51|400", "52|200"}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Payments_Audience(PaymentsMember::Service)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Price, Mobile FROM ") + MdlSMS_Audience_View()),
              (QStringList{"51|400|09121000001", "52|200|09122000002"}));

    ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {QStringLiteral(" And K.Mobile <> ?"), {"09121000002"}}, {}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Sacrifice, {}));
    EXPECT_EQ(listed("Code_BBP", "V_tmp_Sefaresh_P"), (QStringList{"71", "72"}));
    ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {QStringLiteral(" And K.Mobile = ?"), {"09122000001"}}, {}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Sacrifice, {}));
    EXPECT_EQ(listed("Code_BBP", "V_tmp_Sefaresh_P"), QStringList{"72"});
    ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {}, {}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Sacrifice, {}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Payments_Audience(PaymentsMember::Sacrifice)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Payment_ID_Meli FROM ") + MdlSMS_Audience_View()),
              (QStringList{QStringLiteral("71|") + scalar(QStringLiteral("SELECT PaymentId_Meli(15, 61, 0)")).toString(),
                           QStringLiteral("72|") + scalar(QStringLiteral("SELECT PaymentId_Meli(15, 62, 0)")).toString()}));
    ASSERT_TRUE(MDL_Make_Wreath_View({}));
    ASSERT_TRUE(MDL_Make_Payments_View(PaymentsMember::Wreath, {}));
    ASSERT_TRUE(MdlSMS_Build_Audience(MDL_Payments_Audience(PaymentsMember::Wreath)));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Price, Payment_ID_Meli FROM ") + MdlSMS_Audience_View() +
                   QStringLiteral(" WHERE Code_S = '2'")),
              (QStringList{QStringLiteral("2|1500|") + scalar(QStringLiteral("SELECT PaymentId_Meli(14, 2, 0)")).toString(),
                           QStringLiteral("2|500|") + scalar(QStringLiteral("SELECT PaymentId_Meli(14, 2, 0)")).toString()}));
}

TEST_P(PaymentsReport, MembersDifferOnlyByTheirTable)
{
    const struct {
        const OrderReportDef& def;
        const char* caption;
        QStringList layouts;
        qint16 chart;
        int sorts;
    } members[] = {
        {frm_KT_G_Pardakht, "گزارش پرداختهاي تاج گل", {"KTJ_Khadamat_P", "KTJ_Khadamat_PG"}, 22, 5},
        {frm_K_GH_Pardakht, "گزارش پرداختهاي سفارش خدمات", {"KTH_Khadamat_P", "KTH_Khadamat_PG"}, 2, 5},
        {frm_G_BB_Pardakht, "گزارش پرداخت ذبح", {"K_BB_P", "K_BB_PG", "K_BP_R3"}, 0, 4},
    };
    for (const auto& m : members) {
        OrderReport window(nullptr, m.def);
        EXPECT_EQ(window.windowTitle(), fa(m.caption));
        QStringList layouts;
        for (int route = 1; route <= 3; ++route) {
            if (const QString name = window.layout(route, 0).name; !name.isEmpty())
                layouts << name;
        }
        EXPECT_EQ(layouts, m.layouts);
        EXPECT_EQ(window.definition().chart, m.chart);
        EXPECT_EQ(window.cmdChart != nullptr, m.chart != 0);
        EXPECT_EQ(window.Combox[1]->count(), m.sorts);
    }
}

TEST_P(WreathReport, EveryLayoutPrintsTheOrders)
{
    printEvery(frm_KT_G_Reprot, 0, {1, 2, 3}, {fa("خانوادهاحمدي"), fa("رضا_كريمي"), fa("سارا'ي"), "3,000", "2,000", "2,800", "3,700"});
    printEvery(frm_KT_G_Reprot, 0, {4}, {fa("مريمصالحي"), fa("دوستان"), "3,000"});
}

// Whoever ordered a wreath, a general or a participating benefactor or a free name, is the orderer
// beside the donor text on every list of the wreath report and under its caption on the wreath's
// receipt, which names the deceased under its own, and the payer beside the cashier on the
// payments report. On paper a table's cells stand from left to right: the donor, then the orderer.
TEST_P(WreathReport, EveryLayoutNamesWhoeverOrdered)
{
    using report_test::PdfText;
    // Orders 1 and 3 as the order window writes a benefactor's: without a free name.
    insert("KT_Marhom", {{"ID_KT_Marhom", 1}, {"Name_KT_Marhom", fa("مرحوم سعيدي")}});
    exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_K = 1, ID_KT_Marhom = 1 WHERE Code_TJ = 1"));
    exec(QStringLiteral("UPDATE KT_Marasem SET Name_TJ = '', Code_KM = 2 WHERE Code_TJ = 3"));
    insert("KT_Pardakht", {{"Code_TP", 15}, {"Code_TJ", 1}, {"Price", 400}, {"Code_SN", 3}, {"BGN", 1}});
    printEvery(frm_KT_G_Reprot, 0, {1, 2, 3}, {fa("خانوادهاحمديپرويز1"), fa("دوستاننسرين2"), fa("همكارانرضا_كريمي")}, {},
               PdfText::AsOnPaper);
    printEvery(frm_KT_G_Reprot, 0, {4},
               {fa("سفارشدهندهپرويز1"), fa("اهداكنندهخانوادهاحمدي"), fa("مرحوم/مرحومهمرحومسعيدي"), fa("سفارشدهندهنسرين2"),
                fa("سفارشدهندهرضا_كريمي")});
    ASSERT_TRUE(MDL_Make_Wreath_View({}));
    printEvery(frm_KT_G_Pardakht, 0, {1, 2}, {fa("مريمصندوقيپرويز1"), fa("مريمصندوقينسرين2"), fa("مريمصندوقيرضا_كريمي")}, {},
               PdfText::AsOnPaper);
}

TEST_P(ServicesReport, EveryLayoutPrintsTheLines)
{
    printEvery(frm_K_G_Khadamat, 3, {0, 1, 2}, {fa("پرويز1"), fa("نسرين1"), fa("شرح3"), "600"}, {fa("شرح7")});
    printEvery(frm_K_G_Khadamat, 2, {0}, {fa("نسرين1"), "200"}, {fa("پرويز1")});
}

// The list layouts over the listed lines; the invoices (the order list's own layouts among them)
// over the orders the report's own rows choose, whoever the hub listed.
TEST_P(ServiceOrdersReport, EveryLayoutPrintsTheListedOrders)
{
    printEvery(frm_K_GH_Khadamat, 3, {1, 2, 3}, {fa("پرويز1"), fa("نسرين2"), fa("شرح6"), "600"});
    // The hub listed only general benefactor 2, who ordered nothing: every invoice still shows
    // both orders, each order's own head over its own lines.
    g_Where_Report = {QStringLiteral(" And K_Velmar.Code_K = ?"), {2}};
    printEvery(frm_K_GH_Khadamat, 1, {4, 5, 6}, {fa("سرويس2"), fa("بابت41"), fa("بابت42"), fa("پرويز1"), fa("نسرين2"), "800"});
}

// Invoices printed together number each invoice's lines from 1, however many orders the report's
// own rows choose: order 41 has lines 4 and 5, order 42 line 6, order 43 lines 7 and 8.
TEST_P(ServiceOrdersReport, EachInvoiceNumbersItsOwnLinesFromOne)
{
    insert("KT_Khadamat", {{"Code_KTH", 43}, {"Date_KTH", QStringLiteral("1394/04/02")}, {"Code_K", 2},
                           {"Code_KM", QVariant(QMetaType::fromType<qint64>())}, {"BGN", 1}, {"Babat", fa("بابت 43")}});
    for (const int line : {7, 8})
        insert("KT_Khadamat_Dtl", {{"ID_KK", line}, {"Code_KTH", 43}, {"Code_KTHS", 1}, {"Price", 500}, {"num", 1},
                                   {"Sharh", fa("شرح ") + QString::number(line)}});
    ASSERT_NO_FATAL_FAILURE(installShippedLayouts());
    report_test::PdfPrinter printer;
    g_Noe_Velmar = 3;
    OrderReport window(nullptr, frm_K_GH_Khadamat);
    window.CheBox[0]->setChecked(true);
    window.TxT[0]->setText(QStringLiteral("41"));
    const struct {
        const char* lastOrder;
        QList<std::pair<int, int>> numbers;  // each line's number on its invoice
    } cases[] = {
        {"42", {{4, 1}, {5, 2}, {6, 1}}},
        {"43", {{4, 1}, {5, 2}, {6, 1}, {7, 1}, {8, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastOrder);
        window.TxT[1]->setText(QLatin1String(c.lastOrder));
        for (const int route : {4, 5, 6}) {
            const QString name = window.layout(route, 3).name;
            SCOPED_TRACE(name.toStdString());
            printer.pdf = home->file(name + QLatin1Char('_') + QLatin1String(c.lastOrder) + QStringLiteral(".pdf"));
            ASSERT_TRUE(window.S_Data(route)) << g_Error_Text.toStdString();
            // Each line as it stands on paper: its number, in the rightmost cell, comes last.
            const QStringList lines =
                report_test::pdfPages(printer.pdf, report_test::PdfText::AsOnPaper).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
            for (const auto& [line, number] : c.numbers) {
                const QString text = fa("شرح ") + QString::number(line);
                const auto printed = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); });
                ASSERT_NE(printed, lines.end()) << text.toStdString() << "\n" << lines.join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(printed->trimmed().section(QLatin1Char(' '), -1).toStdString(), std::to_string(number))
                    << printed->toStdString();
            }
        }
    }
    for (const auto& message : printer.prompter.messages)
        ADD_FAILURE() << message.text.toStdString();
}

// The list and the order list's three forms over the same view.
TEST_P(SacrificeReport, EveryLayoutPrintsTheOrders)
{
    printEvery(frm_K_G_BB, 3, {0}, {fa("پرويز2"), fa("نسرين1"), fa("نيت62"), "6,000"});
    printEvery(frm_K_G_BB, 3, {1, 2, 3}, {fa("نسرين1"), fa("پرويز2"), "2,000"});
}

TEST_P(PaymentsReport, EveryLayoutPrintsThePayments)
{
    ASSERT_TRUE(MDL_Make_Wreath_View({}));
    printEvery(frm_KT_G_Pardakht, 0, {1, 2}, {fa("مريمصندوقي"), fa("رضا_كريمي"), "1,500", "3,700"});
    ASSERT_TRUE(MDL_Make_Service_Orders_View(3, {}, {}));
    printEvery(frm_K_GH_Pardakht, 0, {1, 2}, {fa("مريمصندوقي"), fa("نسرين2"), "400", "600"});
    ASSERT_TRUE(MDL_Make_Sefaresh_View(3, {}, {}));
    printEvery(frm_G_BB_Pardakht, 0, {1, 2, 3}, {fa("نسرين1"), "200"});
}

VELMARIS_ON_EVERY_ENGINE(WreathReport);
VELMARIS_ON_EVERY_ENGINE(ServicesReport);
VELMARIS_ON_EVERY_ENGINE(ServiceOrdersReport);
VELMARIS_ON_EVERY_ENGINE(SacrificeReport);
VELMARIS_ON_EVERY_ENGINE(PaymentsReport);

// Two workstations run the wreath report at once with different order codes and open its
// payments: each lists, prints and pays out only its own orders, whatever the other chose.
class WreathReportWorkstations : public OrderReportTest {};

TEST_P(WreathReportWorkstations, EachListsThePaymentsOfItsOwnOrders)
{
    runWorkstations("WreathReportWorkstation.DISABLED_ListsItsOwnOrders", 2);
}

VELMARIS_ON_EVERY_ENGINE(WreathReportWorkstations);

// Workstation 1 takes orders 1 and 2, workstation 2 orders 3 to 5.
TEST(WreathReportWorkstation, DISABLED_ListsItsOwnOrders)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by WreathReportWorkstations only";
    MDL_Register_Database_Functions();
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, false).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    g_ID_Sys = number;
    const QString reports = MDL_Program_Folder() + QStringLiteral("/Report");
    ASSERT_TRUE(QDir().mkpath(reports));
    for (const QString& file : QDir(report_test::shippedLayouts()).entryList({QStringLiteral("*.html")}))
        ASSERT_TRUE(QFile::copy(report_test::shippedLayouts() + QLatin1Char('/') + file, reports + QLatin1Char('/') + file));
    const QStringList orders = number == 1 ? QStringList{"1", "2"} : QStringList{"3", "5"};
    const QStringList payments = number == 1 ? QStringList{"11", "12"} : QStringList{"13", "14"};
    const QString stranger = number == 1 ? fa("مريمصالحي") : fa("رضا_كريمي");
    const QString ownName = number == 1 ? fa("رضا_كريمي") : fa("مريمصالحي");

    report_test::PdfPrinter printer;
    MDL_Install_Reports();
    OrderReport window(nullptr, frm_KT_G_Reprot);
    window.CheBox[0]->setChecked(true);
    window.Z_SH[0]->setZ_ID(number == 1 ? 1 : 3);
    window.Z_SH[1]->setZ_ID(number == 1 ? 2 : 5);
    ASSERT_TRUE(meetAt("open", 2));
    printer.pdf = MDL_Program_Folder() + QStringLiteral("/orders.pdf");
    ASSERT_TRUE(window.S_Data(1)) << g_Error_Text.toStdString();
    EXPECT_TRUE(printer.text().contains(ownName) && !printer.text().contains(stranger)) << printer.text().toStdString();
    // The payments report, opened modally over the orders report, lists and prints its payments.
    bool paid = false;
    printer.prompter.windows.insert(QStringLiteral("frm_KT_G_Pardakht"), [&](QDialog* dialog) {
        auto* paying = qobject_cast<OrderReport*>(dialog);
        EXPECT_TRUE(paying && paying->S_Data(0)) << g_Error_Text.toStdString();
        EXPECT_TRUE(meetAt("payments", 2));
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_TJ FROM V_tmp_Khadamat")), orders);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_TP FROM V_tmp_Khadamat_P")), payments);
        printer.pdf = MDL_Program_Folder() + QStringLiteral("/payments.pdf");
        EXPECT_TRUE(paying && paying->S_Data(1)) << g_Error_Text.toStdString();
        EXPECT_TRUE(meetAt("printed", 2));
        EXPECT_TRUE(printer.text().contains(ownName) && !printer.text().contains(stranger)) << printer.text().toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_TP FROM V_tmp_Khadamat_P")), payments);
        paid = true;
        return int(QDialog::Rejected);
    });
    window.cmdReport_Click(0);
    EXPECT_TRUE(paid);
    for (const auto& message : printer.prompter.messages)
        ADD_FAILURE() << message.text.toStdString();
}

}  // namespace
