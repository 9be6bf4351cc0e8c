/*
 * Finds the state of the sheets with a given serial and puts the matching note on a label.
 */
#include "receipt_common/sheet_label.h"

#include "core/data_helpers.h"

#include <QLabel>

namespace {
namespace SheetLabelTexts {
const QString Numbered = QStringLiteral("قبض شماره ");
const QString AlreadySettled = QStringLiteral("اين شماره قبض قبلا تسويه شده است");
}
}

qint32 MDL_Sheet_State(qint64 serial)
{
    // MAX over no rows is NULL, which toInt turns into 0, the value of None.
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(BGN) FROM K_Ghabz WHERE SN = ?"), {serial}).toInt();
}

void MDL_Show_Sheet_Label(QLabel* label, qint64 serial, qint32 numberedState)
{
    const qint32 state = MDL_Sheet_State(serial);
    // numberedState is tested before Settled, so a window that passes Settled gets the number and
    // not the warning.
    if (state == SheetState::None)
        label->clear();
    else if (state == numberedState)
        label->setText(SheetLabelTexts::Numbered + QString::number(serial));
    else if (state == SheetState::Settled)
        label->setText(SheetLabelTexts::AlreadySettled);
}
