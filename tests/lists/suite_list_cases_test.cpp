// The cases where a suite list departs from the others: what each shows, finds and hides, its
// actions on the chosen row, and the faults of the lists as first written, each mended.
#include "suite_rows.h"

#include "lists/list_services.h"
#include "lists/list_query.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QStringList suiteActed;

class SuiteListCases : public SuiteRows {
protected:
    void SetUp() override
    {
        SuiteRows::SetUp();
        if (HasFatalFailure())
            return;
        suiteActed.clear();
        listServices().showInstantSms = [](QWidget*, const QString& mobile, double code, qint32 audience, bool) {
            suiteActed << QStringLiteral("sms %1 %2 %3").arg(mobile).arg(qint64(code)).arg(audience);
        };
        prompter.windows[QStringLiteral("frm_Z_SH")] = [](QDialog* dialog) {
            const auto* list = static_cast<frm_Z_SH*>(dialog);
            QString opened = QStringLiteral("list %1").arg(list->NoeForm);
            for (const FilterTerm& term : list->SQL_Filter)
                opened += QStringLiteral(" %1=%2").arg(term.expression, term.values.value(0).toString());
            suiteActed << opened + QStringLiteral(" rows %1").arg(list->gridRowCount() - 1);
            return ScriptedPrompter::rejected(dialog);
        };
    }

    void TearDown() override
    {
        listServices() = {};
        g_ID_Sys = 0;
        g_Start_Sec = 0;
        SuiteRows::TearDown();
    }

    static void archive(frm_Z_SH& window, bool ticked)
    {
        window.CheBox[0]->setChecked(ticked);
        window.SMA(false);
    }
};
VELMARIS_ON_EVERY_ENGINE(SuiteListCases);

}

// A period of 13 shows "نامشخص", any other its months and "ماهه", in the boxes and their
// emptyings; the emptyings list status 1 only, whatever the (hidden) archive box holds.
TEST_P(SuiteListCases, BoxPeriodsAndEmptyingsOfStatusOne)
{
    addBox(7, 13);
    addBox(8, 6);
    insert("S_Tahsildar", {{"Code_ST", 1}, {"Name_ST", QStringLiteral("حسن")}});
    insert("S_Takhlie", {{"ID_S_T", 1}, {"Code_S", 7}, {"Code_ST", 1}});
    insert("S_Takhlie", {{"ID_S_T", 2}, {"Code_S", 8}, {"Code_ST", 1}});
    insert("S_Takhlie", {{"ID_S_T", 3}, {"Code_S", 8}, {"Code_ST", 1}, {"BGN", 2}});
    auto boxes = openList(1);
    EXPECT_EQ(column(*boxes, 4), (QStringList{QStringLiteral("نامشخص"), QStringLiteral("6ماهه")}));
    auto emptyings = openList(2);
    EXPECT_EQ(column(*emptyings, 7), (QStringList{QStringLiteral("نامشخص"), QStringLiteral("6ماهه")}));
    EXPECT_TRUE(emptyings->CheBox[0]->isHidden());
    archive(*emptyings, true);
    EXPECT_EQ(column(*emptyings, 10), (QStringList{"1", "2"}));

    // The print kinds are added once; a refill keeps the user's choice.
    ASSERT_EQ(emptyings->Combox[2]->count(), 2);
    EXPECT_FALSE(emptyings->lblPrint->isHidden());
    emptyings->Combox[2]->setCurrentIndex(1);
    emptyings->SMA(false);
    emptyings->SMA(true);
    EXPECT_EQ(emptyings->Combox[2]->count(), 2);
    EXPECT_EQ(emptyings->Combox[2]->currentIndex(), 1);
}

