// The cash entry windows over a record another workstation changed or removed after the window
// read it: the save writes nothing, says so once and shows the record as stored, from which a
// second save goes through. Another workstation is a connection of its own to the same database.
#include "cash_database.h"
#include "support/box_text.h"

#include "benefactors/frm_k_bedehi.h"
#include "cash/frm_b_naghd.h"
#include "cash/frm_b_tasvie.h"
#include "cash/frm_k_check.h"
#include "services/order_payment.h"
#include "core/globals.h"
#include "forms_common/report_support.h"
#include "forms_common/service_hooks.h"
#include "forms_common/standard_controls.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

const QString GoneText = QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد");
// Records are inserted with this text in Matn, and the tests type the other. Both differ from the
// 'x' that the other workstation writes, so the text found afterwards tells whose write stands.
const QString Stored = QStringLiteral("قبلي");
const QString Typed = QStringLiteral("تغيير");

// Fixture for saves that meet a changed record. It keeps unexpected error windows and the receipt
// printing of a saved donation from stopping a run, and provides the row that the debts inserted
// below refer to.
class ChangedMeanwhile : public CashDatabase {
public:
    // Public because the lambda built in entry() is no member of the fixture and opens its window
    // through this.
    template <typename Window>
    std::unique_ptr<Window> openWindow()
    {
        return open<Window>();
    }

protected:
    void SetUp() override
    {
        CashDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
        // An error window fails the test with the text it would have shown, and is then rejected
        // so that the modal dialog does not hold up the run.
        prompter.windows[QStringLiteral("frmError")] = [](QDialog* dialog) {
            ADD_FAILURE() << g_Error_Text.toStdString();
            return ScriptedPrompter::rejected(dialog);
        };
        // A saved donation offers its message and prints its receipt.
        serviceHooks().sendTransactionSms = [](QWidget*, qint64, const QString&, qint64, const QString&, qint64, qint32) {};
        ASSERT_TRUE(report_test::copyShippedLayout(QStringLiteral("K_R_Naghd"), home->file(QStringLiteral("Report"))));
        // The receipt's preview is turned away as soon as it opens; these tests look at the stored
        // rows and the messages, not at the print.
        prompter.reject({"frmRPT"});
        // insertRecord gives its K_Bedehi rows ID_K_NBedehi 1, so a first row has to be there
        // before them.
        ensureFirstRow("K_NBedehi", "ID_K_NBedehi", {{"Name_K_NBedehi", QStringLiteral("ساخت مدرسه")}});
    }
};
VELMARIS_ON_EVERY_ENGINE(ChangedMeanwhile);

// Writes one record under the given code with Matn set to Stored and BGN 1, the values the
// statements of the other workstation then move away from. A table name not compared here falls
// through to the last branch and gives a K_Check row with one line.
void insertRecord(const char* table, qint32 code)
{
    const QString t = QLatin1String(table);
    if (t == QLatin1String("B_Tasvie")) {
        insert("B_Tasvie", {{"Code_BS", code}, {"Date_BS", QStringLiteral("1394/05/01")}, {"Code_KT", 7}, {"Price", 900},
                            {"Code_SN", 3}, {"Matn", Stored}, {"BGN", 1}});
    } else if (t == QLatin1String("K_Bedehi")) {
        insert("K_Bedehi", {{"Code_B", code}, {"Date_B", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", 25},
                            {"Price", 900}, {"Matn", Stored}, {"ID_K_NBedehi", 1}, {"BGN", 1}, {"Noe_BG", 0}});
    } else if (t == QLatin1String("B_Naghd")) {
        insert("B_Naghd", {{"Code_N", code}, {"Date_N", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1}, {"Code_K", 25},
                           {"Price", 1000}, {"Code_SN", 3}, {"Matn", Stored}, {"BGN", 1}, {"Fish", QStringLiteral("44")},
                           {"Noe_BG", 0}});
    } else if (t == QLatin1String("KTH_Pardakht")) {
        // The payments share the one service 1. It is inserted with the first payment only, since
        // a second insert would repeat its code.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM KT_Khadamat WHERE Code_KTH = 1")).toInt() == 0)
            insert("KT_Khadamat", {{"Code_KTH", 1}, {"Date_KTH", QStringLiteral("1394/05/01")}, {"ID_K_SetN", 1},
                                   {"Code_K", 25}, {"BGN", 1}});
        insert("KTH_Pardakht", {{"Code_TPH", code}, {"Date_TPH", QStringLiteral("1394/05/02")}, {"Price", 20},
                                {"Code_SN", 3}, {"Code_KTH", 1}, {"Matn", Stored}, {"BGN", 1}});
    } else {
        insert("K_Check", {{"Code_Ch", code}, {"Date_Ch", QStringLiteral("1394/05/01")}, {"Code_K", 25}, {"Code_SN", 3},
                           {"Matn", Stored}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}, {"Noe_BG", 0}});
        // The line carries a Price of 5000, which the "line" case raises to 6000 without touching
        // the K_Check row above it.
        insert("K_Check_Dtl", {{"Code_Ch", code}, {"Price", 5000}, {"ID_K_Setn", 1}, {"SN_Ch", QStringLiteral("77")},
                               {"Date_SC", QStringLiteral("1394/06/01")}, {"Hesab_Ch", QStringLiteral("11")},
                               {"Bank_Ch", QStringLiteral("ملت")}, {"Matn", QStringLiteral("قسط")},
                               {"Horof", QStringLiteral("پنج هزار")}});
    }
}

