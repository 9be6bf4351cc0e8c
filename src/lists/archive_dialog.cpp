/*
 * Confirms and writes the archiving of one list record. The opener sets NoeForm and ID_F and then
 * calls Form_Load_Data, which reads the record's name and shows the reason frame when the kind has
 * reasons. Saving runs from CmdSave_Click through the name check and the user's confirmation to
 * S_Data, which holds and updates the record in one transaction. g_Is_Save carries the outcome out
 * of the dialog: cleared on load, set once the record is written or found changed by someone else.
 */
#include "lists/archive_dialog.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/pause_points.h"
#include "core/read_stamp.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "forms_common/input_helpers.h"
#include "lists/list_query.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace ArchiveDialogTexts {
const QString Caption = QStringLiteral("بايگاني");
const QString Question = QStringLiteral("آيا مايل به بايگاني ");
const QString QuestionEnd = QStringLiteral(" هستيد؟") + QStringLiteral("\r\n") + QStringLiteral("با اين كار اطلاعات بايگاني مي شود");
const QString Reason = QStringLiteral(":علت");
const QString Date = QStringLiteral(":تاريخ");
const QString Note = QStringLiteral(":توضيحات");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
// The charity boxes are given their reasons, though nothing archives them from here.
const QStringList BoxReasons = {QStringLiteral("1-سرقت"), QStringLiteral("2-انصراف"), QStringLiteral("3-مفقودي")};
}

// The list number of the charity boxes, compared with NoeForm.
constexpr int CharityBoxes = 1;
// Limits one typed note, not the stored column: where notes are appended, each archiving can add
// 51 characters, the dash included.
constexpr int NoteLength = 50;

}

// NoeForm and ID_F are still 0 while this runs, so only controls are built here; what depends on
// the record waits for Form_Load_Data. The reason frame starts hidden and stays so for kinds
// without reasons.
Frm_Z_BGN::Frm_Z_BGN(QWidget* parent)
    : ExitForm(parent, QStringLiteral("Frm_Z_BGN"), ArchiveDialogTexts::Caption)
{
    auto* page = new QVBoxLayout(this);
    TxThesab = MDL_New_Control<QLineEdit>(this, QStringLiteral("TxThesab"));
    TxThesab->setReadOnly(true);
    page->addWidget(TxThesab);
    FrameReason = MDL_New_Control<QGroupBox>(this, QStringLiteral("FrameReason"));
    auto* reason = new QFormLayout(FrameReason);
    reason->addRow(ArchiveDialogTexts::Reason, Combox.create(FrameReason, 0));
    reason->addRow(ArchiveDialogTexts::Date, Z_Date.create(FrameReason, 0));
    reason->addRow(ArchiveDialogTexts::Note, TxT.create(FrameReason, 0));
    TxT[0]->setMaxLength(NoteLength);
    FrameReason->hide();
    page->addWidget(FrameReason);
    auto* buttons = new QHBoxLayout;
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), ArchiveDialogTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), ArchiveDialogTexts::Exit);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    page->addLayout(buttons);
    Form_Load();
}

Frm_Z_BGN::~Frm_Z_BGN()
{
    ID_F = 0;
}

// Looked up anew at each call, so it follows NoeForm; callers test the result for null.
const ListDefinition* Frm_Z_BGN::definition() const
{
    return MDL_List_Definition(NoeForm);
}

void Frm_Z_BGN::Form_Load_Data()
{
    // Cleared before anything can fail, so leaving the dialog without saving reports no change.
    g_Is_Save = false;
    if (ID_F > 0)
        L_Data(ID_F);
    // Set before the early return below: a kind without reasons may still have a date column,
    // which S_Data fills from this control.
    Z_Date[0]->setText(g_Today);
    const ListDefinition* list = definition();
    // The definition's own reasons come first, even when that list is empty; the built-in ones
    // serve only list 1 when it defines no archive.
    const QStringList reasons = list && list->archive ? list->archive->reasons
                                : NoeForm == CharityBoxes ? ArchiveDialogTexts::BoxReasons
                                                          : QStringList();
    if (reasons.isEmpty())
        return;
    Combox[0]->addItems(reasons);
    Combox[0]->setCurrentIndex(0);
    FrameReason->show();
}

