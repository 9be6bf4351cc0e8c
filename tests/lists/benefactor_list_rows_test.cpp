// The record-list window's own tables, row by row, for the benefactor side's lists: the lists that
// show a print button that prints nothing, whom the message of a service list goes to, and when the
// follow-up buttons act on an empty list. The expected rows are written here as the program's
// design gives them; every row runs through the real list window.
#include "benefactor_rows.h"

#include "lists/list_services.h"
#include "orders/frm_kt_bgn.h"

#include <QDialog>
#include <QLabel>
#include <optional>

namespace {

QStringList benefactorRowsDone;

class BenefactorListRows : public BenefactorRows {
protected:
    void SetUp() override
    {
        BenefactorRows::SetUp();
        if (HasFatalFailure())
            return;
        benefactorRowsDone.clear();
        standInForSms(benefactorRowsDone);
        prompter.windows[QStringLiteral("frm_Z_SH")] = [](QDialog* dialog) {
            benefactorRowsDone << QStringLiteral("list %1").arg(static_cast<frm_Z_SH*>(dialog)->NoeForm);
            return ScriptedPrompter::rejected(dialog);
        };
        MDL_Register_Form(QStringLiteral("frm_KT_BGN"), [](QWidget* owner) {
            benefactorRowsDone << QStringLiteral("frm_KT_BGN");
            auto* form = new QDialog(owner);
            form->setObjectName(QStringLiteral("frm_KT_BGN"));
            return form;
        });
        prompter.reject({"frm_KT_BGN"});
    }

    void TearDown() override
    {
        listServices() = {};
        BenefactorRows::TearDown();
    }
};
VELMARIS_ON_EVERY_ENGINE(BenefactorListRows);

}

// The lists that show a print button although nothing prints for them: shown and never enabled,
// pressed on a record it prints nothing and says nothing. Lists 82 and 83 also offer their three
// print forms, the first chosen.
TEST_P(BenefactorListRows, PrintButtonsOfListsThatPrintNothing)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addServiceOrder(1, 7, {{1000, 1}}, {{400, 1}});
    addPledge(1, 7, 1);
    insert("B_Tasvie", {{"Code_BS", 1}, {"Code_KT", 1}, {"Price", 9000}});
    addSacrifice({.slaughterWeight = 23, .delivered = true}, {{1000, 1}});
    const QStringList forms{QStringLiteral("فرم نمونه 1"), QStringLiteral("فرم نمونه 2"), QStringLiteral("فرم نمونه 3")};
    struct PrintButtonRow {
        int list;
        QStringList kinds;
    };
    const std::vector<PrintButtonRow> table = {
        {52, {}}, {58, {}}, {62, {}}, {81, {}}, {82, forms}, {83, forms},
    };
    for (const PrintButtonRow& row : table) {
        SCOPED_TRACE(row.list);
        auto window = openList(row.list);
        ASSERT_EQ(window->gridRowCount(), 2);
        EXPECT_FALSE(window->cmdPrint->isHidden());
        EXPECT_FALSE(window->cmdPrint->isEnabled());
        if (row.kinds.isEmpty()) {
            EXPECT_EQ(window->Combox[2], nullptr);
        } else {
            ASSERT_NE(window->Combox[2], nullptr);
            EXPECT_FALSE(window->Combox[2]->isHidden());
            EXPECT_FALSE(window->lblPrint->isHidden());
            QStringList offered;
            for (int kind = 0; kind < window->Combox[2]->count(); ++kind)
                offered << window->Combox[2]->itemText(kind);
            EXPECT_EQ(offered, row.kinds);
            EXPECT_EQ(window->Combox[2]->currentIndex(), 0);
            window->Combox[2]->setCurrentIndex(2);
            EXPECT_FALSE(window->cmdPrint->isEnabled());
        }
        window->setGridCurrentRow(1);
        window->cmdPrint_Click();
    }
    EXPECT_TRUE(prompter.windowsShown.isEmpty()) << prompter.windowsShown.join(" / ").toStdString();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(" / ").toStdString();
}

// The service lists' message goes to the benefactor the row names: a general one (audience 10) with
// his code and mobile, a participating one (11) with his; the general one where a record names
// both; a benefactor without a mobile number is refused with the message.
TEST_P(BenefactorListRows, TextMessagesOfTheServiceLists)
{
    addBenefactor(7, QStringLiteral("مريم"));
    addBenefactor(9, QStringLiteral("زهرا"), QStringLiteral("0912"));
    addParticipating(8, QStringLiteral("علي"));
    for (const auto& [code, party] : {std::pair{1, 7}, {2, -8}, {3, 9}}) {
        insert("KH_Khadamat", {{"Code_KH", code}, {party > 0 ? "Code_K" : "Code_KM", std::abs(party)}});
        insert("KH_Khadamat_Dtl", {{"Code_KH", code}, {"Price", 700}, {"num", 1}});
    }
    addServiceOrder(1, 7, {{1000, 1}}, {{400, 1}});
    addServiceOrder(2, -8, {{1000, 1}}, {{300, 1}});
    addServiceOrder(3, 7, {{1000, 1}});
    exec(QStringLiteral("UPDATE KT_Khadamat SET Code_KM = 8 WHERE Code_KTH = 3"));
    addServiceOrder(4, 9, {{1000, 1}}, {{200, 1}});
    prompter.everyAnswer = MsgAnswer::Yes;
    expectSmsRows({
        {50, 1, "sms 09121234567 7 10 0"},
        {50, 2, "sms 09360000000 8 11 0"},
        {50, 3, "شماره همراه نا معتبر است"},
        {51, 1, "sms 09121234567 7 10 0"},
        {51, 2, "sms 09360000000 8 11 0"},
        {51, 3, "sms 09121234567 7 10 0"},
        {51, 4, "شماره همراه نا معتبر است"},
        {52, 1, "sms 09121234567 7 10 0"},
        {52, 2, "sms 09360000000 8 11 0"},
        {52, 3, "شماره همراه نا معتبر است"},
    }, benefactorRowsDone);
}