// A window of the table: its record's table and key, how it opens on its hand-over key, and the
// description box typed into.
struct MeanwhileEntry {
    const char* window;
    const char* table;
    const char* key;
    // Points at the global the window takes its record's code from; it has to be set before the
    // window is opened.
    qint32* handOver;
    std::function<std::unique_ptr<EntryForm>(ChangedMeanwhile&)> open;
    std::function<QWidget*(EntryForm&)> box;
};

// What the other workstation does to record `code` ("?") between the read and the save, and
// what the window then says.
struct Meanwhile {
    const char* what;
    QString statement;
    QString told;
};

// Builds the table entry for one window class. The box lambda casts the form back to Window, which
// holds because it is only handed a form that the open lambda of the same entry made.
template <typename Window>
MeanwhileEntry entry(const char* name, const char* table, const char* key, qint32* handOver, int box)
{
    return {name, table, key, handOver,
            [](ChangedMeanwhile& test) {
                return std::unique_ptr<EntryForm>(test.template openWindow<Window>());
            },
            [box](EntryForm& form) -> QWidget* { return static_cast<Window&>(form).TxT[box]; }};
}

// Takes a box that is not a QLineEdit for a QPlainTextEdit without checking, so an entry must name
// a box of one of these two kinds.
void setText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

}

