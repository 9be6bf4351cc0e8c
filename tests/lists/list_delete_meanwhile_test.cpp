// A list's Delete over a record another workstation changed after the list was filled: the record
// is taken back or removed only while the list would still show it, a statement that changed no
// row logs nothing and says so once, and the list is filled again; Delete and re-activation hold
// the record they found until their own write. Another workstation is a connection of its own to
// the same database, or a process of its own.
#include "list_meanwhile.h"

#include "core/engine_open.h"
#include "core/pause_points.h"
#include "support/pause_at.h"
#include "support/server_session.h"
#include "support/workstation_processes.h"

#include <QDialog>
#include <iostream>

namespace {

class ListDeleteMeanwhile : public ListMeanwhile {
protected:
    static void addNote(qint32 code, qint32 lines)
    {
        insert("A_Faktor", {{"Code_F", code}, {"Code_K", 7}, {"Code_M", 7}, {"BGN", 1}, {"Matn", QStringLiteral("حواله")},
                            {"Noe_BG", 0}});
        for (int line = 0; line < lines; ++line)
            insert("A_FFaktor", {{"Code_F", code}, {"Num_K", 1}, {"Price", 100}});
    }
};
VELMARIS_ON_EVERY_ENGINE(ListDeleteMeanwhile);

// A list, its one record, and what the other workstation does to it after the list was filled.
struct Case {
    int list;
    const char* what;
    std::function<void()> add;
    QString meanwhile;  // run by the other workstation
    QString record;     // the record's rows, and its lines', as the test compares them
};

}

TEST_P(ListDeleteMeanwhile, RecordChangedAfterTheListWasFilledIsLeftAsTheOtherLeftIt)
{
    addBenefactor(7, QStringLiteral("مريم"));
    const auto sheet = [](int state) { return [state] { addReceiptBook(1, 100, 100, {{100, state}}); }; };
    const QString sheetRow = QStringLiteral("SELECT BGN, Code_KT, Date_T, Price, Date_S FROM K_Ghabz");
    const QString noteRows = QStringLiteral("SELECT 'note', Code_F, BGN FROM A_Faktor UNION ALL "
                                            "SELECT 'line', Code_F, Price FROM A_FFaktor");
    const std::vector<Case> cases = {
        {56, "settled meanwhile", sheet(2),
         QStringLiteral("UPDATE K_Ghabz SET BGN = 5, ID_K_SetN = 1, Price = 20000, Date_S = '1394/03/01'"), sheetRow},
        {56, "given back meanwhile", sheet(2), QStringLiteral("UPDATE K_Ghabz SET BGN = 1, Code_KT = NULL, Date_T = NULL"),
         sheetRow},
        {57, "given back meanwhile", sheet(5),
         QStringLiteral("UPDATE K_Ghabz SET BGN = 1, Code_KT = NULL, Date_T = NULL, ID_K_SetN = NULL, Price = NULL, "
                        "Date_S = NULL"),
         sheetRow},
        {57, "settlement taken back meanwhile", sheet(5),
         QStringLiteral("UPDATE K_Ghabz SET BGN = 2, ID_K_SetN = NULL, Price = NULL, Date_S = NULL"), sheetRow},
        {21, "posted meanwhile", [] { addNote(1, 2); }, QStringLiteral("UPDATE A_Faktor SET BGN = 3"), noteRows},
        {41, "posted meanwhile", [] { addNote(1, 2); }, QStringLiteral("UPDATE A_Faktor SET BGN = 3"), noteRows},
        {21, "removed meanwhile", [] { addNote(1, 2); }, QStringLiteral("DELETE FROM A_Faktor"), noteRows},
        {40, "removed meanwhile", [] {}, QStringLiteral("DELETE FROM K_Velmar WHERE Code_K = 7"),
         QStringLiteral("SELECT Code_K, BGN FROM K_Velmar")},
        {40, "archived meanwhile", [] {}, QStringLiteral("UPDATE K_Velmar SET BGN = 2 WHERE Code_K = 7"),
         QStringLiteral("SELECT Code_K, BGN FROM K_Velmar")},
    };
    OtherWorkstation other;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " " + c.what);
        c.add();
        auto window = openList(c.list);
        ASSERT_EQ(window->gridRowCount(), 2);
        expectLeftAsTheOtherLeftIt(other, c.meanwhile, c.record, [&] { window->cmdDelete_Click(); });
        other.exec(QStringLiteral("DELETE FROM K_Ghabz"));
        other.exec(QStringLiteral("DELETE FROM K_D_Ghabz"));
        other.exec(QStringLiteral("DELETE FROM A_FFaktor"));
        other.exec(QStringLiteral("DELETE FROM A_Faktor"));
        if (c.list == 40) {
            other.exec(QStringLiteral("DELETE FROM K_Velmar"));
            addBenefactor(7, QStringLiteral("مريم"));
        }
    }
}

