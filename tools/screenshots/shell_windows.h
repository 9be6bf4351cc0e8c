// The pictures of the shell's settings windows and of the user activity report, filled as a
// charity would have them.
#pragma once

#include <QString>

// Writes benefactor-settings.png, print-settings.png, user-activity-report.png and
// user-activity-page.png into `out`. False (and a message on stderr) when one could not be made.
bool MDL_Shoot_Shell_Windows(const QString& out);

// Writes delete-question.png and backup-done.png: two message boxes with long texts.
bool MDL_Shoot_Message_Boxes(const QString& out);
