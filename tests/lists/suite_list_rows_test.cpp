// The record-list window's own tables, row by row, for the suite's box and aid lists: what each
// prints and how, where its text message finds the number, what New and Edit open, what Delete
// asks and removes, and what re-activation writes. The expected rows are written here as the
// program's design gives them; every row runs through the real list window.
#include "suite_rows.h"

#include "forms_common/report_support.h"
#include "lists/list_services.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"
#include "support/unit_open_elsewhere.h"

#include <QDir>
#include <QFile>
#include <map>
#include <optional>

namespace {

QStringList suiteDone;

// What a print handed to the preview: the layout, the title, the keys of the rows it printed, the
// text and signature handed over, and whether the printer dialog came first.
QString printed(const ReportDocument& document, const QString& keyColumn)
{
    QStringList keys;
    const int column = document.rows().column(keyColumn);
    for (int row = 0; row < document.rowCount(); ++row)
        keys << document.rows().value(row, column).toString();
    return QStringLiteral("%1 | %2 | %3 | %4 | %5")
        .arg(document.layoutName(), document.title(), keys.join(QLatin1Char(',')), document.formula(QStringLiteral("Matn")),
             document.formula(QStringLiteral("Emza1")));
}

QString keyColumnShown;

class SuiteListRows : public SuiteRows {
protected:
    void SetUp() override
    {
        SuiteRows::SetUp();
        if (HasFatalFailure())
            return;
        suiteDone.clear();
        report_test::printIntoFiles(prompter, home->file(QStringLiteral("Report")), home->file(QStringLiteral("out")), &written);
        if (HasFatalFailure())
            return;
        // The preview is taken down rather than written, but for the one test that reads a page.
        prompter.windows[QStringLiteral("frmRPT")] = [](QDialog* dialog) {
            suiteDone << printed(qobject_cast<ReportPreview*>(dialog)->document(), keyColumnShown);
            return ScriptedPrompter::rejected(dialog);
        };
        prompter.windows[QStringLiteral("frmPrint")] = [](QDialog* dialog) {
            suiteDone << QStringLiteral("printer dialog");
            QMetaObject::invokeMethod(dialog, "cmdPrint_Click");
            return int(QDialog::Accepted);
        };
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            suiteDone << QStringLiteral("error ") + g_Error_Text;
            return ScriptedPrompter::rejected(dialog);
        };
        standInForSms(suiteDone);
        // As the warehouse does, the note window is told its kind.
        listServices().anbarOpenList = [](QWidget*, qint32 kind, qint32 code) {
            g_Havale_Mode = kind;
            suiteDone << QStringLiteral("note %1 %2").arg(kind).arg(code);
        };
        MDL_Register_Form(QStringLiteral("frm_B_Naghd"), [](QWidget* owner) {
            suiteDone << QStringLiteral("frm_B_Naghd %1").arg(g_Edit_B_Naghd);
            auto* form = new QDialog(owner);
            form->setObjectName(QStringLiteral("frm_B_Naghd"));
            return form;
        });
        prompter.reject({"frm_B_Naghd"});
        oneOfEach();
        secondOfEach();
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
    }

    void TearDown() override
    {
        listServices() = {};
        g_Sign_1.clear();
        g_Sign_2.clear();
        g_ID_Sys = 0;
        g_Start_Sec = 0;
        g_Edit_B_Naghd = 0;
        g_Edit_M_Norel = 0;
        g_Havale_Mode = 0;
        SuiteRows::TearDown();
    }

