// Esc in the entry windows that share the entry base, pressed after a field was changed: the
// window goes back to browsing and shows the record as stored, or the empty form when the entry
// was a new record, and nothing is written.
#include "services_database.h"
#include "support/box_text.h"

#include "core/globals.h"
#include "forms_common/edit_keys.h"
#include "orders/frm_bb_sefaresh.h"
#include "orders/frm_bb_tahvil.h"
#include "orders/frm_bb_zebh.h"
#include "support/keyboard.h"

#include <QPlainTextEdit>

namespace {

// Stores one record for each window under test, with a different text per window wherever windows
// share a table, so a box that shows another column's text fails the comparison.
class EntryCancel : public ServicesDatabase {
protected:
    void SetUp() override
    {
        ServicesDatabase::SetUp();
        // A question the windows were not expected to ask is answered Yes and still recorded, so
        // it surfaces in the check of the prompter's texts that ends the test.
        prompter.everyAnswer = MsgAnswer::Yes;
        // The order, slaughter and delivery windows all work on this one table, each with its own
        // text column: Niat, Zebh_Matn and Tahvil_Matn. There is no WHERE, so every row gets the
        // same values.
        exec(QStringLiteral("UPDATE BB_Sefartvk SET Date_BB = '1394/05/01', ID_K_SetN = 1, ID_BB_Noe = 1, Niat = ?, "
                            "Zebh_Date = '1394/05/02', Zebh_Matn = ?, Tahvil_Date = '1394/05/03', Tahvil_Matn = ?"),
             {QStringLiteral("سلامتي"), QStringLiteral("ذبح شد"), QStringLiteral("تحويل شد")});
        for (const auto& [table, key, date, order] :
             {std::tuple{"KT_Pardakht", "Code_TP", "Date_TP", std::pair{"Code_TJ", Wreath}},
              std::tuple{"KTH_Pardakht", "Code_TPH", "Date_TPH", std::pair{"Code_KTH", 51}},
              std::tuple{"BB_Pardakht", "Code_BBP", "Date_BBP", std::pair{"Code_BB", Sacrifice}}}) {
            // Order 51 goes in just before the payment that names it. It is also the stored record
            // of the frm_KH_Khadamat case.
            if (QLatin1String(table) == QLatin1String("KTH_Pardakht"))
                insert("KT_Khadamat", {{"Code_KTH", 51}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                                       {"Code_K", General}, {"Babat", QStringLiteral("تعمير")}, {"BGN", 1}});
            insert(table, {{key, 5}, {date, QStringLiteral("1394/05/04")}, {"Price", 700}, {"Code_SN", Cashier},
                           {order.first, order.second}, {"Matn", QStringLiteral("قسط")}, {"BGN", 1}});
        }
        insert("KH_Khadamat", {{"Code_KH", 7}, {"Date_KH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                               {"Code_K", General}, {"Babat", QStringLiteral("ساختمان")}, {"Noe_BG", 0}});
    }
};
VELMARIS_ON_EVERY_ENGINE(EntryCancel);

// A window of the table: opened by its hand-over key (0: a new entry), the text box typed into,
// and what that box shows of the stored record.
struct Entry {
    const char* window;
    // Points at the global itself, so the loop can set the key just before the window is built.
    qint32* handOver;
    qint32 stored;
    std::function<std::unique_ptr<EntryForm>()> open;
    // Takes the form as an argument because each pass builds a new window, and a box found earlier
    // would be gone with the old one.
    std::function<QWidget*(EntryForm&)> box;
    QString storedText;
    const char* table;
};

// The cast is unchecked: Window must be the class that `open` builds or a base of it, as
// OrderPayment is for the three payment windows.
template <typename Window>
std::function<QWidget*(EntryForm&)> textBox(int index)
{
    return [index](EntryForm& form) -> QWidget* { return static_cast<Window&>(form).TxT[index]; };
}

}

TEST_P(EntryCancel, EscShowsTheStoredRecordOrTheEmptyForm)
{
    // The pointer argument only carries the window's type for deduction, so passing null is fine;
    // it is never dereferenced.
    const auto opener = [this]<typename Window>(Window*) {
        return std::function<std::unique_ptr<EntryForm>()>([this] { return std::unique_ptr<EntryForm>(open<Window>()); });
    };
    const std::vector<Entry> entries = {
        {"frm_BB_Sefaresh", &g_Edit_BB_Sefaresh, Sacrifice, opener((frm_BB_Sefaresh*)nullptr), textBox<frm_BB_Sefaresh>(2),
         QStringLiteral("سلامتي"), "BB_Sefartvk"},
        {"frm_BB_Zebh", &g_Edit_BB_Zebh, Sacrifice, opener((frm_BB_Zebh*)nullptr), textBox<frm_BB_Zebh>(1),
         QStringLiteral("ذبح شد"), "BB_Sefartvk"},
        {"frm_BB_Tahvil", &g_Edit_BB_Tahvil, Sacrifice, opener((frm_BB_Tahvil*)nullptr), textBox<frm_BB_Tahvil>(2),
         QStringLiteral("تحويل شد"), "BB_Sefartvk"},
        {"frm_KT_Pardakht", &g_Edit_KT_Pardakht, 5, opener((frm_KT_Pardakht*)nullptr), textBox<OrderPayment>(1),
         QStringLiteral("قسط"), "KT_Pardakht"},
        {"frm_KH_Pardakht", &g_Edit_KH_Pardakht, 5, opener((frm_KH_Pardakht*)nullptr), textBox<OrderPayment>(1),
         QStringLiteral("قسط"), "KTH_Pardakht"},
        {"frm_BB_Pardakht", &g_Edit_BB_Pardakht, 5, opener((frm_BB_Pardakht*)nullptr), textBox<OrderPayment>(1),
         QStringLiteral("قسط"), "BB_Pardakht"},
        {"frm_K_Khadamat", &g_Edit_K_Khadamat, 7, opener((frm_K_Khadamat*)nullptr), textBox<ServiceDocument>(1),
         QStringLiteral("ساختمان"), "KH_Khadamat"},
        {"frm_KH_Khadamat", &g_Edit_KH_Khadamat, 51, opener((frm_KH_Khadamat*)nullptr), textBox<ServiceDocument>(1),
         QStringLiteral("تعمير"), "KT_Khadamat"},
    };
    for (const Entry& entry : entries) {
        // Read once before both passes and compared after them, so a write by either the stored or
        // the new pass shows.
        const QStringList before = rows(QStringLiteral("SELECT * FROM ") + QLatin1String(entry.table));
        // Ending with 0 also clears the global for later entries: a leftover g_Edit_BB_Sefaresh
        // would pre-fill the order in the new sacrifice payment.
        for (const qint32 code : {entry.stored, 0}) {
            SCOPED_TRACE(std::string(entry.window) + (code ? " stored" : " new"));
            *entry.handOver = code;
            auto window = entry.open();
            // Some windows open ready for entry while others, such as frm_K_Khadamat without a
            // key, wait for New. New is clicked only when entry has not begun.
            if (!window->cmdSave->isEnabled())
                window->cmdNew->click();
            ASSERT_TRUE(window->cmdSave->isEnabled());
            QWidget* box = entry.box(*window);
            box->setFocus();
            // Selects the old text so that typing replaces it; otherwise the stored pass would
            // hold both texts.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            typeText(QStringLiteral("تغيير"));
            // Proves the box really changed; without this, the check after Esc could pass on a
            // field that was never touched.
            ASSERT_EQ(shownText(box), QStringLiteral("تغيير"));
            QTest::keyClick(box, Qt::Key_Escape);
            // For frm_K_Khadamat, code 7 must bring back the stored Babat, and code 0 must leave
            // the box empty.
            EXPECT_EQ(shownText(box), code ? entry.storedText : QString());
            EXPECT_FALSE(window->cmdSave->isEnabled());
            EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), window->cmdNew);
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ") + QLatin1String(entry.table)), before);
    }
    // Covers all sixteen passes, eight windows twice each: Esc dropped the changed text without
    // asking.
    EXPECT_TRUE(prompter.texts().isEmpty());
}