// Each window over each thing another workstation may do meanwhile: its state moved on (collected,
// closed, archived), another of its values or lines changed, or the record removed.
TEST_P(ChangedMeanwhile, SaveWritesNothingOverAnotherWorkstationsChange)
{
    // The last number is the index in TxT of the box that shows Matn: 2 for frm_B_Tasvie, 1 for
    // the others.
    const std::vector<MeanwhileEntry> entries = {
        entry<frm_K_Bedehi>("frm_K_Bedehi", "K_Bedehi", "Code_B", &g_Edit_K_Bedehi, 1),
        entry<frm_B_Naghd>("frm_B_Naghd", "B_Naghd", "Code_N", &g_Edit_B_Naghd, 1),
        entry<frm_B_Tasvie>("frm_B_Tasvie", "B_Tasvie", "Code_BS", &g_Edit_B_Tasvie, 2),
        entry<frm_K_Check>("frm_K_Check", "K_Check", "Code_Ch", &g_Edit_K_Check, 1),
        entry<frm_KH_Pardakht>("frm_KH_Pardakht", "KTH_Pardakht", "Code_TPH", &g_Edit_KH_Pardakht, 1),
    };
    OtherWorkstation other;
    // Raised before each insert, so no two cases share a code: K_Bedehi runs through 11 to 14,
    // B_Naghd 15 to 17, B_Tasvie 18 to 20, K_Check 21 to 24 and KTH_Pardakht 25 to 27.
    qint32 code = 10;
    for (const MeanwhileEntry& e : entries) {
        const QString table = QLatin1String(e.table);
        const QString where = QStringLiteral(" WHERE ") + QLatin1String(e.key) + QStringLiteral(" = ?");
        std::vector<Meanwhile> cases = {
            {"state", QStringLiteral("UPDATE ") + table + QStringLiteral(" SET BGN = 2") + where, ChangedMeanwhileText},
            {"value", QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Matn = 'x'") + where, ChangedMeanwhileText},
            {"removed", QStringLiteral("DELETE FROM ") + table + where, GoneText},
        };
        if (table == QLatin1String("K_Bedehi"))
            cases.push_back({"collected", QStringLiteral("UPDATE K_Bedehi SET BGN = 9, Date_V = '1394/06/01'") + where,
                             ChangedMeanwhileText});
        // Only the cheque's line changes here while its K_Check row stays as read, so comparing
        // that row alone would not notice it.
        if (table == QLatin1String("K_Check"))
            cases.push_back({"line", QStringLiteral("UPDATE K_Check_Dtl SET Price = 6000 WHERE Code_Ch = ?"), ChangedMeanwhileText});
        for (const Meanwhile& meanwhile : cases) {
            SCOPED_TRACE(std::string(e.window) + " " + meanwhile.what);
            ++code;
            insertRecord(e.table, code);
            *e.handOver = code;
            auto window = e.open(*this);
            *e.handOver = 0;
            ASSERT_TRUE(window->cmdSave->isEnabled());
            QWidget* box = e.box(*window);
            // Shows that the window has read the record before the other workstation writes;
            // otherwise the save would have nothing outdated to refuse.
            ASSERT_EQ(shownText(box), Stored);
            other.exec(meanwhile.statement, {code});
            const QString record = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ")
                                   + QLatin1String(e.key) + QStringLiteral(" = ") + QString::number(code);
            // Taken after the other workstation's write and before the save. For a removed record
            // it is empty, so a save that put the row back would show up as well.
            const QStringList left = rows(record);
            const QStringList lines = rows(QStringLiteral("SELECT * FROM K_Check_Dtl"));
            setText(box, Typed);
            prompter.messages.clear();
            window->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{meanwhile.told});
            EXPECT_EQ(rows(record), left);
            EXPECT_EQ(rows(QStringLiteral("SELECT * FROM K_Check_Dtl")), lines);
            // A removed record has no stored state to return to, so the second save is tried only
            // for the changed ones.
            if (meanwhile.told == GoneText)
                continue;
            // The record as stored is shown again, and a save from it goes through.
            EXPECT_EQ(shownText(box), scalar(QStringLiteral("SELECT Matn FROM ") + table + QStringLiteral(" WHERE ")
                                             + QLatin1String(e.key) + QStringLiteral(" = ?"),
                                             {code})
                                          .toString());
            EXPECT_TRUE(window->cmdSave->isEnabled());
            // The refused save replaced the typed text with the stored one, so it has to be typed
            // again.
            setText(box, Typed);
            prompter.messages.clear();
            window->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), QStringList{});
            EXPECT_EQ(scalar(QStringLiteral("SELECT Matn FROM ") + table + QStringLiteral(" WHERE ") + QLatin1String(e.key)
                                 + QStringLiteral(" = ?"),
                             {code})
                          .toString(),
                      Typed);
        }
    }
}

// Two saves of one record from one window in a row: the first save's own write is what the second
// names, so it is never taken for another workstation's.
TEST_P(ChangedMeanwhile, OwnSaveIsNotAChangeMeanwhile)
{
    insertRecord("K_Bedehi", 3);
    g_Edit_K_Bedehi = 3;
    auto window = openWindow<frm_K_Bedehi>();
    g_Edit_K_Bedehi = 0;
    for (const QString& text : {QStringLiteral("يك"), QStringLiteral("دو")}) {
        window->TxT[1]->setText(text);
        window->CmdSave_Click();
        if (!window->cmdSave->isEnabled())
            MDL_Form_Mode(window.get());  // open to typing again
        // Read back after each round, so a first save that wrote nothing cannot hide behind the
        // second.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Matn FROM K_Bedehi WHERE Code_B = 3")).toString(), text);
    }
    // The messages are not cleared between the rounds, so this covers both saves.
    EXPECT_EQ(prompter.texts(), QStringList{});
}
