/*
 * Edits the User_SC row of one shortcut button, found by user, program kind and button index, all
 * taken from globals. The window fills its title list first, because L_Data then selects the
 * button's present title in it. L_Data also stamps the row, and S_Data writes only if stillAsRead
 * finds it unchanged within the same transaction. The button on screen is updated after the save
 * has succeeded.
 */
#include "shell/user_sc_window.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/helper_object.h"
#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "core/recordset.h"
#include "forms_common/input_helpers.h"
#include "shell/shortcut_bar.h"
#include "shell/window_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace UserScWindowTexts {
const QString Title = QStringLiteral("ميانبر");
const QString WindowLabel = QStringLiteral(":فرم اجرايي");
const QString CaptionLabel = QStringLiteral(":عنوان ميانبر");
const QString ToolTipLabel = QStringLiteral(":توضيحات");
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
}

namespace {
constexpr int MaxText = 50;
// Defined before RowOfButton, which copies it while the file's constants are being initialised
// from top to bottom.
const QString ButtonWhere = QStringLiteral(" Where ID_U = ? And Noe_Pr = ? And Index_Sc = ?");
const QString RowOfButton = QStringLiteral(" From User_SC") + ButtonWhere;

// The order matches the three placeholders of ButtonWhere. The globals are read at each call, so
// loading and saving meet the same row only while they keep their values.
QVariantList buttonKey()
{
    return {g_ID_U, g_Noe_Pr, g_SC_Index};
}
}

frmUserSC::frmUserSC(QWidget* parent)
    : Form(parent, QStringLiteral("frmUserSC"), UserScWindowTexts::Title)
{
    createControls();
    Form_Load();
    fillTitles();
    L_Data();
}

void frmUserSC::createControls()
{
    Combox.create(this, 0)->setMinimumContentsLength(28);
    TxT.create(this, 0)->setMaxLength(MaxText);
    TxT.create(this, 1)->setMaxLength(MaxText);
    cmdSave = MDL_New_Control<QPushButton>(this, "cmdSave", UserScWindowTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, "cmdExit", UserScWindowTexts::Exit);

    auto* fields = new QFormLayout;
    fields->addRow(UserScWindowTexts::WindowLabel, Combox[0]);
    fields->addRow(UserScWindowTexts::CaptionLabel, TxT[0]);
    fields->addRow(UserScWindowTexts::ToolTipLabel, TxT[1]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 12);
    page->setSpacing(12);
    fields->setSpacing(8);
    page->addLayout(fields);
    page->addLayout(buttons);

    // activated comes only from the user's choice, not from setCurrentIndex, so L_Data can select
    // a title without Combox_0_Click replacing the stored caption.
    connect(Combox[0], qOverload<int>(&QComboBox::activated), this, &frmUserSC::Combox_0_Click);
}

void frmUserSC::fillTitles()
{
    const auto& table = MDL_Windows();
    // Slots without a title are skipped, so a row of the list need not equal its slot number;
    // S_Data therefore finds the window by its title.
    for (int slot = 0; slot < ShortcutSlots; ++slot)
        if (!table[slot].Caption_Win.isEmpty())
            Combox[0]->addItem(table[slot].Caption_Win);
    // Qt selects the first title added to an empty list; this takes the choice back, so that a
    // window is not preset by accident.
    Combox[0]->setCurrentIndex(-1);
}

void frmUserSC::L_Data()
{
    const QString title = MDL_Window_Caption(MDL_Shortcut_Key(g_SC_Button));
    // An unknown title gives -1, which leaves the list without a choice.
    Combox[0]->setCurrentIndex(Combox[0]->findText(title));
    // Both are reset before the read, so a failed one leaves no old stamp and S_Data refuses to
    // save.
    m_read.forget();
    m_readDone = false;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con, QStringLiteral("Select *") + RowOfButton, RecordsetMode::Read, buttonKey()))
        return;
    m_readDone = true;
    // For a button without a row the stamp stays untaken, while m_readDone still records that the
    // reading worked.
    m_read.takeRow(rs);
    TxT[0]->setText(rs.eof() ? QString() : rs.value(QStringLiteral("Caption")).toString());
    TxT[1]->setText(rs.eof() ? QString() : rs.value(QStringLiteral("ToolTip")).toString());
}

