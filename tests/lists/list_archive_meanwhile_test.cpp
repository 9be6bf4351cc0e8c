// A list's Archive and Re-activate over a record another workstation changed after the list was
// filled: the status changes only while the list would still show the record as it did; else
// nothing is written, nothing logged, the message is said once and the list is filled again.
// Another workstation is a connection of its own to the same database.
#include "list_meanwhile.h"

#include "lists/archive_dialog.h"

#include <QComboBox>
#include <QLineEdit>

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