// A goods note still as listed goes with its lines, and its deletion is logged once.
TEST_P(ListDeleteMeanwhile, GoodsNoteGoesWithItsLines)
{
    addBenefactor(7, QStringLiteral("مريم"));
    for (const int list : {21, 41}) {
        SCOPED_TRACE(list);
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        addNote(1, 2);
        addNote(2, 1);
        auto window = openList(list);
        ASSERT_EQ(window->gridRowCount(), 3);
        prompter.messages.clear();
        window->cmdDelete_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_F FROM A_Faktor UNION ALL SELECT Code_F FROM A_FFaktor")),
                  (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
        EXPECT_EQ(loggedOperations(), 1);
        EXPECT_EQ(window->gridRowCount(), 2);
        exec(QStringLiteral("DELETE FROM A_FFaktor"));
        exec(QStringLiteral("DELETE FROM A_Faktor"));
    }
}

namespace {

// A record another workstation changed after the list was filled while it stays listed, in the
// same state; what the list's row showed is no longer what the record holds.
struct StillListed {
    int list;
    const char* what;
    std::function<void()> add;
    QString meanwhile;  // run by the other workstation
};

}

// Each change is made once before Delete is pressed and once while its first question is open:
// the record stays as the other workstation left it, nothing is logged, the one message is shown
// and the list is read again. A document's lines count as what its row showed, though the row
// shows only their number or their sum.
TEST_P(ListDeleteMeanwhile, RecordChangedButStillListedIsLeftAsTheOtherLeftIt)
{
    insert("K_Tahsildar", {{"Code_KT", 2}, {"Name_KT", QStringLiteral("علي")}});
    const auto sheet = [](int state) { return [state] { addReceiptBook(1, 100, 100, {{100, state}}); }; };
    const auto note = [] { addNote(1, 2); };
    const QString firstLine = QStringLiteral(" WHERE ID_FF = (SELECT MIN(ID_FF) FROM A_FFaktor)");
    const std::vector<StillListed> cases = {
        {56, "handed to another collector", sheet(2),
         QStringLiteral("UPDATE K_Ghabz SET Code_KT = 2, Date_T = '1394/03/09'")},
        {57, "amount corrected", sheet(5), QStringLiteral("UPDATE K_Ghabz SET Price = 35000")},
        {21, "a line's price changed", note, QStringLiteral("UPDATE A_FFaktor SET Price = 150") + firstLine},
        {21, "a line's goods changed", note, QStringLiteral("UPDATE A_FFaktor SET ID_K = 2, Code_K = '0105002'") + firstLine},
        {21, "description changed", note, QStringLiteral("UPDATE A_Faktor SET Matn = 'اصلاح شده'")},
        {41, "a line's goods changed", note, QStringLiteral("UPDATE A_FFaktor SET ID_K = 2, Code_K = '0105002'") + firstLine},
        {49, "a cheque's number changed",
         [] {
             insert("K_Check", {{"Code_Ch", 1}, {"Code_K", 7}});
             insert("K_Check_Dtl", {{"ID_Check", 1}, {"Code_Ch", 1}, {"SN_Ch", QStringLiteral("1001")}, {"Price", 3000}});
         },
         QStringLiteral("UPDATE K_Check_Dtl SET SN_Ch = '1002'")},
        {50, "a line's description changed",
         [] {
             insert("KH_Khadamat", {{"Code_KH", 1}, {"Code_K", 7}});
             insert("KH_Khadamat_Dtl", {{"Code_KH", 1}, {"Sharh", QStringLiteral("ويزيت")}, {"Price", 700}, {"num", 2}});
         },
         QStringLiteral("UPDATE KH_Khadamat_Dtl SET Sharh = 'معاينه'")},
        {51, "a line's price and number traded", [] { addServiceOrder(1, 7, {{1000, 2}}); },
         QStringLiteral("UPDATE KT_Khadamat_Dtl SET Price = 2000, num = 1")},
        {40, "renamed", [] {}, QStringLiteral("UPDATE K_Velmar SET Name_K = 'زهرا' WHERE Code_K = 7")},
        {44, "renamed", [] {}, QStringLiteral("UPDATE K_Tahsildar SET Name_KT = 'حسين' WHERE Code_KT = 1")},
        {82, "weight corrected", [] { addSacrifice({.slaughterWeight = 20}); },
         QStringLiteral("UPDATE BB_Sefartvk SET Zebh_Vazn = 22")},
    };
    const QStringList records = {
        QStringLiteral("SELECT ID_Ghabz, BGN, Code_KT, Date_T, ID_K_SetN, Price, Date_S FROM K_Ghabz"),
        QStringLiteral("SELECT Code_F, BGN, Matn FROM A_Faktor"),
        QStringLiteral("SELECT ID_FF, Code_F, ID_K, Num_K, Code_K, Price FROM A_FFaktor"),
        QStringLiteral("SELECT Code_K, Name_K, BGN FROM K_Velmar"),
        QStringLiteral("SELECT Code_KT, Name_KT FROM K_Tahsildar"),
        QStringLiteral("SELECT Code_BB, Zebh_Date, Zebh_Vazn, ID_BB_Ghasab FROM BB_Sefartvk"),
        QStringLiteral("SELECT Code_Ch, SN_Ch, Price FROM K_Check_Dtl"),
        QStringLiteral("SELECT Code_KH, Sharh, Price, num FROM KH_Khadamat_Dtl"),
        QStringLiteral("SELECT Code_KTH, Price, num FROM KT_Khadamat_Dtl"),
    };
    const auto stored = [&records] {
        QStringList all;
        for (const QString& record : records)
            all << rows(record);
        return all;
    };
    OtherWorkstation other;
    for (const bool whileAsked : {false, true}) {
        for (const StillListed& c : cases) {
            SCOPED_TRACE(std::to_string(c.list) + " " + c.what + (whileAsked ? " while asked" : ""));
            addBenefactor(7, QStringLiteral("مريم"));
            c.add();
            auto window = openList(c.list);
            ASSERT_GE(window->gridRowCount(), 2);
            const QAbstractItemModel* filled = window->MSH->model();
            // The record as the other workstation left it, taken right after its change.
            QStringList left;
            const auto change = [&] {
                other.exec(c.meanwhile);
                left = stored();
            };
            if (whileAsked) {
                prompter.whileAsked = [&](const QString&) { change(); };
            } else {
                change();
            }
            prompter.messages.clear();
            window->cmdDelete_Click();
            prompter.whileAsked = nullptr;  // not left for a later question when none came
            ASSERT_FALSE(left.isEmpty());
            EXPECT_EQ(stored(), left);
            ASSERT_FALSE(prompter.texts().isEmpty());
            EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
            EXPECT_EQ(prompter.texts().count(ChangedMeanwhileText), 1);
            EXPECT_EQ(loggedOperations(), 0);
            EXPECT_NE(window->MSH->model(), filled);  // read again
            window.reset();
            exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
            for (const char* table : {"K_Ghabz", "K_D_Ghabz", "A_FFaktor", "A_Faktor", "BB_Sefartvk", "K_Check_Dtl", "K_Check",
                                      "KH_Khadamat_Dtl", "KH_Khadamat", "KT_Khadamat_Dtl", "KT_Khadamat", "K_Velmar"})
                other.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            other.exec(QStringLiteral("DELETE FROM K_Tahsildar WHERE Code_KT = 1"));
            insert("K_Tahsildar", {{"Code_KT", 1}, {"Name_KT", QStringLiteral("حسن")}, {"Mobile", QStringLiteral("09350000001")}});
        }
    }
}

// A receipt book goes with its sheets, which its row does not show. A sheet handed over before
// Delete is pressed is counted by its questions and goes on the clerk's yes; one handed over,
// settled or given back while he answers them is not deleted unseen: the book and its sheets stay
// as the other workstation left them, nothing is logged and the message is shown once.
TEST_P(ListDeleteMeanwhile, ReceiptBookLeavesTheSheetsChangedWhileAsked)
{
    const QString sheets = QStringLiteral("SELECT ID_K_D_Ghabz, SN, BGN, Code_KT, Date_T, ID_K_SetN, Price, Date_S FROM K_Ghabz");
    const struct {
        const char* what;
        QString meanwhile;
        bool whileAsked;
    } cases[] = {
        {"a sheet handed over before Delete", QStringLiteral("UPDATE K_Ghabz SET BGN = 2, Code_KT = 1, Date_T = '1394/03/09' WHERE SN = 101"),
         false},
        {"a sheet handed over while asked", QStringLiteral("UPDATE K_Ghabz SET BGN = 2, Code_KT = 1, Date_T = '1394/03/09' WHERE SN = 101"),
         true},
        {"a sheet settled while asked",
         QStringLiteral("UPDATE K_Ghabz SET BGN = 5, ID_K_SetN = 1, Price = 20000, Date_S = '1394/03/10' WHERE SN = 100"), true},
        {"a sheet given back while asked", QStringLiteral("UPDATE K_Ghabz SET BGN = 1, Code_KT = NULL, Date_T = NULL WHERE SN = 100"),
         true},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    OtherWorkstation other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addReceiptBook(1, 100, 101, {{100, 2}, {101, 1}});
        auto window = openList(45);
        ASSERT_EQ(window->gridRowCount(), 2);
        QStringList left;
        const auto change = [&] {
            other.exec(c.meanwhile);
            left = rows(sheets);
        };
        // The first question is the usual warning; the ones after it rest on the sheets as read.
        int asked = 0;
        std::function<void(const QString&)> second = [&](const QString&) {
            if (++asked == 2)
                change();
            else
                prompter.whileAsked = second;
        };
        if (c.whileAsked)
            prompter.whileAsked = second;
        else
            change();
        prompter.messages.clear();
        window->cmdDelete_Click();
        prompter.whileAsked = nullptr;
        ASSERT_FALSE(left.isEmpty());
        if (c.whileAsked) {
            EXPECT_EQ(rows(sheets), left);
            EXPECT_EQ(prompter.texts().count(ChangedMeanwhileText), 1);
            EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
            EXPECT_EQ(loggedOperations(), 0);
        } else {
            EXPECT_EQ(rows(sheets), QStringList{});
            EXPECT_EQ(prompter.texts().count(ChangedMeanwhileText), 0);
            EXPECT_EQ(loggedOperations(), 1);
        }
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        other.exec(QStringLiteral("DELETE FROM K_Ghabz"));
        other.exec(QStringLiteral("DELETE FROM K_D_Ghabz"));
    }
}

namespace {

constexpr const char* WriteTest = "ListDeleteWorkstation.DISABLED_WritesTheRecord";

// What the other workstation of the test below writes, by its number: a name its row shows, or a
// sheet its record takes along.
const char* const OthersWrites[] = {
    nullptr,
    "UPDATE K_Velmar SET Name_K = 'زهرا' WHERE Code_K = 7",
    "UPDATE K_Ghabz SET BGN = 2, Code_KT = 1, Date_T = '1394/03/09' WHERE SN = 101",
};

}

// Once Delete has found the record as its row showed it, the record and the rows it takes along
// are held until they go: another workstation renaming the benefactor, or handing over a sheet of
// the book, right then waits, and then finds nothing to change, rather than its change being
// deleted unseen. SQLite's unit holds the write lock from its start.
TEST_P(ListDeleteMeanwhile, RecordFoundAsShownIsHeldUntilItGoes)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the record is a server's row lock";
    const struct {
        int list;
        std::function<void()> add;
        int write;  // the other workstation's, in OthersWrites
        QString gone;
    } cases[] = {
        {40, [] { addBenefactor(7, QStringLiteral("مريم")); }, 1, QStringLiteral("SELECT Code_K FROM K_Velmar")},
        {45, [] { addReceiptBook(1, 100, 101, {{100, 1}, {101, 1}}); }, 2, QStringLiteral("SELECT SN FROM K_Ghabz")},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        c.add();
        auto window = openList(c.list);
        QProcess other;
        bool otherWaited = false;
        {
            const PauseAt found(PausePoint::ListRowFoundAsShown, [&] {
                startWorkstation(other, WriteTest, c.write);
                otherWaited = server.waitForLockWaiters(1, other);
            });
            window->cmdDelete_Click();
        }
        ASSERT_TRUE(processEnded(other));
        const std::string output = other.readAll().toStdString();
        EXPECT_TRUE(otherWaited) << "the other workstation wrote while this one held the record: " << output;
        EXPECT_EQ(other.exitCode(), 0) << output;
        EXPECT_NE(output.find("changed 0"), std::string::npos) << output;
        EXPECT_EQ(rows(c.gone), QStringList{});
        EXPECT_EQ(loggedOperations(), 1);
    }
}

