/*
 * Tests a recordset's current row for the posted status and shows the matching warning.
 */
#include "forms_common/posted_record.h"

#include "core/msgbox.h"
#include "core/recordset.h"

#include <QWidget>

namespace {
const QString PostedText = QStringLiteral("اين اطلاعات به حسابداري ارسال شده است و قابل اصلاح نمي باشد");
}

bool MDL_Is_Posted(const Recordset& rs)
{
    // The end is tested first, as there is no row to read there.
    return !rs.eof() && rs.value(QStringLiteral("BGN")).toInt() == RecordStatus::Posted;
}

void MDL_Tell_Posted(QWidget* form)
{
    MDL_Msgbox(PostedText, MsgKind::Warning, form ? form->windowTitle() : QString());
}
