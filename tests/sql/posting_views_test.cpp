// The posting views on a fully upgraded database: the voucher rows each kind of transaction
// gives, and the eleven columns every view shares so that the accounting link can unite them.
#include "schema_fixture.h"

#include "support/scripted_prompter.h"

#include <QSqlQuery>

namespace {

// Drives the column and union checks, so a posting view left out here gets neither. The expected
// rows further down are a separate table, and a new view needs an entry in both.
const char* const kEveryView[] = {"V_H_Marasem", "V_H_Pardakht", "V_H_Naghd",   "V_H_Checks",
                                  "V_H_Khadamat", "V_H_Sodor",   "V_H_Vosol",   "V_H_Barghasht",
                                  "V_H_BB_Sefartvk", "V_H_BB_Pardakht", "V_H_Bedehi"};

class PostingViews : public SchemaTest {
protected:
    // Stops at the base database, because the tests need different schema ages: most upgrade to
    // the end, two stop at a given date, and one looks at the base as it is.
    void SetUp() override
    {
        SchemaTest::SetUp();
        createBaseDatabase();
    }

    // Accounts: income heading 4001 (heading 40, project 7, cost centre 8), cash box 1001
    // (heading 10), collector 1101 / 1201 (headings 11 / 12), settings 2001 (heading 20) for
    // orders and pledges and 3001 (heading 30) for services; each description text is short.
    static void seedAccounts(bool lateSettings = true)
    {
        // These rows must come first: the UPDATEs below have no WHERE, and on an empty table they
        // would succeed and change nothing, leaving the views without accounts.
        seedLookUps({{"AD_Mantaghe", "ID_AM"}, {"AD_Koche", "ID_AKx"}, {"K_Jop", "ID_K_Jop"}, {"K_SetN", "ID_K_SetN"},
                     {"B_Kelvash", "Code_SN"}, {"K_Tahsildar", "Code_KT"}, {"K_Setting", "ID_SH"}, {"K_X1", "ID_K_X1"},
                     {"KM_X1", "ID_KM_X1"}, {"KN_X1", "ID_KN_X1"}, {"KT_Taj", "ID_KT_Taj"}, {"KT_Noe", "ID_KT_Noe"},
                     {"KH_Sharh", "Code_KHS"}});
        // Of the accounts seeded here, only this one has a project and a cost centre, so its rows
        // show 40|7|8 where the others show a heading and two dashes.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_SetN SET Code_H = '4001', Code_SF = 40, Code_Pr = 7, Code_Hz = 8")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE B_Kelvash SET Code_H = '1001', Code_SFH = 10")));
        // Code_Hz holds a second account here, not a cost centre as in K_SetN. Issuing debits
        // 1201, collecting moves the amount from 1201 to 1101, and a return credits 1201 again.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Tahsildar SET Code_H = '1101', Code_SF = 11, Code_Hz = '1201', Code_SFz = 12")));
        // Each text is different, so the start of a description shows which setting the view read:
        // "V 1394/01/10" can only come from SharhVM.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET SharhS = 'N', SharhSM = 'S', SharhVM = 'V', SharhBM = 'B'")));
        // The tests that stop at an earlier upgrade pass false and set for themselves whichever of
        // these columns they need.
        if (lateSettings)
            ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET Code_H_KT = '2001', Code_SF_KT = 20, Code_H_KH = '3001', "
                                            "Code_SF_KH = 30, Sharh_KT = 'T', Sharh_KTP = 'TP', Sharh_KH = 'KH', "
                                            "Sharh_KBB = 'BB', Sharh_KBBP = 'BBP', Sharh_KB = 'KB'")));
        insert("K_Velmar", {{"Code_K", 1}});
        insert("K_Velmar_M", {{"Code_KM", 1}, {"Price", 1000}, {"ID_SH", 1}});
    }

    // Names the columns instead of using *, so the fields of an expected row have a fixed order.
    // In "1101|V 1394/01/10|250|0|11|-|-|54|1394/01/10|1|1", 250 is Bed, 0 is bes, 11 is Code_SF,
    // the dashes are Code_Pr and Code_Hz, 54 is source, and the last two are ID_K_SetN and BGN.
    static QStringList viewRows(const char* view)
    {
        return rows(QStringLiteral("SELECT Code_H, SHarh, Bed, bes, Code_SF, Code_Pr, Code_Hz, source, Date_S, "
                                   "ID_K_SetN, BGN FROM %1")
                        .arg(QLatin1String(view)));
    }

    // Takes its list by value because sort() works in place and the expected lists are const.
    // Sorting lets the cases be written debit first, whatever their text order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    ScriptedPrompter prompter;
};

