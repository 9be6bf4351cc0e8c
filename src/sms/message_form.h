// What the windows that write one message have in common: a line box (TxT 0: a number or a
// name) above the message box (TxT 1), each with its label, and a row of buttons under them
// that holds at least Save and Exit.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QList>
#include <QSize>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class MessageForm : public ExitForm {
    Q_OBJECT
public:
    ControlArray<QWidget> TxT{"TxT"};
    QLabel* lblText = nullptr;
    QPushButton* cmdSave = nullptr;

    QPlainTextEdit* text() const;

protected:
    MessageForm(const QString& name, const QString& caption, QWidget* parent);

    QLineEdit* lineBox() const;
    // The line box of `length` letters with its label (returned), and the message box with its
    // label lblText.
    QLabel* createBoxes(const QString& lineLabelName, const QString& lineCaption, int length, const QString& textCaption);
    // The boxes with their labels, `under` (if any) below the message, then `buttons` in a row.
    // Tab goes from the line to the message and on along `afterText`.
    void layOutMessage(QLabel* lineLabel, QWidget* under, const QList<QPushButton*>& buttons,
                       const QList<QWidget*>& afterText, QSize minimum);
};
