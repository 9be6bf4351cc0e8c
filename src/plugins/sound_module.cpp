// The message box's sounds through Qt Multimedia, loaded by MDL_Play_Sound on first use.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <array>

namespace {

// One effect per sound lives as long as the application, so that a sound goes on playing after
// the call returns; the application owns them and deletes them before it goes.
QSoundEffect* effectFor(int number)
{
    static std::array<QPointer<QSoundEffect>, 3> effects;
    QPointer<QSoundEffect>& effect = effects[std::size_t(number)];
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    return effect;
}

}

// `number` is 0, 1 or 2 and `file` an existing wave file.
extern "C" Q_DECL_EXPORT void velmaris_play_sound(int number, const QString& file)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect* effect = effectFor(number);
    const QUrl source = QUrl::fromLocalFile(file);
    if (effect->source() != source)
        effect->setSource(source);
    effect->play();
}