void Frm_Z_BGN::L_Data(qint32 code)
{
    const ListDefinition* list = definition();
    if (!list || !list->archive || list->archive->name.isEmpty())
        return;
    // Table, column and key names come from the definition and are joined into the text; only the
    // code is bound.
    const QString sql = QStringLiteral("SELECT ") + list->archive->name + QStringLiteral(" FROM ") + list->table
                        + QStringLiteral(" WHERE ") + list->key + QStringLiteral(" = ?");
    Recordset rs;
    // Reset before opening, so a read that fails is not taken for a removed record.
    m_gone = false;
    if (!MDL_Open_Recordset(rs, MDL_List_Connection(*list), sql, RecordsetMode::Read, {code}))
        return;
    m_gone = rs.eof();
    TxThesab->setText(m_gone ? QString() : rs.value(0).toString());
}

// The status, and what the kind records of why and when, in one statement.
bool Frm_Z_BGN::S_Data(qint32 code)
{
    const ListDefinition* list = definition();
    if (!list || !list->archive)
        return false;
    const ListArchive& archive = *list->archive;
    // An empty combo box has index -1, which is stored as 0.
    const int reason = std::max(0, Combox[0]->currentIndex());
    QStringList sets{QStringLiteral("BGN = ?")};
    // With codeByReason the status also tells the reason: a base code of 2 and the third reason
    // (index 2) store 4. From here on each "?" added to sets needs its value added in the same
    // order.
    QVariantList values{archive.code + (archive.codeByReason ? reason : 0)};
    if (!archive.dateColumn.isEmpty()) {
        sets << archive.dateColumn + QStringLiteral(" = ?");
        values << Z_Date[0]->Text();
    }
    if (!archive.reasonColumn.isEmpty()) {
        sets << archive.reasonColumn + QStringLiteral(" = ?");
        // Stores the position from 0, not the number written in the reason's text: the first
        // reason is 0.
        values << reason;
    }
    if (!archive.noteColumn.isEmpty()) {
        if (archive.appendNote) {
            // COALESCE is needed because NULL joined to a text stays NULL. A stored "abc" and a
            // typed "x" give "abc-x"; an empty column gives "-x".
            sets << archive.noteColumn + QStringLiteral(" = COALESCE(") + archive.noteColumn + QStringLiteral(", '') || ?");
            values << QStringLiteral("-") + TxT[0]->text();
        } else {
            sets << archive.noteColumn + QStringLiteral(" = ?");
            values << TxT[0]->text();
        }
    }
    // Only a record still active as the list showed it is archived.
    const QString shown = MDL_List_Shown_Condition(*list);
    // Follows the SET values because the key test comes after them in the statement; a shown
    // condition takes the code once more.
    values << code;
    if (!shown.isEmpty())
        values << code;
    const QString where = QStringLiteral(" WHERE ") + list->key + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE ") + list->table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                        + where + shown;
    Connection& con = MDL_List_Connection(*list);
    // Starts as Failed, so a transaction that never reaches the write is not mistaken for a
    // changed record.
    WriteResult written = WriteResult::Failed;
    // Held first, the record is tested as it is once held: on a server a statement that waited
    // for another workstation's unit would test again only its key, and archive over what that
    // unit wrote.
    const bool done = MDL_Run_In_Transaction(con, QStringLiteral("Save_Data_BGN"), [&] {
        written = MDL_Hold_As_Read(con, list->table, list->key, where, {code}, ReadStamp());
        if (written != WriteResult::Written)
            return false;
        MDL_Pause_Point(PausePoint::ListRowFoundAsShown);
        written = MDL_Write_As_Read(con, sql, values);
        return written == WriteResult::Written;
    });
    // Both results are tested: written can say Written although the transaction as a whole failed.
    // Changed goes on, because it has its own message and closes the dialog.
    if (!done && written != WriteResult::Changed)
        return false;
    // Changed meanwhile: nothing written; the dialog closes and the list shows what is stored.
    if (written == WriteResult::Changed)
        MDL_Tell_Changed_Meanwhile(this);
    g_Is_Save = true;
    return true;
}

// A missing record or a kind without an archive name leaves TxThesab empty, so the first check
// stops it. When S_Data returns false the dialog stays open with what was typed.
void Frm_Z_BGN::CmdSave_Click()
{
    if (!MDL_Check_Required(TxThesab, CheckRule::NotEmpty))
        return;
    if (MDL_Msgbox(ArchiveDialogTexts::Question + TxThesab->text() + ArchiveDialogTexts::QuestionEnd, MsgKind::StopQuestion, windowTitle())
        != MsgAnswer::Yes)
        return;
    if (S_Data(ID_F))
        MDL_Form_Close(this);
}

void Frm_Z_BGN::Z_Date_KeyLost(int)
{
    // With the Tab reason a QLineEdit selects its text, so typing replaces a note already there.
    TxT[0]->setFocus(Qt::TabFocusReason);
}
