// A settings window whose row could not be read when it opened: the central error window says
// so, and Save refuses with a word why rather than write the empty boxes over the stored row.
#include "shell_database.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/settings_row.h"
#include "forms_common/form_controls.h"
#include "shell/k_c_setting_window.h"
#include "shell/k_setting_window.h"
#include "sms/frm_sms_setting_k.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Compared as a one-element list with `prompter.texts()`, so Save must show exactly this text and
// show it once.
const QString NotRead = QStringLiteral("تنظيمات ذخيره شده خوانده نشد و ذخيره ممكن نيست؛ پنجره را ببنديد و دوباره باز كنيد");

class UnreadSettings : public ShellDatabase {};
VELMARIS_ON_EVERY_ENGINE(UnreadSettings);

// One window under test. `open` builds the form and `change` casts it back to its concrete class,
// so the two lambdas of an entry must name the same class.
struct SettingsWindow {
    const char* window;
    const char* table;
    const char* stored;  // the columns compared before and after
    std::function<std::unique_ptr<SettingsForm>()> open;
    std::function<void(SettingsForm&)> change;
};

}

TEST_P(UnreadSettings, ARowThatCouldNotBeReadIsReportedAndNotSavedOver)
{
    logIn(addUser({.code = 12}));
    // The row exists before any window opens, with values that `change` does not type ("/backup"
    // here, "/tmp" there), so a save that goes through shows in the compared columns.
    ASSERT_TRUE(MDL_Save_Settings_Row(Con_H, QStringLiteral("K_Setting"), QStringLiteral("ID_SH"), g_ID_SH,
                                      {{QStringLiteral("SMS_K"), 1},
                                       {QStringLiteral("SMS_Matn_K"), QStringLiteral("سلام @NAME")},
                                       {QStringLiteral("BackDir"), QStringLiteral("/backup")}}));
    const std::vector<SettingsWindow> windows = {
        {"frm_SMS_Setting_K", "K_Setting", "SMS_K, SMS_Matn_K",
         [] { return std::unique_ptr<SettingsForm>(new frm_SMS_Setting_K); },
         [](SettingsForm& w) {
             auto& window = static_cast<frm_SMS_Setting_K&>(w);
             window.CheBox[0]->setChecked(true);
             window.text(0)->setPlainText(QStringLiteral("تازه"));
         }},
        {"Frm_K_Setting", "K_Setting", "BackDir", [] { return std::unique_ptr<SettingsForm>(new Frm_K_Setting); },
         [](SettingsForm& w) { MDL_Set_Text(static_cast<Frm_K_Setting&>(w).TxT[1], QStringLiteral("/tmp")); }},
        {"frm_K_C_Setting", "K_C_Setting", "Add_Company, Titr_Cart",
         [] { return std::unique_ptr<SettingsForm>(new frm_K_C_Setting); },
         [](SettingsForm& w) { MDL_Set_Text(static_cast<frm_K_C_Setting&>(w).TxT[0], QStringLiteral("خيابان تازه")); }},
    };
    for (const SettingsWindow& entry : windows) {
        SCOPED_TRACE(entry.window);
        const QString table = QLatin1String(entry.table);
        const QString stored = QStringLiteral("SELECT ") + QLatin1String(entry.stored) + QStringLiteral(" FROM ") + table;
        const QStringList before = rows(stored);
        prompter.windowsShown.clear();
        prompter.messages.clear();
        // The error window is answered from the script; the check of `windowsShown` below needs it
        // to appear exactly once.
        prompter.reject({"frmError"});
        // The table is away only while the window is constructed, so its read fails. It is back
        // before Save, when a write would succeed: the refusal has to come from what the window
        // remembers of its failed read.
        ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO Settings_Away")));
        auto window = entry.open();
        ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE Settings_Away RENAME TO ") + table));
        EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
        entry.change(*window);
        prompter.answers = {MsgAnswer::Yes};
        // The boxes hold a real change by now, so the refusal cannot be explained by there being
        // nothing to save.
        window->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{NotRead});
        EXPECT_EQ(rows(stored), before);

        // Opened again over a readable row, the same change is saved.
        window = entry.open();
        // The same change through a window that did read its row. Without this half, a Save that
        // refuses every time would pass the checks above.
        entry.change(*window);
        window->CmdSave_Click();
        EXPECT_NE(rows(stored), before);
    }
}
