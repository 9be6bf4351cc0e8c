// The birthday greeting: who has a birthday today, the two questions with the count in words, the
// bulk window over the same people the question counted, and the 30th of the twelfth month.
#include "audience_database.h"

#include "forms_common/tick_list_model.h"
#include "sms/frm_sms.h"
#include "sms/sms_birthday.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString GeneralQuestion = QStringLiteral("امروز سالگرد تولد %1 نفر از ولمارين عمومي شماست آيا مايل به ارسال پيام تبريك براي آنها هستيد؟");
const QString ParticipatingQuestion =
    QStringLiteral("امروز سالگرد تولد %1 نفر از ولمارين مشاركتي شماست آيا مايل به ارسال پيام تبريك براي آنها هستيد؟");

class Birthday : public AudienceDatabase {
protected:
    void SetUp() override
    {
        AudienceDatabase::SetUp();
        seedLookUps({{"AD_Mantaghe", "ID_AM"}, {"AD_Koche", "ID_AKx"}});
        prompter.windows[QStringLiteral("frm_SMS")] = [this](QDialog* dialog) {
            auto* window = static_cast<frm_SMS*>(dialog);
            opened << QStringLiteral("%1|%2|%3|%4")
                          .arg(window->Noe_Software)
                          .arg(window->title()->text())
                          .arg(window->cIS_Price)
                          .arg(window->lbl[0]->text());
            dialog->reject();
            return int(QDialog::Rejected);
        };
    }

    static void born(qint32 code, const QVariant& date, qint32 status = 1, qint32 street = 1)
    {
        insert("K_Velmar", {{"Code_K", code},
                            {"Name_K", QStringLiteral("علي")},
                            {"Fame_K", QStringLiteral("رضايي")},
                            {"Jens", 2},
                            {"Mobile", QStringLiteral("0912000000") + QString::number(code % 10)},
                            {"ID_AKx", street},
                            {"Date_T", date},
                            {"BGN", status}});
    }

    static void bornParticipating(qint32 code, const QString& date)
    {
        addParticipating(code, QStringLiteral("09130000000"));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE K_Velmar_M SET Date_T = ? WHERE Code_KM = ?"), {date, code}));
    }

    QStringList opened;  // kind|title|amounts|audience count of each bulk window
};

}

// The question counts the active benefactors born on today's month and day, whatever the year and
// whether or not their street is known, and the window greets exactly those; an archived one,
// one born another day and a date without a two-digit month and day are left out. No to the
// general benefactors skips the participating ones.
TEST_P(Birthday, TheQuestionCountsThePeopleTheWindowGreets)
{
    born(1, QStringLiteral("1360/06/25"));
    born(2, QStringLiteral("1385/06/25"), 1, 77);
    born(3, QStringLiteral("1350/06/25"), 2);
    born(4, QStringLiteral("1360/06/24"));
    born(5, QStringLiteral("1360/6/25"));
    born(6, QVariant(QMetaType(QMetaType::QString)));
    bornParticipating(7, QStringLiteral("1370/06/25"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_FALSE(MDL_Birthday_SMS(nullptr));
    EXPECT_EQ(prompter.texts(), (QStringList{GeneralQuestion.arg(QStringLiteral("دو")), ParticipatingQuestion.arg(QStringLiteral("يک"))}));
    EXPECT_EQ(prompter.shown(0).title, QStringLiteral("ارسال تبريك تولد"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("10|تبريك سالگرد تولد|0|2")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Code_K, Code_KM FROM ") + MdlSMS_Audience_View()),
              (QStringList{QStringLiteral("1|1|-"), QStringLiteral("2|2|-")}));

    prompter.messages.clear();
    opened.clear();
    prompter.answers = {MsgAnswer::No};
    MDL_Birthday_SMS(nullptr);
    EXPECT_EQ(prompter.texts(), QStringList{GeneralQuestion.arg(QStringLiteral("دو"))});
    EXPECT_EQ(opened, QStringList());

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    MDL_Birthday_SMS(nullptr);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("10|تبريك سالگرد تولد|0|2"), QStringLiteral("11|تبريك سالگرد تولد|0|1")}));
    EXPECT_EQ(errors, QStringList());
}

