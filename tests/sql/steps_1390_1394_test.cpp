// The dated steps from 1390/08/07 to the last one on a database that earlier steps brought to
// 1390/06/26: what they add, and the rows they move or convert.
#include "schema_fixture.h"

#include "core/payment_ids.h"
#include "db/person_name.h"
#include "support/database_rows.h"
#include "support/scripted_prompter.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class Steps1390To1394 : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        createBaseDatabase();
    }

    // Look-up rows of key 1 that the benefactor, cheque and cash rows point to.
    static void seedCommonLookUps()
    {
        seedLookUps({{"AD_Mantaghe", "ID_AM"},
                     {"AD_Koche", "ID_AKx"},
                     {"K_Jop", "ID_K_Jop"},
                     {"K_SetN", "ID_K_SetN"},
                     {"B_Kelvash", "Code_SN"},
                     {"K_Tahsildar", "Code_KT"},
                     {"K_Setting", "ID_SH"},
                     {"K_X1", "ID_K_X1"},
                     {"KM_X1", "ID_KM_X1"},
                     {"KN_X1", "ID_KN_X1"}});
    }

    ScriptedPrompter prompter;
};

TEST_P(Steps1390To1394, UpgradeFromThe26thOfShahrivarRunsOnlyTheLaterStepsAndMovesTheData)
{
    upgradeTo("1390/06/26");
    seedCommonLookUps();
    // Proof that no earlier step runs again: the services text it set stays as changed here.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET Sharh_KH = 'x'")));

    insert(Con, "PUser", {{"ID_U", 1}, {"Code_U", 501}, {"Name_U", QStringLiteral("a")}});
    insert("K_Velmar", {{"Code_K", 1}, {"Mobile", QStringLiteral("123")}});
    insert("K_Velmar_M", {{"Code_KM", 1}, {"Mobile", QStringLiteral("")}, {"Tel", QStringLiteral("5")}, {"Price", 1000}});
    insert("K_Check", {{"Code_Ch", 10}, {"Code_K", 1}, {"Price", 5000}, {"SN_Ch", QStringLiteral("123456")},
                       {"Date_SC", QStringLiteral("1390/07/01")}, {"Hesab_Ch", QStringLiteral("4455")},
                       {"Bank_Ch", fa("ملت")}, {"Matn", fa("بابت")}, {"Horof", fa("پنج هزار ريال")}});
    // Saved without the amount in words, which the cheque line requires.
    insert("K_Check", {{"Code_Ch", 11}, {"Code_K", 1}, {"Price", 700}, {"SN_Ch", QStringLiteral("77")},
                       {"Date_SC", QStringLiteral("1390/08/01")}, {"Hesab_Ch", QStringLiteral("9")},
                       {"Bank_Ch", fa("ملي")}, {"Matn", QStringLiteral("m")}});
    insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 1}, {"Price", 100}, {"ID_U", 1}});
    insert("B_Naghd", {{"Code_N", 2}, {"Code_K", 1}, {"Price", 200}, {"ID_U", 7}});  // a user no longer listed
    insert("K_Bedehi", {{"Code_B", 1}, {"Code_K", 1}, {"Price", 5}, {"ID_U", 1}});
    insert("K_KM_Ghabz", {{"ID_K_MG", 1}, {"Code_KM", 1}, {"Price", 1000}});

    prompter.answers = {MsgAnswer::Yes};
    bool ok = false;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String(schemaSteps().back().date));
    ASSERT_TRUE(ok);
    EXPECT_EQ(storedDate(), QLatin1String(schemaSteps().back().date));
    EXPECT_EQ(rows(QStringLiteral("SELECT Sharh_KH FROM K_Setting")), QStringList{QStringLiteral("x")});

    // Every receipt keeps its cheque as one line; the receipt loses the moved columns.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_Ch, ID_K_Setn, Price, SN_Ch, Date_SC, Hesab_Ch, Bank_Ch, Matn, Horof "
                                  "FROM K_Check_Dtl")),
              (QStringList{fa("10|1|5000|123456|1390/07/01|4455|ملت|بابت|پنج هزار ريال"),
                           fa("11|1|700|77|1390/08/01|9|ملي|m|")}));
    for (const char* moved : {"ID_K_SetN", "SN_Ch", "Date_SC", "Hesab_Ch", "Bank_Ch", "Price", "Horof"})
        EXPECT_FALSE(hasColumn("K_Check", moved)) << moved;
    EXPECT_TRUE(hasColumn("K_Check", "Matn"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM V_H_Checks")), QStringList{QStringLiteral("4")});

    // User codes: converted where the user is known, kept where not, and the kept row named
    // once by its table, key and old value.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, ID_U, Fish, Noe_BG FROM B_Naghd")),
              (QStringList{QStringLiteral("1|501|0|0"), QStringLiteral("2|7|0|0")}));
    EXPECT_EQ(prompter.texts(), QStringList{fa("مرحله 1391/04/05: كد كاربر اين رديف ها تبديل نشد، چون كاربري با اين شماره در "
                                               "جدول كاربران نيست و شماره قبلي در آنها مانده است:\n"
                                               "B_Naghd (Code_N=2): ID_U=7")});
    EXPECT_TRUE(logFile().contains(QStringLiteral("B_Naghd (Code_N=2): ID_U=7")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_U, Matn2, Noe_BG FROM K_Bedehi")), QStringList{QStringLiteral("501||0")});

    EXPECT_EQ(rows(QStringLiteral("SELECT Babat, Fish, Resid, Ghabz_Daste, Noe_BG FROM K_KM_Ghabz")),
              QStringList{QStringLiteral("|0|0|0|0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_Jazb, ADD_2 FROM K_Velmar UNION ALL SELECT ID_K_Jazb, ADD_2 FROM K_Velmar_M")),
              (QStringList{QStringLiteral("1|"), QStringLiteral("1|")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_Jazb, Name_K_Jazb FROM K_Jazb")), QStringList{fa("1|موسسه")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Sharh_KT, Sharh_KTP, Sharh_KTH, Sharh_Check, SMS_KG, SMS_Matn_KG, Sharh_KB, "
                                  "Sharh_KBB, Sharh_KBBP, SMS_Z, SMS_Matn_Z FROM K_Setting")),
              QStringList{fa("سفارش تاج گل |تسويه سفارش تاج گل |سفارش خدمات |دريافت چك از ولمارين |0||"
                             "تعهدات ولمارين |سفارش قرباني |تسويه سفارش قرباني |0|")});

    EXPECT_EQ(rows(QStringLiteral("SELECT BGN FROM PUser"), Con), QStringList{QStringLiteral("1")});
    for (const char* column : {"Date_BGN", "ID_BGN", "BMT"})
        EXPECT_TRUE(hasColumn("PUser", column, Con)) << column;

    // Views over the converted tables: one row per benefactor; the payment identifier falls back
    // on the telephone when the mobile number is empty.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM KM_Onvan")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Payment_ID_Meli FROM V_ID_Velmar")), QStringList{QStringLiteral("1|1012348")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Payment_ID_Meli FROM V_ID_Velmar_M")), QStringList{QStringLiteral("1|11553")});
    EXPECT_EQ(rows(QStringLiteral("SELECT id_k_mg, Payment_ID_Meli FROM V_ID_Ghabz")), QStringList{QStringLiteral("1|12128")});
}

// Rows that break a key (written with the checks off, as the sqlite3 shell does) stop no step
// that leaves them as they are, on either engine; the receipts' late key takes them as they are,
// names them, and holds for every row written after it.
TEST_P(Steps1390To1394, OrphanRowsAreKeptAndNamedAndTheLateReceiptKeyHoldsFromThenOn)
{
    upgradeTo("1390/06/26");
    seedCommonLookUps();
    insert(Con, "PUser", {{"ID_U", 1}, {"Code_U", 501}, {"Name_U", QStringLiteral("a")}});
    insert("K_Velmar_M", {{"Code_KM", 1}, {"Price", 1000}});
    ASSERT_TRUE(exec(engine() == Engine::SQLite ? QStringLiteral("PRAGMA foreign_keys=OFF")
                                                : QStringLiteral("SET session_replication_role = replica")));
    insert("K_KM_Ghabz", {{"ID_K_MG", 1}, {"Code_KM", 1}, {"Price", 1000}});
    insert("K_KM_Ghabz", {{"ID_K_MG", 2}, {"Code_KM", 99}, {"Price", 2000}});
    insert("K_KM_Ghabz", {{"ID_K_MG", 3}, {"Code_KM", 98}, {"Price", 3000}});
    // An orphan in a table no step touches, and one in a table a later step rebuilds.
    insert("A_Faktor", {{"Code_F", 1}, {"Code_K", 1}, {"Code_KM", 77}, {"ID_U", 1}});
    insert("B_Naghd", {{"Code_N", 1}, {"Code_K", 1}, {"Code_KM", 77}, {"Price", 100}, {"ID_U", 1}});
    ASSERT_TRUE(exec(engine() == Engine::SQLite ? QStringLiteral("PRAGMA foreign_keys=ON")
                                                : QStringLiteral("SET session_replication_role = origin")));

    prompter.answers = {MsgAnswer::Yes};
    bool ok = false;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String(schemaSteps().back().date));
    ASSERT_TRUE(ok) << errorLog().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, Code_KM FROM K_KM_Ghabz")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|99"), QStringLiteral("3|98")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_N, Code_KM, ID_U FROM B_Naghd")), QStringList{QStringLiteral("1|77|501")});
    const QString named = fa("مرحله 1392/12/20: كليد FK_K_KM_Ghabz_K_Velmar_M بدون بررسي رديف هاي موجود به جدول K_KM_Ghabz "
                             "افزوده شد؛ اين رديف ها به رديفي از جدول K_Velmar_M اشاره مي كنند كه وجود ندارد:\n"
                             "K_KM_Ghabz (ID_K_MG=2): Code_KM=99\nK_KM_Ghabz (ID_K_MG=3): Code_KM=98");
    EXPECT_EQ(prompter.texts(), QStringList{named});
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Warning);
    EXPECT_TRUE(logFile().contains(QStringLiteral("K_KM_Ghabz (ID_K_MG=3): Code_KM=98")));

    QSqlQuery refused(Con_H.database());
    EXPECT_FALSE(refused.exec(QStringLiteral("INSERT INTO K_KM_Ghabz (Code_KM, Code_KT, Price, Date_S, BGM, BGN, Babat, Fish, "
                                             "Ghabz_Daste, Resid) VALUES (97, 1, 1, '1394/01/01', 1, 1, '', 0, 0, 0)")));
    if (engine() == Engine::PostgreSQL)
        EXPECT_EQ(rows(QStringLiteral("SELECT convalidated FROM pg_constraint WHERE conname = 'fk_k_km_ghabz_k_velmar_m'")),
                  QStringList{QStringLiteral("false")});
}

