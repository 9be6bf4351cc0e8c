// The pictures of the SMS windows: the prefilled send window after a cash donation and the
// message settings window on its cash tab.
#pragma once

#include <QString>

bool MDL_Shoot_Sms_Windows(const QString& out);
