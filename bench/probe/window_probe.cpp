// Linked into a program, ends it the moment a window is on the screen: the first time the
// top-level window named by VELMARIS_PROBE_WINDOW ("*": any) has been painted, the program
// writes the steady clock's reading in nanoseconds to stdout and exits at once. The clock is
// the one the benchmark that started the program reads, so the difference is the whole start.
// With VELMARIS_PROBE_SHOT set to a file, what the window put on the screen is saved there as a
// PNG picture first.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintDeviceWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#ifdef VELMARIS_PROBE_WIDGETS
#include <QWidget>
#endif
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// A widget window is painted by its paint event; a bare painted window paints and flushes
// itself as it handles its first exposure. A program without widgets does not load Qt Widgets
// for the probe's sake.
QWindow* paintedWindow(QObject* watched, QEvent* event, const QString& name)
{
    const bool named = name == QLatin1String("*") || watched->objectName() == name;
#ifdef VELMARIS_PROBE_WIDGETS
    if (event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->isWindow() && named ? widget->windowHandle() : nullptr;
    }
#endif
    if (event->type() == QEvent::Expose) {
        auto* window = qobject_cast<QPaintDeviceWindow*>(watched);
        return window && window->isExposed() && named ? window : nullptr;
    }
    return nullptr;
}

void saveShot(QWindow* window)
{
    const QString file = qEnvironmentVariable("VELMARIS_PROBE_SHOT");
    if (!file.isEmpty() && window && window->screen())
        window->screen()->grabWindow(window->winId()).save(file, "PNG");
}

class WindowProbe : public QObject {
public:
    explicit WindowProbe(QString window) : QObject(qApp), m_window(std::move(window)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_painted)
            return false;
        if (QWindow* window = paintedWindow(watched, event, m_window)) {
            m_painted = true;
            // Stamped once the paint has been handled and the window flushed.
            QTimer::singleShot(0, [window] {
                const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
                saveShot(window);
                std::printf("%lld\n", static_cast<long long>(now.count()));
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QString m_window;
    bool m_painted = false;
};

void installProbe()
{
    const QString window = qEnvironmentVariable("VELMARIS_PROBE_WINDOW");
    if (!window.isEmpty())
        qApp->installEventFilter(new WindowProbe(window));
}

}

Q_COREAPP_STARTUP_FUNCTION(installProbe)
