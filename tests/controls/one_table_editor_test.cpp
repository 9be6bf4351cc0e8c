// The one-table definition editor: the two shapes of table and where each box lands by column
// name, Enter along the boxes, the required fields, the log, and a code that other rows name.
#include "control_database.h"

#include "forms_common/one_table_editor.h"
#include "forms_common/form.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class OneTableEditor : public ControlDatabase {
protected:
    static CodeTableRow table(const char* name, qint32 code = 0)
    {
        CodeTableRow row;
        row.Name_Fild = QLatin1String(name);
        row.Name_ID = QStringLiteral("ID_") + QLatin1String(name);
        row.me_Caption = QStringLiteral("حساب");
        row.Code_Data = code;
        row.zCon = &Con_H;
        return row;
    }

    // Opens the editor on the row, types the boxes given (box, text) and saves; true when it closed.
    bool save(const CodeTableRow& row, std::initializer_list<std::pair<int, QString>> typed)
    {
        editor = std::make_unique<frm_Z_Noe>(row);
        if (!showActive(editor.get()))
            return false;
        for (const auto& [box, text] : typed)
            editor->TxT[box]->setText(text);
        editor->CmdSave_Click();
        return !editor->isVisible();
    }

    std::unique_ptr<frm_Z_Noe> editor;
};
VELMARIS_ON_EVERY_ENGINE(OneTableEditor);

}