TEST_P(Steps1390To1394, AFailingChequeCopyKeepsTheReceiptsAsTheyWere)
{
    prompter.answers = {MsgAnswer::Yes};
    upgradeTo("1390/06/26");
    seedCommonLookUps();
    // A receipt whose income heading no longer exists cannot become a cheque line.
    if (engine() == Engine::SQLite) {
        ASSERT_TRUE(exec(QStringLiteral("PRAGMA foreign_keys=OFF")));
    } else {
        ASSERT_TRUE(exec(QStringLiteral("SET session_replication_role = replica")));
    }
    insert("K_Check", {{"Code_Ch", 10}, {"ID_K_SetN", 99}, {"Price", 5000}, {"SN_Ch", QStringLiteral("1")}});
    ASSERT_TRUE(exec(engine() == Engine::SQLite ? QStringLiteral("PRAGMA foreign_keys=ON")
                                                : QStringLiteral("SET session_replication_role = origin")));

    bool ok = true;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String("1390/06/26"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(storedDate(), QLatin1String("1390/06/26"));
    // One message, the same on both engines; the driver's own text is in the error log.
    ASSERT_EQ(prompter.texts(), QStringList{stepFailedText(QStringLiteral("1390/08/07"),
                                                           QStringLiteral("نوشتن در جدول K_Check_Dtl"),
                                                           QStringLiteral("1390/06/26"))});
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Stop);
    EXPECT_TRUE(errorFile().contains(QLatin1String("K_Check_Dtl"), Qt::CaseInsensitive)) << errorFile().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_Ch, ID_K_SetN, Price, SN_Ch FROM K_Check")),
              QStringList{QStringLiteral("10|99|5000|1")});
    EXPECT_TRUE(recordOf(Con_H, "K_Check_Dtl").isEmpty());
}

