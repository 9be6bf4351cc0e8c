// The code look-up box and the record-number box on their tables: names looked up as a code is
// left, Enter and the finder, the connection a key binds, the status a record must have.
#include "control_database.h"

#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "forms_common/standard_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// The picker's window title is expected to be this caption without its colon.
const QVariantMap Jobs{{"z_Caption", QStringLiteral(":شغل")},
                       {"z_Filde_Name", QStringLiteral("K_Jop")},
                       {"z_ID_Name", QStringLiteral("ID_K_Jop")},
                       {"z_Name_Name", QStringLiteral("Name_K_Jop")}};
// The 44 in z_Noe is the list number that the pickFromList hook is expected to receive.
const QVariantMap Collectors{{"z_Caption", QStringLiteral(" : تحصيلدار")},
                             {"z_Filde_Name", QStringLiteral("K_Tahsildar")},
                             {"z_ID_Name", QStringLiteral("Code_KT")},
                             {"z_Name_Name", QStringLiteral("Name_KT")},
                             {"z_Noe", 44}};

class LookupBoxes : public ControlDatabase {
protected:
    // The base set-up comes first because the inserts need its database. Collector 7 gets status 1
    // and collector 8 status 2, the pair the status test tells apart. Code 1, which some cases
    // expect to find, is not among the jobs listed here.
    void SetUp() override
    {
        ControlDatabase::SetUp();
        addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{12, "معلم"}, {2, "كارمند"}});
        for (const auto& [code, name, status] : {std::tuple{7, "حسن", 1}, std::tuple{8, "رضا", 2}})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO K_Tahsildar (Code_KT, Name_KT, BGN) VALUES (?, ?, ?)"),
                             {code, QString::fromUtf8(name), status}));
    }

    void build(const QVariantMap& collectors = Collectors)
    {
        buildHost({{QStringLiteral("Z_Select_0"), Jobs}, {QStringLiteral("Z_SH_0"), collectors}});
    }

    // Read from form on each call and not kept, as a test may call build() a second time.
    Z_Select* select() const { return form->Z_Select_0; }
    Z_SH* record() const { return form->Z_SH_0; }

    // Moving the focus to the plain field TxT_0 is what makes the box treat its code as finished.
    // focus() also processes pending events, so the results can be checked as soon as this
    // returns.
    void typeAndLeave(ControlBox* box, const QString& typed)
    {
        focus(box);
        box->clear();
        typeText(typed);
        focus(form->TxT_0);
    }
};

TEST_P(LookupBoxes, ShowTheNameOfTheCodeLeft)
{
    build();
    const struct {
        // A Persian digit is stored as a Latin one and a letter is dropped, so "1a" becomes 1. An
        // unknown code such as 999 stays in the box with no name, while 0 empties the box.
        QString typed;
        QString code;
        QString name;
    } cases[] = {
        {"12", "12", "معلم"},    {"۲", "2", "كارمند"}, {"1a", "1", "نامشخص"},
        {"999", "999", ""},      {"0", "", ""},         {"", "", ""},
    };
    for (const auto& c : cases) {
        typeAndLeave(select()->TxT, c.typed);
        EXPECT_EQ(select()->TxT->text(), c.code) << c.typed.toStdString();
        EXPECT_EQ(select()->Text(), c.name) << c.typed.toStdString();
    }
    // Leaving a box looks up the name but does not count as a selection; only Enter or a pick
    // raises Selected.
    EXPECT_TRUE(form->events.isEmpty());

    // A code set from the program is looked up at once, without any change of focus.
    select()->setZ_ID(2);
    EXPECT_EQ(select()->Text(), QStringLiteral("كارمند"));
    EXPECT_EQ(select()->z_ID(), 2);
}

TEST_P(LookupBoxes, EnterAcceptsACodeAndOpensThePickerOnNone)
{
    build();
    focus(select()->TxT);
    typeText(QStringLiteral("12"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_Select_0 Selected")});
    // Enter on a typed code raises the event without filling in the name at that point.
    EXPECT_TRUE(select()->Text().isEmpty());

    form->events.clear();
    // The box must be empty here, since Enter on a code accepts it and opens no picker.
    select()->Clear();
    // Runs in place of the user when the window of this name is shown; the cast below relies on
    // that name. Row 1 of the four is code 2, as the checks after the key press confirm.
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [](QDialog* dialog) {
        auto* picker = static_cast<frm_Z_Sel_HPS*>(dialog);
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("شغل"));
        EXPECT_EQ(picker->Rows(), 4);
        picker->MSH->setCurrentIndex(picker->MSH->model()->index(1, 1));
        picker->cmdSelect_Click();
        return int(QDialog::Accepted);
    };
    pressKey(Qt::Key_Return);
    EXPECT_EQ(select()->z_ID(), 2);
    EXPECT_EQ(select()->Text(), QStringLiteral("كارمند"));
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_Select_0 Selected")});
    // The shared Sel_ID is back at zero once the box has taken the choice.
    EXPECT_EQ(Sel_ID, 0);

    // A picker closed without a choice changes nothing and raises nothing.
    form->events.clear();
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = ScriptedPrompter::rejected;
    pressKey(Qt::Key_F4);
    EXPECT_EQ(select()->z_ID(), 2);
    EXPECT_TRUE(form->events.isEmpty());
    // Both openings count: the one by Enter and the one by F4.
    EXPECT_EQ(prompter.windowsShown.size(), 2);
}

TEST_P(LookupBoxes, TheConnectionKeyIsReadWithTheSettings)
{
    // Case does not matter but the underscore does: "CON_H" binds Con_H while "CONH" binds ConH.
    // An unknown key binds nothing.
    const struct {
        QString key;
        Connection* bound;
    } cases[] = {
        {"Con_H", &Con_H}, {"CON_H", &Con_H}, {"conh", &ConH}, {"CONH", &ConH}, {"Con", &Con}, {"xyz", nullptr},
    };
    for (const auto& c : cases) {
        QVariantMap settings = Jobs;
        settings.insert(QStringLiteral("z_Con"), c.key);
        Z_Select box;
        box.ReadProperties(settings);
        EXPECT_EQ(box.boundConnection(), c.bound) << c.key.toStdString();
    }

    // Without a connection a look-up fails through the error report and shows no name.
    QVariantMap unbound = Jobs;
    unbound.insert(QStringLiteral("z_Con"), QStringLiteral("xyz"));
    Z_Select box;
    box.ReadProperties(unbound);
    // Answers the error window, so the failing look-up below can return and the window is
    // recorded.
    prompter.reject({"frmError"});
    box.setZ_ID(12);
    EXPECT_TRUE(box.Text().isEmpty());
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});

    // Setting the key later only stores it.
    box.setZ_Con(QStringLiteral("Con_H"));
    // Still unbound after a valid key, because the binding is made while the settings are read.
    EXPECT_EQ(box.boundConnection(), nullptr);
}

