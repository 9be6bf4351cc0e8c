/*
 * Places criteria in a five-column grid and ties the enabled state of each row's widgets to its
 * tick box. The layout pass hands labelled rows with inputs to the range function and places the
 * others itself; tying a row connects the box to the follow function.
 */
#include "criteria/criteria_rows.h"

#include "controls/z_select.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

void MDL_Lay_Out_Criteria(QGridLayout* grid, const QList<CriterionRow>& rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        const CriterionRow& criterion = rows.at(row);
        if (criterion.from && !criterion.inputs.isEmpty()) {
            MDL_Lay_Out_Range(grid, row, criterion);
            continue;
        }
        grid->addWidget(criterion.tick, row, 0);
        // A row without inputs shows its tick box alone, and first() and last() are not called on
        // an empty list.
        if (criterion.inputs.isEmpty())
            continue;
        // Spanning columns 1-2 and 3-4 lines these inputs up with the label and input pairs of
        // range rows.
        grid->addWidget(criterion.inputs.first(), row, 1, 1, 2);
        if (criterion.inputs.size() > 1)
            grid->addWidget(criterion.inputs.last(), row, 3, 1, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
}

void MDL_Lay_Out_Range(QGridLayout* grid, int line, const CriterionRow& row)
{
    grid->addWidget(row.tick, line, 0);
    grid->addWidget(row.from, line, 1);
    grid->addWidget(row.inputs.first(), line, 2);
    grid->addWidget(row.to, line, 3);
    grid->addWidget(row.inputs.last(), line, 4);
}

void MDL_Follow_Criterion(const CriterionRow& row)
{
    const bool ticked = row.tick->isChecked();
    for (QWidget* input : row.inputs)
        input->setEnabled(ticked);
    for (QLabel* label : {row.from, row.to}) {
        if (label)
            label->setEnabled(ticked);
    }
}

void MDL_Tie_Criterion(const CriterionRow& row)
{
    // The lambda holds its own copy of the row, so the caller's may go; the pointed-to widgets
    // must live as long as the tick box.
    QObject::connect(row.tick, &QCheckBox::toggled, row.tick, [row] { MDL_Follow_Criterion(row); });
    // toggled fires only on a change, so the starting state is applied by hand.
    MDL_Follow_Criterion(row);
}

void MDL_Look_Up_In(Z_Select* box, const LookupTable& table)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table.table)},
                         {QStringLiteral("z_ID_Name"), QLatin1String(table.key)},
                         {QStringLiteral("z_Name_Name"), QLatin1String(table.name)},
                         {QStringLiteral("z_Caption"), QString()}});
}
