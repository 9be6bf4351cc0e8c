// A list's Archive and Re-activate over a record another workstation changed after the list was
// filled: the status changes only while the list would still show the record as it did; else
// nothing is written, nothing logged, the message is said once and the list is filled again.
// Another workstation is a connection of its own to the same database.
#include "list_meanwhile.h"

#include "lists/archive_dialog.h"
#include "support/test_users.h"
#include "support/unit_open_elsewhere.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

namespace {

class ListArchiveMeanwhile : public ListMeanwhile {
protected:
    void SetUp() override
    {
        ListMeanwhile::SetUp();
        if (HasFatalFailure())
            return;
        prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("TxT_0"))->setText(QStringLiteral("درگذشت"));
            QMetaObject::invokeMethod(dialog, "CmdSave_Click");
            return 0;
        };
    }
};
VELMARIS_ON_EVERY_ENGINE(ListArchiveMeanwhile);

}

TEST_P(ListArchiveMeanwhile, StatusChangedAfterTheListWasFilledIsLeftAsTheOtherLeftIt)
{
    const struct {
        const char* what;
        bool archive;  // Archive on the active list; else Re-activate on the archived one
        QString meanwhile;
    } cases[] = {
        {"archived meanwhile", true, QStringLiteral("UPDATE K_Velmar SET BGN = 4, Matn = 'ديگري' WHERE Code_K = 7")},
        {"removed before archiving", true, QStringLiteral("DELETE FROM K_Velmar WHERE Code_K = 7")},
        {"re-activated meanwhile", false, QStringLiteral("UPDATE K_Velmar SET BGN = 1 WHERE Code_K = 7")},
        {"removed before re-activating", false, QStringLiteral("DELETE FROM K_Velmar WHERE Code_K = 7")},
    };
    const QString record = QStringLiteral("SELECT Code_K, BGN, Matn FROM K_Velmar");
    OtherWorkstation other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM K_Velmar"));
        addBenefactor(7, QStringLiteral("مريم"), {}, c.archive ? 1 : 2);
        auto window = openList(40);
        if (!c.archive) {
            window->CheBox[0]->setChecked(true);
            window->CheBox_Click(0);
        }
        ASSERT_EQ(window->gridRowCount(), 2);
        expectLeftAsTheOtherLeftIt(other, c.meanwhile, record, [&] {
            if (c.archive)
                window->cmdBGN_Click();
            else
                window->cmdActive_Click();
        });
        // Filled again: the record is no longer one this list shows.
        EXPECT_EQ(window->gridRowCount(), 1);
    }
}

// Archive and Re-activate while another workstation changes the record's status in a unit of its
// own, still open as the question is answered: the statement waits for that unit, writes nothing
// and says so; what the other wrote stays. On a server a status test in the statement alone
// waited and then wrote over it (a benefactor the other recorded deceased became withdrawn, the
// notes of both appended). The users' list does it on the common database.
TEST_P(ListArchiveMeanwhile, StatusChangeWaitsForAUnitOpenElsewhereAndLeavesWhatItWrote)
{
    const struct {
        const char* what;
        int list;
        bool archive;  // Archive on the active list; else Re-activate on the archived one
        Connection* connection;
        std::function<void()> add;  // the record, the only one listed
        const char* meanwhile;
        const char* record;
        QStringList left;
    } cases[] = {
        {"archived meanwhile", 40, true, &Con_H, [] { addBenefactor(7, QStringLiteral("مريم"), {}, 1, QStringLiteral("قبلي")); },
         "UPDATE K_Velmar SET BGN = 4, Matn = 'ديگري' WHERE Code_K = 7", "SELECT Code_K, BGN, Matn FROM K_Velmar",
         {"7|4|ديگري"}},
        {"brought back meanwhile", 40, false, &Con_H,
         [] { addBenefactor(7, QStringLiteral("مريم"), {}, 2, QStringLiteral("قبلي")); },
         "UPDATE K_Velmar SET BGN = 1, Matn = 'ديگري' WHERE Code_K = 7", "SELECT Code_K, BGN, Matn FROM K_Velmar",
         {"7|1|ديگري"}},
        {"user archived meanwhile", 98, true, &Con, [] { addUser({.code = 20}); },
         "UPDATE PUser SET BGN = 2, ID_BGN = 1, BMT = 'ديگري' WHERE Code_U = 20",
         "SELECT Code_U, BGN, ID_BGN, BMT FROM PUser WHERE Code_U = 20", {"20|2|1|ديگري"}},
        {"user brought back meanwhile", 98, false, &Con, [] { addUser({.code = 20, .status = 2}); },
         "UPDATE PUser SET BGN = 1, BMT = 'ديگري' WHERE Code_U = 20", "SELECT Code_U, BGN, BMT FROM PUser WHERE Code_U = 20",
         {"20|1|ديگري"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM K_Velmar"));
        exec(QStringLiteral("DELETE FROM PUser WHERE Code_U = 20"), {}, Con);
        c.add();
        auto window = openList(c.list);
        if (!c.archive) {
            window->CheBox[0]->setChecked(true);
            window->CheBox_Click(0);
        }
        const int listed = window->gridRowCount();
        window->setGridCurrentRow(listed - 1);
        std::optional<UnitOpenElsewhere> other;
        prompter.whileAsked = [&](const QString&) { other.emplace(*c.connection, QString::fromUtf8(c.meanwhile)); };
        prompter.messages.clear();
        if (c.archive)
            window->cmdBGN_Click();
        else
            window->cmdActive_Click();
        ASSERT_TRUE(other && other->holds()) << (other ? other->error().toStdString() : "nothing was asked");
        EXPECT_TRUE(other->finish()) << "the status change never waited for the other's unit";
        EXPECT_EQ(prompter.texts().last(), ChangedMeanwhileText);
        EXPECT_EQ(rows(QString::fromUtf8(c.record), *c.connection), c.left);
        EXPECT_EQ(window->gridRowCount(), listed - 1) << "the list was not filled again";
    }
    EXPECT_EQ(loggedOperations(), 0);
}
