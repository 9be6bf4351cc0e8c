/*
 * Plays a numbered sound by finding its file under the program folder and passing number and path
 * to a function looked up in the velmaris_sound module.
 */
#include "core/sound.h"

#include "core/globals.h"
#include "core/plugin_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>

namespace {

constexpr std::array<const char*, 3> soundFiles = {"Ding.wav", "Error.wav", "Critical.wav"};

}

void MDL_Play_Sound(int number)
{
    if (number < 0 || number >= int(soundFiles.size()) || !QCoreApplication::instance())
        return;
    const QString file = MDL_Program_Folder() + QStringLiteral("/Media/") + QLatin1String(soundFiles[std::size_t(number)]);
    if (!QFileInfo::exists(file))
        return;
    using Play = void (*)(int, const QString&);
    // The lookup runs once, at the first sound whose file exists; a null result is kept too.
    static const auto play = reinterpret_cast<Play>(MDL_Module_Function(QStringLiteral("velmaris_sound"), "velmaris_play_sound"));
    if (play)
        play(number, file);
}
