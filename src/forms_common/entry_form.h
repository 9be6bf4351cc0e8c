// A window that enters one record on the form: New, Save, Cancel and Exit over the window's own
// fields. The base owns the buttons, Save's guard, Cancel through MDL_Form_Cancel (the stored
// record shown again, or the empty form for a new one), Exit, Enter along m_enter and the
// forgetting of the current code (and of the hand-over key, when given) on closing. The window
// makes its fields, then the buttons, and says how it saves and shows what is stored.
#pragma once

#include "core/read_stamp.h"
#include "forms_common/dialog_form.h"
#include "forms_common/standard_controls.h"

#include <QtGlobal>

class QHBoxLayout;

class EntryForm : public DialogForm {
    Q_OBJECT
public:
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    qint64 currentCode() const { return m_code; }

public Q_SLOTS:
    // The window emptied for a new record.
    virtual void cmdNew_Click() = 0;
    // Save unless it is locked (off, or hidden for a record above the user's level); New takes
    // the focus after a save.
    void CmdSave_Click();
    void cmdCancel_Click();

protected:
    // The button order is the tab order.
    enum class ButtonOrder { NewFirst, SaveFirst };

    // `handOver` (may be null) is the key the window was opened by, put back to 0 on closing.
    EntryForm(QWidget* parent, const QString& name, const QString& caption, qint32* handOver = nullptr);

    // Made after the fields, so that Tab reaches them last.
    void createEntryButtons(ButtonOrder order);
    // The four buttons in a row.
    QHBoxLayout* entryButtonRow(ButtonOrder order) const;

    // The checks and the save of the entry; true once written.
    virtual bool saveEntry() = 0;
    // Shows the record of m_code as stored, or the cleared form when m_code is 0.
    virtual void showStored() = 0;
    // Whether Cancel may drop what is on screen.
    virtual bool mayCancel() { return true; }

    // New's start: no current record, the hand-over key forgotten, the window emptied and open
    // to typing.
    void clearForNew();

    // Opening: the window as designed and at rest, then New when `key` is 0 or less; else the
    // record of `key` becomes the current one, showOpened() shows it and the window browses it.
    void openHandedOver(qint64 key);
    // Shows the current record on opening; false when it is gone (the window then stays at rest
    // with no current record).
    virtual bool showOpened()
    {
        showStored();
        return true;
    }

    void closeEvent(QCloseEvent* event) override;

    // After a save that met the record changed or removed by another workstation meanwhile: the
    // message, and the record shown again as stored (the window stays open to typing).
    void showChangedMeanwhile();

    // 0 while a new record is entered, else the code of the record shown.
    qint64 m_code = 0;
    // What was read of the record shown; its save writes only over the record still as read.
    ReadStamp m_read;

private:
    qint32* m_handOver;
};

// Cancel of an entry window showing the record of `code` (0 while a new one is entered):
// MDL_Form_Cancel with that record shown again by `show`, or the cleared form; the code is 0 after.
template <typename Code, typename Show>
void MDL_Cancel_Entry(QWidget* form, Code& code, Show show)
{
    MDL_Form_Cancel(form, [&] {
        if (code > 0)
            show(code);
        else
            MDL_Form_Clear(form);
    });
    code = 0;
}
