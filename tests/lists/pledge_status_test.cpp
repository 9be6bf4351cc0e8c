// The three state buttons of the pledge list: each records its state with the date of the
// window's date box after the question, on both engines.
#include "benefactor_rows.h"

#include "core/globals.h"
#include "lists/definitions/definitions.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"

namespace {

class PledgeStatus : public BenefactorRows {
protected:
    void SetUp() override
    {
        BenefactorRows::SetUp();
        if (HasFatalFailure())
            return;
        g_Today = QStringLiteral("1394/07/15");
        addBenefactor(7, QStringLiteral("مريم"));
    }

    static QString pledge(qint32 code)
    {
        return rows(QStringLiteral("SELECT BGN, Date_V FROM K_Bedehi WHERE Code_B = ") + QString::number(code)).value(0);
    }

    static void press(frm_Z_SH& window, QPushButton* button)
    {
        QMetaObject::invokeMethod(&window, (button->objectName() + QStringLiteral("_Click")).toLatin1().constData());
    }
};
VELMARIS_ON_EVERY_ENGINE(PledgeStatus);

const QString Question = QStringLiteral("عمليات انجام شود؟");

}

// Pledge 120 marked not paid on 1394/06/01 gets 10 and that date and shows it; collected and to
// be visited again likewise, whatever state the pledge held, the same state again included.
TEST_P(PledgeStatus, ButtonsRecordTheirStates)
{
    struct Case {
        const char* button;
        int before;
        QString after;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"cmdDiabet", 1, "10|1394/06/01", "عدم پرداخت"},
        {"cmdBGN", 2, "9|1394/06/01", "وصولي"},
        {"cmdPeyvast", 9, "2|1394/06/01", "مراجعه مجدد"},
        {"cmdBGN", 9, "9|1394/06/01", "وصولي"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        exec(QStringLiteral("DELETE FROM K_Bedehi"));
        addPledge(120, 7, c.before);
        auto window = openList(58);
        EXPECT_EQ(window->Z_Date[0]->Text(), g_Today);
        window->Z_Date[0]->setText(QStringLiteral("1394/06/01"));
        prompter.answers = {MsgAnswer::Yes};
        press(*window, window->findChild<QPushButton*>(QLatin1String(c.button)));
        EXPECT_EQ(prompter.lastText(), Question);
        EXPECT_EQ(prompter.lastShown().title, QStringLiteral("اعلام وضعيت قبوض"));
        EXPECT_EQ(pledge(120), c.after);
        EXPECT_EQ(window->cellText(1, 1), c.shown);
        // The refill keeps the date the user chose.
        EXPECT_EQ(window->Z_Date[0]->Text(), QStringLiteral("1394/06/01"));
    }
}

// No or cancel leaves the pledge; so do a missing edit right and the accounting link's mark, each
// with its message and without the question.
TEST_P(PledgeStatus, RefusedOrDeclined)
{
    addPledge(120, 7, 1);
    addPledge(121, 7, 3);
    auto window = openList(58);
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        prompter.answers = {answer};
        window->cmdDiabet_Click();
    }
    EXPECT_EQ(prompter.texts(), (QStringList{Question, Question}));
    EXPECT_EQ(pledge(120), QStringLiteral("1|-"));

    window->setGridCurrentRow(2);
    prompter.answers = {MsgAnswer::Yes};
    window->cmdBGN_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين تعهد به حسابداري ارسال شده و وضعيت آن قابل تغيير نمي باشد"));
    EXPECT_EQ(pledge(121), QStringLiteral("3|-"));

    window->setGridCurrentRow(1);
    g_EN_Edit = false;
    g_EN_Archive = false;
    prompter.answers = {MsgAnswer::Yes};
    window->cmdPeyvast_Click();
    EXPECT_NE(prompter.lastText(), Question);
    EXPECT_EQ(pledge(120), QStringLiteral("1|-"));
    EXPECT_EQ(prompter.messages.size(), 4u);
}

// In an empty list collected and revisit still ask and change nothing; not paid needs a row.
TEST_P(PledgeStatus, EmptyList)
{
    addPledge(120, 7, 1);
    auto window = openList(58);
    exec(QStringLiteral("DELETE FROM K_Bedehi"));
    window->SMA(false);
    ASSERT_EQ(window->gridRowCount(), 1);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window->cmdBGN_Click();
    window->cmdPeyvast_Click();
    window->cmdDiabet_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{Question, Question}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Bedehi")).toInt(), 0);
}

// The date goes in as a value: a text with a quote is stored as it is.
TEST_P(PledgeStatus, DateIsAValue)
{
    addPledge(120, 7, 1);
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(MdlZSH_Velmaris_SetBedehiStatus(120, 9, QStringLiteral("1394'06")));
    EXPECT_EQ(pledge(120), QStringLiteral("9|1394'06"));
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(MdlZSH_Velmaris_SetBedehiStatus(999, 9, g_Today));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Bedehi")).toInt(), 1);
}

// The list's date box typed with or without Enter after each part: the same date and the same
// next field.
TEST_P(PledgeStatus, DateTypedWithOrWithoutEnterAlike)
{
    auto window = openList(58);
    showActive(window.get());
    expectDateTypedAlikeWithAndWithoutEnter(window->Z_Date[0]);
}