// All kinds of transaction are put into one database before any view is read, and each view is
// compared whole. A row that strays into another kind's view therefore fails as surely as a
// missing one.
TEST_P(PostingViews, EachKindOfTransactionGivesItsDebitAndCreditRows)
{
    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);
    seedAccounts();

    // Participation receipts: two collected alike are summed; a third of another status gets
    // its own pair; one returned unpaid; one issued.
    const struct {
        // state goes to BGM and decides the view: 9 appears in V_H_Vosol, 10 in V_H_Barghasht, and
        // receipt 5 with 1 in neither. status goes to BGN and splits the sums: receipts 1 and 2
        // give 100 + 150 = 250, while receipt 3 keeps its own 70.
        int id, price, state, status;
        const char* date;
    } receipts[] = {{1, 100, 9, 1, "1394/01/10"}, {2, 150, 9, 1, "1394/01/10"}, {3, 70, 9, 3, "1394/01/10"},
                    {4, 40, 10, 1, "1394/01/11"}, {5, 30, 1, 1, nullptr}};
    for (const auto& r : receipts) {
        // The shared Date_S brings all five issues into one pair: 100 + 150 + 70 + 40 + 30 = 390.
        // Collections and returns are dated by Date_V instead, which is NULL for the receipt that
        // is still only issued.
        insert("K_KM_Ghabz", {{"ID_K_MG", r.id}, {"Code_KM", 1}, {"ID_SH", 1}, {"Price", r.price}, {"BGM", r.state}, {"BGN", r.status},
                              {"Date_S", QStringLiteral("1394/01/05")},
                              {"Date_V", r.date ? QVariant(QLatin1String(r.date)) : QVariant()}});
    }
    insert("B_Naghd", {{"Code_N", 1}, {"Date_N", QStringLiteral("1394/02/01")}, {"Code_K", 1}, {"Price", 500}});
    // A wreath order already sent, and its payment that is not.
    insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/03/01")}, {"Price", 900}, {"BGN", 3}});
    // Has no Code_K of its own; the order in Code_TJ leads to the accounts. The order's BGN of 3
    // must not pass to the payment, whose rows end in 1, as do those of the other records inserted
    // without a BGN.
    insert("KT_Pardakht", {{"Code_TP", 1}, {"Date_TP", QStringLiteral("1394/03/05")}, {"Price", 400}, {"Code_TJ", 1}});
    // A cheque receipt with two different cheques, and one whose two lines agree.
    insert("K_Check", {{"Code_Ch", 1}, {"Date_Ch", QStringLiteral("1394/04/01")}, {"Code_K", 1}, {"Matn", QStringLiteral("M")}});
    insert("K_Check", {{"Code_Ch", 2}, {"Date_Ch", QStringLiteral("1394/04/02")}, {"Code_K", 1}, {"Matn", QStringLiteral("Q")}});
    const struct {
        int id, receipt, price;
        const char *number, *due;
    } cheques[] = {{1, 1, 100, "11", "1394/05/01"}, {2, 1, 200, "22", "1394/06/01"},
                   {3, 2, 10, "33", "1394/07/01"}, {4, 2, 10, "33", "1394/07/01"}};
    for (const auto& ch : cheques) {
        insert("K_Check_Dtl", {{"ID_Check", ch.id}, {"Code_Ch", ch.receipt}, {"Price", ch.price},
                               {"SN_Ch", QLatin1String(ch.number)}, {"Date_SC", QLatin1String(ch.due)}});
    }
    // A service of value 1000 given three times posts 3000.
    insert("KH_Khadamat", {{"Code_KH", 1}, {"Date_KH", QStringLiteral("1394/08/01")}, {"Code_K", 1}});
    insert("KH_Khadamat_Dtl", {{"ID_KK", 1}, {"Code_KH", 1}, {"Price", 1000}, {"num", 3}});
    insert("BB_Sefartvk", {{"Code_BB", 1}, {"Date_BB", QStringLiteral("1394/09/01")}, {"Code_K", 1}, {"Price", 300}, {"Vazn", 2}});
    // Posts its own 250, with no weight applied, and credits the 2001 that the order debited.
    insert("BB_Pardakht", {{"Code_BBP", 1}, {"Date_BBP", QStringLiteral("1394/09/02")}, {"Price", 250}, {"Code_BB", 1}});
    insert("K_Bedehi", {{"Code_B", 1}, {"Date_B", QStringLiteral("1394/10/01")}, {"Code_K", 1}, {"Price", 60}});

    // Builds the description from the cheque number, receipt date, due date and the receipt's
    // Matn; no text from K_Setting goes into it. The single arg() call fills all four places at
    // once, so no value can be mistaken for a later placeholder.
    const auto cheque = [](const char* number, const char* date, const char* due, const char* text) {
        return fa("دريافت چك به شماره %1 در مورخه %2 تاريخ سررسيد: %3 بابت %4")
            .arg(QLatin1String(number), QLatin1String(date), QLatin1String(due), QLatin1String(text));
    };
    // Rows come in pairs, debit then credit, with equal amounts and the same text, source and
    // date. When changing an amount, change both rows of its pair.
    const struct {
        const char* view;
        QStringList expected;
    } cases[] = {
        {"V_H_Vosol",
         {"1101|V 1394/01/10|250|0|11|-|-|54|1394/01/10|1|1", "1201|V 1394/01/10|0|250|12|-|-|54|1394/01/10|1|1",
          "1101|V 1394/01/10|70|0|11|-|-|54|1394/01/10|1|3", "1201|V 1394/01/10|0|70|12|-|-|54|1394/01/10|1|3"}},
        {"V_H_Barghasht",
         {"4001|B 1394/01/11|40|0|40|7|8|54|1394/01/11|1|1", "1201|B 1394/01/11|0|40|12|-|-|54|1394/01/11|1|1"}},
        // Every receipt's issue posts, whatever became of the receipt since, by its own status.
        {"V_H_Sodor",
         {"1201|S 1394/01/05|390|0|12|-|-|54|1394/01/05|1|1", "4001|S 1394/01/05|0|390|40|7|8|54|1394/01/05|1|1"}},
        {"V_H_Naghd",
         {"1001|N 1394/02/01|500|0|10|-|-|55|1394/02/01|1|1", "4001|N 1394/02/01|0|500|40|7|8|55|1394/02/01|1|1"}},
        {"V_H_Marasem",
         {"2001|T 1394/03/01|900|0|20|-|-|55|1394/03/01|1|3", "4001|T 1394/03/01|0|900|40|7|8|55|1394/03/01|1|3"}},
        {"V_H_Pardakht",
         {"1001|TP 1394/03/05|400|0|10|-|-|55|1394/03/05|1|1", "2001|TP 1394/03/05|0|400|20|-|-|55|1394/03/05|1|1"}},
        {"V_H_Checks",
         {QStringLiteral("1001|%1|100|0|10|-|-|55|1394/04/01|1|1").arg(cheque("11", "1394/04/01", "1394/05/01", "M")),
          QStringLiteral("4001|%1|0|100|40|7|8|55|1394/04/01|1|1").arg(cheque("11", "1394/04/01", "1394/05/01", "M")),
          QStringLiteral("1001|%1|200|0|10|-|-|55|1394/04/01|1|1").arg(cheque("22", "1394/04/01", "1394/06/01", "M")),
          QStringLiteral("4001|%1|0|200|40|7|8|55|1394/04/01|1|1").arg(cheque("22", "1394/04/01", "1394/06/01", "M")),
          QStringLiteral("1001|%1|20|0|10|-|-|55|1394/04/02|1|1").arg(cheque("33", "1394/04/02", "1394/07/01", "Q")),
          QStringLiteral("4001|%1|0|20|40|7|8|55|1394/04/02|1|1").arg(cheque("33", "1394/04/02", "1394/07/01", "Q"))}},
        {"V_H_Khadamat",
         // A service line posts its value times its count, an order its price times its weight.
         {"3001|KH 1394/08/01|3000|0|30|-|-|55|1394/08/01|1|1", "4001|KH 1394/08/01|0|3000|40|7|8|55|1394/08/01|1|1"}},
        {"V_H_BB_Sefartvk",
         {"2001|BB 1394/09/01|600|0|20|-|-|55|1394/09/01|1|1", "4001|BB 1394/09/01|0|600|40|7|8|55|1394/09/01|1|1"}},
        {"V_H_BB_Pardakht",
         {"1001|BBP 1394/09/02|250|0|10|-|-|55|1394/09/02|1|1", "2001|BBP 1394/09/02|0|250|20|-|-|55|1394/09/02|1|1"}},
        {"V_H_Bedehi",
         {"2001|KB 1394/10/01|60|0|20|-|-|55|1394/10/01|1|1", "4001|KB 1394/10/01|0|60|40|7|8|55|1394/10/01|1|1"}},
    };
    // EXPECT rather than ASSERT, so one wrong view does not hide the results of those after it.
    for (const auto& c : cases)
        EXPECT_EQ(viewRows(c.view), sorted(c.expected)) << c.view;
}

