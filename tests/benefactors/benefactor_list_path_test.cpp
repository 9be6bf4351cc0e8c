// The path a user takes with each benefactor-side list: open it by its window key, New, fill the
// editor with the keyboard alone, save, find the record again by name, telephone and mobile,
// edit it and archive it.
#include "editor_database.h"

#include "benefactors/benefactors_module.h"
#include "lists/archive_dialog.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// One step of the way through an editor: the text typed into the control that has the focus, the
// key pressed after it, and the control that holds the focus afterwards.
struct Keystroke {
    QString text;
    Qt::Key key;
    const char* lands;
};

Keystroke enter(const char* lands, const QString& text = {})
{
    return {text, Qt::Key_Return, lands};
}

// Through a date box: its year, month and day.
QList<Keystroke> throughDate(const char* date, const char* next)
{
    return {enter(date), enter(date), enter(next)};
}

// A list's title, chosen in its open list by the item's first character.
QList<Keystroke> choose(const QString& first, const char* list, const char* next)
{
    return {{first, Qt::Key_Return, list}, enter(next)};
}

// From the code to the address's street, as both benefactor windows take a person; the title is
// chosen by its first character. A comment names the field a step types into.
QList<Keystroke> personKeys(const QString& title)
{
    QList<Keystroke> keys = {
        enter("TxT_1"),
        enter("TxT_2", QStringLiteral("سارا")),
        enter("Combox_0", QStringLiteral("نيكو")),
    };
    keys << choose(title, "Combox_0", "Z_Date_0") << throughDate("Z_Date_0", "Z_Date_1")
         << throughDate("Z_Date_1", "TxT_3");
    keys << QList<Keystroke>{
        enter("TxT_4", QStringLiteral("0218877665")),   // telephone
        enter("TxT_5"),                                  // fax
        enter("Z_Add_0", QStringLiteral("09121234567")),  // mobile
        enter("Z_Add_0", QStringLiteral("1")),            // region
        enter("Z_Add_0", QStringLiteral("1")),            // street
    };
    return keys;
}

QList<Keystroke> generalKeys()
{
    QList<Keystroke> keys = personKeys(QStringLiteral("2"));
    keys << QList<Keystroke>{
        enter("TxT_9", QStringLiteral("پلاك 5")),  // the address's free text
        enter("Z_Select_0"),                        // second address
        enter("TxT_6", QStringLiteral("1")),        // job
        enter("Z_Date_2"),                          // e-mail
    };
    keys << throughDate("Z_Date_2", "Z_Groh1");
    keys << QList<Keystroke>{
        enter("Z_Select_2", QStringLiteral("1")),  // group
        enter("TxT_7", QStringLiteral("1")),       // recruiter
        enter("cmdSave"),                          // description
    };
    return keys;
}

QList<Keystroke> participatingKeys()
{
    QList<Keystroke> keys = personKeys(QStringLiteral("1"));
    keys << QList<Keystroke>{
        enter("TxT_9"),                             // the address's free text
        enter("TxT_10", QStringLiteral("12")),      // row along the route
        enter("Z_Select_0"),                        // second address
        enter("Z_Select_1", QStringLiteral("1")),   // job
        enter("Z_Select_2", QStringLiteral("1")),   // income heading
        enter("TxT_6", QStringLiteral("1")),        // route
        enter("Z_Date_2"),                          // e-mail
    };
    keys << throughDate("Z_Date_2", "Z_Groh1");
    keys << QList<Keystroke>{
        enter("Z_Select_4", QStringLiteral("1")),  // group
        enter("TxT_7", QStringLiteral("1")),       // recruiter
        enter("Z_Price_0"),                        // description
        enter("Combox_1", QStringLiteral("150000")),
    };
    keys << choose(QStringLiteral("3"), "Combox_1", "cmdSave");
    return keys;
}

QList<Keystroke> collectorKeys()
{
    return {
        enter("TxT_1"),
        enter("TxT_2", QStringLiteral("سارا نيكو")),
        enter("TxT_3", QStringLiteral("0218877665")),
        enter("TxT_4", QStringLiteral("09121234567")),
        enter("TxT_5", QStringLiteral("5")),
        enter("TxT_6"), enter("TxT_7"), enter("TxT_8"),
        enter("cmdSave"),
    };
}

// The window's control of that name; the boxes inside an input control carry names of their own
// ("TxT_1" is a date's month too) and are passed over.
QWidget* controlOf(const QWidget* window, const char* name)
{
    for (QWidget* candidate : window->findChildren<QWidget*>(QLatin1String(name))) {
        bool inner = false;
        for (QWidget* p = candidate->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || p->property("handlesEnter").toBool();
        if (!inner)
            return candidate;
    }
    return nullptr;
}

// Whether the focus is in that control, or in a box (or the open list of a combo box) inside it.
bool focusIn(const QWidget* window, const char* name)
{
    const QWidget* control = controlOf(window, name);
    for (const QWidget* widget = QApplication::focusWidget(); control && widget; widget = widget->parentWidget()) {
        if (widget == control)
            return true;
    }
    return false;
}

QString focusName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() + QStringLiteral(" in ") + focused->window()->objectName() : QStringLiteral("none");
}