    // A second record in every list that prints, deletes or re-activates, so that the chosen one is
    // told apart from another, and what the first records' messages and cards read.
    static void secondOfEach()
    {
        exec(QStringLiteral("UPDATE M_Norel SET Mobile = '09130000007'"));
        exec(QStringLiteral("UPDATE M_Mohaghegh SET Mobile = '09140000001'"));
        insert("MM_MXM", {{"Code_M", 7}, {"Name_MXM", QStringLiteral("حسن كريمي")}});
        insert("MM_MXM", {{"Code_M", 7}, {"Name_MXM", QStringLiteral("امير كريمي")}});
        addFile(8, QStringLiteral("مينا"), 30);
        addMember(31, 8, QStringLiteral("رضا"));
        addBox(9, 6);
        insert("S_Tahsildar", {{"Code_ST", 2}, {"Name_ST", QStringLiteral("كريم")}});
        insert("S_Takhlie", {{"ID_S_T", 2}, {"Code_S", 7}, {"Code_ST", 1}, {"Price", 7000}});
        insert("SP_Pol", {{"Code_SP", 3}, {"Noe_SP", 1}, {"Code_ST", 1}, {"BABAT", QStringLiteral("ورود")}});
        insert("SP_Pol_DTL", {{"Code_SP", 3}, {"Price", 200}, {"NUM", 1}});
        insert("M_Mohaghegh", {{"Code_MH", 2}, {"Name_MH", QStringLiteral("علي")}});
        insert("M_Naghd", {{"Code_N", 2}, {"Code_M", 8}, {"Price", 90000}, {"Date_N", QStringLiteral("1394/05/09")}});
        addNote(3, 8, 1);
        insert("M_Check", {{"Code_Ch", 2}, {"Code_M", 8}, {"Price", 10000}});
        insert("M_Darkhast", {{"Code_ED", 2}, {"Code_M", 8}, {"Code_AM", 30}, {"Price", 5000}});
        insert("D_Moarefi", {{"Code_DM", 2}, {"Code_D", 1}, {"Code_M", 8}, {"Code_AM", 30}});
        insert("M_Moarefi", {{"Code_MR", 2}, {"Code_M", 8}, {"Code_AM", 30}, {"Code_MM", 1}});
        insert("A_Tozie", {{"Code_TZ", 2}, {"Code_M", 8}});
        insert("MP_Paziresh", {{"Code_MP", 2}, {"Name_MP", QStringLiteral("نرگس")}, {"Fame_MP", QStringLiteral("امين")}});
        // A benefactor's cash donation under the number of the second aid payment.
        insert("B_Naghd", {{"Code_N", 2}, {"Price", 1234}, {"Date_N", QStringLiteral("1394/05/09")}});
    }

    // The list's archive view, as ticking its box shows it.
    static std::unique_ptr<frm_Z_SH> openArchived(int list)
    {
        auto window = openList(list);
        window->CheBox[0]->setChecked(true);
        window->SMA(false);
        return window;
    }

    QStringList written;

};
VELMARIS_ON_EVERY_ENGINE(SuiteListRows);

// The row of the second record, the one every table chooses.
constexpr int SecondRow = 2;

struct PrintRow {
    int list;
    int kind;
    const char* layout;
    const char* title;
    bool dialog;
    const char* keyColumn;
    const char* key;
    const char* text;  // the @Matn handed over
};

}

// Print: the layout of the chosen kind, the title, the launch, and the chosen record alone. With
// the report signatures set, a signed print hands them in place of its text and every signed
// layout prints them; a print with the dialog keeps its text.
TEST_P(SuiteListRows, PrintTable)
{
    const std::vector<PrintRow> table = {
        {2, 0, "S_Fish", "رسيد تخليه صندوق", true, "ID_S_T", "2", ""},
        {2, 1, "S_Fish2", "رسيد تخليه صندوق", true, "ID_S_T", "2", ""},
        {10, 0, "M_Kardex", "كارتكس مشخصات مددجويان", true, "Code_M", "8", "2"},
        {14, 0, "M_M_Chap", "معرفي نامه به نهادها و سازمانها", false, "Code_MR", "2", "مينا كريمي"},
        {21, 0, "M_Faktor", "حواله كمك غير نقدي به مددجويان", false, "Code_F", "3", ""},
        {21, 1, "M_Faktor1", "حواله كمك غير نقدي به مددجويان", false, "Code_F", "3", ""},
        {21, 2, "M_Faktor2", "حواله كمك غير نقدي به مددجويان", false, "Code_F", "3", ""},
        {23, 0, "M_R_Naghd", "پرداخت كمك نقدي به مددجويان", false, "Code_N", "2", ""},
        {28, 0, "M_R_Check", "رسيد پرداخت چك", false, "Code_Ch", "2", ""},
        {29, 0, "M_Darkhast_R1", "درخواستها و مصوبات مددجويان", false, "Code_ED", "2", ""},
        {29, 1, "M_Darkhast_R2", "درخواستها و مصوبات مددجويان", false, "Code_ED", "2", ""},
        {29, 2, "M_Darkhast_R3", "درخواستها و مصوبات مددجويان", false, "Code_ED", "2", ""},
        {31, 0, "M_D_Chap", "معرفي نامه به پزشكان", false, "Code_DM", "2", "مينا كريمي"},
        {32, 0, "M_Tozie1", "زمان بندي مراجعه مددجويان", false, "Code_TZ", "2", ""},
        {32, 1, "M_Tozie2", "زمان بندي مراجعه مددجويان", false, "Code_TZ", "2", ""},
        {70, 0, "MP_Kardex", "كارتكس مشخصات مددجويان", true, "Code_MP", "2", ""},
    };
    for (const bool signatures : {false, true}) {
        g_Sign_1 = signatures ? QStringLiteral("مدير") : QString();
        g_Sign_2 = signatures ? QStringLiteral("حسابدار") : QString();
        for (const PrintRow& row : table) {
            SCOPED_TRACE(testing::Message() << "list " << row.list << " kind " << row.kind << " signatures " << signatures);
            auto window = openList(row.list);
            ASSERT_FALSE(window->cmdPrint->isHidden());
            ASSERT_TRUE(window->cmdPrint->isEnabled());
            if (row.kind > 0)
                window->Combox[2]->setCurrentIndex(row.kind);
            window->setGridCurrentRow(SecondRow);
            keyColumnShown = QLatin1String(row.keyColumn);
            suiteDone.clear();
            window->cmdPrint_Click();
            const bool signs = signatures && !row.dialog;
            QStringList expected;
            if (row.dialog)
                expected << QStringLiteral("printer dialog");
            expected << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                            .arg(QLatin1String(row.layout), QString::fromUtf8(row.title), QLatin1String(row.key),
                                 signs ? QString() : QString::fromUtf8(row.text), signs ? g_Sign_1 : QString());
            EXPECT_EQ(suiteDone, expected) << "layout | title | keys printed | text | first signature";
        }
    }
    EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(" / ").toStdString();
}