TEST_P(Steps1390To1394, SlaughterTagsBecomeTextAndOldOrdersCountOneAnimal)
{
    upgradeTo("1392/07/21");
    seedCommonLookUps();
    insert("K_Velmar", {{"Code_K", 1}});
    const std::vector<std::pair<int, QVariant>> tags{{1, QVariant()}, {2, 0}, {3, 123}};
    for (const auto& [code, tag] : tags)
        insert("BB_Sefartvk", {{"Code_BB", code}, {"Code_K", 1}, {"Zebh_Pelak", tag}, {"IS_Jigar", 1}});

    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_BB, Zebh_Pelak, Num_Zebh, IS_Jigar, BGV FROM BB_Sefartvk")),
              (QStringList{QStringLiteral("1||1|1|1"), QStringLiteral("2||1|1|1"), QStringLiteral("3|123|1|1|1")}));
}

TEST_P(Steps1390To1394, UserColumnsThatAlreadyExistAreKept)
{
    upgradeTo("1392/08/05");
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE PUser ADD BGN SMALLINT"), {}, Con));
    insert(Con, "PUser", {{"ID_U", 1}, {"Code_U", 1}, {"Name_U", QStringLiteral("a")}, {"BGN", 2}});

    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT BGN FROM PUser"), Con), QStringList{QStringLiteral("1")});
}

