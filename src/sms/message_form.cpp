/*
 * Builds and arranges the two boxes shared by windows that write one message. A derived window
 * calls createBoxes first and then layOutMessage, which places the controls that createBoxes left
 * in TxT and lblText; lineBox and text hand the boxes back by their real types.
 */
#include "sms/message_form.h"

#include "forms_common/text_limit.h"
#include "sms/sms_queue.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

MessageForm::MessageForm(const QString& name, const QString& caption, QWidget* parent)
    : ExitForm(parent, name, caption)
{
}

QLabel* MessageForm::createBoxes(const QString& lineLabelName, const QString& lineCaption, int length, const QString& textCaption)
{
    TxT.create<QLineEdit>(this, 0)->setMaxLength(length);
    auto* textBox = TxT.create<QPlainTextEdit>(this, 1);
    textBox->setTabChangesFocus(true);
    MDL_Limit_Text(textBox, SmsLongestText);
    auto* lineLabel = MDL_New_Control<QLabel>(this, lineLabelName, lineCaption);
    lblText = MDL_New_Control<QLabel>(this, QStringLiteral("lblText"), textCaption);
    return lineLabel;
}

void MessageForm::layOutMessage(QLabel* lineLabel, QWidget* under, const QList<QPushButton*>& buttons,
                                const QList<QWidget*>& afterText, QSize minimum)
{
    auto* fields = new QGridLayout;
    fields->addWidget(lineLabel, 0, 0);
    fields->addWidget(TxT[0], 0, 1);
    fields->addWidget(lblText, 1, 0, Qt::AlignTop);
    fields->addWidget(TxT[1], 1, 1);
    if (under)
        fields->addWidget(under, 2, 1, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(row);
    setMinimumSize(minimum);
    // Each pass links the previous control to the next, so with Save and Exit in `afterText` the
    // chain runs line, message, Save, Exit. An empty list still links the two boxes.
    QWidget* previous = TxT[0];
    for (QWidget* next : QList<QWidget*>{TxT[1]} + afterText) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

QLineEdit* MessageForm::lineBox() const
{
    // The cast is unchecked and relies on createBoxes having made TxT 0 a QLineEdit.
    return static_cast<QLineEdit*>(TxT[0]);
}

QPlainTextEdit* MessageForm::text() const
{
    return static_cast<QPlainTextEdit*>(TxT[1]);
}
