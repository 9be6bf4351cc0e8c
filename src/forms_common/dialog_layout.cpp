/*
 * Builds rows of buttons and a two-column grid of captioned fields for dialogs. The button rows
 * come back without a parent, and the caller adds them to its own layout, which then owns them.
 */
#include "forms_common/dialog_layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

QHBoxLayout* MDL_Button_Row(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

QHBoxLayout* MDL_Leading_Button_Row(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

void MDL_Lay_Out_Fields(QGridLayout* grid, const QList<CaptionedField>& fields, int firstRow)
{
    for (int row = 0; row < fields.size(); ++row) {
        const CaptionedField& field = fields.at(row);
        if (field.caption.isEmpty()) {
            grid->addWidget(field.field, firstRow + row, 0, 1, 2);
            continue;
        }
        // The field must already sit in its window: for a widget without a parent, window()
        // returns the widget itself, and the label would end up inside the field.
        grid->addWidget(new QLabel(field.caption, field.field->window()), firstRow + row, 0);
        grid->addWidget(field.field, firstRow + row, 1);
    }
}