// The lists that print nothing offer no print, or one that cannot be pressed, and nothing prints.
TEST_P(SuiteListRows, ListsThatPrintNothing)
{
    for (const int list : {1, 3, 4, 5, 11, 12, 13, 15, 17, 18, 19, 20, 22, 26, 27, 30, 33, 71, 75, 76}) {
        SCOPED_TRACE(list);
        auto window = openList(list);
        EXPECT_TRUE(window->cmdPrint->isHidden() || !window->cmdPrint->isEnabled());
        window->setGridCurrentRow(1);
        window->cmdPrint_Click();
    }
    EXPECT_TRUE(suiteDone.isEmpty()) << suiteDone.join(" / ").toStdString();
}

// A file's record card: the head, the family's size, the address and the names linked to it,
// joined by commas; two workstations printing two files at once each print their own, since no
// shared view stands between the list and the layout.
TEST_P(SuiteListRows, AFilesRecordCard)
{
    report_test::writePreviewsTo(prompter, home->file(QStringLiteral("out")), &written);
    auto window = openList(10);
    window->setGridCurrentRow(1);
    const QString page = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
    for (const char* shown : {"زهرا", "كريمي", "پروندهآزمايشي", "اميركريمي,حسنكريمي", "09130000007"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << " not in " << page.toStdString();

    // Another window's file printed between this one's choice and its print leaves this print its
    // own file, and nothing is left behind in the database for the next print to find.
    auto second = openList(10);
    second->setGridCurrentRow(SecondRow);
    const QString first = report_test::printedPage([&] { window->cmdPrint_Click(); }, written);
    const QString other8 = report_test::printedPage([&] { second->cmdPrint_Click(); }, written);
    EXPECT_TRUE(first.contains(QStringLiteral("زهرا")));
    EXPECT_FALSE(first.contains(QStringLiteral("مينا")));
    EXPECT_TRUE(other8.contains(QStringLiteral("مينا")));
    EXPECT_FALSE(other8.contains(QStringLiteral("زهرا")));
    EXPECT_TRUE(recordOf(Con_H, "V_tmp_Norel").isEmpty());
}

// A print or a message for a row whose record went or changed after the list was filled says so,
// prints and sends nothing, and shows the list again.
TEST_P(SuiteListRows, NothingForARecordGoneMeanwhile)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    OtherWorkstation other;
    struct Gone {
        int list;
        bool print;
        int row;
        const char* meanwhile;
        int rowsLeft;
    };
    for (const Gone& gone : {Gone{23, true, SecondRow, "DELETE FROM M_Naghd WHERE Code_N = 2", 1},
                             Gone{10, true, SecondRow, "DELETE FROM M_Norel WHERE Code_M = 8", 1},
                             Gone{10, false, 1, "UPDATE M_Norel SET BGN = 2 WHERE Code_M = 7", 0},
                             Gone{1, false, SecondRow, "DELETE FROM S_KELVASH WHERE Code_S = 9", 1}}) {
        SCOPED_TRACE(testing::Message() << gone.list << " " << gone.meanwhile);
        auto window = openList(gone.list);
        window->setGridCurrentRow(gone.row);
        other.exec(QString::fromUtf8(gone.meanwhile));
        prompter.messages.clear();
        suiteDone.clear();
        if (gone.print)
            window->cmdPrint_Click();
        else
            window->cmdSMS_Click();
        EXPECT_TRUE(suiteDone.isEmpty()) << suiteDone.join(" / ").toStdString();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(window->gridRowCount(), gone.rowsLeft + 1);
    }
}

// SMS: the code the message is about, the number found for it, the audience and the amount flag,
// or the refusal of a number without the form of a mobile number.
TEST_P(SuiteListRows, TextMessageTable)
{
    prompter.everyAnswer = MsgAnswer::Yes;
    expectSmsRows({
        {1, 1, "sms 09121111111 7 12 0"},
        {10, 1, "sms 09130000007 7 13 0"},
        {10, SecondRow, "شماره همراه نا معتبر است"},
        {12, 1, "sms 09140000001 1 0 0"},
        {12, SecondRow, "شماره همراه نا معتبر است"},
        {13, 1, "شماره همراه نا معتبر است"},
        {17, 1, "sms 09127654321 1 14 0"},
        {18, 1, "sms 09127654321 1 14 0"},
        {19, 1, "sms 09127654321 1 14 0"},
        {27, 1, "شماره همراه نا معتبر است"},
        {30, 1, "sms 09121234567 1 0 0"},
    }, suiteDone);
    for (const int list : {2, 3, 4, 5, 11, 14, 15, 20, 21, 22, 23, 26, 28, 29, 31, 32, 70, 71, 75, 76}) {
        SCOPED_TRACE(list);
        EXPECT_TRUE(openList(list)->cmdSMS->isHidden());
    }
}

// New and Edit: the goods notes of the aid side open the warehouse's note of their kind, the cash
// aid the cash-donation window on a new donation both ways, the files nothing (their key left at
// 0); after Edit the baskets leave the note kind at 2. The other suite lists offer neither.
TEST_P(SuiteListRows, NewAndEditTable)
{
    struct EditRow {
        int list;
        QStringList opened;  // by New, then by Edit on the second row
        qint32 noteKind;     // g_Havale_Mode after Edit
    };
    const std::vector<EditRow> table = {
        {21, {"note 2 -1", "note 2 3"}, 2},
        {22, {"note 3 -1", "note 3 1"}, 2},
        {23, {"frm_B_Naghd 0", "frm_B_Naghd 0"}, 0},
        {10, {}, 0},
    };
    for (const EditRow& row : table) {
        SCOPED_TRACE(row.list);
        auto window = openList(row.list);
        ASSERT_TRUE(window->cmdNew->isEnabled());
        ASSERT_TRUE(window->cmdEdit->isEnabled());
        window->setGridCurrentRow(std::min(SecondRow, window->gridRowCount() - 1));
        g_Edit_B_Naghd = 5;
        g_Edit_M_Norel = 7;
        suiteDone.clear();
        window->cmdNew_Click();
        EXPECT_EQ(g_Edit_M_Norel, row.list == 10 ? 0 : 7);
        g_Edit_M_Norel = 7;
        g_Havale_Mode = 0;
        window->cmdEdit_Click();
        EXPECT_EQ(suiteDone, row.opened);
        EXPECT_EQ(g_Havale_Mode, row.noteKind);
        EXPECT_EQ(g_Edit_M_Norel, row.list == 10 ? 0 : 7);
        EXPECT_EQ(g_Edit_B_Naghd, row.list == 23 ? 0 : 5);
    }
    g_Edit_B_Naghd = 0;
    g_Edit_M_Norel = 0;
    for (const int list : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 17, 18, 19, 20, 26, 27, 28, 29, 30, 31, 32, 33, 70, 71, 75, 76}) {
        SCOPED_TRACE(list);
        auto window = openList(list);
        EXPECT_FALSE(window->cmdNew->isEnabled() && !window->cmdNew->isHidden());
        EXPECT_FALSE(window->cmdEdit->isEnabled() && !window->cmdEdit->isHidden());
    }
    EXPECT_TRUE(prompter.messages.empty());
}

