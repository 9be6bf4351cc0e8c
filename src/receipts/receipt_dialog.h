// What the dialogs that change receipts share (frm_KM_Sodor_Save issues them, frm_KM_Vosol_BGN
// marks them collected, frm_KM_Ghabz corrects one): captioned fields over Save and Exit, Enter
// from field to field, Save only while it is shown and enabled, and the collector, deposit
// voucher and document boxes with their captions.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"
#include "forms_common/dialog_layout.h"

#include <QSize>

class QLineEdit;
class QPushButton;
class Z_SH;

// The captions the receipt dialogs share.
namespace ReceiptCaptions {
inline const QString IssueDate = QStringLiteral(":تاريخ صدور");
inline const QString Description = QStringLiteral(":بابت");
inline const QString Voucher = QStringLiteral(":شماره فيش بانكي");
inline const QString Document = QStringLiteral(":شماره سند");
inline const QString Total = QStringLiteral(":جمع مبلغ");
}

class ReceiptDialog : public DialogForm {
    Q_OBJECT
public:
    QPushButton* cmdSave = nullptr;

protected:
    ReceiptDialog(QWidget* parent, const QString& name);

    // Makes Save and Exit, after the fields, so that Tab reaches them last.
    void createButtons();
    // The fields a row each (MDL_Lay_Out_Fields), the buttons under them; the window takes
    // `size`. With `wideFields` the fields take the width the captions leave.
    void layOutFields(const QList<CaptionedField>& fields, QSize size, bool wideFields = false);
    // Whether Save may run now (it is shown and enabled), taking the focus so that the box being
    // typed in hands over its value first.
    bool saveAllowed();
    // Ends the construction of a dialog over the rows chosen in a list: loaded, nothing saved yet,
    // Save off when none is chosen. True when there are rows for the dialog to read.
    bool openOverChosen(bool anyChosen);

    // The collector look-up box, captioned.
    ::Z_SH* createCollectorBox(ControlArray<::Z_SH>& boxes, int index);
    // Boxes of digits only: of at most `digits`, the bank deposit voucher (12) and the document
    // number (6).
    QLineEdit* createDigitsBox(ControlArray<QLineEdit>& boxes, int index, int digits);
    QLineEdit* createVoucherBox(ControlArray<QLineEdit>& boxes, int index);
    QLineEdit* createDocumentBox(ControlArray<QLineEdit>& boxes, int index);
};
