/*
 * Holds what the benefactor windows have in common: making the controls, laying them out, checking
 * them, and moving their values to and from a record. A BenefactorShape supplies what differs,
 * such as column names, box indexes and captions. createSharedControls has to run before layOut
 * and the step lists, which use the controls it makes. readShared and writeShared mirror each
 * other over the same columns, and m_birthday links them: it remembers the birthday as stored, so
 * that a save can put back unchanged what the clerk did not touch.
 */
#include "benefactors/benefactor_editor.h"

#include "sql/birthday_marks.h"
#include "sql/name_keys.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "core/data_helpers.h"
#include "forms_common/input_helpers.h"
#include "receipt_common/receipt_input.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace BenefactorEditorTexts {
const QString Name = QStringLiteral(":نام");
const QString Family = QStringLiteral(":نام خانوادگي");
const QString Title = QStringLiteral(":جنسيت");
const QString Start = QStringLiteral(":تاريخ شروع همكاري");
const QString End = QStringLiteral(":تاريخ اتمام همكاري");
const QString Tel = QStringLiteral(":تلفن");
const QString Fax = QStringLiteral(":فكس");
const QString Mobile = QStringLiteral(":همراه");
const QString SecondAddress = QStringLiteral(":آدرس دوم");
const QString Job = QStringLiteral("شغل ولمار");
const QString Email = QStringLiteral(":(Email)");
const QString Birthday = QStringLiteral(":تاريخ تولد");
const QString Recruiter = QStringLiteral("جذب كننده:");
const QString Description = QStringLiteral(":توضيحات");
const QString Own = QStringLiteral("اطلاعات اختصاصي");
const QString Defaults = QStringLiteral("...");
const QString FutureBirthday = QStringLiteral("تاريخ تولد وارد شده بعد از تاريخ امروز است");
}

// Box indexes and widths shared by both windows.
enum Box { Code = 0, FirstName = 1, FamilyName = 2, Telephone = 3, Facsimile = 4, MobileBox = 5, EmailBox = 6,
           DescriptionBox = 7, ExtraText = 8 };
enum DateBox { StartDate = 0, EndDate = 1, BirthDate = 2 };
constexpr int JobSelect = 0;
// An index in the list, one less than the number in the item's text: index 1 is stored in Jens as
// 2.
constexpr int TitleMan = 1;  // "2 - آقا"
// The code cmdSNew_Click gives the look-ups, the address and the group as their default.
constexpr qint32 FirstEntry = 1;

// Input limits for boxes 1 to 8. Box 0, the code, has no entry, and neither has the second
// address, whose index depends on the window.
constexpr struct {
    int box;
    int maxLength;
    bool digits;
} SharedBoxes[] = {
    {FirstName, 50, false}, {FamilyName, 50, false}, {Telephone, 10, true}, {Facsimile, 10, true},
    {MobileBox, 11, true},  {EmailBox, 50, false},   {DescriptionBox, 100, false}, {ExtraText, 50, false},
};

// The text is not trimmed, so a box holding just spaces counts as filled here.
bool notEmpty(const QLineEdit* box)
{
    return !box->text().isEmpty();
}

// A database null shows as an empty box or code 0.
QString textOf(const Recordset& rs, const char* column)
{
    return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toString();
}

qint32 codeOf(const Recordset& rs, const char* column)
{
    // Text that is no number gives 0 as well, so a caller cannot tell it from a null or a stored
    // 0.
    return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toInt();
}

}

// The base class is initialised before m_shape, so shape.record is read before the shape is moved
// from; the base must not be given m_shape, which does not exist yet at that point.
BenefactorEditor::BenefactorEditor(BenefactorShape shape, qint32* handOver, QWidget* parent)
    : RecordEditor(shape.record, handOver, parent)
    , m_shape(std::move(shape))
{
}

::Z_Select* BenefactorEditor::createSelect(int index, const char* table, const char* key, const char* name,
                                           const QString& caption)
{
    ::Z_Select* select = Z_Select.create(this, index);
    // The control is told here which table it looks up and which columns hold the code and the
    // name. These names are plain ASCII literals, while the caption is Persian and so comes as a
    // QString.
    select->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table)},
                            {QStringLiteral("z_ID_Name"), QLatin1String(key)},
                            {QStringLiteral("z_Name_Name"), QLatin1String(name)},
                            {QStringLiteral("z_Caption"), caption}});
    return select;
}