// Without general benefactors born today the participating ones are still asked about; a day
// without birthdays asks nothing. The 30th of the twelfth month comes only in years that have it.
TEST_P(Birthday, OnlyTheDaysBirthdaysAreAskedAbout)
{
    born(1, QStringLiteral("1367/12/30"));
    bornParticipating(2, QStringLiteral("1370/06/25"));
    const struct {
        QString today;
        QStringList asked;
    } cases[] = {
        {QStringLiteral("1394/06/25"), {ParticipatingQuestion.arg(QStringLiteral("يک"))}},
        {QStringLiteral("1394/12/29"), {}},
        {QStringLiteral("1395/12/30"), {GeneralQuestion.arg(QStringLiteral("يک"))}},
    };
    for (const auto& c : cases) {
        g_Today = c.today;
        prompter.messages.clear();
        prompter.everyAnswer = MsgAnswer::No;
        MDL_Birthday_SMS(nullptr);
        EXPECT_EQ(prompter.texts(), c.asked) << c.today.toStdString();
    }
}

// A benefactor still on the birthday nobody gave, the 30th of Esfand 1389 (a day that year lacks),
// is neither counted nor greeted, however many there are; one born on the 29th is, in 1389 as in
// any other year, unless archived, and in a leap year so is one born on the 30th.
TEST_P(Birthday, NobodyIsGreetedOnTheBirthdayNobodyGave)
{
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000) "
                                    "INSERT INTO K_Velmar (Code_K, Name_K, Fame_K, Jens, Date_S, ID_AKx, ID_K_Jop, ID_K_Jazb, ID_G_Groh, BGN, Mobile, ADD_2, Date_T) "
                                    "SELECT 100 + x, 'علي', 'رضايي', 2, '1394/01/01', 1, 1, 1, 1, 1, '09120000000', '', "
                                    "CAST(? AS VARCHAR(10)) FROM n"),
                     {QStringLiteral("1389/12/30")}));
    born(1, QStringLiteral("1370/12/29"));
    born(2, QStringLiteral("1391/12/30"));
    born(6, QStringLiteral("1389/12/29"));
    born(7, QStringLiteral("1389/12/29"), 2);
    bornParticipating(3, QStringLiteral("1389/12/29"));
    bornParticipating(4, QStringLiteral("1389/12/30"));
    bornParticipating(5, QStringLiteral("1380/12/29"));
    const struct {
        QString today;
        QStringList asked;
        QStringList opened;
        QStringList lastGreeted;  // who the last window opened greets
    } cases[] = {
        {QStringLiteral("1394/12/29"),
         {GeneralQuestion.arg(QStringLiteral("دو")), ParticipatingQuestion.arg(QStringLiteral("دو"))},
         {QStringLiteral("10|تبريك سالگرد تولد|0|2"), QStringLiteral("11|تبريك سالگرد تولد|0|2")},
         {QStringLiteral("3"), QStringLiteral("5")}},
        {QStringLiteral("1395/12/30"), {GeneralQuestion.arg(QStringLiteral("يک"))}, {QStringLiteral("10|تبريك سالگرد تولد|0|1")},
         {QStringLiteral("2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toStdString());
        g_Today = c.today;
        prompter.messages.clear();
        opened.clear();
        prompter.everyAnswer = MsgAnswer::Yes;
        MDL_Birthday_SMS(nullptr);
        EXPECT_EQ(prompter.texts(), c.asked);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_S FROM ") + MdlSMS_Audience_View() + QStringLiteral(" ORDER BY Code_S")),
                  c.lastGreeted);
    }
    EXPECT_EQ(errors, QStringList());
}

VELMARIS_ON_EVERY_ENGINE(Birthday);