// Shows a window the way a modal one comes up, active and focused.
void bringUp(QDialog* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Typed one character at a time into whatever has the focus, Persian letters too.
void type(const QString& text)
{
    for (const QChar c : text) {
        const auto key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
    }
}

void typeInto(const QWidget* window, const QList<Keystroke>& keys)
{
    for (int step = 0; step < keys.size(); ++step) {
        const Keystroke& k = keys[step];
        SCOPED_TRACE(step);
        if (!k.text.isEmpty())
            type(k.text);
        press(k.key);
        ASSERT_TRUE(focusIn(window, k.lands)) << "expected " << k.lands << ", focus on " << focusName().toStdString();
    }
}

struct ListPath {
    int list;
    const char* windowKey;
    const char* form;
    const char* table;
    const char* key;
    QList<Keystroke> (*keys)();
    QString nameCaption;
    QString name;
    QString columns;  // of the record as saved
    QString saved;
    const char* edited;  // the box an edit types into, and what it types
    QString typed;
    QString editedColumn;
};

const QString Telephone = QStringLiteral("تلفن");
const QString Mobile = QStringLiteral("همراه");

class BenefactorListPath : public EditorDatabase {
protected:
    void SetUp() override
    {
        EditorDatabase::SetUp();
        if (HasFatalFailure())
            return;
        MDL_Install_Lists();
        MDL_Install_Benefactors();
        // The windows of the three lists and the collector editor.
        g_EN_List = {QStringLiteral("001"), QStringLiteral("020"), QStringLiteral("014"), QStringLiteral("013")};
        g_EN_Archive = true;
        MDL_Set_Modal_Showing(true);
    }

    // The window of a list as its window key opens it.
    std::unique_ptr<frm_Z_SH> openByKey(const char* key)
    {
        frm_Z_SH* opened = nullptr;
        prompter.windows[QStringLiteral("frm_Z_SH")] = [&](QDialog* dialog) {
            opened = qobject_cast<frm_Z_SH*>(dialog);
            return 0;
        };
        EXPECT_TRUE(MDL_Open_Window(QLatin1String(key)));
        prompter.windows.remove(QStringLiteral("frm_Z_SH"));
        return std::unique_ptr<frm_Z_SH>(opened);
    }

    // The search field of `caption`, the text typed, Find; the keys of the rows found.
    static QList<qint32> find(frm_Z_SH& list, const QString& caption, const QString& text)
    {
        const int field = list.Combox[0]->findText(caption);
        EXPECT_GE(field, 0) << caption.toStdString();
        list.Combox[0]->setCurrentIndex(field);
        list.TxT[0]->setText(text);
        list.cmdFind_Click();
        QList<qint32> keys;
        for (int row = 1; row < list.gridRowCount(); ++row) {
            list.setGridCurrentRow(row);
            list.refreshCodeSel();
            keys << qint32(list.Code_Sel);
        }
        return keys;
    }

    // Edit of the found record: the box gets `typed` at its end, then Save (or Cancel).
    void editWith(frm_Z_SH& list, const ListPath& path, bool save)
    {
        prompter.windows[QLatin1String(path.form)] = [&](QDialog* editor) {
            bringUp(editor);
            EXPECT_TRUE(focusIn(editor, "TxT_0")) << focusName().toStdString();
            QWidget* box = controlOf(editor, path.edited);
            box->setFocus(Qt::OtherFocusReason);
            press(Qt::Key_End);
            type(path.typed);
            if (save) {
                controlOf(editor, "cmdSave")->setFocus(Qt::OtherFocusReason);
                press(Qt::Key_Return);
            } else {
                press(Qt::Key_Escape);  // editing, Esc is Cancel
            }
            press(Qt::Key_Escape);  // browsing, Esc is Exit
            EXPECT_FALSE(editor->isVisible());
            return editor->result();
        };
        list.cmdEdit_Click();
    }
};

// Lists 40, 42 and 44, each opened by its window key: New, the editor filled by keys alone and
// saved, found again by name, telephone and mobile, edited (cancelled, then saved) and archived.
TEST_P(BenefactorListPath, NewFindEditArchive)
{
    const std::vector<ListPath> paths = {
        {40, "zn_K_Velmar", "frm_K_Velmar", "K_Velmar", "Code_K", generalKeys, QStringLiteral("نام خير"),
         QStringLiteral("سارا نيكو"),
         QStringLiteral("Code_K, Name_K, Fame_K, Jens, Tel, Mobile, ID_AKx, P_ADD, ID_K_Jop, ID_G_Groh, ID_K_Jazb, "
                        "Date_T, BGN"),
         QStringLiteral("1|سارا|نيكو|2|0218877665|09121234567|1|پلاك 5|1|1|1|1394/06/01|1"), "TxT_7",
         QStringLiteral("ويرايش"), QStringLiteral("Matn")},
        {42, "zn_KM_Velmar", "frm_KM_Velmar", "K_Velmar_M", "Code_KM", participatingKeys, QStringLiteral("نام خير"),
         QStringLiteral("سارا نيكو"),
         QStringLiteral("Code_KM, Name_KM, Fame_KM, Jens, Tel, Mobile, Radif, ID_K_Jop, ID_K_SetN, ID_K_M, Price, "
                        "Modat, Date_T, BGN"),
         QStringLiteral("1|سارا|نيكو|1|0218877665|09121234567|12|1|1|1|150000|3|1389/12/30|1"), "TxT_7",
         QStringLiteral("ويرايش"), QStringLiteral("Matn")},
        {44, "zn_K_Tahsildar", "Frm_K_Tahsildar", "K_Tahsildar", "Code_KT", collectorKeys,
         QStringLiteral("نام تحصيلدار"), QStringLiteral("سارا نيكو"),
         QStringLiteral("Code_KT, Name_KT, Tel, Mobile, Darsad_KT, BGN"),
         QStringLiteral("1|سارا نيكو|0218877665|09121234567|5|1"), "TxT_5", QStringLiteral("4410"),
         QStringLiteral("Code_H")},
    };
    for (const ListPath& path : paths) {
        SCOPED_TRACE(path.list);
        auto list = openByKey(path.windowKey);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->NoeForm, path.list);
        const QString table = QLatin1String(path.table);
        const QString saved = QStringLiteral("SELECT ") + path.columns + QStringLiteral(" FROM ") + table;

        prompter.windows[QLatin1String(path.form)] = [&](QDialog* editor) {
            bringUp(editor);
            typeInto(editor, path.keys());
            press(Qt::Key_Return);  // on Save
            EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
            EXPECT_TRUE(focusIn(editor, "cmdNew")) << focusName().toStdString();
            press(Qt::Key_Escape);  // browsing, Esc is Exit
            EXPECT_FALSE(editor->isVisible());
            return editor->result();
        };
        list->cmdNew_Click();
        EXPECT_EQ(rows(saved), QStringList{path.saved});
        ASSERT_EQ(list->gridRowCount(), 2);

        for (const auto& [caption, text] : {std::pair{path.nameCaption, path.name},
                                            std::pair{Telephone, QStringLiteral("0218877665")},
                                            std::pair{Mobile, QStringLiteral("09121234567")}})
            EXPECT_EQ(find(*list, caption, text), QList<qint32>{1}) << caption.toStdString();
        EXPECT_TRUE(find(*list, path.nameCaption, QStringLiteral("ناشناس")).isEmpty());
        find(*list, path.nameCaption, path.name);

        editWith(*list, path, false);
        EXPECT_EQ(rows(saved), QStringList{path.saved});
        editWith(*list, path, true);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + path.editedColumn + QStringLiteral(" FROM ") + table).toString(),
                  path.typed);
        EXPECT_EQ(find(*list, path.nameCaption, path.name), QList<qint32>{1});

        prompter.answers = {MsgAnswer::Yes};
        prompter.windows[QStringLiteral("Frm_Z_BGN")] = [](QDialog* dialog) {
            QMetaObject::invokeMethod(dialog, "CmdSave_Click");
            return 0;
        };
        list->cmdBGN_Click();
        EXPECT_NE(scalar(QStringLiteral("SELECT BGN FROM ") + table).toInt(), 1);
        EXPECT_TRUE(find(*list, path.nameCaption, path.name).isEmpty());
        list->CheBox[0]->setChecked(true);
        list->CheBox_Click(0);
        EXPECT_EQ(find(*list, path.nameCaption, path.name), QList<qint32>{1});
        // The editors log under their captions, which are the lists' titles.
        const QString caption = MDL_List_Title(path.list);
        EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU, Code_SU, Matn_SU FROM User_Opr WHERE Noe_SU IN (4, 5)"), Con),
                  (QStringList{QStringLiteral("4|0|") + caption, QStringLiteral("5|1|") + caption}));
        prompter.windows.clear();
        prompter.messages.clear();
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
    }
}

// The collector editor has a window key of its own, which opens it for a new collector; a user
// without that window's right is not shown it.
TEST_P(BenefactorListPath, CollectorEditorByItsWindowKey)
{
    insert("K_Tahsildar", {{"Code_KT", 6}, {"Name_KT", QStringLiteral("حسن")}});
    QString proposed;
    prompter.windows[QStringLiteral("Frm_K_Tahsildar")] = [&](QDialog* editor) {
        proposed = controlOf(editor, "TxT_0")->property("text").toString();
        EXPECT_TRUE(controlOf(editor, "cmdSave")->isEnabled());
        return ScriptedPrompter::rejected(editor);
    };
    EXPECT_TRUE(MDL_Window_Openable(QStringLiteral("Frm_K_Tahsildar")));
    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("Frm_K_Tahsildar")));
    EXPECT_EQ(proposed, QStringLiteral("7"));

    g_EN_List.removeAll(QStringLiteral("013"));
    prompter.answers = {MsgAnswer::Yes};
    MDL_Open_Window(QStringLiteral("Frm_K_Tahsildar"));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("Frm_K_Tahsildar")});
}

VELMARIS_ON_EVERY_ENGINE(BenefactorListPath);

}
