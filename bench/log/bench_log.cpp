// SPDX-License-Identifier: GPL-3.0-or-later
// The log must stay responsive at 100,000 lines: appending one line costs the
// same at any length, shown or hidden, and saving takes well under a second.
//   QT_QPA_PLATFORM=offscreen bench_log
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ui/log/view_log_fm.h"

namespace {

const QString Line = QStringLiteral("01 Jan 1901,15 Mar 1905,4,2,14");

void Fill(chronika::TViewLogFm& window, int lines)
{
    for (int n = 0; n < lines; ++n)
        window.AppendLogLine(Line);
}

// One calculation while the window is hidden, at a log of range(0) lines.
void BM_AppendHidden(benchmark::State& state)
{
    chronika::TViewLogFm window;
    Fill(window, static_cast<int>(state.range(0)));
    for (auto _ : state)
        window.AppendLogLine(Line);
}
BENCHMARK(BM_AppendHidden)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One calculation while the window is shown, its painting included.
void BM_AppendShown(benchmark::State& state)
{
    chronika::TViewLogFm window;
    Fill(window, static_cast<int>(state.range(0)));
    window.ShowLog();
    QApplication::processEvents();
    for (auto _ : state) {
        window.AppendLogLine(Line);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AppendShown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Showing a window whose range(0) lines all arrived while it was hidden.
void BM_ShowAfterHiddenCalculations(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<chronika::TViewLogFm>();
        Fill(*window, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        window->ShowLog();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowAfterHiddenCalculations)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Saving a log of range(0) lines; range(1) = 1 with the window shown.
void BM_Save(benchmark::State& state)
{
    QTemporaryDir folder;
    chronika::TViewLogFm window;
    Fill(window, static_cast<int>(state.range(0)));
    if (state.range(1) != 0) {
        window.ShowLog();
        QApplication::processEvents();
    }
    const QString path = folder.filePath(QStringLiteral("Chronikalog.csv"));
    for (auto _ : state)
        window.SaveLogTo(path);
}
BENCHMARK(BM_Save)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