// An income heading and a kind of goods: the captions, the next code, the shape of each and the
// columns every box lands in, empty boxes as NULL and the title trimmed.
TEST_P(OneTableEditor, NewRowsOfBothShapes)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_SetK")));
    frm_Z_Noe goods(table("K_SetK"));
    EXPECT_EQ(goods.windowTitle(), QStringLiteral("تعريف حساب"));
    EXPECT_EQ(goods.SkinLabel1[1]->text(), QStringLiteral(":نام حساب"));
    EXPECT_EQ(goods.TxT[0]->text(), QStringLiteral("1"));
    EXPECT_TRUE(goods.TxT[3]->isHidden());
    EXPECT_TRUE(goods.SkinLabel1[4]->isHidden());
    EXPECT_EQ(goods.TxT[2]->maxLength(), 6);
    EXPECT_TRUE(MDL_Unreached_Controls(&goods).isEmpty());

    frm_Z_Noe income(table("K_SetN"));
    EXPECT_EQ(income.TxT[0]->text(), QStringLiteral("2"));
    EXPECT_FALSE(income.TxT[3]->isHidden());
    EXPECT_EQ(income.TxT[2]->maxLength(), 25);
    EXPECT_EQ(income.Frame1->title(), QStringLiteral("ارتباط با حسابداري"));

    const QString account(25, QLatin1Char('9'));
    EXPECT_TRUE(save(table("K_SetN"), {{1, QStringLiteral("  كمك ويژه ")}, {2, account}, {3, "40"}, {4, "7"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_SetN, Name_K_SetN, Code_H, Code_SF, Code_Pr, Code_Hz FROM K_SetN WHERE ID_K_SetN = 2")),
              QStringList{QStringLiteral("2|كمك ويژه|") + account + QStringLiteral("|40|7|-")});
    EXPECT_TRUE(Sel_Saved);
    EXPECT_TRUE(save(table("K_SetK"), {{1, QStringLiteral("لوازم")}, {2, "123456"}, {4, "12"}, {5, "13"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_SetK, Name_K_SetK, Code_HT, Code_Pr, Code_Hz FROM K_SetK")),
              QStringList{QStringLiteral("1|لوازم|123456|12|13")});
    EXPECT_TRUE(save(table("M_SetN"), {{1, QStringLiteral("مددجو")}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_M_SetN, Code_H, Code_SF FROM M_SetN")), QStringList{QStringLiteral("مددجو|-|-")});
    EXPECT_EQ(loggedOperations(), (QStringList{"4|0", "4|0", "4|0"}));
}

// Enter moves on from the code and the title once filled, skips the hidden heading box of a kind
// of goods, and ends on Save; letters never reach a code box.
TEST_P(OneTableEditor, EnterAlongTheBoxes)
{
    for (const char* name : {"K_SetN", "K_SetK"}) {
        SCOPED_TRACE(name);
        const bool goods = QLatin1String(name) == QLatin1String("K_SetK");
        frm_Z_Noe window(table(name));
        ASSERT_TRUE(showActive(&window));
        focus(window.TxT[1]);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), window.TxT[1]);
        typeText(QStringLiteral("عنوان"));
        QList<QWidget*> order;
        for (int step = 0; step < (goods ? 4 : 5); ++step) {
            pressKey(Qt::Key_Return);
            order << QApplication::focusWidget();
        }
        QList<QWidget*> expected = {window.TxT[2], window.TxT[3], window.TxT[4], window.TxT[5], window.cmdSave};
        if (goods)
            expected.removeAt(1);
        EXPECT_EQ(order, expected);
        focus(window.TxT[4]);
        window.TxT[4]->clear();
        typeText(QStringLiteral("a1b۲"));
        EXPECT_EQ(window.TxT[4]->text(), QStringLiteral("12"));
    }
}

// A code below 0.001, a code above what the small-integer key holds (the same on both engines) and
// an empty title are refused with their messages; nothing is written. The largest code is taken.
TEST_P(OneTableEditor, RequiredFields)
{
    const struct {
        QString code;
        QString title;
        QString message;
    } cases[] = {
        {"", "درآمد", "مقدار ورودي شما كمتر از حد مجاز است"},
        {"0", "درآمد", "مقدار ورودي شما كمتر از حد مجاز است"},
        {"5", "", "لطفاً اطلاعات را كامل كنيد"},
        {"32768", "درآمد", "مقدار ورودي شما بيشتر از حد مجاز است"},
        {"40000", "درآمد", "مقدار ورودي شما بيشتر از حد مجاز است"},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        Sel_Saved = false;
        EXPECT_FALSE(save(table("K_SetN"), {{0, c.code}, {1, c.title}}));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_FALSE(Sel_Saved);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_SetN")).toInt(), 1);
    EXPECT_TRUE(loggedOperations().isEmpty());

    prompter.messages.clear();
    EXPECT_TRUE(save(table("K_SetN"), {{0, "32767"}, {1, QStringLiteral("درآمد")}}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_K_SetN FROM K_SetN WHERE ID_K_SetN = 32767")).toString(), QStringLiteral("درآمد"));
}

// An edit loads the row and writes it back, code changes included; a code another row holds, and
// a code that other rows name (a cash donation names heading 7), are refused with the handler's
// message and change nothing.
TEST_P(OneTableEditor, EditsAndCodeChanges)
{
    for (const int code : {7, 8, 9})
        insert("K_SetN", {{"ID_K_SetN", code}, {"Name_K_SetN", QStringLiteral("حساب ") + QString::number(code)},
                          {"Code_H", QStringLiteral("4001")}});
    insert("B_Naghd", {{"Code_N", 1}, {"ID_K_SetN", 7}});

    frm_Z_Noe loaded(table("K_SetN", 8));
    EXPECT_EQ(loaded.TxT[0]->text(), QStringLiteral("8"));
    EXPECT_EQ(loaded.TxT[2]->text(), QStringLiteral("4001"));
    EXPECT_TRUE(loaded.TxT[3]->text().isEmpty());

    EXPECT_TRUE(save(table("K_SetN", 8), {{0, "18"}, {2, ""}, {5, "3"}}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_SetN, Code_H, Code_Hz FROM K_SetN WHERE ID_K_SetN > 7")),
              (QStringList{"18|-|3", "9|4001|-"}));
    EXPECT_EQ(loggedOperations(), QStringList{"5|8"});

    const struct {
        qint32 row;
        QString code;
        QString message;
    } refused[] = {
        {9, "18", "اين كد تكراري است"},
        {7, "17", "اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"},
    };
    for (const auto& c : refused) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        EXPECT_FALSE(save(table("K_SetN", c.row), {{0, c.code}}));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(editor->TxT[0]->text(), c.code);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_SetN FROM K_SetN WHERE ID_K_SetN > 1")), (QStringList{"18", "7", "9"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_K_SetN FROM B_Naghd")).toInt(), 7);
    // The title of a heading others name may still change.
    EXPECT_TRUE(save(table("K_SetN", 7), {{1, QStringLiteral("نقدي")}}));
    EXPECT_EQ(loggedOperations().size(), 2);
}

// The picker opens this dialog for its four tables, and its own row editor for any other.
// A row another workstation deleted, before the dialog opened on it or while it was open: the
// save says so, writes nothing and does not make the row anew.
TEST_P(OneTableEditor, ADeletedRowIsNotMadeAnew)
{
    for (const bool deletedFirst : {true, false}) {
        SCOPED_TRACE(deletedFirst);
        insert("K_SetN", {{"ID_K_SetN", 8}, {"Name_K_SetN", QStringLiteral("حساب")}});
        if (deletedFirst)
            exec(QStringLiteral("DELETE FROM K_SetN WHERE ID_K_SetN = 8"));
        editor = std::make_unique<frm_Z_Noe>(table("K_SetN", 8));
        ASSERT_TRUE(showActive(editor.get()));
        if (!deletedFirst)
            exec(QStringLiteral("DELETE FROM K_SetN WHERE ID_K_SetN = 8"));
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        Sel_Saved = false;
        editor->TxT[0]->setText(QStringLiteral("8"));
        editor->TxT[1]->setText(QStringLiteral("حساب تازه"));
        editor->CmdSave_Click();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_SetN WHERE ID_K_SetN = 8")).toInt(), 0);
        EXPECT_FALSE(Sel_Saved);
    }
    EXPECT_TRUE(loggedOperations().isEmpty());
}

TEST_P(OneTableEditor, ThePickerOpensIt)
{
    serviceHooks().noeEditor = [](const CodeTableRow& row, QWidget* owner) -> QDialog* {
        return frm_Z_Noe::Serves(row.Name_Fild) ? new frm_Z_Noe(row, owner) : nullptr;
    };
    EXPECT_TRUE(frm_Z_Noe::Serves(QStringLiteral("M_SetK")));
    EXPECT_FALSE(frm_Z_Noe::Serves(QStringLiteral("K_Jop")));
    QStringList opened;
    for (const char* name : {"frm_Z_Noe", "frm_Z_Sel_New"})
        prompter.windows[QLatin1String(name)] = [&opened](QDialog* dialog) {
            opened << dialog->objectName();
            return 0;
        };
    for (const char* name : {"K_SetN", "K_Jop"}) {
        frm_Z_Sel_HPS picker(table(name));
        picker.cmdNew_Click();
    }
    EXPECT_EQ(opened, (QStringList{"frm_Z_Noe", "frm_Z_Sel_New"}));
}
