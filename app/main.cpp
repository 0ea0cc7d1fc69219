#include <QTimer>
#include <chrono>
#include <cstdio>

#include "platform/system_regional_settings.h"
#include "ui/base/chronika_application.h"
#include "ui/main/chronika_fm.h"

namespace {

// Benchmark hook for bench/startup, inert unless CHRONIKA_BENCH_FIRST_PAINT
// is set: prints the monotonic clock in nanoseconds once the main window's
// first paint has been flushed, then quits.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-paint-ns %lld\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    chronika::ChronikaApplication app(argc, argv);
    // The title of the failure message boxes.
    QApplication::setApplicationName(QStringLiteral("Orvik Chronika"));

    chronika::TChronikaFm mainWindow(chronika::ReadSystemRegionalSettings(),
                                     &chronika::TodayFromSystemClock);
    if (qEnvironmentVariableIsSet("CHRONIKA_BENCH_FIRST_PAINT"))
        mainWindow.installEventFilter(new FirstPaintProbe(&mainWindow));
    mainWindow.show();
    return app.exec();
}