const QStringList& MDL_Gender_Items()
{
    // The order is part of the stored data: readShared and writeShared convert between Jens and
    // the list position by one, so a new item may go only at the end. The list is built on the
    // first call and shared by later ones.
    static const QStringList items = {QStringLiteral("1 - خانم"), QStringLiteral("2 - آقا"),
                                      QStringLiteral("3 - مديريت")};
    return items;
}

void BenefactorEditor::createSharedControls()
{
    createCommonControls();
    // Starts at FirstName: the code box is not made here, though layOut and readShared use it.
    for (int index = FirstName; index <= ExtraText; ++index)
        TxT.create(this, index);
    for (const auto& box : SharedBoxes) {
        TxT[box.box]->setMaxLength(box.maxLength);
        if (box.digits)
            MDL_Digits_Only(TxT[box.box]);
    }
    // The index comes from the shape, so this box is made and limited apart from the table above.
    TxT.create(this, m_shape.secondAddressBox)->setMaxLength(100);
    QComboBox* title = Combox.create(this, 0);
    title->addItems(MDL_Gender_Items());
    // Nothing is chosen at first. An index of -1 would be written to Jens as 0, which is why
    // checkPerson asks for a choice before a save.
    title->setCurrentIndex(-1);
    for (int index : {StartDate, EndDate, BirthDate})
        Z_Date.create(this, index);
    // checkBirthday compares the box with this same constant, so the two places must change
    // together.
    Z_Date[BirthDate]->setMark(BirthdayMark::Stored);
    // Notes that the clerk has been in the box, so that retyping the same text still counts as
    // typed. Without a loaded record there is nothing to note, since birthdayTyped is then true
    // anyway.
    connect(Z_Date[BirthDate], &::Z_Date::Edited, this, [this] {
        if (m_birthday)
            m_birthday->typedInto = true;
    });
    Z_Add.create(this, 0);
    createSelect(JobSelect, "K_Jop", "ID_K_Jop", "Name_K_Jop", BenefactorEditorTexts::Job);
    createSelect(m_shape.recruiterSelect, "K_Jazb", "ID_K_Jazb", "Name_K_Jazb", BenefactorEditorTexts::Recruiter);
    // The extra look-up takes its table, columns and caption from the shape. An empty caption
    // makes extraSteps pass it over.
    createSelect(m_shape.extraSelect, m_shape.extraCodeTable, m_shape.extraCodeColumn, m_shape.extraCodeName,
                 *m_shape.extraCodeCaption);
    Z_Groh1 = MDL_New_Control<::Z_Groh>(this, QStringLiteral("Z_Groh1"));
    extraTextLabel = MDL_New_Control<QLabel>(this, MDL_Control_Name("SkinLabel1", m_shape.extraTextLabel),
                                             *m_shape.extraTextCaption);
    cmdSNew = MDL_New_Control<QPushButton>(this, "cmdSNew", BenefactorEditorTexts::Defaults);
    // Narrow, yet wide enough for its text inside the skin's padding.
    cmdSNew->setFixedWidth(cmdSNew->fontMetrics().horizontalAdvance(BenefactorEditorTexts::Defaults) + 40);
}

QWidget* BenefactorEditor::labelled(const QString& caption, QWidget* field)
{
    // Adding the field to this layout makes the pair its new parent, so a field can sit in one
    // pair at a time; labelling it again would pull it out of the first.
    auto* pair = new QWidget(this);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, pair));
    row->addWidget(field, 1);
    return pair;
}

QWidget* BenefactorEditor::labelledEmail()
{
    // layOut does not place the e-mail box or the birthday itself. The window puts these pairs
    // into the rows it passes in.
    return labelled(BenefactorEditorTexts::Email, TxT[EmailBox]);
}

QWidget* BenefactorEditor::labelledBirthday()
{
    return labelled(BenefactorEditorTexts::Birthday, Z_Date[BirthDate]);
}

namespace {

// The widgets side by side, sharing the width; the first takes `firstShare` parts of it.
QHBoxLayout* rowOf(const QList<QWidget*>& widgets, int firstShare = 1)
{
    auto* row = new QHBoxLayout;
    // The shares are stretch factors: with firstShare 6 and three widgets the width is divided
    // 6:1:1. front() is read inside the loop, so an empty list gives an empty row.
    for (QWidget* widget : widgets)
        row->addWidget(widget, widget == widgets.front() ? firstShare : 1);
    return row;
}

}

