// A name joined from its parts, on both engines and in the program: the parts that hold a text,
// one blank between two, none at the ends, whichever part is empty, blank or missing.
#include "core/data_helpers.h"
#include "core/globals.h"
#include "db/person_name.h"
#include "support/engine_fixture.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class PersonName : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(
            Con_H, QStringLiteral("CREATE TABLE P (ID INTEGER PRIMARY KEY, A VARCHAR(50), B VARCHAR(50), C VARCHAR(50))"), true));
    }
};
VELMARIS_ON_EVERY_ENGINE(PersonName);

const QString Missing;  // a NULL part, and a name that is NULL

}

// Each row: the parts (NULL where missing) and the name shown; the program joins the same
// texts, a missing part read as empty, to the same name (empty where the engines give NULL).
TEST_P(PersonName, PartsThatHoldATextAreJoinedByOneBlank)
{
    const struct {
        QStringList parts;
        QString name;
    } cases[] = {
        {{"علي", "احمدي"}, "علي احمدي"},
        {{"", "بازرگاني صدف"}, "بازرگاني صدف"},  // an organisation: no first name
        {{"مريم", ""}, "مريم"},
        {{Missing, "صندوقي"}, "صندوقي"},
        {{"سارا", Missing}, "سارا"},
        {{"   ", "رضايي"}, "رضايي"},
        {{" سارا ", "  كريمي  "}, "سارا كريمي"},
        {{"علي  رضا", "احمدي"}, "علي  رضا احمدي"},  // blanks inside a part are its own
        {{"", ""}, ""},
        {{" ", Missing}, ""},
        {{Missing, Missing}, Missing},  // nobody: a LEFT JOIN found no row
        {{"مديريت محترم", "", "هيئت امناء"}, "مديريت محترم هيئت امناء"},
        {{Missing, "علي", "احمدي"}, "علي احمدي"},
        {{"جناب آقاي", " ", Missing}, "جناب آقاي"},
        {{Missing, Missing, Missing}, Missing},
        {{" كريمي "}, "كريمي"},
        {{Missing}, Missing},
    };
    const QStringList columns{"A", "B", "C"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts.join(QLatin1Char('|')).toStdString());
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM P"), true));
        QVariantList values{1};
        for (int part = 0; part < 3; ++part)
            values << (part < c.parts.size() && !c.parts[part].isNull() ? QVariant(c.parts[part]) : QVariant());
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO P (ID, A, B, C) VALUES (?, ?, ?, ?)"), true,
                                          values))
            << g_Last_Err_Text.toStdString();

        QSqlQuery query(Con_H.database());
        const QString sql = QStringLiteral("SELECT ") + MDL_Name_Sql(columns.first(c.parts.size())) + QStringLiteral(" FROM P");
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        ASSERT_TRUE(query.next());
        const QVariant joined = query.value(0);
        EXPECT_EQ(joined.isNull(), c.name.isNull());
        EXPECT_EQ(joined.toString(), c.name);
        EXPECT_EQ(MDL_Name_Text(c.parts), c.name.isNull() ? QString() : c.name);
    }
}