// Archiving and re-activation hold the record they found as its row showed it until its status is
// written: another workstation's write to it waits for that, and lands after it. Held only for the
// reading, the record would take the other's write between the reading and this workstation's own.
TEST_P(ListDeleteMeanwhile, RecordIsHeldUntilItsStatusIsWritten)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the record is a server's row lock";
    const struct {
        const char* what;
        qint32 status;  // the record's before
        void (frm_Z_SH::*press)();
        const char* written;
    } cases[] = {
        {"re-activated", 2, &frm_Z_SH::cmdActive_Click, "زهرا|active"},
        {"archived", 1, &frm_Z_SH::cmdBGN_Click, "زهرا|archived"},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
        QMetaObject::invokeMethod(dialog, "CmdSave_Click");
        return 0;
    };
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM K_Velmar"));
        addBenefactor(7, QStringLiteral("مريم"), {}, c.status);
        auto window = openList(40);
        if (c.status != 1) {
            window->CheBox[0]->setChecked(true);
            window->CheBox_Click(0);
        }
        ASSERT_EQ(window->gridRowCount(), 2);
        QProcess other;
        bool otherWaited = false;
        {
            const PauseAt found(PausePoint::ListRowFoundAsShown, [&] {
                startWorkstation(other, WriteTest, 1);
                otherWaited = server.waitForLockWaiters(1, other);
            });
            ((*window).*c.press)();
        }
        ASSERT_TRUE(processEnded(other));
        const std::string output = other.readAll().toStdString();
        EXPECT_TRUE(otherWaited) << "the other workstation wrote while this one held the record: " << output;
        EXPECT_EQ(other.exitCode(), 0) << output;
        EXPECT_NE(output.find("changed 1"), std::string::npos) << output;
        EXPECT_EQ(rows(QStringLiteral("SELECT Name_K, CASE WHEN BGN = 1 THEN 'active' ELSE 'archived' END FROM K_Velmar")),
                  QStringList{QString::fromUtf8(c.written)});
    }
}

// The other workstation of the tests above; runs only in the process they start.
TEST(ListDeleteWorkstation, DISABLED_WritesTheRecord)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ListDeleteMeanwhile's tests of a held record only";
    ASSERT_LT(number, int(std::size(OthersWrites)));
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    const std::optional<qint64> changed = MDL_Command_Changed(Con_H, QString::fromUtf8(OthersWrites[number]), {});
    ASSERT_TRUE(changed.has_value()) << g_Last_Err_Text.toStdString();
    std::cout << "changed " << *changed << std::endl;
}