void BenefactorEditor::layOut(const QList<QWidget*>& addressRow, const QList<QList<QWidget*>>& lookupRows,
                              QWidget* pledge)
{
    // The address, job, group and recruiter controls are not placed here by name; they have to
    // come in through addressRow and lookupRows, or they stay outside the layout.
    auto* page = new QVBoxLayout(this);
    page->addLayout(rowOf({labelled(m_shape.codeLabel, TxT[Code]), labelled(BenefactorEditorTexts::Name, TxT[FirstName]),
                           labelled(BenefactorEditorTexts::Family, TxT[FamilyName])}));
    page->addLayout(rowOf({labelled(BenefactorEditorTexts::Title, Combox[0]), labelled(BenefactorEditorTexts::Start, Z_Date[StartDate]),
                           labelled(BenefactorEditorTexts::End, Z_Date[EndDate])}));

    auto* contact = new QGroupBox(this);
    auto* contactRows = new QVBoxLayout(contact);
    contactRows->addLayout(rowOf({labelled(BenefactorEditorTexts::Tel, TxT[Telephone]), labelled(BenefactorEditorTexts::Fax, TxT[Facsimile]),
                                  labelled(BenefactorEditorTexts::Mobile, TxT[MobileBox])}));
    // The address takes the row but for the short boxes beside it: its free text is its longest part.
    contactRows->addLayout(rowOf(addressRow, 6));
    contactRows->addWidget(labelled(BenefactorEditorTexts::SecondAddress, TxT[m_shape.secondAddressBox]));
    page->addWidget(contact);

    for (const QList<QWidget*>& row : lookupRows)
        page->addLayout(rowOf(row));
    page->addWidget(labelled(BenefactorEditorTexts::Description, TxT[DescriptionBox]));
    // A window without a pledge part passes null and gets no row for it.
    if (pledge)
        page->addWidget(pledge);

    auto* own = new QGroupBox(BenefactorEditorTexts::Own, this);
    auto* ownRow = new QHBoxLayout(own);
    ownRow->addWidget(extraTextLabel);
    ownRow->addWidget(TxT[ExtraText], 1);
    ownRow->addWidget(Z_Select[m_shape.extraSelect], 1);
    page->addWidget(own);

    auto* buttons = new QGroupBox(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    for (QPushButton* button : {cmdSave, cmdNew, cmdSNew, cmdCancel, cmdExit})
        buttonRow->addWidget(button);
    page->addWidget(buttons);
}

// The job and the look-ups before it are tested here; the window tests its own after.
bool BenefactorEditor::checkPerson()
{
    // The chain stops at the first field that fails, so the order of the tests is the order in
    // which the clerk is led through the gaps.
    return MDL_Check_Required(TxT[Code], CheckRule::Positive) && MDL_Check_Required(TxT[FamilyName], CheckRule::NotEmpty)
           && MDL_Check_Required(Combox[0], CheckRule::NotEmpty) && MDL_Check_Required(Z_Add[0], CheckRule::NotEmpty)
           && MDL_Check_Required(Z_Select[JobSelect], CheckRule::NotEmpty);
}

bool BenefactorEditor::checkLookups(const QList<QWidget*>& ordered)
{
    // The caller's order decides which empty look-up is found first; those after it are not
    // tested.
    for (QWidget* control : ordered) {
        if (!MDL_Check_Required(control, CheckRule::NotEmpty))
            return false;
    }
    return true;
}

bool BenefactorEditor::checkExtraCode()
{
    // Passes when the extra code is not in use, in step with writeShared, which then leaves its
    // column alone.
    return !extraCodeInUse() || MDL_Check_Required(Z_Select[m_shape.extraSelect], CheckRule::NotEmpty);
}

// The mark typed is no date of the calendar, and no birthday to check.
bool BenefactorEditor::checkBirthday()
{
    // An untouched birthday is passed without a test, so an old record can be saved again whatever
    // date it holds. The date test runs only for typed text other than the mark.
    return !birthdayTyped() || Z_Date[BirthDate]->Text() == BirthdayMark::Stored
           || MDL_Check_Not_After_Today(Z_Date[BirthDate], windowTitle(), BenefactorEditorTexts::FutureBirthday);
}

void BenefactorEditor::readShared(const Recordset& rs)
{
    MDL_Show_Stored(TxT[Code], textOf(rs, m_shape.record.key));
    MDL_Show_Stored(TxT[FirstName], textOf(rs, m_shape.nameColumn));
    MDL_Show_Stored(TxT[FamilyName], textOf(rs, m_shape.familyColumn));
    // Jens counts from 1 and the list from 0: a stored 2 selects index 1, and a null, read as 0,
    // gives -1, which leaves the box without a choice.
    Combox[0]->setCurrentIndex(codeOf(rs, "Jens") - 1);
    Z_Date[StartDate]->setText(textOf(rs, "Date_S"));
    Z_Date[EndDate]->setText(textOf(rs, "Date_E"));
    MDL_Show_Stored(TxT[Telephone], textOf(rs, "Tel"));
    MDL_Show_Stored(TxT[Facsimile], textOf(rs, "Fax"));
    MDL_Show_Stored(TxT[MobileBox], textOf(rs, "Mobile"));
    Z_Add[0]->setZ_ID(MDL_Null_To_Empty(rs.value(QStringLiteral("ID_AKx"))));
    Z_Add[0]->setFreeText(textOf(rs, "P_ADD"));
    Z_Select[JobSelect]->setZ_ID(codeOf(rs, "ID_K_Jop"));
    MDL_Show_Stored(TxT[EmailBox], textOf(rs, "Email"));
    MDL_Show_Stored(TxT[DescriptionBox], textOf(rs, "Matn"));
    // The extra text and extra code are read whether or not they are in use, so the recordset must
    // contain both columns.
    MDL_Show_Stored(TxT[ExtraText], textOf(rs, m_shape.extraTextColumn));
    // Passed as the raw value instead of through textOf, so that a null stays a null for
    // birthdayToWrite.
    showBirthday(rs.value(QStringLiteral("Date_T")));
    Z_Select[m_shape.extraSelect]->setZ_ID(codeOf(rs, m_shape.extraCodeColumn));
    Z_Groh1->setZ_ID(codeOf(rs, "ID_G_Groh"));
    Z_Select[m_shape.recruiterSelect]->setZ_ID(codeOf(rs, "ID_K_Jazb"));
    MDL_Show_Stored(TxT[m_shape.secondAddressBox], textOf(rs, "ADD_2"));
}

void BenefactorEditor::writeShared(Recordset& rs)
{
    const auto set = [&rs](const char* column, const QVariant& value) { rs.setValue(QLatin1String(column), value); };
    set(m_shape.record.key, MDL_Box_Number(TxT[Code]));
    set(m_shape.nameColumn, MDL_Box_Text(TxT[FirstName]));
    set(m_shape.familyColumn, MDL_Box_Text(TxT[FamilyName]));
    // The name keys are worked out afresh from the same two box texts at each save, for the
    // dialect of this connection, so they follow a changed name.
    for (const auto& [column, value] :
         MDL_Name_Key_Values(rs.connection()->dialect(), MDL_Box_Text(TxT[FirstName]), MDL_Box_Text(TxT[FamilyName])))
        rs.setValue(column, value);
    set("Jens", Combox[0]->currentIndex() + 1);
    set("Date_S", Z_Date[StartDate]->Text());
    set("Date_E", Z_Date[EndDate]->Text());
    set("Tel", TxT[Telephone]->text());
    set("Fax", TxT[Facsimile]->text());
    set("Mobile", TxT[MobileBox]->text());
    set("ID_AKx", Z_Add[0]->z_ID());
    set("P_ADD", MDL_Stored_Letters(Z_Add[0]->freeText()));
    set("ID_K_Jop", Z_Select[JobSelect]->z_ID());
    set("Email", TxT[EmailBox]->text().trimmed());
    set("Matn", MDL_Box_Text(TxT[DescriptionBox]));
    set("Date_T", birthdayToWrite());
    set("ID_G_Groh", Z_Groh1->z_ID());
    set("ID_K_Jazb", Z_Select[m_shape.recruiterSelect]->z_ID());
    set("ADD_2", MDL_Box_Text(TxT[m_shape.secondAddressBox]));
    // When the text is not in use its column is not set, so a value already stored there is kept
    // instead of being overwritten.
    if (extraTextInUse())
        set(m_shape.extraTextColumn, MDL_Box_Text(TxT[ExtraText]));
    // Likewise left alone when not in use; when in use, an empty choice is written as null.
    if (extraCodeInUse())
        set(m_shape.extraCodeColumn, MDL_Empty_To_Null(Z_Select[m_shape.extraSelect]->z_ID()));
}

void BenefactorEditor::showBirthday(const QVariant& stored)
{
    // The text is read back from the control after setting it, because later comparisons are made
    // with what the control returns, which may differ from the stored value. Assigning m_birthday
    // afterwards also clears a typedInto flag that setting the text might have raised.
    Z_Date[BirthDate]->setText(MDL_Null_To_Empty(stored).toString());
    m_birthday = KeptBirthday{stored, Z_Date[BirthDate]->Text(), false};
}

bool BenefactorEditor::birthdayTyped() const
{
    // True for a new record, after an edit by the clerk, or when the text was changed in another
    // way since it was shown.
    return !m_birthday || m_birthday->typedInto || m_birthday->shown != Z_Date[BirthDate]->Text();
}

QVariant BenefactorEditor::birthdayToWrite()
{
    // Returns the value as it was read, not as shown: a null that appeared as an empty box goes
    // back as null, not as an empty string.
    if (!birthdayTyped())
        return m_birthday->stored;
    const QString shown = Z_Date[BirthDate]->Text();
    // What this save writes is what the next one keeps, should the clerk leave the box alone.
    m_birthday = KeptBirthday{shown, shown, false};
    return shown;
}

void BenefactorEditor::newCleared()
{
    // With nothing kept, birthdayTyped is true, so the next save takes the birthday from the box.
    m_birthday.reset();
}

void BenefactorEditor::cmdSNew_Click()
{
    // Fills in defaults for quick entry without saving; the code and the names are still the
    // clerk's to give.
    Combox[0]->setCurrentIndex(TitleMan);
    Z_Select[JobSelect]->setZ_ID(FirstEntry);
    Z_Select[m_shape.recruiterSelect]->setZ_ID(FirstEntry);
    if (extraCodeInUse())
        Z_Select[m_shape.extraSelect]->setZ_ID(FirstEntry);
    Z_Add[0]->z_Fill(FirstEntry, FirstEntry);
    Z_Groh1->setZ_ID(FirstEntry);
    // Runs last, so that what the window sets stands over the shared defaults.
    windowDefaults();
}

QList<EnterStep> BenefactorEditor::leadingSteps(QWidget* afterAddress)
{
    // Wraps a fixed target as the function a step expects. The pointer is copied when the list is
    // built, so the controls must exist by then.
    const auto to = [](QWidget* next) { return [next] { return next; }; };
    return {
        {TxT[Code], to(TxT[FirstName]), [this] { return notEmpty(TxT[Code]); }},
        {TxT[FirstName], to(TxT[FamilyName])},
        {TxT[FamilyName], to(Combox[0]), [this] { return notEmpty(TxT[FamilyName]); }},
        {Combox[0], to(Z_Date[StartDate])},
        {Z_Date[StartDate], to(Z_Date[EndDate])},
        {Z_Date[EndDate], to(TxT[Telephone])},
        {TxT[Telephone], to(TxT[Facsimile])},
        {TxT[Facsimile], to(TxT[MobileBox])},
        {TxT[MobileBox], to(Z_Add[0])},
        {Z_Add[0], to(afterAddress)},
    };
}

QList<EnterStep> BenefactorEditor::extraSteps(QWidget* from)
{
    ::Z_Select* extra = Z_Select[m_shape.extraSelect];
    // The targets are worked out when a step is taken, not when the list is built. With a label
    // but no caption on the look-up, the path is `from`, extra text, cmdSave. The casts give both
    // branches of the choice one pointer type.
    return {
        {from, [this] { return extraTextLabel->text().isEmpty() ? cmdSave : static_cast<QWidget*>(TxT[ExtraText]); }},
        {TxT[ExtraText], [this, extra] { return extra->z_Caption().isEmpty() ? cmdSave : static_cast<QWidget*>(extra); }},
        {extra, [this] { return cmdSave; }},
    };
}
