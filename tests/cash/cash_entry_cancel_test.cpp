// Esc in the cash entry windows, pressed after a field was changed: the window goes back to
// browsing and shows the record as stored, or the empty form when the entry was a new record, and
// nothing is written.
#include "cash_database.h"
#include "support/box_text.h"

#include "benefactors/frm_k_bedehi.h"
#include "cash/frm_b_tasvie.h"
#include "cash/frm_k_check.h"
#include "core/globals.h"
#include "support/keyboard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

// Checks one cancel scenario against three different windows through their common EntryForm base.
// The fixture stores a record with code 4 in each window's table, and the test walks a list of
// Entry rows that say how to open a window, which box to type into and what that box showed
// before. Each window is opened twice, first on record 4 and then for a new entry. The table's
// rows are read before both passes and compared after them, so a write by either pass shows up.
class CashEntryCancel : public CashDatabase {
protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
        // The K_Bedehi row below refers to ID_K_NBedehi 1, so this row goes in first.
        ensureFirstRow("K_NBedehi", "ID_K_NBedehi", {{"Name_K_NBedehi", QStringLiteral("ساخت مدرسه")}});
        insert("B_Tasvie", {{"Code_BS", 4}, {"Date_BS", QStringLiteral("1394/05/01")}, {"Code_KT", Collector},
                            {"Price", 900}, {"Code_SN", Cashier}, {"Matn", QStringLiteral("تسويه")}, {"BGN", 1}});
        insert("K_Bedehi", {{"Code_B", 4}, {"Date_B", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", General},
                            {"Price", 900}, {"Matn", QStringLiteral("تعهد")}, {"ID_K_NBedehi", 1}, {"BGN", 1}, {"Noe_BG", 0}});
        insert("K_Check", {{"Code_Ch", 4}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", General},
                           {"Code_SN", Cashier}, {"Matn", QStringLiteral("چك ماه")}, {"BGN", 1}, {"Noe_BG", 0}});
    }
};
VELMARIS_ON_EVERY_ENGINE(CashEntryCancel);

// A window of the table: opened by its hand-over key (0: a new entry), the text box typed into
// and what it shows of the stored record 4.
struct Entry {
    const char* window;
    qint32* handOver;
    std::function<std::unique_ptr<EntryForm>()> open;
    std::function<QWidget*(EntryForm&)> box;
    QString storedText;
    const char* table;
};

// The cast is unchecked: Window must be the type that the same Entry row opens.
template <typename Window>
std::function<QWidget*(EntryForm&)> textBox(int index)
{
    return [index](EntryForm& form) -> QWidget* { return static_cast<Window&>(form).TxT[index]; };
}

}

TEST_P(CashEntryCancel, EscShowsTheStoredRecordOrTheEmptyForm)
{
    // The null pointer argument only lets the compiler deduce Window; it is never dereferenced.
    const auto opener = [this]<typename Window>(Window*) {
        return std::function<std::unique_ptr<EntryForm>()>([this] { return std::unique_ptr<EntryForm>(open<Window>()); });
    };
    const std::vector<Entry> entries = {
        {"frm_B_Tasvie", &g_Edit_B_Tasvie, opener((frm_B_Tasvie*)nullptr), textBox<frm_B_Tasvie>(2),
         QStringLiteral("تسويه"), "B_Tasvie"},
        {"frm_K_Bedehi", &g_Edit_K_Bedehi, opener((frm_K_Bedehi*)nullptr), textBox<frm_K_Bedehi>(1),
         QStringLiteral("تعهد"), "K_Bedehi"},
        {"frm_K_Check", &g_Edit_K_Check, opener((frm_K_Check*)nullptr), textBox<frm_K_Check>(1),
         QStringLiteral("چك ماه"), "K_Check"},
    };
    for (const Entry& entry : entries) {
        const QStringList before = rows(QStringLiteral("SELECT * FROM ") + QLatin1String(entry.table));
        for (const qint32 code : {4, 0}) {
            SCOPED_TRACE(std::string(entry.window) + (code ? " stored" : " new"));
            *entry.handOver = code;
            // The window is opened while the global holds the code; the reset to 0 keeps record 4
            // from reaching a later window.
            auto window = entry.open();
            *entry.handOver = 0;
            // A window that opens with Save disabled is put into entry by New.
            if (!window->cmdSave->isEnabled())
                window->cmdNew->click();
            ASSERT_TRUE(window->cmdSave->isEnabled());
            QWidget* box = entry.box(*window);
            box->setFocus();
            // Selecting all makes the typing replace the stored text; otherwise the two would be
            // joined and the next assertion would fail.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("تغيير"));
            ASSERT_EQ(shownText(box), QStringLiteral("تغيير"));
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_EQ(shownText(box), code ? entry.storedText : QString());
            EXPECT_FALSE(window->cmdSave->isEnabled());
            EXPECT_FALSE(box->isEnabled());
            // Holds for record 4 too: its text is shown again, but the window no longer has it as
            // the current code.
            EXPECT_EQ(window->currentCode(), 0);
            EXPECT_EQ(QApplication::focusWidget(), window->cmdNew);
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + QLatin1String(entry.table)), before);
    }
    // Prompts are answered Yes automatically, so only this check reveals that a window asked
    // something.
    EXPECT_TRUE(prompter.texts().isEmpty());
}