// The order alone gives its debit and credit rows. A payment view that kept orders without a
// matching payment, as an outer join would, fails here.
TEST_P(PostingViews, AWreathOrderWithoutPaymentsHasNoPaymentRows)
{
    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);
    seedAccounts();
    insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/03/01")}, {"Price", 900}});

    EXPECT_EQ(viewRows("V_H_Marasem").size(), 2);
    EXPECT_TRUE(viewRows("V_H_Pardakht").isEmpty());
}

// The accounting link unites a view with an empty selection of V_H_Marasem, or all of them:
// the columns must agree in number, order and type on every engine.
TEST_P(PostingViews, EveryViewHasTheElevenColumnsAndUnitesWithTheOthers)
{
    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);

    // The order matters, since UNION matches columns by position. Names are compared in lower case
    // because PostgreSQL folds unquoted names to lower case while SQLite keeps them as written.
    const QStringList columns{"Code_H", "SHarh", "Bed", "bes", "Code_SF", "Code_Pr", "Code_Hz", "source", "Date_S",
                              "ID_K_SetN", "BGN"};
    QStringList all;
    for (const char* view : kEveryView) {
        const QSqlRecord record = recordOf(Con_H, view);
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        // The unions below would not notice two swapped columns of the same type, such as Bed and
        // bes; this comparison does.
        EXPECT_EQ(names.join(QLatin1Char(',')).toLower(), columns.join(QLatin1Char(',')).toLower()) << view;
        QSqlQuery query(Con_H.database());
        // WHERE 1 = 0 gives no rows but still sets the number and types of the columns. PostgreSQL
        // refuses types it cannot match, whereas SQLite checks only the number, so the type check
        // has force on PostgreSQL alone.
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM V_H_Marasem WHERE 1 = 0 UNION SELECT * FROM %1 WHERE BGN <> 3")
                                   .arg(QLatin1String(view))))
            << view << ": " << query.lastError().text().toStdString();
        all << QStringLiteral("SELECT * FROM %1 WHERE BGN <> 3").arg(QLatin1String(view));
    }
    // Agreeing with V_H_Marasem one at a time is not enough for the link's other form, so all the
    // views are also joined in a single statement.
    QSqlQuery query(Con_H.database());
    EXPECT_TRUE(query.exec(all.join(QStringLiteral(" UNION ")))) << query.lastError().text().toStdString();
}

