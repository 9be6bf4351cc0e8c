// Linked into a program, ends it the moment a window is on the screen: the first time the
// top-level widget named by VELMARIS_PROBE_WINDOW ("*": any) has been painted, the program
// writes the steady clock's reading in nanoseconds to stdout and exits at once. The clock is
// the one the benchmark that started the program reads, so the difference is the whole start.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

class WindowProbe : public QObject {
public:
    explicit WindowProbe(QString window) : QObject(qApp), m_window(std::move(window)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && (m_window == QLatin1String("*") || widget->objectName() == m_window)) {
                m_painted = true;
                // Stamped once the paint has been handled and the window flushed.
                QTimer::singleShot(0, [] {
                    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch());
                    std::printf("%lld\n", static_cast<long long>(now.count()));
                    std::fflush(stdout);
                    _exit(0);
                });
            }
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
