// Qt's own texts (the buttons of its standard dialogs, the edit menu of a text box, the file and
// print dialogs) in Persian, wherever the program gives no text of its own. The translations come
// with the system's Qt (Debian package qt6-translations-l10n).
#pragma once

// Loads Qt's Persian translations into the application; false (texts stay English) when they
// are not installed. Loading again changes nothing.
bool MDL_Load_Qt_Translations();

// Removes them again, as a new process is without them.
void MDL_Unload_Qt_Translations();