// Calls no upgrade, so these two views must come from the base database itself.
TEST_P(PostingViews, ANewDatabaseStartsWithTheCashAndIssueViews)
{
    for (const char* view : {"V_H_Naghd", "V_H_Sodor"})
        EXPECT_EQ(recordOf(Con_H, view).count(), 11) << view;
}

// Before the cheque lines existed, the receipt held its one cheque.
TEST_P(PostingViews, TheFirstChequeViewReadsTheReceiptsOwnCheque)
{
    // The upgrade has to stop here: price, number and due date are then read from K_Check itself,
    // and this test writes nothing to K_Check_Dtl.
    upgradeTo("1390/06/26");
    seedAccounts(false);
    insert("K_Check", {{"Code_Ch", 1}, {"Date_Ch", QStringLiteral("1390/05/01")}, {"Code_K", 1}, {"Price", 800},
                       {"SN_Ch", QStringLiteral("5")}, {"Date_SC", QStringLiteral("1390/06/01")}, {"Matn", QStringLiteral("M")}});
    const QString text = fa("دريافت چك به شماره 5 در مورخه 1390/05/01 تاريخ سررسيد: 1390/06/01 بابت M");
    EXPECT_EQ(viewRows("V_H_Checks"), sorted({QStringLiteral("1001|%1|800|0|10|-|-|55|1390/05/01|1|1").arg(text),
                                              QStringLiteral("4001|%1|0|800|40|7|8|55|1390/05/01|1|1").arg(text)}));
}