// A database whose twins predate the parallel marking: the last step marks every function that
// only computes from its arguments, in both schemas, so that a statement calling one may still be
// read by the server's parallel workers.
TEST_P(Steps1390To1394, FunctionsOfTheirArgumentsAloneRunInParallelWorkers)
{
    upgradeTo("1394/07/01");
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite runs the functions in the program";
    const QString marked = QStringLiteral(
        "SELECT proname || ':' || provolatile::text || proparallel::text FROM pg_proc WHERE proname IN "
        "('jens', 'get_mah', 'noe_ghabz', 'get_bgn', 'get_ah_harf', 'paymentid_meli', 'datenext', 'get_add') ORDER BY 1");
    const QStringList old = rows(QStringLiteral(
        "SELECT oid::regprocedure FROM pg_proc WHERE proname IN ('jens', 'get_mah', 'get_bgn', 'get_ah_harf', 'paymentid_meli')"));
    ASSERT_FALSE(old.isEmpty());
    for (const QString& function : old)
        ASSERT_TRUE(exec(QStringLiteral("ALTER FUNCTION ") + function + QStringLiteral(" PARALLEL UNSAFE"))) << function.toStdString();
    bool ok = false;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String(schemaSteps().back().date));
    ASSERT_TRUE(ok) << errorLog().toStdString();
    // i: immutable, s: stable; s, u: parallel safe, unsafe. The functions that read tables are
    // left as they were.
    EXPECT_EQ(rows(marked), (QStringList{"datenext:su", "get_add:su", "get_add:su", "get_add:su", "get_ah_harf:is",
                                         "get_ah_harf:is", "get_bgn:is", "get_mah:is", "jens:is", "noe_ghabz:is",
                                         "paymentid_meli:is", "paymentid_meli:is", "paymentid_meli:is",
                                         "paymentid_meli:is"}));
}

