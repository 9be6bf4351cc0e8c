#include "editor_database.h"
#include "support/common_messages.h"

#include "benefactors/frm_k_velmar.h"
#include "benefactors/frm_km_velmar.h"
#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "db/dialect.h"
#include "db/person_name.h"
#include "support/date_keys.h"
#include "support/mouse_caret.h"
#include "support/pasting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

namespace {

const QString CodeInUse = QStringLiteral("اين كد در اطلاعات ديگر استفاده شده است و قابل تغيير نمي باشد");
const QString Duplicate = QStringLiteral("اين كد تكراري است");

// A window filled as a user would before saving: the defaults, a family name and, for a
// participating benefactor, the pledge.
void fillGeneral(frm_K_Velmar& editor)
{
    editor.cmdSNew_Click();
    editor.TxT[2]->setText(QStringLiteral("احمدي"));
}

void fillParticipating(frm_KM_Velmar& editor)
{
    editor.cmdSNew_Click();
    editor.TxT[2]->setText(QStringLiteral("احمدي"));
    editor.Z_Price[0]->setPrice(150000);
    editor.Combox[1]->setCurrentIndex(0);
}

bool holdsFocus(QWidget* control)
{
    QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

class BenefactorEditors : public EditorDatabase {
protected:
    // Either editor, new and filled as a user would before saving.
    std::unique_ptr<BenefactorEditor> openFilled(bool participating)
    {
        if (participating) {
            auto editor = open<frm_KM_Velmar>();
            fillParticipating(*editor);
            return editor;
        }
        auto editor = open<frm_K_Velmar>();
        fillGeneral(*editor);
        return editor;
    }
};

// Each case breaks one field of a complete window (or two, to show which comes first): the
// Save stops with that field's message and focus, and writes nothing.
TEST_P(BenefactorEditors, GeneralRequiredChainStopsAtTheFirstMissingField)
{
    struct Case {
        const char* what;
        std::function<void(frm_K_Velmar&)> breakIt;
        QString message;
        const char* focused;  // a box of the window, else a control by name
    };
    const std::vector<Case> cases = {
        {"code", [](frm_K_Velmar& e) { e.TxT[0]->clear(); }, TooSmallText, "0"},
        {"code before family", [](frm_K_Velmar& e) { e.TxT[0]->setText(QStringLiteral("0")); e.TxT[2]->clear(); }, TooSmallText, "0"},
        {"family", [](frm_K_Velmar& e) { e.TxT[2]->setText(QString()); }, IncompleteText, "2"},
        {"title", [](frm_K_Velmar& e) { e.Combox[0]->setCurrentIndex(-1); }, IncompleteText, "Combox_0"},
        {"street", [](frm_K_Velmar& e) { e.Z_Add[0]->setZ_ID(QVariant()); }, IncompleteText, "Z_Add_0"},
        {"job", [](frm_K_Velmar& e) { e.Z_Select[0]->setZ_ID(0); }, IncompleteText, "Z_Select_0"},
        {"group before recruiter", [](frm_K_Velmar& e) { e.Z_Groh1->setProperty("z_ID", 0); e.Z_Select[2]->setZ_ID(0); }, IncompleteText, "Z_Groh1"},
        {"recruiter", [](frm_K_Velmar& e) { e.Z_Select[2]->setZ_ID(77); }, IncompleteText, "Z_Select_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        auto editor = open<frm_K_Velmar>();
        fillGeneral(*editor);
        c.breakIt(*editor);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(prompter.shown(0).title, std::optional(QStringLiteral("تعريف ولمارين")));
        const QString focused = QLatin1String(c.focused);
        QWidget* control = focused.size() == 1 ? editor->TxT[focused.toInt()] : editor->findChild<QWidget*>(focused);
        EXPECT_TRUE(holdsFocus(control));
        EXPECT_TRUE(editor->cmdSave->isEnabled());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toInt(), 0);
}

TEST_P(BenefactorEditors, ParticipatingRequiredChainStopsAtTheFirstMissingField)
{
    struct Case {
        const char* what;
        std::function<void(frm_KM_Velmar&)> breakIt;
        const char* focused;
    };
    const std::vector<Case> cases = {
        {"job before income", [](frm_KM_Velmar& e) { e.Z_Select[0]->setZ_ID(0); e.Z_Select[1]->setZ_ID(0); }, "Z_Select_0"},
        {"income", [](frm_KM_Velmar& e) { e.Z_Select[1]->setZ_ID(0); }, "Z_Select_1"},
        {"route before group", [](frm_KM_Velmar& e) { e.Z_Select[2]->setZ_ID(0); e.Z_Groh1->setProperty("z_ID", 0); }, "Z_Select_2"},
        {"group", [](frm_KM_Velmar& e) { e.Z_Groh1->setProperty("z_ID", 0); }, "Z_Groh1"},
        {"recruiter", [](frm_KM_Velmar& e) { e.Z_Select[4]->setZ_ID(0); }, "Z_Select_4"},
        {"amount", [](frm_KM_Velmar& e) { e.Z_Price[0]->setText(QString()); }, "Z_Price_0"},
        {"period", [](frm_KM_Velmar& e) { e.Combox[1]->setCurrentIndex(-1); }, "Combox_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        auto editor = open<frm_KM_Velmar>();
        fillParticipating(*editor);
        c.breakIt(*editor);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{IncompleteText});
        EXPECT_TRUE(holdsFocus(editor->findChild<QWidget*>(QLatin1String(c.focused))));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar_M")).toInt(), 0);
}

// The extra code is required and written only while the settings caption it.
TEST_P(BenefactorEditors, ExtraFieldsFollowTheirCaptions)
{
    for (const bool inUse : {false, true}) {
        SCOPED_TRACE(inUse);
        g_SX1 = inUse ? QStringLiteral("كد اضافي") : QString();
        g_SXM1 = inUse ? QStringLiteral("متن اضافي") : QString();
        g_Edit_K_Velmar = 0;
        auto editor = open<frm_K_Velmar>();
        fillGeneral(*editor);
        // A name of his own: the benefactor of the turn before is asked about as a duplicate.
        editor->TxT[2]->setText(inUse ? QStringLiteral("كريمي") : QStringLiteral("احمدي"));
        editor->TxT[8]->setText(QStringLiteral("يادداشت"));
        editor->Z_Select[1]->setZ_ID(0);
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        editor->CmdSave_Click();
        if (inUse) {
            EXPECT_EQ(prompter.texts(), QStringList{IncompleteText});
            editor->Z_Select[1]->setZ_ID(1);
            editor->CmdSave_Click();
        }
        const QString code = editor->TxT[0]->text();
        EXPECT_EQ(rows(QStringLiteral("SELECT K_SM1, ID_K_X1 FROM K_Velmar WHERE Code_K = ") + code),
                  QStringList{inUse ? QStringLiteral("يادداشت|1") : QStringLiteral("-|-")});
    }
}

// New proposes the next code and today's dates; the defaults button fills the title and the
// look-ups and leaves the rest; a participating benefactor's birthday starts on the mark of a
// birthday nobody gave, which the box shows as it is.
TEST_P(BenefactorEditors, NewAndDefaults)
{
    insert("K_Velmar", {{"Code_K", 41}, {"Fame_K", QStringLiteral("x")}});
    auto general = open<frm_K_Velmar>();
    EXPECT_EQ(general->TxT[0]->text(), QStringLiteral("42"));
    EXPECT_EQ(general->Z_Date[2]->Text(), QStringLiteral("1394/06/01"));
    EXPECT_TRUE(general->cmdSave->isEnabled());
    EXPECT_FALSE(general->cmdNew->isEnabled());
    general->TxT[1]->setText(QStringLiteral("كاوه"));
    general->cmdSNew_Click();
    EXPECT_EQ(general->Combox[0]->currentText(), QStringLiteral("2 - آقا"));
    EXPECT_EQ(general->Z_Select[0]->z_ID(), 1);
    EXPECT_EQ(general->Z_Select[2]->z_ID(), 1);
    EXPECT_EQ(general->Z_Select[1]->z_ID(), 0);  // no caption: not in use
    EXPECT_EQ(general->Z_Add[0]->z_ID().toInt(), 1);
    EXPECT_EQ(general->Z_Groh1->property("z_ID").toInt(), 1);
    EXPECT_EQ(general->TxT[1]->text(), QStringLiteral("كاوه"));

    auto participating = open<frm_KM_Velmar>();
    EXPECT_EQ(participating->TxT[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(participating->Z_Date[2]->Text(), QStringLiteral("1389/12/30"));
    EXPECT_EQ(participating->Z_Date[0]->Text(), QStringLiteral("1394/06/01"));
    participating->cmdSNew_Click();
    for (int select : {0, 1, 2, 4})
        EXPECT_EQ(participating->Z_Select[select]->z_ID(), 1) << select;
    EXPECT_EQ(participating->Combox[1]->currentIndex(), -1);
}

// A saved new benefactor stays in the window under its code: a second Save updates the row and
// is logged as the save of an existing record.
TEST_P(BenefactorEditors, SavedNewBenefactorIsUpdatedBySecondSave)
{
    auto editor = open<frm_K_Velmar>();
    fillGeneral(*editor);
    editor->TxT[1]->setText(QStringLiteral("  سارا "));
    editor->CmdSave_Click();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(g_Is_Save);
    EXPECT_EQ(editor->currentCode(), 1);
    EXPECT_FALSE(editor->cmdSave->isEnabled());
    EXPECT_TRUE(editor->cmdNew->isEnabled());
    editor->TxT[7]->setText(QStringLiteral("دوم"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, Name_K, Fame_K, Jens, Matn, ID_U, BGN, ID_SH FROM K_Velmar")),
              QStringList{QStringLiteral("1|سارا|احمدي|2|دوم|12|1|100")});
    EXPECT_EQ(loggedSaves(), (QStringList{QStringLiteral("4|0"), QStringLiteral("5|1")}));
}

// Where the rows keep their names' order key and folded copy, both editors write them with the
// names, on the first save and on a later one that changes the names, a first name taken away too.
TEST_P(BenefactorEditors, SavedNamesKeepTheirOrderKeyAndFoldedCopy)
{
    if (Con_H.dialect().engine() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL orders and searches the names themselves";
    const auto copiesHold = [this](const char* table, const char* given, const char* family) {
        return rows(QStringLiteral("SELECT Name_Order = persian_key(%2, %1), Name_Fold = persian_fold(%4) FROM %3")
                        .arg(QLatin1String(given), QLatin1String(family), QLatin1String(table),
                             MDL_Name_Sql({QLatin1String(given), QLatin1String(family)})));
    };
    auto general = open<frm_K_Velmar>();
    fillGeneral(*general);
    general->TxT[1]->setText(QStringLiteral("Kیان"));
    general->CmdSave_Click();
    EXPECT_EQ(copiesHold("K_Velmar", "Name_K", "Fame_K"), QStringList{QStringLiteral("1|1")});
    general->TxT[2]->setText(QStringLiteral("كريمي ۲"));
    general->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_Fold FROM K_Velmar")), QStringList{QStringLiteral("kيان كريمي 2")});
    EXPECT_EQ(copiesHold("K_Velmar", "Name_K", "Fame_K"), QStringList{QStringLiteral("1|1")});
    // An organisation: no first name, and no blank before the name found.
    general->TxT[1]->setText(QString());
    general->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_Fold FROM K_Velmar")), QStringList{QStringLiteral("كريمي 2")});
    EXPECT_EQ(copiesHold("K_Velmar", "Name_K", "Fame_K"), QStringList{QStringLiteral("1|1")});

    auto participating = open<frm_KM_Velmar>();
    fillParticipating(*participating);
    participating->TxT[1]->setText(QStringLiteral("رضا"));
    participating->CmdSave_Click();
    EXPECT_EQ(copiesHold("K_Velmar_M", "Name_KM", "Fame_KM"), QStringList{QStringLiteral("1|1")});
}

// An archived benefactor saved again is active; a code typed over another's is refused.
TEST_P(BenefactorEditors, EditingReactivatesAndRefusesATakenCode)
{
    insert("K_Velmar", {{"Code_K", 3}, {"Fame_K", QStringLiteral("الف")}, {"Jens", 1}, {"BGN", 2}});
    insert("K_Velmar", {{"Code_K", 4}, {"Fame_K", QStringLiteral("ب")}, {"Jens", 1}});
    g_Edit_K_Velmar = 3;
    auto editor = open<frm_K_Velmar>();
    EXPECT_EQ(editor->currentCode(), 3);
    EXPECT_EQ(editor->TxT[2]->text(), QStringLiteral("الف"));
    EXPECT_EQ(editor->Combox[0]->currentIndex(), 0);
    editor->cmdSNew_Click();
    editor->TxT[0]->setText(QStringLiteral("4"));
    prompter.answers = {MsgAnswer::Yes};
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{Duplicate});
    EXPECT_TRUE(editor->cmdSave->isEnabled());
    editor->TxT[0]->setText(QStringLiteral("3"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_K, BGN FROM K_Velmar")),
              (QStringList{QStringLiteral("3|1"), QStringLiteral("4|1")}));
}

// A user who may edit but not add opens a benefactor from the list; New inside the editor refuses
// him and leaves the benefactor on view.
TEST_P(BenefactorEditors, NewInsideTheEditorNeedsTheAddRight)
{
    insert("K_Velmar", {{"Code_K", 3}, {"Fame_K", QStringLiteral("الف")}, {"Jens", 1}});
    insert("K_Velmar_M", {{"Code_KM", 3}, {"Fame_KM", QStringLiteral("الف")}, {"Jens", 1}, {"Modat", 1}});
    g_Edit_K_Velmar = g_Edit_KM_Velmar = 3;
    g_EN_Add = false;
    std::vector<std::unique_ptr<BenefactorEditor>> editors;
    editors.push_back(open<frm_K_Velmar>());
    editors.push_back(open<frm_KM_Velmar>());
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor->objectName().toStdString());
        editor->cmdCancel_Click();
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        editor->cmdNew_Click();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه اضافه كردن اطلاعات را نداريد")});
        EXPECT_TRUE(editor->cmdNew->isEnabled());
        EXPECT_FALSE(editor->cmdSave->isEnabled());
        EXPECT_EQ(editor->TxT[2]->text(), QStringLiteral("الف"));
    }
}

// A telephone stored longer than the box lets one type (11 digits, a box of 10) is shown whole and
// saved as it was; New gives the box its limit back.
TEST_P(BenefactorEditors, StoredTextLongerThanItsBoxIsKept)
{
    insert("K_Velmar", {{"Code_K", 3}, {"Fame_K", QStringLiteral("الف")}, {"Jens", 1},
                        {"Tel", QStringLiteral("05132223344")}, {"Fax", QStringLiteral("02188776655")}});
    g_Edit_K_Velmar = 3;
    auto editor = open<frm_K_Velmar>();
    EXPECT_EQ(editor->TxT[3]->text(), QStringLiteral("05132223344"));
    editor->cmdSNew_Click();
    editor->TxT[7]->setText(QStringLiteral("تغيير"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Tel, Fax, Matn FROM K_Velmar")),
              QStringList{QStringLiteral("05132223344|02188776655|تغيير")});
    editor->cmdNew_Click();
    editor->TxT[3]->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(editor->TxT[3], QStringLiteral("05132223344"));
    EXPECT_EQ(editor->TxT[3]->text(), QStringLiteral("0513222334"));
}

// What the search finds for what is typed; the rows keep the letters ي and ك. Benefactor 2 is an
// organisation, without a first name.
TEST_P(BenefactorEditors, DuplicateSearch)
{
    insert("K_Velmar", {{"Code_K", 1}, {"Name_K", QStringLiteral("علي")}, {"Fame_K", QStringLiteral("O'Brien")},
                        {"Tel", QStringLiteral("0211234")}, {"Mobile", QStringLiteral("09121111111")}});
    insert("K_Velmar", {{"Code_K", 2}, {"Name_K", QStringLiteral("")}, {"Fame_K", QStringLiteral("رضايي")}});
    insert("K_Velmar", {{"Code_K", 3}, {"Name_K", QStringLiteral("مريم")}, {"Fame_K", QStringLiteral("كريمي")},
                        {"Tel", QStringLiteral("0")}, {"Mobile", QStringLiteral("09350000000")}});
    struct Case {
        const char* what;
        qint32 editing;
        QString first, family, tel, mobile;
        QStringList found;
    };
    const QString other = QStringLiteral("ديگري");
    const std::vector<Case> cases = {
        {"full name with an apostrophe", 0, QStringLiteral("علي"), QStringLiteral("O'Brien"), {}, {}, {"1"}},
        {"blanks around", 0, QStringLiteral(" علي  "), QStringLiteral(" O'Brien"), {}, {}, {"1"}},
        {"Persian keyboard letters", 0, QStringLiteral("عل\u06CC"), QStringLiteral("O'Brien"), {}, {}, {"1"}},
        {"telephone", 0, other, other, QStringLiteral("0211234"), {}, {"1"}},
        {"mobile", 0, other, other, {}, QStringLiteral("09350000000"), {"3"}},
        {"telephone of value 0 left out", 0, other, other, QStringLiteral("000"), {}, {}},
        {"no first name: the family name alone", 0, {}, QStringLiteral("رضايي"), {}, {}, {"2"}},
        {"no first name, blanks typed", 0, QStringLiteral("  "), QStringLiteral(" رضايي "), {}, {}, {"2"}},
        {"the benefactor being edited", 1, QStringLiteral("علي"), QStringLiteral("O'Brien"), QStringLiteral("0211234"), {}, {}},
        {"name or telephone", 0, QStringLiteral("مريم"), QStringLiteral("كريمي"), QStringLiteral("0211234"), {}, {"1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Edit_K_Velmar = c.editing;
        auto editor = open<frm_K_Velmar>();
        editor->TxT[1]->setText(c.first);
        editor->TxT[2]->setText(c.family);
        editor->TxT[3]->setText(c.tel);
        editor->TxT[5]->setText(c.mobile);
        QString entries;
        ASSERT_TRUE(editor->findDuplicates(entries));
        QStringList found;
        for (const QString& line : entries.split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QStringLiteral("كد ولمار: ")))
                found << line.section(QLatin1Char(' '), 2, 2);
        }
        EXPECT_EQ(found, c.found);
    }
}

// The question lists each match; only Yes writes the benefactor, as one of its own.
TEST_P(BenefactorEditors, DuplicateQuestion)
{
    insert("K_Velmar", {{"Code_K", 7}, {"Name_K", QStringLiteral("علي")}, {"Fame_K", QStringLiteral("احمدي")},
                        {"Tel", QStringLiteral("021")}, {"Mobile", QStringLiteral("0912")}});
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        prompter.messages.clear();
        prompter.answers = {answer};
        auto editor = open<frm_K_Velmar>();
        fillGeneral(*editor);
        editor->TxT[1]->setText(QStringLiteral("علي"));
        editor->CmdSave_Click();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.shown(0).text,
                  QStringLiteral("مشخصات ورودي شما قبلا وارد شده است، آيا مايل به ادامه ذخيره هستيد؟\r\n"
                                 "كد ولمار: 7 نام ولمار: علي احمدي\r\n تلفن: 021-0912\r\n"));
        EXPECT_EQ(prompter.shown(0).kind, MsgKind::WarningQuestion);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar")).toInt(), answer == MsgAnswer::Yes ? 2 : 1);
    }
}

// A stored birthday is written back as it was until the clerk types one, on every save: the 30th
// of Esfand 1389 the rows were given (a day that year lacks, which the box still shows as it is)
// and no birthday at all alike. A new participating benefactor left alone stores that mark too.
// Any day typed is the clerk's, the one the box showed included: the mark typed is the mark, the
// 29th typed over it is a birthday given, and a stored day typed again stays that day.
TEST_P(BenefactorEditors, AStoredBirthdayIsKeptUntilTheClerkTypesOne)
{
    const QVariant none(QMetaType(QMetaType::QString));
    const QVariant mark(QStringLiteral("1389/12/30"));
    const struct {
        const char* what;
        bool participating;
        std::optional<QVariant> stored;  // none: a new benefactor
        QString typed;                   // digits typed by keys into the birthday from its year on, if any
        QString shown;
        QString kept;                    // as rows() gives it: NULL is "-"
    } cases[] = {
        {"new participating", true, std::nullopt, {}, "1389/12/30", "1389/12/30"},
        {"new participating typed the 29th", true, std::nullopt, "891229", "1389/12/29", "1389/12/29"},
        {"new participating typed the mark", true, std::nullopt, "891230", "1389/12/30", "1389/12/30"},
        {"new general", false, std::nullopt, {}, "1394/06/01", "1394/06/01"},
        {"new general typed the mark", false, std::nullopt, "891230", "1389/12/30", "1389/12/30"},
        {"participating on the mark", true, mark, {}, "1389/12/30", "1389/12/30"},
        {"participating on the mark typed the 29th", true, mark, "891229", "1389/12/29", "1389/12/29"},
        {"general on the mark", false, mark, {}, "1389/12/30", "1389/12/30"},
        {"general on the mark typed the 29th", false, mark, "891229", "1389/12/29", "1389/12/29"},
        {"general on the mark typed it again", false, mark, "891230", "1389/12/30", "1389/12/30"},
        {"general without a birthday typed the mark", false, none, "891230", "1389/12/30", "1389/12/30"},
        {"general without a birthday", false, none, {}, "1390/01/01", "-"},
        {"participating given a birthday", true, mark, "70", "1370/12/30", "1370/12/30"},
        {"general given a birthday", false, none, "70", "1370/01/01", "1370/01/01"},
        {"participating typed its stored day again", true, QVariant(QStringLiteral("1370/05/09")), "700509", "1370/05/09",
         "1370/05/09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = c.participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar");
        exec(QStringLiteral("DELETE FROM ") + table);
        g_Edit_K_Velmar = g_Edit_KM_Velmar = 0;
        std::unique_ptr<BenefactorEditor> editor = openFilled(c.participating);
        if (c.stored) {
            editor->CmdSave_Click();
            exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Date_T = ?"), {*c.stored});
            editor.reset();
            g_Edit_K_Velmar = g_Edit_KM_Velmar = 1;
            editor = c.participating ? std::unique_ptr<BenefactorEditor>(open<frm_KM_Velmar>())
                                     : std::unique_ptr<BenefactorEditor>(open<frm_K_Velmar>());
        }
        ::Z_Date* birthday = editor->Z_Date[2];
        if (!c.typed.isEmpty()) {
            birthday->TxT[0]->setFocus(Qt::MouseFocusReason);
            typeText(c.typed);
            editor->TxT[7]->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(birthday->Text(), c.shown);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_T FROM ") + table), QStringList{c.kept});
        editor->TxT[7]->setText(QStringLiteral("دوباره"));
        editor->CmdSave_Click();
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_T, Matn FROM ") + table),
                  QStringList{c.kept + QStringLiteral("|دوباره")});
    }

    // New after a row keeps nothing of its birthday: the new participating benefactor is on the
    // mark, the new general one on the day the box shows, even where the row's birthday, none at
    // all, showed as that day.
    g_Today = QStringLiteral("1390/01/01");
    for (const bool participating : {true, false}) {
        SCOPED_TRACE(participating ? "participating" : "general");
        const QString table = participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar");
        exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Date_T = ?"),
             {participating ? QVariant(QStringLiteral("1370/12/29")) : none});
        g_Edit_K_Velmar = g_Edit_KM_Velmar = 1;
        std::unique_ptr<BenefactorEditor> editor = participating
                                                       ? std::unique_ptr<BenefactorEditor>(open<frm_KM_Velmar>())
                                                       : std::unique_ptr<BenefactorEditor>(open<frm_K_Velmar>());
        editor->cmdNew_Click();
        if (participating)
            fillParticipating(static_cast<frm_KM_Velmar&>(*editor));
        else
            fillGeneral(static_cast<frm_K_Velmar&>(*editor));
        editor->TxT[2]->setText(QStringLiteral("كريمي"));  // not the stored one's: no duplicate to ask about
        EXPECT_EQ(editor->Z_Date[2]->Text(), participating ? QStringLiteral("1389/12/30") : QStringLiteral("1390/01/01"));
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_T FROM ") + table + QStringLiteral(" ORDER BY ")
                       + (participating ? QStringLiteral("Code_KM") : QStringLiteral("Code_K"))),
                  participating ? (QStringList{QStringLiteral("1370/12/29"), QStringLiteral("1389/12/30")})
                                : (QStringList{QStringLiteral("-"), QStringLiteral("1390/01/01")}));
    }
}

// A birthday pasted into a new participating benefactor's box, on its mark, by any way in, is the
// birthday typed: the date fills the parts from the year on, Enter in its day goes on to the
// group, and the save stores the date, not the mark.
TEST_P(BenefactorEditors, ABirthdayPastedIsTheBirthdayTyped)
{
    for (const PasteWay& way : PasteWays) {
        SCOPED_TRACE(way.name);
        exec(QStringLiteral("DELETE FROM K_Velmar_M"));
        g_Edit_KM_Velmar = 0;
        auto editor = open<frm_KM_Velmar>();
        fillParticipating(*editor);
        ::Z_Date* birthday = editor->Z_Date[2];
        ASSERT_EQ(birthday->Text(), QStringLiteral("1389/12/30"));
        QLineEdit* year = birthday->TxT[0];
        way.putIn(year, year->rect().center(), QStringLiteral("۱۳۷۰/۰۵/۰۶"));
        EXPECT_EQ(birthday->Text(), QStringLiteral("1370/05/06"));
        EXPECT_EQ(editor->focusWidget(), birthday->TxT[2]);
        QTest::keyClick(editor->focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(holdsFocus(editor->Z_Groh1));
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_T FROM K_Velmar_M")), QStringList{QStringLiteral("1370/05/06")});
    }
}

// A click into a stored family name or amount puts the caret where the clerk clicked: what he
// types mends the value there, and the save stores the mended value, not his keys alone.
TEST_P(BenefactorEditors, AClickIntoANameOrAnAmountMendsItWhereItLands)
{
    {
        auto editor = open<frm_KM_Velmar>();
        fillParticipating(*editor);
        editor->TxT[2]->setText(QStringLiteral("زاده"));
        editor->CmdSave_Click();
        ASSERT_EQ(rows(QStringLiteral("SELECT Fame_KM, Price FROM K_Velmar_M")), QStringList{QStringLiteral("زاده|150000")});
    }
    g_Edit_KM_Velmar = 1;
    auto editor = open<frm_KM_Velmar>();
    QLineEdit* family = editor->TxT[2];
    QLineEdit* amount = editor->Z_Price[0]->TxT;
    ASSERT_EQ(amount->text(), QStringLiteral("150,000"));

    const std::optional<QPoint> beforeFamily = caretPoint(family, 0);
    ASSERT_TRUE(beforeFamily);
    clickAt(family, *beforeFamily);
    ASSERT_EQ(QApplication::focusWidget(), family);
    EXPECT_EQ(family->cursorPosition(), 0);
    typeText(QStringLiteral("حسين "));

    const std::optional<QPoint> afterOne = caretPoint(amount, 1);  // "1|50,000"
    ASSERT_TRUE(afterOne);
    clickAt(amount, *afterOne);
    ASSERT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(amount->cursorPosition(), 1);
    typeText(QStringLiteral("2"));

    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT Fame_KM, Price FROM K_Velmar_M")), QStringList{QStringLiteral("حسين زاده|1250000")});
}

// A birthday typed after today is a mistyped year: both editors refuse it with a message and the
// focus in the birthday, and store nothing; today itself is a birthday, and 65 typed over 1405 is
// 1365.
TEST_P(BenefactorEditors, ABirthdayAfterTodayIsRefused)
{
    const QString later = QStringLiteral("تاريخ تولد وارد شده بعد از تاريخ امروز است");
    g_Today = QStringLiteral("1405/02/10");
    const struct {
        QString shown;
        QString typedYear;
        bool saved;
    } cases[] = {
        {"1405/02/10", "1406", false},
        {"1405/02/11", {}, false},
        {"1405/02/10", {}, true},
        {"1405/02/10", "04", true},
        {"1405/02/10", "65", true},
    };
    for (const bool participating : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(participating ? "participating " : "general ") + c.shown.toStdString() + " "
                         + c.typedYear.toStdString());
            const QString table = participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar");
            exec(QStringLiteral("DELETE FROM ") + table);
            g_Edit_K_Velmar = g_Edit_KM_Velmar = 0;
            prompter.messages.clear();
            prompter.answers = {MsgAnswer::Yes};
            std::unique_ptr<BenefactorEditor> editor = openFilled(participating);
            ::Z_Date* birthday = editor->Z_Date[2];
            birthday->setText(c.shown);
            if (!c.typedYear.isEmpty()) {
                birthday->TxT[0]->setFocus(Qt::MouseFocusReason);
                typeText(c.typedYear);
                editor->TxT[7]->setFocus(Qt::OtherFocusReason);
                QCoreApplication::processEvents();
            }
            editor->CmdSave_Click();
            EXPECT_EQ(prompter.texts(), c.saved ? QStringList() : QStringList{later});
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), c.saved ? 1 : 0);
            if (!c.saved) {
                EXPECT_EQ(prompter.shown(0).title, std::optional(editor->windowTitle()));
                EXPECT_TRUE(holdsFocus(birthday));
            }
        }
    }
}

