#include "sms_database.h"

#include "forms_common/code_picker.h"
#include "forms_common/service_hooks.h"
#include "sms/sms_templates.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class Templates : public SmsDatabase {
protected:
    void SetUp() override
    {
        SmsDatabase::SetUp();
        serviceHooks().canAdd = [] { return true; };
        serviceHooks().canEdit = [] { return true; };
    }

    static QStringList templateRows() { return rows(QStringLiteral("SELECT Code_Tmpl, Name_Tmpl, Matn_Tmpl FROM SMS_Template"), Con); }
    static void addTemplate(const QString& name, const QString& text)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SMS_Template (Name_Tmpl, Matn_Tmpl) VALUES (?, ?)"), {name, text}, Con));
    }
    void pickFirstRow()
    {
        prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [](QDialog* dialog) {
            static_cast<frm_Z_Sel_HPS*>(dialog)->cmdSelect_Click();
            return dialog->result();
        };
    }
};

}

// New: both boxes required, stored trimmed, the picker told to list again; Edit loads and
// overwrites; Cancel shows the stored text again and goes back to the view state.
TEST_P(Templates, TheEditorAddsAndChangesTemplates)
{
    Sel_Edit_ID = 0;
    frm_SMS_Template editor;
    editor.show();
    EXPECT_TRUE(editor.TxT[0]->isEnabled());
    EXPECT_FALSE(editor.cmdNew->isEnabled());
    editor.name()->setText(QStringLiteral("  تشكر  "));
    prompter.everyAnswer = MsgAnswer::Yes;
    editor.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("لطفاً اطلاعات را كامل كنيد")});
    EXPECT_EQ(QApplication::focusWidget() == editor.TxT[1] || !editor.isActiveWindow(), true);
    editor.text()->setPlainText(QStringLiteral("  با سپاس @NAME  "));
    editor.CmdSave_Click();
    EXPECT_TRUE(Sel_Saved);
    EXPECT_FALSE(editor.TxT[0]->isEnabled());
    EXPECT_TRUE(editor.cmdNew->isEnabled());
    ASSERT_EQ(templateRows().size(), 1);
    const QString code = templateRows()[0].section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(templateRows(), QStringList{code + QStringLiteral("|تشكر|با سپاس @NAME")});

    Sel_Edit_ID = code.toInt();
    Sel_Saved = false;
    frm_SMS_Template edit;
    EXPECT_EQ(edit.name()->text(), QStringLiteral("تشكر"));
    EXPECT_TRUE(edit.TxT[0]->isEnabled());
    edit.text()->setPlainText(QStringLiteral("متن نو"));
    edit.cmdCancel_Click();
    EXPECT_EQ(edit.text()->toPlainText(), QStringLiteral("با سپاس @NAME"));
    EXPECT_FALSE(edit.TxT[0]->isEnabled());
    EXPECT_FALSE(Sel_Saved);
    EXPECT_EQ(templateRows(), QStringList{code + QStringLiteral("|تشكر|با سپاس @NAME")});
}

// The picker replaces the whole text with the template's; cancelling it, or a template deleted
// between the pick and the read, leaves the box as it was.
TEST_P(Templates, PickingReplacesTheBoxOrLeavesIt)
{
    addTemplate(QStringLiteral("الف"), QStringLiteral("متن الف"));
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("نوشته"));
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = ScriptedPrompter::rejected;
    MdlSMS_SelectTemplate(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("نوشته"));

    pickFirstRow();
    MdlSMS_SelectTemplate(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("متن الف"));

    box.setPlainText(QStringLiteral("نوشته"));
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [](QDialog* dialog) {
        static_cast<frm_Z_Sel_HPS*>(dialog)->cmdSelect_Click();
        exec(QStringLiteral("DELETE FROM SMS_Template"), {}, Con);
        return dialog->result();
    };
    MdlSMS_SelectTemplate(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("نوشته"));
    EXPECT_EQ(errors, QStringList());
}

// The picker's New and Edit open the editor: New after an Edit opens an empty template, and a
// save there lists the picker again.
TEST_P(Templates, ThePickerOpensTheEditorForNewAndEdit)
{
    addTemplate(QStringLiteral("الف"), QStringLiteral("متن الف"));
    QStringList opened;
    prompter.windows[QStringLiteral("frm_SMS_Template")] = [&opened](QDialog* dialog) {
        auto* editor = static_cast<frm_SMS_Template*>(dialog);
        opened << editor->name()->text();
        if (editor->name()->text().isEmpty()) {
            editor->name()->setText(QStringLiteral("ب"));
            editor->text()->setPlainText(QStringLiteral("متن ب"));
            editor->CmdSave_Click();
        }
        return QDialog::Accepted;
    };
    int rowsAfter = 0;
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [&rowsAfter](QDialog* dialog) {
        auto* picker = static_cast<frm_Z_Sel_HPS*>(dialog);
        picker->cmdEdit_Click();
        picker->cmdNew_Click();
        rowsAfter = picker->Rows() - 1;
        return ScriptedPrompter::rejected(dialog);
    };
    QLineEdit box;
    MdlSMS_SelectTemplate(&box);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("الف"), QString()}));
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(box.text(), QString());
}

