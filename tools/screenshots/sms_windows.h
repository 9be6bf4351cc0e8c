// The pictures of the SMS windows: the prefilled send window after a cash donation and the
// message settings window on its cash tab, then the bulk window and the alert.
#pragma once

#include <QString>

bool MDL_Shoot_Sms_Windows(const QString& out);
// The bulk message window over a report's audience, with a text and its preview, and the
// overdue-receipt alert.
bool MDL_Shoot_Bulk_Sms(const QString& out);
