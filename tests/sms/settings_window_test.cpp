#include "sms_database.h"
#include "support/keyboard.h"
#include "support/mouse_caret.h"

#include "sms/frm_sms_setting_k.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString Company = QStringLiteral("خيريه نمونه");

class MessageSettings : public SmsDatabase {
protected:
    void SetUp() override
    {
        SmsDatabase::SetUp();
        g_Name_Company = Company;
    }

    static QStringList settingRows()
    {
        return rows(QStringLiteral("SELECT SMS_K, SMS_Matn_K, SMS_KA, SMS_Matn_KA, SMS_KG, SMS_Matn_KG, SMS_Z, SMS_Matn_Z FROM K_Setting"));
    }
};

}

// The 44 buttons: each tab's eleven act on that tab's text, the institution's name at 10, 21, 28
// and 37, the placeholders in the order each tab lays them out.
TEST_P(MessageSettings, ThePlaceholderButtonsAreATableByIndex)
{
    const QStringList expected = {
        "@CODE", "@ONVAN", "@NAME", "@TEL", "@ADD", "@PRICE", "@DATE", "@GHABZ", "@BABAT", "@SUM", "",
        "@ADD", "@BABAT", "@GHABZ", "@DATE", "@PRICE", "@TEL", "@SUM", "@ONVAN", "@CODE", "@NAME", "",
        "@ADD", "@BABAT", "@GHABZ", "@DATE", "@PRICE", "@TEL", "", "@ONVAN", "@CODE", "@SUM", "@NAME",
        "@NAME", "@SUM", "@CODE", "@ONVAN", "", "@TEL", "@PRICE", "@DATE", "@GHABZ", "@BABAT", "@ADD"};
    frm_SMS_Setting_K window;
    for (int tab = 0; tab < frm_SMS_Setting_K::Tabs; ++tab)
        window.CheBox[tab]->setChecked(true);
    for (int index = 0; index < 44; ++index) {
        const int tab = index / 11;
        window.text(tab)->clear();
        window.cmd_Magic[index]->click();
        EXPECT_EQ(window.text(tab)->toPlainText(), expected[index].isEmpty() ? Company : expected[index]) << index;
        EXPECT_EQ(QApplication::focusWidget() == window.TxT[tab] || !window.isVisible(), true) << index;
    }
    EXPECT_EQ(window.cmd_Magic[32]->text(), QStringLiteral("نام خير"));
    EXPECT_EQ(window.cmd_Magic[28]->text(), QStringLiteral("نام موسسه"));
}

// A switch off disables its text: its buttons do nothing there and the text is saved as it is;
// a button pressed twice appends twice; texts are stored trimmed.
TEST_P(MessageSettings, SwitchesEnableTheirTextsAndSaveKeepsEveryText)
{
    setCashMessage(1, QStringLiteral("سلام @NAME"));
    setSacrificeMessage(0, QStringLiteral("قرباني"));
    frm_SMS_Setting_K window;
    window.show();
    EXPECT_TRUE(window.TxT[0]->isEnabled());
    EXPECT_FALSE(window.TxT[3]->isEnabled());
    EXPECT_EQ(window.text(0)->toPlainText(), QStringLiteral("سلام @NAME"));

    window.cmd_Magic[33]->click();
    EXPECT_EQ(window.text(3)->toPlainText(), QStringLiteral("قرباني"));
    window.cmd_Magic[9]->click();
    window.cmd_Magic[9]->click();
    EXPECT_EQ(window.text(0)->toPlainText(), QStringLiteral("سلام @NAME@SUM@SUM"));
    window.CheBox[2]->setChecked(true);
    window.text(2)->setPlainText(QStringLiteral("  وصول  "));
    window.cmd_Magic[28]->click();
    window.CheBox[0]->setChecked(false);
    EXPECT_FALSE(window.TxT[0]->isEnabled());
    EXPECT_EQ(window.text(0)->toPlainText(), QStringLiteral("سلام @NAME@SUM@SUM"));

    window.CmdSave_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settingRows(), QStringList{QStringLiteral("0|سلام @NAME@SUM@SUM|0||1|وصول  ") + Company + QStringLiteral("|0|قرباني")});
}

