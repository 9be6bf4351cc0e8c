/*
 * Keeps the entry cycle of one record around m_code, where 0 means no stored record.
 * openHandedOver either starts a new record or sets m_code and shows it; Save and Cancel then act
 * through the window's virtual hooks. createEntryButtons has to run first, as the button pointers
 * are null until then.
 */
#include "forms_common/entry_form.h"

#include "core/named_controls.h"
#include "forms_common/standard_controls.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
namespace EntryFormTexts {
const QString New = QStringLiteral("جديد");
const QString Save = QStringLiteral("ذخيره");
const QString Cancel = QStringLiteral("انصراف");
}
}

// handOver is kept but not owned: it must outlive the window, which writes 0 through it.
EntryForm::EntryForm(QWidget* parent, const QString& name, const QString& caption, qint32* handOver)
    : DialogForm(parent, name, caption)
    , m_handOver(handOver)
{
}

void EntryForm::createEntryButtons(ButtonOrder order)
{
    const auto makeNew = [this] { cmdNew = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdNew"), EntryFormTexts::New); };
    const auto makeSave = [this] { cmdSave = createSaveButton(); };
    if (order == ButtonOrder::NewFirst) {
        makeNew();
        makeSave();
    } else {
        makeSave();
        makeNew();
    }
    cmdCancel = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdCancel"), EntryFormTexts::Cancel);
    createExitButton();
}

QHBoxLayout* EntryForm::entryButtonRow(ButtonOrder order) const
{
    auto* row = new QHBoxLayout;
    row->addWidget(order == ButtonOrder::NewFirst ? cmdNew : cmdSave);
    row->addWidget(order == ButtonOrder::NewFirst ? cmdSave : cmdNew);
    row->addWidget(cmdCancel);
    row->addWidget(cmdExit);
    return row;
}

void EntryForm::CmdSave_Click()
{
    // Ctrl+S calls this slot by name after checking only that the button is enabled, so a hidden
    // Save is stopped here.
    if (!cmdSave->isVisibleTo(this) || !cmdSave->isEnabled())
        return;
    // Moving the focus off a field lets an edit that completes on focus loss finish before
    // saveEntry() reads it.
    cmdSave->setFocus(Qt::OtherFocusReason);
    if (saveEntry())
        cmdNew->setFocus(Qt::OtherFocusReason);
}

void EntryForm::cmdCancel_Click()
{
    if (!mayCancel())
        return;
    MDL_Form_Cancel(this, [this] { showStored(); });
    // Zeroed only after the cancel, since showStored() picks the record by m_code.
    m_code = 0;
}

void EntryForm::showChangedMeanwhile()
{
    MDL_Tell_Changed_Meanwhile(this);
    showStored();
}

void EntryForm::clearForNew()
{
    m_code = 0;
    m_read.forget();
    if (m_handOver)
        *m_handOver = 0;
    MDL_Form_Mode(this);
    MDL_Form_Clear(this);
}

void EntryForm::openHandedOver(qint64 key)
{
    MDL_Open_Browsing(this);
    if (key <= 0) {
        cmdNew_Click();
        return;
    }
    // Set before showOpened(), whose default reads it through showStored().
    m_code = key;
    if (!showOpened()) {
        m_code = 0;
        return;
    }
    MDL_Form_Mode(this);
}

void EntryForm::closeEvent(QCloseEvent* event)
{
    m_code = 0;
    if (m_handOver)
        *m_handOver = 0;
    DialogForm::closeEvent(event);
}