namespace {

struct DeleteRow {
    int list;
    const char* named;      // the record as the second question names it
    const char* record;     // the chosen record's rows, which go
    const char* other;      // the other record's, which stay
    const char* meanwhile;  // another workstation's change to what the chosen row shows
};

}

// Delete: the second question names the record as the list does, the chosen record alone goes
// (with the lines no reference takes along), its deletion is logged; a record whose row changed
// after the list was filled stays, nothing is logged, and the list says so once.
TEST_P(SuiteListRows, DeleteTable)
{
    const std::vector<DeleteRow> table = {
        {1, "صندوق شماره 9", "SELECT Code_S FROM S_KELVASH WHERE Code_S = 9", "SELECT Code_S FROM S_KELVASH WHERE Code_S = 7",
         "UPDATE S_KELVASH SET Tel = '021' WHERE Code_S = 9"},
        {2, "تخليه سند شماره 2", "SELECT ID_S_T FROM S_Takhlie WHERE ID_S_T = 2", "SELECT ID_S_T FROM S_Takhlie WHERE ID_S_T = 1",
         "UPDATE S_Takhlie SET Price = 1 WHERE ID_S_T = 2"},
        {3, "تحصيلدار كد 2", "SELECT Code_ST FROM S_Tahsildar WHERE Code_ST = 2",
         "SELECT Code_ST FROM S_Tahsildar WHERE Code_ST = 1", "UPDATE S_Tahsildar SET Tel = '021' WHERE Code_ST = 2"},
        {4, " رسيد شماره 3",
         "SELECT Code_SP FROM SP_Pol WHERE Code_SP = 3 UNION ALL SELECT Code_SP FROM SP_Pol_DTL WHERE Code_SP = 3",
         "SELECT Code_SP FROM SP_Pol_DTL WHERE Code_SP = 1", "UPDATE SP_Pol_DTL SET NUM = 5 WHERE Code_SP = 3"},
        {10, " پرونده شماره 9", "SELECT Code_M FROM M_Norel WHERE Code_M = 9", "SELECT Code_M FROM M_Norel WHERE Code_M = 7",
         "UPDATE M_Norel SET Matn = 'x' WHERE Code_M = 9"},
        {12, "محقق كد 2", "SELECT Code_MH FROM M_Mohaghegh WHERE Code_MH = 2",
         "SELECT Code_MH FROM M_Mohaghegh WHERE Code_MH = 1", "UPDATE M_Mohaghegh SET Tel = '021' WHERE Code_MH = 2"},
        {14, " معرفي شماره 2", "SELECT Code_MR FROM M_Moarefi WHERE Code_MR = 2", "SELECT Code_MR FROM M_Moarefi WHERE Code_MR = 1",
         "UPDATE M_Moarefi SET Price = 777 WHERE Code_MR = 2"},
        {21, " حواله شماره 3",
         "SELECT Code_F FROM A_Faktor WHERE Code_F = 3 UNION ALL SELECT Code_F FROM A_FFaktor WHERE Code_F = 3",
         "SELECT Code_F FROM A_Faktor WHERE Code_F = 1", "UPDATE A_Faktor SET Matn = 'x' WHERE Code_F = 3"},
        {23, " رسيد نقدي شماره 2", "SELECT Code_N FROM M_Naghd WHERE Code_N = 2",
         "SELECT Code_N FROM B_Naghd WHERE Code_N = 2 UNION ALL SELECT Code_N FROM M_Naghd WHERE Code_N = 1",
         "UPDATE M_Naghd SET Price = 1 WHERE Code_N = 2"},
        {28, " چك شماره 2", "SELECT Code_Ch FROM M_Check WHERE Code_Ch = 2", "SELECT Code_Ch FROM M_Check WHERE Code_Ch = 1",
         "UPDATE M_Check SET Price = 1 WHERE Code_Ch = 2"},
        {29, " درخواست شماره مينا كريمي", "SELECT Code_ED FROM M_Darkhast WHERE Code_ED = 2",
         "SELECT Code_ED FROM M_Darkhast WHERE Code_ED = 1", "UPDATE M_Darkhast SET Price = 1 WHERE Code_ED = 2"},
        {31, " معرفي شماره 2", "SELECT Code_DM FROM D_Moarefi WHERE Code_DM = 2", "SELECT Code_DM FROM D_Moarefi WHERE Code_DM = 1",
         "UPDATE D_Moarefi SET Tashkhis = 'x' WHERE Code_DM = 2"},
        {32, " رسيد شماره 2", "SELECT Code_TZ FROM A_Tozie WHERE Code_TZ = 2", "SELECT Code_TZ FROM A_Tozie WHERE Code_TZ = 1",
         "UPDATE A_Tozie SET Matn = 'x' WHERE Code_TZ = 2"},
        {70, " پذيرش شماره 2", "SELECT Code_MP FROM MP_Paziresh WHERE Code_MP = 2",
         "SELECT Code_MP FROM MP_Paziresh WHERE Code_MP = 1", "UPDATE MP_Paziresh SET Matn_MP = 'x' WHERE Code_MP = 2"},
    };
    // A file without members, letters or aid: one that nothing else names.
    insert("M_Norel", {{"Code_M", 9}, {"Matn", QStringLiteral("پرونده خالي")}});
    OtherWorkstation other;
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const bool changed : {true, false}) {
        for (const DeleteRow& row : table) {
            SCOPED_TRACE(testing::Message() << "list " << row.list << (changed ? " changed meanwhile" : ""));
            auto window = openList(row.list);
            ASSERT_TRUE(window->cmdDelete->isEnabled());
            const int chosen = row.list == 10 ? 3 : SecondRow;
            window->setGridCurrentRow(chosen);
            if (changed)
                other.exec(QString::fromUtf8(row.meanwhile));
            const QStringList before = rows(QString::fromUtf8(row.record));
            const QStringList others = rows(QString::fromUtf8(row.other));
            ASSERT_FALSE(before.isEmpty());
            const int loggedBefore = loggedOperations();
            prompter.messages.clear();
            window->cmdDelete_Click();
            const QString question = QStringLiteral("آيا مايل به حذف ") + QString::fromUtf8(row.named) + QStringLiteral(" هستيد؟");
            EXPECT_TRUE(prompter.texts().contains(question)) << "asked: " << prompter.texts().join(" / ").toStdString();
            EXPECT_EQ(rows(QString::fromUtf8(row.other)), others);
            if (changed) {
                EXPECT_EQ(rows(QString::fromUtf8(row.record)), before) << "removed though changed meanwhile";
                EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
                EXPECT_EQ(loggedOperations(), loggedBefore);
            } else {
                EXPECT_TRUE(rows(QString::fromUtf8(row.record)).isEmpty()) << "not removed";
                EXPECT_EQ(loggedOperations(), loggedBefore + 1);
            }
        }
    }
}