// A database without the office's row: Save adds the row whole, once; Exit leaves the stored
// settings as they were.
TEST_P(MessageSettings, AMissingRowIsAddedAndExitKeepsWhatIsStored)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Setting")));
    {
        frm_SMS_Setting_K window;
        window.CheBox[1]->setChecked(true);
        window.text(1)->setPlainText(QStringLiteral("كالا"));
        window.cmdExit_Click();
    }
    EXPECT_EQ(settingRows(), QStringList());
    frm_SMS_Setting_K window;
    window.CheBox[1]->setChecked(true);
    window.text(1)->setPlainText(QStringLiteral("كالا"));
    window.CmdSave_Click();
    EXPECT_EQ(settingRows(), QStringList{QStringLiteral("0||1|كالا|0||0|")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_SH FROM K_Setting")).toInt(), 100);
    EXPECT_EQ(errors, QStringList());
}

// The keys: Enter on a switch goes to its text when on, to Save when off; the tabs show their
// own frame; Esc closes without saving.
TEST_P(MessageSettings, KeysOfTheWindow)
{
    frm_SMS_Setting_K window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.CheBox[0]->setFocus();
    QTest::keyClick(window.CheBox[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.cmdSave);
    window.CheBox[0]->setFocus();
    QTest::keyClick(window.CheBox[0], Qt::Key_Space);
    EXPECT_TRUE(window.CheBox[0]->isChecked());
    QTest::keyClick(window.CheBox[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.TxT[0]);
    window.TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(window.Frame6[2]->isVisible());
    EXPECT_FALSE(window.Frame6[0]->isVisible());
    QTest::keyClick(window.TxT[0], Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(settingRows(), QStringList{QStringLiteral("-|-|-|-|-|-|-|-")});
}

// A placeholder button adds to the end of the text and leaves the caret after it: what the clerk
// types next goes on from there, and the message is stored as typed. Focus the clerk gives the
// box still selects its text.
TEST_P(MessageSettings, TypingGoesOnAfterAPlaceholder)
{
    frm_SMS_Setting_K window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.CheBox[0]->setChecked(true);
    const auto press = [&window](int button) {
        QTest::mouseClick(window.cmd_Magic[button], Qt::LeftButton);
        QApplication::processEvents();
    };
    window.TxT[0]->setFocus(Qt::MouseFocusReason);
    typeText(QStringLiteral("با سپاس از "));
    press(2);
    typeText(QStringLiteral(" مبلغ "));
    press(5);
    typeText(QStringLiteral(" ريال دريافت شد - "));
    press(10);
    const QString typed = QStringLiteral("با سپاس از @NAME مبلغ @PRICE ريال دريافت شد - ") + Company;
    EXPECT_EQ(window.text(0)->toPlainText(), typed);

    window.cmdSave->setFocus(Qt::TabFocusReason);
    window.TxT[0]->setFocus(Qt::BacktabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(window.text(0)->textCursor().selectedText(), typed);

    window.CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SMS_Matn_K FROM K_Setting")).toString(), typed);
}

// A click into a stored message puts the caret where the clerk clicked: what he types goes in
// there, and the rest of the message is stored with it.
TEST_P(MessageSettings, AClickIntoTheMessageTypesWhereItLands)
{
    const QString stored = QStringLiteral("با تشكر از @NAME");
    {
        frm_SMS_Setting_K window;
        window.CheBox[0]->setChecked(true);
        window.text(0)->setPlainText(stored);
        window.CmdSave_Click();
    }
    frm_SMS_Setting_K window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.text(0)->toPlainText(), stored);
    window.cmdSave->setFocus(Qt::TabFocusReason);
    clickAt(window.text(0)->viewport(), caretPoint(window.text(0), 7));  // after "با تشكر"
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[0]);
    EXPECT_EQ(window.text(0)->textCursor().position(), 7);
    typeText(QStringLiteral(" فراوان"));
    window.CmdSave_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SMS_Matn_K FROM K_Setting")).toString(),
              QStringLiteral("با تشكر فراوان از @NAME"));
}

VELMARIS_ON_EVERY_ENGINE(MessageSettings);