// The button's row as read: still the same row, or still none. False when it changed, went or was
// added meanwhile (nothing written), or when the database refused (reported).
bool frmUserSC::stillAsRead(bool& changed)
{
    // Runs inside the transaction of S_Data, so the check and the write that follows belong to one
    // unit of work.
    if (m_read.isTaken()) {
        const WriteResult held = MDL_Hold_As_Read(Con, QStringLiteral("User_SC"), QStringLiteral("Caption"), ButtonWhere,
                                                  buttonKey(), m_read);
        changed = held == WriteResult::Changed;
        return held == WriteResult::Written;
    }
    // There was no row to stamp, so a count has to do: 0 lets the save go on, 1 means that the row
    // was added meanwhile, and an invalid result stops the save without reporting a change.
    const QVariant rows = MDL_Find_Data(Con, QStringLiteral("Select Count(*)") + RowOfButton, buttonKey());
    changed = rows.isValid() && rows.toLongLong() > 0;
    return rows.isValid() && !changed;
}

// A button another workstation of the same user set since this window read it is not written over.
bool frmUserSC::S_Data()
{
    if (!m_readDone)
        return false;
    const QString key = MDL_Window_Name(Combox[0]->currentText());
    bool changed = false;
    const bool saved = MDL_Run_In_Transaction(Con, QStringLiteral("frmUserSC.S_Data"), [&] {
        if (!stillAsRead(changed))
            return false;
        Recordset rs;
        if (!MDL_Open_Recordset(rs, Con, QStringLiteral("Select *") + RowOfButton, RecordsetMode::Update, buttonKey()))
            return false;
        // A button without a row gets one here, so the lines below serve both cases. That is why
        // they also write the key columns, which a new row does not have yet.
        if (rs.recordCount() == 0 && !rs.addNew())
            return false;
        rs.moveFirst();
        rs.setValue(QStringLiteral("ID_U"), g_ID_U);
        rs.setValue(QStringLiteral("Index_Sc"), g_SC_Index);
        rs.setValue(QStringLiteral("Caption"), TxT[0]->text());
        rs.setValue(QStringLiteral("ToolTip"), TxT[1]->text());
        rs.setValue(QStringLiteral("Name_Form"), key);
        rs.setValue(QStringLiteral("Noe_Pr"), g_Noe_Pr);
        return MDL_Update_Recordset(rs, SaveRows::Current);
    });
    // Comes after the transaction, so no message waits inside it. Reloading replaces the typed
    // texts with the stored ones and takes a new stamp for the next attempt.
    if (changed) {
        MDL_Tell_Changed_Meanwhile(this);
        L_Data();
    }
    if (!saved)
        return false;
    // Reached only after a successful save, so the button does not show something the table lacks.
    MDL_Set_Shortcut_Button(g_SC_Button, g_SC_Index, TxT[0]->text(), TxT[1]->text(), key);
    return true;
}

void frmUserSC::CmdSave_Click()
{
    cmdSave->setFocus();
    if (!MDL_Check_Required(Combox[0], CheckRule::NotEmpty) || !MDL_Check_Required(TxT[0], CheckRule::NotEmpty))
        return;
    // After a failed save the window stays open.
    if (S_Data())
        close();
}

void frmUserSC::cmdExit_Click()
{
    close();
}

void frmUserSC::Combox_0_Click(int row)
{
    if (row < 0)
        return;
    // The title is offered as both caption and tool tip, replacing what stood there; the boxes cut
    // it at 50 characters.
    TxT[0]->setText(Combox[0]->itemText(row));
    TxT[1]->setText(Combox[0]->itemText(row));
}

// A key typed in the list while a title is chosen goes on to the caption; Enter in the caption
// goes on only when it holds text.
bool frmUserSC::Form_KeyDown(QKeyEvent* event)
{
    // Shift does not count as plain, so a shifted letter stays with the list.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys without text, such as the arrows, still move through the list. The key that moves the
    // focus is swallowed and not typed into the caption.
    if (focusWidget() == Combox[0] && plain && Combox[0]->currentIndex() >= 0 && !enter
        && event->key() != Qt::Key_Escape && !event->text().isEmpty()) {
        TxT[0]->setFocus();
        return true;
    }
    if (plain && enter && focusWidget() == TxT[0]) {
        if (!TxT[0]->text().isEmpty())
            TxT[1]->setFocus();
        return true;
    }
    if (plain && enter && focusWidget() == TxT[1]) {
        cmdSave->setFocus();
        return true;
    }
    return Form::Form_KeyDown(event);
}