// The lists whose second question names the record by a column, and the member copy of list 11:
// only this run's copy of the member goes, and not from a picker; another workstation's copy
// stays, and so does the copy of another run on this workstation (two runs of the program told
// apart by the second each started at).
TEST_P(SuiteListRows, DeleteNamedByAColumnAndTheRunsMemberCopy)
{
    struct Named {
        int list;
        const char* named;
        const char* table;
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const Named& n : {Named{20, " تحقيقات شماره 1", "M_Tahghigh"}, Named{22, " سبد شماره 1", "A_Sabad"},
                           Named{26, " اعتبار شماره 1", "M_Etebar"}, Named{27, " خدمات شماره 1", "KH_Khadamat"},
                           Named{15, "وام شماره 1", "G_Vam"}, Named{71, " پذيرش شماره 1", "MP_Tahghigh"},
                           Named{75, " رسيد شماره 1", "M_HG_Kasr"}, Named{13, "بهزيستي", "M_Moasese"},
                           Named{30, "دكتر احمدي", "D_Doctor"}}) {
        SCOPED_TRACE(n.list);
        auto window = openList(n.list);
        window->setGridCurrentRow(1);
        prompter.messages.clear();
        const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(n.table)).toInt();
        window->cmdDelete_Click();
        EXPECT_TRUE(prompter.texts().contains(QStringLiteral("آيا مايل به حذف ") + QString::fromUtf8(n.named) + QStringLiteral(" هستيد؟")))
            << prompter.texts().join(" / ").toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(n.table)).toInt(), before - 1);
    }

    g_ID_Sys = 1;
    g_Start_Sec = 4000;
    ASSERT_TRUE(Ins_Afrad(8));
    g_Start_Sec = 3000;
    g_ID_Sys = 2;
    ASSERT_TRUE(Ins_Afrad(8));
    g_ID_Sys = 1;
    ASSERT_TRUE(Ins_Afrad(8));
    auto picker = openList(11, true);
    EXPECT_FALSE(picker->cmdDelete->isEnabled());
    auto members = openList(11);
    ASSERT_EQ(column(*members, 9), (QStringList{QStringLiteral("مينا كريمي"), QStringLiteral("رضا كريمي")}));
    members->setGridCurrentRow(SecondRow);
    prompter.messages.clear();
    members->cmdDelete_Click();
    EXPECT_TRUE(prompter.texts().contains(QStringLiteral("آيا مايل به حذف رضا كريمي هستيد؟")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_SYS, ID_WS, Code_AM FROM tmp_Afrad")),
              (QStringList{"3000|1|30", "3000|2|30", "3000|2|31", "4000|1|30", "4000|1|31"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_AM FROM M_Afrad WHERE Code_M = 8")), (QStringList{"30", "31"}));
}

// A file that other records still name stays: the database's refusal of a row still referenced,
// nothing removed or logged. Any one of the tables that name a file keeps it on its own, though
// no foreign key stands behind any of them; a file none names goes. A cash aid payment goes
// without the benefactor's donation of the same number.
TEST_P(SuiteListRows, AFileStillNamedStays)
{
    const QString inUse = QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد");
    prompter.everyAnswer = MsgAnswer::Yes;
    auto files = openList(10);
    files->setGridCurrentRow(SecondRow);
    files->cmdDelete_Click();
    EXPECT_EQ(prompter.texts().last(), inUse);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_M FROM M_Norel")), (QStringList{"7", "8"}));
    EXPECT_EQ(loggedOperations(), 0);
    EXPECT_EQ(files->gridRowCount(), 3);
    EXPECT_TRUE(suiteDone.isEmpty()) << suiteDone.join(" / ").toStdString();

    const struct {
        const char* table;
        const char* key;  // its own key, where it has one
    } naming[] = {
        {"M_Afrad", "Code_AM"},    {"MM_Emkan", nullptr},     {"MM_MXM", nullptr},      {"M_Naghd", "Code_N"},
        {"A_Faktor", "Code_F"},    {"M_Check", "Code_Ch"},    {"M_Tahghigh", "Code_MG"}, {"M_Etebar", "Code_ET"},
        {"KH_Khadamat", "Code_KH"}, {"D_Moarefi", "Code_DM"}, {"M_Moarefi", "Code_MR"},  {"G_Vam", "Code_V"},
        {"M_Hami_E", "Code_MHE"},  {"M_HG_Kasr", "Code_HGK"}, {"M_Darkhast", "Code_ED"}, {"A_Tozie", "Code_TZ"},
        {"M_Dyabet", nullptr},     {"M_Peyvast", nullptr},
    };
    constexpr qint32 Named = 20;
    constexpr int NamedRow = 3;
    insert("M_Norel", {{"Code_M", Named}, {"Matn", QStringLiteral("پرونده")}});
    for (const auto& n : naming) {
        SCOPED_TRACE(n.table);
        RowValues values{{"Code_M", Named}};
        if (n.key)
            values.emplace_back(n.key, 50);
        insert(n.table, values);
        files = openList(10);
        files->setGridCurrentRow(NamedRow);
        prompter.messages.clear();
        files->cmdDelete_Click();
        EXPECT_EQ(prompter.texts().last(), inUse);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_M FROM M_Norel")), (QStringList{"20", "7", "8"}));
        EXPECT_EQ(loggedOperations(), 0);
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(n.table) + QStringLiteral(" WHERE Code_M = ?"), {Named});
    }
    files = openList(10);
    files->setGridCurrentRow(NamedRow);
    files->cmdDelete_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_M FROM M_Norel")), (QStringList{"7", "8"}));
    EXPECT_EQ(loggedOperations(), 1);
}

namespace {

struct ReactivateRow {
    int list;
    const char* archive;  // puts both records into the archive
    const char* named;    // the chosen row as the question names it
    const char* states;   // the records' states after the second row was brought back
};

}

// Re-activation: the question names the row by the third column from the right, the chosen
// archived record alone comes back, the files with both of their states; a record changed after
// the list was filled stays as the other workstation left it.
TEST_P(SuiteListRows, ReactivationTable)
{
    const std::vector<ReactivateRow> table = {
        {1, "UPDATE S_KELVASH SET BGN = 2", "مريم رضايي", "SELECT Code_S, BGN FROM S_KELVASH"},
        {4, "UPDATE SP_Pol SET BGN = 2 WHERE Noe_SP = 1", "1", "SELECT Code_SP, BGN FROM SP_Pol WHERE Noe_SP = 1"},
        {10, "UPDATE M_Norel SET BGN = 2, BGM = 4", "مينا كريمي", "SELECT Code_M, BGN, BGM FROM M_Norel"},
        {12, "UPDATE M_Mohaghegh SET BGN = 2", "علي", "SELECT Code_MH, BGN FROM M_Mohaghegh"},
        {30, "UPDATE D_Doctor SET BGN = 2", "دكتر احمدي", "SELECT Code_D, BGN FROM D_Doctor"},
    };
    const std::map<int, QStringList> after = {
        {1, {"7|2", "9|1"}}, {4, {"1|2", "3|1"}}, {10, {"7|2|4", "8|1|1"}}, {12, {"1|2", "2|1"}}, {30, {"1|1"}},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const ReactivateRow& row : table) {
        SCOPED_TRACE(row.list);
        exec(QString::fromUtf8(row.archive));
        auto window = openArchived(row.list);
        ASSERT_FALSE(window->cmdActive->isHidden());
        ASSERT_TRUE(window->cmdActive->isEnabled());
        const int chosen = std::min(SecondRow, window->gridRowCount() - 1);
        window->setGridCurrentRow(chosen);
        prompter.messages.clear();
        window->cmdActive_Click();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("آيا مايل به فعال سازي مجدد ") + QString::fromUtf8(row.named)
                                                + QStringLiteral(" هستيد؟")});
        EXPECT_EQ(rows(QString::fromUtf8(row.states)), after.at(row.list));
    }
    EXPECT_EQ(loggedOperations(), 0);

    // Brought back by another workstation after the list was filled: nothing written, and said.
    exec(QStringLiteral("UPDATE M_Norel SET BGN = 2, BGM = 4"));
    auto files = openArchived(10);
    files->setGridCurrentRow(1);
    OtherWorkstation other;
    other.exec(QStringLiteral("UPDATE M_Norel SET BGN = 1, BGM = 3 WHERE Code_M = 7"));
    prompter.messages.clear();
    files->cmdActive_Click();
    EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_M, BGN, BGM FROM M_Norel")), (QStringList{"7|1|3", "8|2|4"}));

    // The box collectors and the institutions are listed active only, and the archived goods notes
    // are never brought back from their list: their button never shows or is never enabled.
    for (const int list : {3, 13, 21}) {
        SCOPED_TRACE(list);
        auto window = openArchived(list);
        EXPECT_TRUE(window->cmdActive->isHidden() || !window->cmdActive->isEnabled());
    }
}

