// The goods catalogue as the warehouse reads it: groups with their level and store, goods with
// unit, stock and full name; codes that must stay unique and rows in use that must stay.
#include "schema_fixture.h"
#include "support/scripted_prompter.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class CatalogueViews : public UpgradedSchemaTest {
protected:
    void SetUp() override
    {
        UpgradedSchemaTest::SetUp();
        // Two stores, levels of two and three digits: goods codes of ten digits.
        insert("A_TAnbar", {{"ID_AN", 1}, {"Code_AN", QStringLiteral("01")}, {"Name_AN", fa("انبار يك")}, {"BGN", 0}});
        insert("A_TAnbar", {{"ID_AN", 2}, {"Code_AN", QStringLiteral("02")}, {"Name_AN", fa("انبار دو")}, {"BGN", 0}});
        insert("A_T_Vahed", {{"ID_VH", 1}, {"Name_VH", fa("عدد")}});
        const auto group = [](int id, const char* code, const char* own, const char* name, const char* parent, int level,
                              QVariant store, QVariant storeCode) {
            insert("A_Groh", {{"ID_G", id}, {"Code_G", QLatin1String(code)}, {"Code_GT", QLatin1String(own)},
                              {"Name_G", fa(name)}, {"Code_GG", QLatin1String(parent)}, {"ID_SG", level},
                              {"ID_AN", store}, {"Code_AN", storeCode}});
        };
        group(1, "0105", "05", "خوراكي", "", 1, 1, QStringLiteral("01"));
        group(2, "0205", "05", "پوشاك", "", 1, 2, QStringLiteral("02"));
        group(3, "0105012", "012", "برنج", "0105", 2, QVariant(), QVariant());
        insert("A_Kala", {{"ID_K", 1}, {"Code_K", QStringLiteral("0105012007")}, {"Code_KT", QStringLiteral("007")},
                          {"Name_K", fa("برنج ايراني")}, {"ID_VH", 1}, {"ID_VH_J", 1}, {"ID_G", 3},
                          {"Code_G", QStringLiteral("0105012")}, {"BGN", 0}, {"Num_J", 1}, {"Vazn", 10}});
    }

    static bool refused(const QString& sql, ErrorKind kind)
    {
        QSqlQuery query(Con_H.database());
        if (query.exec(sql))
            return false;
        return MDL_Classify_Error(query.lastError(), sql).kind == kind;
    }
};

TEST_P(CatalogueViews, GroupsCarryLevelAndStoreAndGoodsTheirUnitStockAndFullName)
{
    // A first-level row carries its store's key and code; a deeper one its store's key only, so
    // the next own code of a first-level group is taken among first-level siblings.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_G, Code_G, ID_SG, ID_An, Code_AN, Code_GG FROM AN_G_Sath")),
              (QStringList{QStringLiteral("1|0105|1|1|01|"), QStringLiteral("2|0205|1|2|02|"),
                           QStringLiteral("3|0105012|2|1|-|0105")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT MAX(Code_GT) FROM AN_G_Sath WHERE Code_AN = '01'")), QStringList{QStringLiteral("05")});

    insert("A_Faktor", {{"Code_F", 1}, {"Code_K", QVariant()}, {"ID_U", 1}, {"Dore", QVariant()}});
    insert("A_Faktor", {{"Code_F", 2}, {"Code_K", QVariant()}, {"ID_U", 1}, {"Dore", g_DBName_H}});
    insert("A_Faktor", {{"Code_F", 3}, {"Code_K", QVariant()}, {"ID_U", 1}, {"Dore", QStringLiteral("E_RQ_94")}});
    for (int note = 1; note <= 3; ++note)
        insert("A_FFaktor", {{"ID_FF", note}, {"Code_F", note}, {"ID_K", 1}, {"Num_K", note * 2.5}, {"Code_K", QStringLiteral("0105012007")}});
    // The note of another year's catalogue names another goods item by the same key.
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Name_VH, Num_K, Vazn, Name_Kol, BGN FROM AN_Kala")),
              QStringList{fa("0105012007|عدد|7.5|10|انبار يك - برنج - برنج ايراني|0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Vahed FROM V_A_Faktor WHERE Code_F = 1")), QStringList{fa("عدد")});
}

TEST_P(CatalogueViews, DuplicateCodesAndRowsInUseAreRefused)
{
    EXPECT_TRUE(refused(QStringLiteral("INSERT INTO A_TAnbar (Code_AN, Name_AN, BGN) VALUES ('01', 'x', 0)"),
                        ErrorKind::DuplicateKey));
    EXPECT_TRUE(refused(QStringLiteral("INSERT INTO A_Groh (Code_G, Code_GT, Name_G, Code_GG, ID_SG) "
                                       "VALUES ('0105012', '012', 'x', '0105', 2)"),
                        ErrorKind::DuplicateKey));
    EXPECT_TRUE(refused(QStringLiteral("DELETE FROM A_T_Vahed WHERE ID_VH = 1"), ErrorKind::InUse));
    EXPECT_TRUE(refused(QStringLiteral("DELETE FROM A_Groh WHERE ID_G = 3"), ErrorKind::InUse));
    EXPECT_TRUE(refused(QStringLiteral("DELETE FROM A_TAnbar WHERE ID_AN = 1"), ErrorKind::InUse));
    // A group's own code changes alone: the rows below keep theirs.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE A_Groh SET Code_GT = '06', Code_G = '0106' WHERE ID_G = 1")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_G, Code_GG FROM A_Groh WHERE ID_G = 3")), QStringList{QStringLiteral("0105012|0105")});
}

VELMARIS_ON_EVERY_ENGINE(CatalogueViews);

}