// A record that already holds a birthday after today (another program's, or an older save's) is
// saved with it when the clerk changes something else; one typed over it is still refused.
TEST_P(BenefactorEditors, AStoredBirthdayAfterTodayDoesNotStopASave)
{
    const QString later = QStringLiteral("تاريخ تولد وارد شده بعد از تاريخ امروز است");
    g_Today = QStringLiteral("1405/02/10");
    for (const bool participating : {false, true}) {
        SCOPED_TRACE(participating ? "participating" : "general");
        const QString table = participating ? QStringLiteral("K_Velmar_M") : QStringLiteral("K_Velmar");
        const QString key = participating ? QStringLiteral("Code_KM") : QStringLiteral("Code_K");
        const QString name = participating ? QStringLiteral("Name_KM") : QStringLiteral("Name_K");
        g_Edit_K_Velmar = g_Edit_KM_Velmar = 0;
        openFilled(participating)->CmdSave_Click();
        exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Date_T = ?"), {QStringLiteral("1465/02/10")});
        g_Edit_K_Velmar = g_Edit_KM_Velmar = 1;
        std::unique_ptr<BenefactorEditor> editor = participating
                                                       ? std::unique_ptr<BenefactorEditor>(open<frm_KM_Velmar>())
                                                       : std::unique_ptr<BenefactorEditor>(open<frm_K_Velmar>());
        prompter.messages.clear();
        editor->TxT[1]->setText(QStringLiteral("مريم"));
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList());
        EXPECT_EQ(rows(QStringLiteral("SELECT ") + key + QStringLiteral(", ") + name + QStringLiteral(", Date_T FROM ") + table),
                  QStringList{QStringLiteral("1|مريم|1465/02/10")});

        editor->Z_Date[2]->setText(QStringLiteral("1465/02/11"));
        editor->TxT[1]->setText(QStringLiteral("زهرا"));
        prompter.answers = {MsgAnswer::Yes};
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{later});
        EXPECT_EQ(rows(QStringLiteral("SELECT ") + name + QStringLiteral(", Date_T FROM ") + table),
                  QStringList{QStringLiteral("مريم|1465/02/10")});
        exec(QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_P(BenefactorEditors, PeriodItemsAndMonths)
{
    const std::pair<int, qint32> pairs[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 12}};
    for (const auto& [item, months] : pairs) {
        EXPECT_EQ(frm_KM_Velmar::monthsOfItem(item), months);
        EXPECT_EQ(frm_KM_Velmar::itemOfMonths(months), item);
    }
    for (qint32 outside : {0, 7, 11, 13})
        EXPECT_EQ(frm_KM_Velmar::itemOfMonths(outside), -1) << outside;

    auto editor = open<frm_KM_Velmar>();
    fillParticipating(*editor);
    editor->Combox[1]->setCurrentIndex(6);
    editor->TxT[9]->setText(QString());
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Price, Modat, Radif, Date_T, ID_K_M, ID_K_SetN FROM K_Velmar_M")),
              QStringList{QStringLiteral("1|150000|12|0|1389/12/30|1|1")});
    g_Edit_KM_Velmar = 1;
    auto loaded = open<frm_KM_Velmar>();
    EXPECT_EQ(loaded->Combox[1]->currentText(), QStringLiteral("7 - يكساله"));
    EXPECT_EQ(loaded->Z_Price[0]->Price(), 150000);
    EXPECT_FALSE(loaded->lblHorof[0]->text().isEmpty());
}