// Re-activation while another program of the suite brings the record back in a unit of its own,
// still open as the question is answered: the statement waits for that unit, then writes nothing
// and says so, and what the other wrote stays. On a server a status test in the statement alone
// waited and then wrote over it (the file's "BGM" 3 became 1, the others wrote again unsaid).
TEST_P(SuiteListRows, ReactivationWaitsForAUnitOpenElsewhereAndLeavesWhatItWrote)
{
    const struct {
        int list;
        const char* archive;    // puts both records into the archive
        const char* meanwhile;  // the other's unit, on the chosen record
        const char* states;
        QStringList left;       // as the other left them
    } cases[] = {
        {1, "UPDATE S_KELVASH SET BGN = 2", "UPDATE S_KELVASH SET BGN = 1, Tel = '021' WHERE Code_S = 9",
         "SELECT Code_S, BGN, Tel FROM S_KELVASH", {"7|2|-", "9|1|021"}},
        {4, "UPDATE SP_Pol SET BGN = 2 WHERE Noe_SP = 1", "UPDATE SP_Pol SET BGN = 1 WHERE Code_SP = 3",
         "SELECT Code_SP, BGN FROM SP_Pol WHERE Noe_SP = 1", {"1|2", "3|1"}},
        {10, "UPDATE M_Norel SET BGN = 2, BGM = 4", "UPDATE M_Norel SET BGN = 1, BGM = 3 WHERE Code_M = 8",
         "SELECT Code_M, BGN, BGM FROM M_Norel", {"7|2|4", "8|1|3"}},
        {12, "UPDATE M_Mohaghegh SET BGN = 2", "UPDATE M_Mohaghegh SET BGN = 1 WHERE Code_MH = 2",
         "SELECT Code_MH, BGN FROM M_Mohaghegh", {"1|2", "2|1"}},
        {30, "UPDATE D_Doctor SET BGN = 2", "UPDATE D_Doctor SET BGN = 1, Num_D = 6 WHERE Code_D = 1",
         "SELECT Code_D, BGN, Num_D FROM D_Doctor", {"1|1|6"}},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        exec(QString::fromUtf8(c.archive));
        auto window = openArchived(c.list);
        const int listed = window->gridRowCount();
        window->setGridCurrentRow(std::min(SecondRow, listed - 1));
        std::optional<UnitOpenElsewhere> other;
        prompter.whileAsked = [&](const QString&) { other.emplace(Con_H, QString::fromUtf8(c.meanwhile)); };
        prompter.messages.clear();
        window->cmdActive_Click();
        ASSERT_TRUE(other && other->holds()) << (other ? other->error().toStdString() : "nothing was asked");
        EXPECT_TRUE(other->finish()) << "re-activation never waited for the other's unit";
        EXPECT_EQ(prompter.texts().size(), 2) << prompter.texts().join(" / ").toStdString();
        EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
        EXPECT_EQ(rows(QString::fromUtf8(c.states)), c.left);
        EXPECT_EQ(window->gridRowCount(), listed - 1) << "the list was not filled again";
    }
    EXPECT_EQ(loggedOperations(), 0);
}
