// The aid side's functions on both engines, one table of cases answered alike by the SQLite
// body and its PostgreSQL twin; and the views the suite lists read.
#include "suite_rows.h"

namespace {

class SuiteSchema : public SuiteRows {};
VELMARIS_ON_EVERY_ENGINE(SuiteSchema);

}

TEST_P(SuiteSchema, FunctionsAnswerAlikeOnBothEngines)
{
    // File 7: head 1 and two more members; file 8: no head, members 20 and 21; file 9: none.
    addFile(7, QStringLiteral("زهرا"), 1);
    addMember(2, 7, QStringLiteral("علي"));
    addMember(3, 7, QStringLiteral("سارا"));
    addMember(21, 8, QStringLiteral("مينا"));
    addMember(20, 8, QStringLiteral("رضا"));
    insert("D_Doctor", {{"Code_D", 1}, {"Num_D", 5}});
    for (const auto& [code, date, status] : std::initializer_list<std::tuple<int, const char*, int>>{
             {1, "1394/06/01", 1}, {2, "1394/06/31", 1}, {3, "1394/07/01", 1}, {4, "1394/06/15", 2}})
        insert("D_Moarefi", {{"Code_DM", code}, {"Code_D", 1}, {"Code_M", 7}, {"Date_DM", QLatin1String(date)}, {"BGN", status}});
    for (const char* name : {"حسن كريمي", "امير كريمي", "بهرام كريمي"})
        insert("MM_MXM", {{"Code_M", 7}, {"Name_MXM", QString::fromUtf8(name)}});
    insert("MM_MXM", {{"Code_M", 8}, {"Name_MXM", QVariant()}});

    struct Case {
        const char* call;
        QVariant expected;
    };
    const std::vector<Case> cases = {
        {"Name_Norel(7)", QStringLiteral("زهرا كريمي")},
        {"Name_Norel(8)", QStringLiteral("رضا كريمي")},
        {"Name_Norel(9)", QVariant()},
        {"Num_Afrad(7, 1)", 3},
        {"Num_Afrad(7, 0)", 2},
        {"Num_Afrad(8, 1)", 2},
        {"Num_Afrad(9, 1)", 0},
        {"Name_Afrad(3)", QStringLiteral("سارا كريمي")},
        {"Name_Afrad(99)", QVariant()},
        {"Num_Doctor(1, '1394/06')", 2},
        {"Num_Doctor(1, '1394/07')", 1},
        {"Num_Doctor(1, '')", 0},
        {"Num_Doctor(2, '1394/06')", 0},
        {"Get_MXM(7)", QStringLiteral("امير كريمي, بهرام كريمي, حسن كريمي")},
        {"Get_MXM(8)", QVariant()},
        {"Get_MXM(9)", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const QVariant value = scalar(QStringLiteral("SELECT ") + QLatin1String(c.call));
        if (c.expected.isNull())
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
        else
            EXPECT_EQ(value.toString(), c.expected.toString());
    }
}

// The views name a member's look-ups, a doctor's speciality, a letter's patient (the member, or
// the file's head when the letter names none) and the cash aid's head of family and heading.
TEST_P(SuiteSchema, ViewsNameWhatTheKeysPointAt)
{
    addFile(7, QStringLiteral("زهرا"), 1);
    exec(QStringLiteral("UPDATE D_Takhasos SET Name_D_Takhasos = ? WHERE ID_D_Takhasos = 1"), {QStringLiteral("قلب")});
    exec(QStringLiteral("UPDATE M_SetN SET Name_M_SetN = ? WHERE ID_M_SetN = 1"), {QStringLiteral("صدقات")});
    insert("M_Jesm", {{"ID_M_Jesm", 1}, {"Name_M_Jesm", QStringLiteral("سالم")}});
    exec(QStringLiteral("UPDATE M_Afrad SET ID_M_Jesm = 1"));
    insert("D_Doctor", {{"Code_D", 1}, {"Name_Do", QStringLiteral("احمدي")}, {"ID_D_Takhasos", 1}});
    insert("D_Moarefi", {{"Code_DM", 1}, {"Code_D", 1}, {"Code_M", 7}, {"Code_AM", 1}});
    insert("D_Moarefi", {{"Code_DM", 2}, {"Code_D", 1}, {"Code_M", 7}, {"Code_AM", QVariant()}});
    insert("M_Naghd", {{"Code_N", 1}, {"Code_M", 7}, {"Price", 5000}, {"ID_M_SetN", 1}});
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_M_Nesbat, Name_Jens, Name_M_Jesm FROM V_M_Afrad")),
              (QStringList{QStringLiteral("سرپرست|زن|سالم")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_D_Takhasos, Name_Do FROM V_D_Doctor")), (QStringList{QStringLiteral("قلب|احمدي")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_DM, Name_MD, Name_DD FROM V_D_Moarefi")),
              (QStringList{QStringLiteral("1|زهرا كريمي|احمدي"), QStringLiteral("2|زهرا كريمي|احمدي")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_Norel, Name_M_SetN, Price FROM V_M_Naghd")),
              (QStringList{QStringLiteral("زهرا كريمي|صدقات|5000")}));
}
