/*
 * Places criteria in a five-column grid, greys out the inputs of an unticked one, and points a
 * look-up box at its table. The functions share no state, and a window calls them while it is
 * built and as its ticks change.
 */
#include "receipts/criteria_rows.h"

#include "controls/z_select.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

void MDL_Lay_Out_Criteria(QGridLayout* grid, const QList<CriterionRow>& rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        const CriterionRow& criterion = rows.at(row);
        grid->addWidget(criterion.tick, row, 0);
        if (criterion.inputs.isEmpty())
            continue;
        // Without a "from" label the inputs span the label columns too, which keeps them in line
        // with the captioned rows. With one, the row needs its "to" label and two inputs, as
        // neither is checked below.
        if (!criterion.from) {
            grid->addWidget(criterion.inputs.first(), row, 1, 1, 2);
            if (criterion.inputs.size() > 1)
                grid->addWidget(criterion.inputs.last(), row, 3, 1, 2);
            continue;
        }
        grid->addWidget(criterion.from, row, 1);
        grid->addWidget(criterion.inputs.first(), row, 2);
        grid->addWidget(criterion.to, row, 3);
        grid->addWidget(criterion.inputs.last(), row, 4);
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
}

// Reads the tick at the moment of the call and connects nothing, so it has to run again after each
// change of the tick.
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

void MDL_Look_Up_In(Z_Select* box, const LookupTable& table)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table.table)},
                         {QStringLiteral("z_ID_Name"), QLatin1String(table.key)},
                         {QStringLiteral("z_Name_Name"), QLatin1String(table.name)},
                         {QStringLiteral("z_Caption"), QString()}});
}