// The follow-up buttons on an empty list and on one with a record: the payments of an order and the
// admissions' investigations need a row; the automatic archiving of wreath orders does not. A clerk
// allowed the lists (40 wreath orders, 41 their payments, 44 service orders, 45 their payments, 61
// sacrifice orders, 62 their payments) opens every follow-up; without the window of the list a
// follow-up opens he is refused it, and the archiving, which has no window number of its own, is
// refused him and opens for the master.
TEST_P(BenefactorListRows, FollowUpsOnAnEmptyList)
{
    const QStringList clerk{QStringLiteral("040"), QStringLiteral("041"), QStringLiteral("044"),
                            QStringLiteral("045"), QStringLiteral("061"), QStringLiteral("062")};
    const auto clerkWithout = [&](const char* window) {
        QStringList windows = clerk;
        windows.removeAll(QLatin1String(window));
        return std::optional<QStringList>(windows);
    };
    const std::optional<QStringList> master;
    const char* refused = "شما اجازه دسترسي به اين فرم را نداريد";
    struct FollowUpRow {
        int list;
        ListButton button;
        std::optional<QStringList> windows;  // the clerk's; none: the master
        const char* onEmpty;                 // what opened or was said, "" for nothing
        const char* onRecord;
    };
    const std::vector<FollowUpRow> table = {
        {51, ListButton::Diabet, clerk, "", "list 52"},
        {51, ListButton::Diabet, clerkWithout("045"), "", refused},
        {60, ListButton::Diabet, clerk, "", "list 61"},
        {60, ListButton::Diabet, clerkWithout("041"), "", refused},
        {60, ListButton::Peyvast, clerk, refused, refused},
        {60, ListButton::Peyvast, master, "frm_KT_BGN", "frm_KT_BGN"},
        {70, ListButton::Diabet, clerk, "", "list 71"},
        {80, ListButton::Diabet, clerk, "", "list 81"},
        {80, ListButton::Diabet, clerkWithout("062"), "", refused},
    };
    const auto logInAs = [&](const std::optional<QStringList>& windows) {
        if (!windows) {
            logInAsMaster();
            return;
        }
        g_Is_Master = false;
        logIn(userId, *windows);
    };
    // What opened, or what was said instead; a refusal that is expected is answered.
    const auto press = [&](frm_Z_SH& window, ListButton button, const QString& expected) {
        benefactorRowsDone.clear();
        prompter.messages.clear();
        prompter.answers.clear();
        if (expected == QString::fromUtf8(refused))
            prompter.answers.push_back(MsgAnswer::Yes);
        if (button == ListButton::Diabet)
            window.cmdDiabet_Click();
        else
            window.cmdPeyvast_Click();
        return (benefactorRowsDone + prompter.texts()).join(QLatin1Char(','));
    };
    for (const bool withRecord : {false, true}) {
        if (withRecord) {
            addBenefactor(7, QStringLiteral("مريم"));
            addServiceOrder(1, 7, {{1000, 1}});
            addWreathOrder(1, 5000);
            addSacrifice({});
            insert("M_Mohaghegh", {{"Code_MH", 1}, {"Name_MH", QStringLiteral("محمد")}});
            insert("MP_Paziresh", {{"Code_MP", 1}, {"Code_MH", 1}, {"Name_MP", QStringLiteral("سارا")}, {"BGM", 1}, {"BGN", 1}});
        }
        for (const FollowUpRow& row : table) {
            SCOPED_TRACE(testing::Message() << "list " << row.list << (withRecord ? " with a record" : " empty") << " as "
                                            << (row.windows ? row.windows->join(QLatin1Char(' ')).toStdString() : "the master"));
            logInAs(row.windows);
            auto window = openList(row.list);
            ASSERT_EQ(window->gridRowCount(), withRecord ? 2 : 1);
            ASSERT_TRUE(window->button(row.button)->isEnabled());
            const QString expected = QString::fromUtf8(withRecord ? row.onRecord : row.onEmpty);
            EXPECT_EQ(press(*window, row.button, expected), expected);
        }
    }
}

// The automatic archiving of wreath orders has no row in the window table, so it is the master's
// alone: a clerk allowed every window and every right is refused it, with that word only, and no
// order is archived; the master archives the order paid in full.
TEST_P(BenefactorListRows, AutomaticArchivingIsTheMastersAlone)
{
    MDL_Register_Form(QStringLiteral("frm_KT_BGN"), [](QWidget* owner) { return new frm_KT_BGN(owner); });
    prompter.windows[QStringLiteral("frm_KT_BGN")] = [](QDialog* dialog) {
        static_cast<frm_KT_BGN*>(dialog)->CmdSave_Click();
        return dialog->result();
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    addWreathOrder(1, 5000, {{5000, 1}});
    const auto state = [] { return scalar(QStringLiteral("SELECT BGN FROM KT_Marasem WHERE Code_TJ = 1")).toInt(); };
    const auto pressArchiving = [] {
        auto window = openList(60);
        window->cmdPeyvast_Click();
    };

    pressArchiving();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});
    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frm_KT_BGN")));
    EXPECT_EQ(state(), 1);

    logInAsMaster();
    prompter.messages.clear();
    pressArchiving();
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frm_KT_BGN")));
    EXPECT_EQ(state(), 2);
}