TEST_P(LookupBoxes, EscGoesToTheHostsExitThenItsCancel)
{
    build();
    focus(select()->TxT);
    pressKey(Qt::Key_Escape);
    // With the exit button disabled, the second Esc has to fall through to cancel.
    form->cmdExit->setEnabled(false);
    focus(record()->TxT);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(form->events, (QStringList{QStringLiteral("exit"), QStringLiteral("cancel")}));
}

TEST_P(LookupBoxes, KeepsOnlyTheSettingsThatDifferFromTheirDefaults)
{
    Z_Select box;
    box.ReadProperties(Jobs);
    // All four job settings differ from the defaults, so they come back whole; an untouched box
    // writes an empty map.
    EXPECT_EQ(box.WriteProperties(), Jobs);
    EXPECT_EQ(Z_SH().WriteProperties(), QVariantMap());
}

TEST_P(LookupBoxes, ARecordNeedsTheStatusAsked)
{
    build();
    const struct {
        int status;
        double number;
        // Status -1 accepts a record of any status, so both 7 and 8 are found with it. The last
        // number is beyond the 32-bit range and has no record.
        QString name;
    } cases[] = {
        {1, 7, "حسن"}, {1, 8, ""}, {2, 8, "رضا"}, {-1, 8, "رضا"}, {-1, 7, "حسن"}, {1, 12345678901.0, ""},
    };
    for (const auto& c : cases) {
        // The status is set before the number, because setting the number is what looks the record
        // up.
        record()->setZ_BGN(qint16(c.status));
        record()->setZ_ID(c.number);
        EXPECT_EQ(record()->Text(), c.name) << c.status << " " << c.number;
    }
    // The number is held as a double, yet must be shown with all its digits and not in exponent
    // form.
    EXPECT_EQ(record()->TxT->text(), QStringLiteral("12345678901"));
    EXPECT_EQ(record()->z_ID(), 12345678901.0);
}

TEST_P(LookupBoxes, TheRecordFinderWaitsForTheListWindow)
{
    build();
    // With no pickFromList hook set, the finder is disabled and F4 raises nothing.
    EXPECT_FALSE(record()->CmdFindB->isEnabled());
    focus(record()->TxT);
    pressKey(Qt::Key_F4);
    EXPECT_TRUE(form->events.isEmpty());

    QList<qint32> asked;
    QVariant answer = 7;
    // Captures by reference, so changing answer later in the test changes what the next pick
    // returns.
    serviceHooks().pickFromList = [&](QWidget*, qint32 list) {
        asked << list;
        return answer;
    };
    // The host is built again now that the hook is set, and the finder then comes up enabled.
    build();
    EXPECT_TRUE(record()->CmdFindB->isEnabled());
    focus(record()->TxT);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(asked, QList<qint32>{44});
    EXPECT_EQ(record()->Text(), QStringLiteral("حسن"));
    EXPECT_EQ(form->events, QStringList{QStringLiteral("Z_SH_0 Selected")});

    // Nothing chosen, or the list refused: the box stays as it was.
    for (const QVariant& none : {QVariant(0), QVariant()}) {
        form->events.clear();
        answer = none;
        record()->CmdFindB->click();
        // The 7 is left from the pick above, so a refusal that cleared or overwrote the box would
        // show here.
        EXPECT_EQ(record()->z_ID(), 7);
        EXPECT_TRUE(form->events.isEmpty());
    }
}

TEST_P(LookupBoxes, TheFormServicesClearThemAndSwitchThem)
{
    build();
    select()->setZ_ID(12);
    record()->setZ_ID(7);
    // Clearing must empty the name as well as the code, or a blank box would still show the last
    // record's name.
    MDL_Form_Clear(form.get());
    EXPECT_TRUE(select()->TxT->text().isEmpty() && select()->Text().isEmpty());
    EXPECT_TRUE(record()->TxT->text().isEmpty() && record()->Text().isEmpty());
    MDL_Form_Mode(form.get());
    EXPECT_FALSE(select()->isEnabled());
}

// Cases written with TEST_P run only when their suite is instantiated, which this line is for.
VELMARIS_ON_EVERY_ENGINE(LookupBoxes);

}