// A document's lines and payments are read, compared and rewritten by the document's number, and
// the header's key reaches them through their reference: each is found through an index, not by
// reading every document's rows.
TEST_P(Steps1390To1394, ADocumentsLinesAreFoundByItsNumberThroughAnIndex)
{
    bool ok = false;
    upgradeToEnd(&ok);
    ASSERT_TRUE(ok) << errorLog().toStdString();
    const bool postgres = engine() == Engine::PostgreSQL;
    // The server may read a small table whole however it is indexed; told not to, it still does
    // where no index serves the condition.
    if (postgres)
        ASSERT_TRUE(exec(QStringLiteral("SET enable_seqscan = off")));
    const std::pair<const char*, const char*> references[] = {{"KT_Khadamat_Dtl", "Code_KTH"}, {"KH_Khadamat_Dtl", "Code_KH"},
                                                              {"KTH_Pardakht", "Code_KTH"},    {"K_Check_Dtl", "Code_Ch"},
                                                              {"BB_Pardakht", "Code_BB"},      {"A_FFaktor", "Code_F"}};
    for (const auto& [table, column] : references) {
        const QString plan = rows((postgres ? QStringLiteral("EXPLAIN SELECT * FROM ") : QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM "))
                                  + QLatin1String(table) + QStringLiteral(" WHERE ") + QLatin1String(column) + QStringLiteral(" = 1"))
                                 .join(QLatin1Char('\n'));
        EXPECT_TRUE(plan.contains(postgres ? QStringLiteral("Index") : QStringLiteral("USING INDEX"))) << table << "\n" << plan.toStdString();
    }
    if (postgres)
        ASSERT_TRUE(exec(QStringLiteral("RESET enable_seqscan")));
}

// Rows of a database the last step finds: general benefactor 1 an organisation (no first name,
// the title of organisations), 2 a person whose names were typed with blanks around them, an aid
// file's head without a first name. The goods notes and the aid side then name each by the name
// he has, and the benefactors' name search of the lists finds the organisation by his name
// whole or by its start, where the SQLite copies were folded with a blank before it; on
// PostgreSQL through the search index.
TEST_P(Steps1390To1394, NamesStoredEarlierAreJoinedFoldedAndFoundAsTheyStand)
{
    upgradeTo("1394/07/04");
    seedCommonLookUps();
    insert("K_Velmar", {{"Code_K", 11}, {"Name_K", QStringLiteral("")}, {"Fame_K", fa("بازرگاني صدف")}, {"Jens", 3}});
    insert("K_Velmar", {{"Code_K", 12}, {"Name_K", fa(" علي ")}, {"Fame_K", fa("احمدي ")}, {"Jens", 2}});
    insert("K_Velmar_M", {{"Code_KM", 11}, {"Name_KM", QStringLiteral("")}, {"Fame_KM", fa("هيئت امناء")}, {"Jens", 3}});
    if (engine() == Engine::SQLite) {
        for (const char* table : {"K_Velmar", "K_Velmar_M"}) {
            const QString suffix = QLatin1String(table) == QLatin1String("K_Velmar") ? QStringLiteral("K") : QStringLiteral("KM");
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET Name_Order = persian_key(Fame_%2, Name_%2), "
                                            "Name_Fold = persian_fold(Name_%2 || ' ' || Fame_%2)")
                                 .arg(QLatin1String(table), suffix)));
        }
    }
    for (const auto& [note, general, participating] : {std::tuple{1, QVariant(11), QVariant()}, {2, QVariant(12), QVariant()},
                                                       {3, QVariant(), QVariant(11)}}) {
        insert("A_Faktor", {{"Code_F", note}, {"Code_K", general}, {"Code_KM", participating}});
        insert("A_FFaktor", {{"ID_FF", note}, {"Code_F", note}});
    }
    insert("M_Afrad", {{"Code_AM", 1}, {"Code_M", 5}, {"Name_AM", QStringLiteral("")}, {"Fame_AM", fa("كريمي")}, {"ID_M_Nesbat", 1}});

    bool ok = false;
    EXPECT_EQ(upgradeToEnd(&ok), QLatin1String(schemaSteps().back().date));
    ASSERT_TRUE(ok) << errorLog().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_F, Name_K, Name_KM FROM V_A_Faktor")),
              (QStringList{fa("1|مديريت محترم بازرگاني صدف|"), fa("2|جناب آقاي علي احمدي|"), fa("3||مديريت محترم هيئت امناء")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_Norel(5), Name_Afrad(1)")), QStringList{fa("كريمي|كريمي")});

    const Dialect& dialect = Con_H.dialect();
    const bool postgres = engine() == Engine::PostgreSQL;
    if (postgres)
        ASSERT_TRUE(exec(QStringLiteral("SET enable_seqscan = off")));
    const struct {
        const char* table;
        const char* key;
        const char* first;
        const char* family;
        QString pattern;
        QStringList found;
    } searches[] = {
        {"K_Velmar", "Code_K", "Name_K", "Fame_K", Dialect::likeLiteral(fa("بازرگاني صدف")), {"11"}},
        {"K_Velmar", "Code_K", "Name_K", "Fame_K", fa("بازرگاني%"), {"11"}},
        {"K_Velmar", "Code_K", "Name_K", "Fame_K", fa("علي احمدي"), {"12"}},
        {"K_Velmar", "Code_K", "Name_K", "Fame_K", fa("%احمدي"), {"12"}},
        {"K_Velmar_M", "Code_KM", "Name_KM", "Fame_KM", fa("هيئت امناء"), {"11"}},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.pattern.toStdString());
        const QString searched = postgres ? dialect.textMatch(MDL_Name_Sql({QStringLiteral("K.") + QLatin1String(s.first),
                                                                            QStringLiteral("K.") + QLatin1String(s.family)}))
                                          : dialect.foldedMatch(QStringLiteral("K.Name_Fold"));
        const QString select =
            QStringLiteral("SELECT K.%1 FROM %2 K WHERE ").arg(QLatin1String(s.key), QLatin1String(s.table)) + searched;
        QSqlQuery query(Con_H.database());
        query.prepare(select);
        query.addBindValue(s.pattern);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QStringList found;
        while (query.next())
            found << query.value(0).toString();
        EXPECT_EQ(found, s.found);
        if (postgres) {
            const QString literal = QLatin1Char('\'') + s.pattern + QLatin1Char('\'');
            const QString plan = rows(QStringLiteral("EXPLAIN ") + QString(select).replace(QLatin1Char('?'), literal)).join(QLatin1Char('\n'));
            EXPECT_TRUE(plan.contains(QLatin1String(s.table) + QStringLiteral("_Search"), Qt::CaseInsensitive))
                << plan.toStdString();
        }
    }
    if (postgres)
        ASSERT_TRUE(exec(QStringLiteral("RESET enable_seqscan")));
}