// Bad input: a name of 51 characters keeps 50 (the column's width); a name or a text of blanks
// alone is as empty as none, and nothing is saved.
TEST_P(Templates, TheEditorTakesNoMoreThanItsColumnsHold)
{
    Sel_Edit_ID = 0;
    frm_SMS_Template editor;
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& [name, text] : {std::pair{QStringLiteral("   "), QStringLiteral("متن")},
                                     std::pair{QStringLiteral("نام"), QStringLiteral(" \n ")}}) {
        prompter.messages.clear();
        editor.name()->setText(name);
        editor.text()->setPlainText(text);
        editor.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("لطفاً اطلاعات را كامل كنيد")});
    }
    EXPECT_EQ(templateRows(), QStringList());
    editor.name()->setText(QString(51, QChar(u'ن')));
    editor.text()->setPlainText(QString(501, QChar(u'م')));
    editor.CmdSave_Click();
    ASSERT_EQ(templateRows().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(Name_Tmpl) FROM SMS_Template"), {}, Con).toInt(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(Matn_Tmpl) FROM SMS_Template"), {}, Con).toInt(), 500);
    EXPECT_EQ(errors, QStringList());
}

// Enter walks the editor from the name to the text and on to Save; Esc in the view state closes it.
TEST_P(Templates, KeysOfTheEditor)
{
    Sel_Edit_ID = 0;
    frm_SMS_Template editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.TxT[0]->setFocus();
    QTest::keyClick(editor.TxT[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.TxT[1]);
    QTest::keyClick(editor.TxT[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.cmdSave);
    QTest::keyClick(editor.cmdSave, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.TxT[0]->isEnabled());
    QTest::keyClick(editor.cmdNew, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
}

VELMARIS_ON_EVERY_ENGINE(Templates);

// A template another workstation ChangedMeanwhileText or deleted after the editor read it: the save writes
// nothing, logs nothing, says so once and shows the template as stored; a save from there goes
// through, while a deleted one is never made anew.
TEST_P(Templates, SaveOverATemplateChangedMeanwhileWritesNothing)
{
    const struct {
        const char* what;
        QString meanwhile;
        bool gone;
    } cases[] = {
        {"renamed", QStringLiteral("UPDATE SMS_Template SET Name_Tmpl = 'x' WHERE Code_Tmpl = ?"), false},
        {"text ChangedMeanwhileText", QStringLiteral("UPDATE SMS_Template SET Matn_Tmpl = 'y' WHERE Code_Tmpl = ?"), false},
        {"deleted", QStringLiteral("DELETE FROM SMS_Template WHERE Code_Tmpl = ?"), true},
    };
    const QString logged = QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU IN (4, 5)");
    OtherWorkstation other(g_DBName);
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addTemplate(QStringLiteral("تشكر"), QStringLiteral("با سپاس"));
        const qint32 code = scalar(QStringLiteral("SELECT MAX(Code_Tmpl) FROM SMS_Template"), {}, Con).toInt();
        Sel_Edit_ID = code;
        frm_SMS_Template editor;
        ASSERT_EQ(editor.name()->text(), QStringLiteral("تشكر"));
        other.exec(c.meanwhile, {code});
        const QStringList left = templateRows();
        const qint64 logs = scalar(logged, {}, Con).toLongLong();
        prompter.messages.clear();
        editor.name()->setText(QStringLiteral("الگوي تازه"));
        editor.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(templateRows(), left);
        EXPECT_EQ(scalar(logged, {}, Con).toLongLong(), logs);
        EXPECT_EQ(editor.name()->text(), c.gone ? QString() : scalar(QStringLiteral("SELECT Name_Tmpl FROM SMS_Template WHERE Code_Tmpl = ?"), {code}, Con).toString());

        prompter.messages.clear();
        editor.name()->setText(QStringLiteral("الگوي تازه"));
        editor.text()->setPlainText(QStringLiteral("متن"));
        editor.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.gone ? QStringList{ChangedMeanwhileText} : QStringList{});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Template WHERE Name_Tmpl = ?"), {QStringLiteral("الگوي تازه")}, Con).toInt(),
                  c.gone ? 0 : 1);
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM SMS_Template"), {}, Con));
    }
}
