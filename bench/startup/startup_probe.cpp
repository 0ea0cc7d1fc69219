// The program exactly as it starts, plus a probe: once the main window's
// first paint has been flushed it prints the monotonic clock in nanoseconds
// ("first-paint-ns N") and quits. run_startup_bench.py times it.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "ui/main/chronika_fm.h"
#include "ui/startup/program.h"

namespace {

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
    return chronika::RunProgram(argc, argv, [](chronika::TChronikaFm& window) {
        window.installEventFilter(new FirstPaintProbe(&window));
    });
}
