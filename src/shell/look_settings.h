// Per-user look settings: the skins of the windows and of the main window, and the main window's
// background picture. They live in the user's configuration folder (QSettings INI, the program's
// settings file), in the section named by the logged-in user's g_ID_U in decimal digits.
#pragma once

#include <QString>
#include <QVariant>

// Keys of the section.
inline constexpr const char* LookKeySkinForm = "sknForm";
inline constexpr const char* LookKeySkinMdi = "MDI_Skin";
// The program kind in decimal followed by "PicBack": "3PicBack" here.
QString MDL_PicBack_Key();
// Back.jpg in the Media folder of the program folder.
QString MDL_Default_Back_Picture();

// A value of the current user's section; `fallback` when the key is missing.
QString MDL_Look_Value(const QString& key, const QString& fallback = {});
void MDL_Save_Look_Value(const QString& key, const QVariant& value);

// Start-up: g_Skin_Form ("sknForm", default 2) and g_Skin_MDI ("MDI_Skin", default 10); an empty
// background picture key is written with the default picture, so a removed picture comes back at
// the next start.
void MDL_Read_Look_Settings();

// Applies a skin number the user typed (1 to 12 select a skin, shown to him as one more than
// stored): an answer whose value is above 0 and, less 1, fits a byte replaces `skin`; any other
// answer, or none, leaves it. True when it changed.
bool MDL_Skin_From_Answer(const QString& answer, quint8& skin);