// The pledge view first used the wreath-order text, until the pledges got their own.
TEST_P(PostingViews, PledgesTakeTheirOwnTextFromTheTenthOfDey1393)
{
    upgradeTo("1393/08/25");
    seedAccounts(false);
    // Sets only the wreath-order account and text. The pledge showing 2001 and "T" below proves
    // that its view borrows both.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET Code_H_KT = '2001', Code_SF_KT = 20, Sharh_KT = 'T'")));
    insert("K_Bedehi", {{"Code_B", 1}, {"Date_B", QStringLiteral("1393/09/01")}, {"Code_K", 1}, {"Price", 60}});
    EXPECT_EQ(viewRows("V_H_Bedehi"), sorted({QStringLiteral("2001|T 1393/09/01|60|0|20|-|-|55|1393/09/01|1|1"),
                                              QStringLiteral("4001|T 1393/09/01|0|60|40|7|8|55|1393/09/01|1|1")}));

    // Upgrades the same database with the pledge already in it, so the second comparison also
    // shows that existing rows take the new text.
    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);
    // The test never sets Sharh_KB, so this text comes from the upgrade. It ends in a space and
    // the view adds another before the date, hence the two spaces. The account stays 2001.
    EXPECT_EQ(viewRows("V_H_Bedehi"), sorted({fa("2001|تعهدات ولمارين  1393/09/01|60|0|20|-|-|55|1393/09/01|1|1"),
                                              fa("4001|تعهدات ولمارين  1393/09/01|0|60|40|7|8|55|1393/09/01|1|1")}));
}

// TEST_P bodies run only once their suite is instantiated, which happens here for each engine.
VELMARIS_ON_EVERY_ENGINE(PostingViews);

}