// Lists 4 and 5 differ in the voucher kind only, carry the caption "ثبت مسكوكات" and show 1 on
// every row; a voucher without a collector is listed and found by the collector code 0 on both
// engines (the first form, "isnull(code, '')", fails on PostgreSQL); the total is searchable.
TEST_P(SuiteListCases, CoinVouchers)
{
    insert("S_Tahsildar", {{"Code_ST", 1}, {"Name_ST", QStringLiteral("حسن")}});
    struct Voucher {
        int code;
        int kind;
        QVariant collector;
        int price;
    };
    for (const Voucher& v : {Voucher{1, 1, 1, 100}, Voucher{2, 1, QVariant(), 300}, Voucher{3, 0, QVariant(), 500},
                             Voucher{4, 1, 1, 700}}) {
        insert("SP_Pol", {{"Code_SP", v.code}, {"Noe_SP", v.kind}, {"Code_ST", v.collector}});
        insert("SP_Pol_DTL", {{"Code_SP", v.code}, {"Price", v.price}, {"NUM", 2}});
    }
    auto entries = openList(4);
    auto exits = openList(5);
    EXPECT_EQ(entries->windowTitle(), QStringLiteral("ثبت مسكوكات"));
    EXPECT_EQ(exits->windowTitle(), QStringLiteral("ثبت مسكوكات"));
    EXPECT_EQ(column(*entries, 6), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(column(*exits, 6), (QStringList{"3"}));
    EXPECT_EQ(column(*entries, 7), (QStringList{"1", "1", "1"}));

    struct Search {
        int field;
        const char* typed;
        QStringList found;
    };
    for (const Search& s : {Search{1, "0", {"2"}}, Search{1, "1", {"1", "4"}}, Search{5, "1400", {"4"}},
                            Search{2, "حسن", {"1", "4"}}, Search{0, "x", {}}}) {
        SCOPED_TRACE(s.typed);
        search(*entries, s.field, QString::fromUtf8(s.typed));
        EXPECT_EQ(column(*entries, 6), s.found);
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// With today 1394/06/01 a doctor's admissions column is the monthly number less his active
// letters of 1394/06, in the column and in its search field alike.
TEST_P(SuiteListCases, DoctorsCountTheMonthOfToday)
{
    addFile(7, QStringLiteral("زهرا"), 1);
    insert("D_Doctor", {{"Code_D", 1}, {"Num_D", 5}});
    insert("D_Doctor", {{"Code_D", 2}, {"Num_D", 2}});
    for (const auto& [code, doctor, date, status] : std::initializer_list<std::tuple<int, int, const char*, int>>{
             {1, 1, "1394/06/01", 1}, {2, 1, "1394/06/31", 1}, {3, 1, "1394/05/31", 1}, {4, 1, "1394/06/10", 2},
             {5, 2, "1394/06/05", 1}, {6, 2, "1394/06/06", 1}})
        insert("D_Moarefi", {{"Code_DM", code}, {"Code_D", doctor}, {"Code_M", 7}, {"Date_DM", QLatin1String(date)}, {"BGN", status}});
    auto doctors = openList(30);
    EXPECT_EQ(column(*doctors, 4), (QStringList{"3", "0"}));
    search(*doctors, 3, QStringLiteral("0"));
    EXPECT_EQ(column(*doctors, 7), (QStringList{"2"}));
    g_Today = QStringLiteral("1394/05/20");
    search(*doctors, 3, {});
    EXPECT_EQ(column(*doctors, 4), (QStringList{"4", "2"}));
}

// A loan's amount paid is the sum of its instalments, 0 without one, in the amounts' format and
// searchable as an aggregate; a loan whose state is not 1 never shows, whatever its status.
TEST_P(SuiteListCases, LoansWithWhatWasPaidBack)
{
    addFile(7, QStringLiteral("زهرا"), 1);
    addLoan(1, {100000, 100000, 100000});
    addLoan(2, {});
    addLoan(3, {5000}, 2, 1);
    addLoan(4, {}, 1, 2);
    auto loans = openList(15);
    EXPECT_EQ(column(*loans, 11), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(column(*loans, 1), (QStringList{"300,000", "0", "0"}));
    search(*loans, 10, QStringLiteral("0"));
    EXPECT_EQ(column(*loans, 11), (QStringList{"2", "4"}));
    search(*loans, 10, QStringLiteral("300000"));
    EXPECT_EQ(column(*loans, 11), (QStringList{"1"}));
    EXPECT_TRUE(prompter.messages.empty());
}

// List 21 follows its archive box and hides New, Edit and Delete in the archive; list 33 shows
// the notes whose status is not 1 and never offers them. The number of lines is searchable (a
// condition on it in the WHERE clause, as first written, failed every time).
TEST_P(SuiteListCases, GoodsNotesAndTheirArchive)
{
    addFile(7, QStringLiteral("زهرا"), 1);
    addNote(1, 7, 2);
    addNote(2, 7, 3);
    addNote(3, 7, 1, 2);
    addNote(4, 7, 0);
    auto notes = openList(21);
    EXPECT_EQ(column(*notes, 7), (QStringList{"1", "2"}));
    EXPECT_FALSE(notes->cmdNew->isHidden());
    EXPECT_FALSE(notes->cmdNew->isEnabled());  // until the warehouse registers its goods note
    search(*notes, 5, QStringLiteral("3"));
    EXPECT_EQ(column(*notes, 7), (QStringList{"2"}));
    search(*notes, 3, QStringLiteral("1"));
    EXPECT_EQ(column(*notes, 7), (QStringList{"1", "2"}));
    search(*notes, 0, {});
    archive(*notes, true);
    EXPECT_EQ(column(*notes, 7), (QStringList{"3"}));
    for (QPushButton* button : {notes->cmdNew, notes->cmdEdit, notes->cmdDelete})
        EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(notes->cmdActive->isEnabled());
    archive(*notes, false);
    for (QPushButton* button : {notes->cmdNew, notes->cmdEdit, notes->cmdDelete})
        EXPECT_FALSE(button->isHidden());

    auto inactive = openList(33);
    EXPECT_EQ(column(*inactive, 7), (QStringList{"3"}));
    EXPECT_TRUE(inactive->CheBox[0]->isHidden());
    EXPECT_TRUE(inactive->cmdPrint->isHidden());
    EXPECT_EQ(inactive->Combox[2], nullptr) << "a list without print kinds has no choice of them";
    for (QPushButton* button : {inactive->cmdNew, inactive->cmdEdit, inactive->cmdDelete})
        EXPECT_TRUE(button->isHidden());
    search(*inactive, 5, QStringLiteral("1"));
    EXPECT_EQ(column(*inactive, 7), (QStringList{"3"}));

    // New and Edit open the warehouse's issue note once it is there.
    listServices().anbarOpenList = [](QWidget*, qint32 kind, qint32 code) {
        suiteActed << QStringLiteral("note %1 %2").arg(kind).arg(code);
    };
    notes->SMA(false);
    notes->setGridCurrentRow(2);
    notes->cmdNew_Click();
    notes->cmdEdit_Click();
    EXPECT_EQ(suiteActed, (QStringList{"note 2 -1", "note 2 2"}));
}

// Text matches find the typed digits anywhere: a file code in cheques, a family size in the
// distribution visits; number fields compare exactly.
TEST_P(SuiteListCases, ContainmentAndExactSearches)
{
    addFile(12, QStringLiteral("زهرا"), 1);
    addFile(112, QStringLiteral("مينا"), 2);
    addFile(120, QStringLiteral("سيما"), 3);
    addFile(7, QStringLiteral("ليلا"), 4);
    for (const int file : {12, 112, 120, 7})
        insert("M_Check", {{"Code_Ch", file}, {"Code_M", file}});
    auto cheques = openList(28);
    search(*cheques, 1, QStringLiteral("12"));
    EXPECT_EQ(column(*cheques, 7), (QStringList{"12", "112", "120"}));

    // Families of 14 and 40 members and one of 3.
    int member = 100;
    for (const auto& [file, size] : std::initializer_list<std::pair<int, int>>{{12, 14}, {112, 40}, {120, 3}}) {
        for (int i = 1; i < size; ++i)
            addMember(++member, file, QStringLiteral("عضو"));
        insert("A_Tozie", {{"Code_TZ", file}, {"Code_M", file}});
    }
    auto visits = openList(32);
    EXPECT_EQ(column(*visits, 4), (QStringList{"14", "40", "3"}));
    search(*visits, 3, QStringLiteral("4"));
    EXPECT_EQ(column(*visits, 6), (QStringList{"12", "112"}));
    search(*visits, 1, QStringLiteral("12"));
    EXPECT_EQ(column(*visits, 6), (QStringList{"12"}));
}

// List 76 shows factors of status 0 and up together and has no delete (as first written its
// button deleted nothing and logged a deletion); list 70 shows state 1 only.
TEST_P(SuiteListCases, PensionFactorsAndAdmissions)
{
    for (const auto& [code, status] : std::initializer_list<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, -1}})
        insert("M_HG_Avamel", {{"Code_HGA", code}, {"BGN", status}});
    auto factors = openList(76);
    EXPECT_EQ(column(*factors, 7), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(factors->cmdDelete->isHidden());
    prompter.everyAnswer = MsgAnswer::Yes;
    factors->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM M_HG_Avamel")).toInt(), 4);
    EXPECT_EQ(loggedOperations(), 0);

    insert("M_Mohaghegh", {{"Code_MH", 1}, {"Name_MH", QStringLiteral("محمد")}});
    for (const auto& [code, state, status] : std::initializer_list<std::tuple<int, int, int>>{{1, 1, 1}, {2, 2, 1}, {3, 1, 2}})
        insert("MP_Paziresh", {{"Code_MP", code}, {"BGM", state}, {"BGN", status}});
    auto admissions = openList(70);
    EXPECT_EQ(column(*admissions, 8), (QStringList{"1"}));
    EXPECT_EQ(column(*admissions, 1), (QStringList{"1"}));
    EXPECT_EQ(admissions->cmdDiabet->text(), QStringLiteral("تحقيقات اوليه"));
}

// List 11 as a picker lists every member; opened on a run's copy it lists that copy only. Two
// runs started in the same second (one g_Start_Sec) on two workstations keep their copies apart:
// each copy replaces only its own run's earlier one.
TEST_P(SuiteListCases, MembersAsPickerAndAsTheRunsCopy)
{
    addFile(7, QStringLiteral("زهرا"), 1);
    addMember(2, 7, QStringLiteral("علي"));
    addFile(8, QStringLiteral("مينا"), 3);
    auto picker = openList(11, true);
    EXPECT_EQ(column(*picker, 10), (QStringList{"7", "7", "8"}));

    g_Start_Sec = 1000;
    g_ID_Sys = 1;
    ASSERT_TRUE(Ins_Afrad(8));
    ASSERT_TRUE(Ins_Afrad(7));
    g_ID_Sys = 2;
    ASSERT_TRUE(Ins_Afrad(8));
    auto second = openList(11);
    EXPECT_EQ(column(*second, 9), (QStringList{QStringLiteral("مينا كريمي")}));
    g_ID_Sys = 1;
    auto first = openList(11);
    EXPECT_EQ(column(*first, 9), (QStringList{QStringLiteral("زهرا كريمي"), QStringLiteral("علي كريمي")}));
    EXPECT_EQ(column(*first, 7), (QStringList{QStringLiteral("سرپرست"), QString()}));
    EXPECT_FALSE(first->cmdDiabet->isHidden());
    EXPECT_FALSE(first->cmdDiabet->isEnabled());
    EXPECT_FALSE(first->cmdPeyvast->isHidden());
    EXPECT_FALSE(first->cmdPeyvast->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tmp_Afrad")).toInt(), 3);
}

// Enter on a file copies its members for this run and opens list 11 on them; investigations
// open list 20 narrowed to the chosen row's file (list 10 column 0, list 29 column 6); the
// admissions open the applicants' investigations.
TEST_P(SuiteListCases, EnterAndTheFollowUpLists)
{
    oneOfEach();
    g_Start_Sec = 2000;
    g_ID_Sys = 3;
    auto files = openList(10);
    files->show();
    QApplication::setActiveWindow(files.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(files.get()));
    files->MSH->setFocus();
    QTest::keyClick(files->MSH, Qt::Key_Return);
    EXPECT_EQ(g_Edit_M_Norel, 7);
    files->cmdTahghigh_Click();
    auto requests = openList(29);
    requests->cmdTahghigh_Click();
    auto admissions = openList(70);
    admissions->cmdDiabet_Click();
    EXPECT_EQ(suiteActed, (QStringList{"list 11 rows 1", "list 20 M_Tahghigh.Code_M=7 rows 1", "list 20 M_Tahghigh.Code_M=7 rows 1",
                                  "list 71 rows 1"}));
}

// The SMS reads the chosen record's mobile number: the doctor's, the institution's, the sponsor's
// (of the row, of the link, of the payment: list 19 as first written had no number at all);
// the lists without a number say so.
TEST_P(SuiteListCases, TextMessagesGoToTheRecordsMobile)
{
    oneOfEach();
    prompter.everyAnswer = MsgAnswer::Yes;
    struct Case {
        int list;
        const char* said;
    };
    for (const Case& c : {Case{30, "sms 09121234567 1 0"}, Case{17, "sms 09127654321 1 14"}, Case{18, "sms 09127654321 1 14"},
                          Case{19, "sms 09127654321 1 14"}, Case{13, "شماره همراه نا معتبر است"},
                          Case{10, "شماره همراه نا معتبر است"}}) {
        SCOPED_TRACE(c.list);
        suiteActed.clear();
        prompter.messages.clear();
        auto window = openList(c.list);
        ASSERT_FALSE(window->cmdSMS->isHidden());
        window->cmdSMS_Click();
        EXPECT_EQ(suiteActed + prompter.texts(), QStringList{QString::fromUtf8(c.said)});
    }
    listServices().showInstantSms = nullptr;
    auto doctors = openList(30);
    EXPECT_FALSE(doctors->cmdSMS->isEnabled());
}

// A delete removes the chosen record only, after the questions naming it as the list does, and
// logs it; re-activation brings back the chosen archived doctor only.
TEST_P(SuiteListCases, DeleteAndReactivateTheChosenRecord)
{
    oneOfEach();
    insert("D_Doctor", {{"Code_D", 2}, {"Name_Do", QStringLiteral("دكتر نادري")}, {"BGN", 2}});
    insert("D_Doctor", {{"Code_D", 3}, {"Name_Do", QStringLiteral("دكتر كاظمي")}, {"BGN", 2}});
    exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
    prompter.everyAnswer = MsgAnswer::Yes;
    struct Case {
        int list;
        const char* table;
        const char* named;
    };
    for (const Case& c : {Case{26, "M_Etebar", " اعتبار شماره 1"}, Case{22, "A_Sabad", " سبد شماره 1"},
                          Case{13, "M_Moasese", "بهزيستي"}, Case{75, "M_HG_Kasr", " رسيد شماره 1"}}) {
        SCOPED_TRACE(c.list);
        prompter.messages.clear();
        auto window = openList(c.list);
        window->cmdDelete_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(c.table)).toInt(), 0);
        EXPECT_TRUE(prompter.texts().contains(QStringLiteral("آيا مايل به حذف ") + QString::fromUtf8(c.named) + QStringLiteral(" هستيد؟")))
            << prompter.texts().join(" / ").toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_SU, Noe_SU FROM User_Opr"), Con), (QStringList{"1|3", "1|3", "1|3", "1|3"}));

    auto doctors = openList(30);
    archive(*doctors, true);
    EXPECT_FALSE(doctors->cmdActive->isHidden());
    doctors->setGridCurrentRow(2);
    doctors->cmdActive_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_D, BGN FROM D_Doctor")), (QStringList{"1|1", "2|2", "3|1"}));
}