// The receipt an amount and a period make (rounded to tens) must fit its 32-bit column: a larger
// one is refused in the editor, alike on both engines, and nothing is written.
TEST_P(BenefactorEditors, ReceiptAmountPastItsColumnIsRefused)
{
    const struct {
        qint64 price;
        int periodItem;
        bool saved;
    } cases[] = {
        {2147483640, 0, true},   // one month: 2,147,483,640
        {2147483646, 0, false},  // rounds to 2,147,483,650
        {1073741824, 1, false},  // two months: 2,147,483,648
        {178956970, 6, true},    // a year: 2,147,483,640
        {178956971, 6, false},   // a year: 2,147,483,652
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        exec(QStringLiteral("DELETE FROM K_Velmar_M"));
        g_Edit_KM_Velmar = 0;
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        auto editor = open<frm_KM_Velmar>();
        fillParticipating(*editor);
        editor->Z_Price[0]->setPrice(c.price);
        editor->Combox[1]->setCurrentIndex(c.periodItem);
        editor->CmdSave_Click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Velmar_M")).toInt(), c.saved ? 1 : 0);
        EXPECT_EQ(prompter.texts().contains(QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است")), !c.saved)
            << prompter.texts().join(QLatin1Char('|')).toStdString();
    }
}

// A new code carries over to the receipts; records that name the benefactor without following
// it make the database refuse, and the window says why.
TEST_P(BenefactorEditors, ChangedCodeFollowsTheReceiptsOrIsRefused)
{
    insert("K_Velmar_M", {{"Code_KM", 5}, {"Fame_KM", QStringLiteral("الف")}, {"Modat", 1}, {"Jens", 2}});
    insert("K_KM_Ghabz", {{"ID_K_MG", 1}, {"Code_KM", 5}});
    g_Edit_KM_Velmar = 5;
    {
        auto editor = open<frm_KM_Velmar>();
        fillParticipating(*editor);
        editor->TxT[0]->setText(QStringLiteral("9"));
        editor->CmdSave_Click();
        EXPECT_TRUE(prompter.texts().isEmpty());
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM FROM K_KM_Ghabz")), QStringList{QStringLiteral("9")});

    insert("B_Naghd", {{"Code_N", 1}, {"Code_KM", 9}});
    g_Edit_KM_Velmar = 9;
    auto editor = open<frm_KM_Velmar>();
    fillParticipating(*editor);
    editor->TxT[0]->setText(QStringLiteral("10"));
    prompter.answers = {MsgAnswer::Yes};
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{CodeInUse});
    EXPECT_TRUE(editor->cmdSave->isEnabled());
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Price FROM K_Velmar_M")), QStringList{QStringLiteral("9|150000")});
}

// Enter walks the window in its order: a required empty box keeps the focus, a filled one moves
// on, the family name opens the title's list.
TEST_P(BenefactorEditors, EnterFollowsTheWindowsOrder)
{
    auto editor = open<frm_K_Velmar>();
    const auto enterIn = [](QWidget* box) {
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return QApplication::focusWidget();
    };
    editor->TxT[0]->clear();
    EXPECT_EQ(enterIn(editor->TxT[0]), editor->TxT[0]);
    editor->TxT[0]->setText(QStringLiteral("5"));
    EXPECT_EQ(enterIn(editor->TxT[0]), editor->TxT[1]);
    EXPECT_EQ(enterIn(editor->TxT[2]), editor->TxT[2]);
    editor->TxT[2]->setText(QStringLiteral("ب"));
    // The title's list opens.
    QWidget* inTitle = enterIn(editor->TxT[2]);
    EXPECT_TRUE(inTitle == editor->Combox[0] || editor->Combox[0]->view()->isAncestorOf(inTitle)
                || inTitle == editor->Combox[0]->view());
    editor->Combox[0]->hidePopup();
    enterIn(editor->TxT[5]);
    EXPECT_TRUE(holdsFocus(editor->Z_Add[0]));
    EXPECT_EQ(enterIn(editor->TxT[7]), editor->cmdSave);
}

// The participating editor's start, end and birth dates and the general editor's birth date
// typed with or without Enter after each part: the same date and the same next field.
TEST_P(BenefactorEditors, DatesTypedWithOrWithoutEnterAlike)
{
    auto participating = open<frm_KM_Velmar>();
    for (const int box : {0, 1, 2}) {
        SCOPED_TRACE(box);
        expectDateTypedAlikeWithAndWithoutEnter(participating->Z_Date[box]);
    }
    participating.reset();
    SCOPED_TRACE("frm_K_Velmar birth date");
    auto general = open<frm_K_Velmar>();
    expectDateTypedAlikeWithAndWithoutEnter(general->Z_Date[2]);
}

VELMARIS_ON_EVERY_ENGINE(BenefactorEditors);

}