VELMARIS_ON_EVERY_ENGINE(Steps1390To1394);

// The identifier views are put together from these texts, blanks included.
TEST(PaymentIdColumns, GiveTheCallBareOrAsAnAliasedColumn)
{
    const struct {
        QString (*builder)(bool, const QString&);
        const char* call;
    } cases[] = {
        {MDL_PayId_Velmar, "PaymentId_Meli(10,K.Mobile,K.Tel) "},
        {MDL_PayId_Velmar_M, "PaymentId_Meli(11,K.Mobile,K.Tel)"},
        {MDL_PayId_Ghabz, "PaymentId_Meli(12,K.ID_K_MG,0)"},
        {MDL_PayId_Bedehi, "PaymentId_Meli(13,K.Code_B,0) "},
        {MDL_PayId_Taj, "PaymentId_Meli(14,K.Code_TJ,0) "},
        {MDL_PayId_BB, "PaymentId_Meli(15,K.Code_BB,0) "},
        {MDL_PayId_Khadamat, "PaymentId_Meli(16,K.Code_KTH,0) "},
    };
    for (const auto& c : cases) {
        const QString call = QLatin1String(c.call);
        EXPECT_EQ(c.builder(true, QStringLiteral("K.")), call);
        EXPECT_EQ(c.builder(false, QStringLiteral("K.")), QLatin1Char(',') + call + QStringLiteral(" as Payment_ID_Meli "));
    }
    EXPECT_EQ(MDL_PayId_Bedehi(true, QString()), QStringLiteral("PaymentId_Meli(13,Code_B,0) "));
}

}
