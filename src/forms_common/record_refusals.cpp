/*
 * Shows the fixed warning that a posted record cannot be changed; without a form its title is
 * empty.
 */
#include "forms_common/record_refusals.h"

#include "core/msgbox.h"

#include <QWidget>

namespace {
const QString Posted = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");
}

void MDL_Tell_Posted(QWidget* form)
{
    MDL_Msgbox(Posted, MsgKind::Warning, form ? form->windowTitle() : QString());
}
