#include "core/sound.h"

#include "core/globals.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <array>

namespace {

constexpr std::array<const char*, 3> soundFiles = {"Ding.wav", "Error.wav", "Critical.wav"};

// One effect per sound lives as long as the application, so that a sound goes on playing after
// the call returns; the application owns them and deletes them before it goes.
QSoundEffect* effectFor(int number)
{
    static std::array<QPointer<QSoundEffect>, soundFiles.size()> effects;
    QPointer<QSoundEffect>& effect = effects[std::size_t(number)];
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

}

void MDL_Play_Sound(int number)
{
    if (number < 0 || number >= int(soundFiles.size()) || !QCoreApplication::instance())
        return;
    const QString file = MDL_Program_Folder() + QStringLiteral("/Media/") + QLatin1String(soundFiles[std::size_t(number)]);
    if (!QFileInfo::exists(file) || QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect* effect = effectFor(number);
    const QUrl source = QUrl::fromLocalFile(file);
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}
