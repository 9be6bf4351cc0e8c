/*
 * Keeps one user's look values in the shared settings store, in a group named after g_ID_U. Loads
 * and saves both go through userSection, so g_ID_U must already hold the logged-in user. The
 * start-up read fills the two skin globals, while the helper for typed answers works on the number
 * alone and leaves saving to its caller.
 */
#include "shell/look_settings.h"

#include "core/globals.h"
#include "core/user_settings.h"
#include "forms_common/input_helpers.h"

#include <QSettings>
#include <memory>

namespace {

// The same settings file as the rest of the program's per-user settings; opened afresh for every
// use so a change written by one window is read by the next.
std::unique_ptr<QSettings> userSection()
{
    auto settings = MDL_User_Settings();
    settings->beginGroup(QString::number(g_ID_U));
    return settings;
}

// A missing key reads as empty text, which toInt rejects, so it ends at the fallback just as "abc"
// or 256 does.
quint8 skinValue(const QString& key, quint8 fallback)
{
    bool ok = false;
    const int value = MDL_Look_Value(key).toInt(&ok);
    return ok && value >= 0 && value <= 255 ? quint8(value) : fallback;
}

}  // namespace

QString MDL_PicBack_Key()
{
    return QString::number(g_Noe_Pr) + QStringLiteral("PicBack");
}

QString MDL_Default_Back_Picture()
{
    return MDL_Program_Folder() + QStringLiteral("/Media/Back.jpg");
}

QString MDL_Look_Value(const QString& key, const QString& fallback)
{
    return userSection()->value(key, fallback).toString();
}

void MDL_Save_Look_Value(const QString& key, const QVariant& value)
{
    const std::unique_ptr<QSettings> settings = userSection();
    settings->setValue(key, value.toString());
    MDL_Save_User_Settings(*settings);
}

void MDL_Read_Look_Settings()
{
    g_Skin_Form = skinValue(QLatin1String(LookKeySkinForm), 2);
    g_Skin_MDI = skinValue(QLatin1String(LookKeySkinMdi), 10);
    if (MDL_Look_Value(MDL_PicBack_Key()).isEmpty())
        MDL_Save_Look_Value(MDL_PicBack_Key(), MDL_Default_Back_Picture());
}

bool MDL_Skin_From_Answer(const QString& answer, quint8& skin)
{
    const double value = MDL_Val(answer);
    // Typing 3 gives skin 2; 256 still fits as 255, and 257 is refused.
    if (!(value > 0) || value - 1 > 255)
        return false;
    skin = quint8(value - 1);
    return true;
}
