// SPDX-License-Identifier: GPL-3.0-or-later
// The window's costs against the toolkit's own floor, measured in the same run:
//  - opening a 100,000-line file, and the whole-document commands on it, against
//    QPlainTextEdit::setPlainText of the same text;
//  - F5 and the status tick on line 100,000 against line 1;
//  - peak memory with the file open against the file's size.
#include "fake_window_system.h"
#include "lifecycle/document_lifecycle.h"
#include "player/winamp_player.h"
#include "qt_platform.h"
#include "widgets/qt_text_buffer.h"
#include "window/main_window.h"

#include "bench/support/ratio_report.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace versanto;

// The 100,000 also shows up in the benchmark names that main compares, "BM_InsertTimeTag/99999"
// and "BM_StatusTick/99999", which come from kLines - 1, so a change here has to be made there as
// well.
constexpr int kLines = 100000;

// Set by main to a file in a folder of the process's own, before any benchmark runs.
std::filesystem::path g_file;
std::filesystem::path g_htmlFile; // the same lyrics, a quarter of the lines in HTML tags
// The plain file's size in bytes, the divisor of both memory ratios.
std::uintmax_t g_fileSize = 0;
// The plain file's bytes as UTF-8, header lines and CRLF line ends included, so the floor is timed
// on the same text the window opens.
QString g_text;

// Lyrics as the editor meets them: header tags, time-tags, doubled spaces, empty lines; with
// `html`, some lines in italics and some broken in two by a "<br>".
void writeLyricsFile(const std::filesystem::path &path, bool html = false)
{
    // Binary mode keeps each "\r\n" as two bytes, with no translation on any platform.
    std::ofstream out(path, std::ios::binary);
    out << "[ti:Long Song]\r\n[ar:Someone]\r\n[offset:0]\r\n";
    for (int i = 0; i < kLines; ++i) {
        // Worked example: i = 30 gives 71,100 ms, written "[01:11.10]"; the last line, 236,997,630
        // ms, needs four digits of minutes, and %02d widens to fit them.
        const int ms = i * 2370;
        char tag[32];
        std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", ms / 60000, ms / 1000 % 60,
                      ms % 1000 / 10);
        // Every ninth line is empty and has no tag; this test comes first, so a line such as 17
        // (17 % 8 == 1) is empty rather than in italics.
        if (i % 9 == 8)
            out << "\r\n";
        else if (html && i % 8 == 1)
            out << tag << "<i>and the line  " << i << "</i> goes on  \r\n";
        else if (html && i % 8 == 5)
            out << tag << "and the line  " << i << "<br>goes on  \r\n";
        else
            out << tag << "and the line  " << i << " goes on  \r\n";
    }
}

// Reads a kB field of /proc/self/status, so this works only on Linux; a field that is not found
// gives 0.
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        // A test for a prefix; the colon in the key keeps a longer field name from matching.
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return 0;
}

// The members are built in the order they are declared: the fake window system, then the player on
// it, then the prompt, and the form last, which needs the two before it.
struct Window
{
    test::FakeWindowSystem player;
    WinampPlayer winamp{player};
    struct Silent : Prompt
    {
        Answer message(std::u16string_view, std::u16string_view, Icon, Buttons, Answer) override
        {
            return Answer::Ok;
        }
    } prompt;
    MainWindow form{winamp, prompt, {}};

    Window()
    {
        player.start();
        // The fake player is started and put at 61,000 ms before the window shows.
        player.setPosition(61000);
        form.show();
        QApplication::processEvents();
    }
    // Opened the way the program opens a file given at start; the events are handled here so that
    // their work counts in the timed part.
    void load(const std::filesystem::path &file = g_file)
    {
        form.lifecycle().openAtStart(file);
        QApplication::processEvents();
    }
    // Brings the text down to one line with a fresh history, inside a scope of its own that ends
    // before the events run.
    void reset()
    {
        {
            CommandScope scope(form.buffer(), QtTextBuffer::History::Fresh);
            form.buffer().setText(u"x");
        }
        QApplication::processEvents();
    }
};

// The floor: a bare editor loading the same text; the reset to "x" is left out of the timing, as
// BM_OpenFile leaves out its own.
void BM_Floor_SetPlainText(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(430, 320);
    edit.show();
    for (auto _ : state) {
        state.PauseTiming();
        edit.setPlainText(QStringLiteral("x"));
        QApplication::processEvents();
        state.ResumeTiming();
        edit.setPlainText(g_text);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Floor_SetPlainText)->Unit(benchmark::kMillisecond)->MinTime(versanto::bench::minTime(1.0));

void BM_OpenFile(benchmark::State &state)
{
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
        window.load();
    }
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond)->MinTime(versanto::bench::minTime(1.0));

// Command is run on the window; File chooses which lyrics file is loaded before it, the plain one
// unless another is given.
template <void (MainWindow::*Command)(), const std::filesystem::path *File = &g_file>
void BM_WholeDocument(benchmark::State &state)
{
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.reset();
        // Loading is paused as well, so only the command and the events it queues are timed.
        window.load(*File);
        state.ResumeTiming();
        (window.form.*Command)();
        QApplication::processEvents();
    }
    // Checked once, after the last run: a command that leaves no undo step in the editor makes the
    // benchmark fail.
    if (!window.form.findChild<QPlainTextEdit *>(QStringLiteral("editor"))
             ->document()
             ->isUndoAvailable())
        state.SkipWithError("the command left no undo step");
}
BENCHMARK(BM_WholeDocument<&MainWindow::onTagRemoveAll>)
    ->Name("BM_RemoveAllTags")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(versanto::bench::minTime(1.0));
BENCHMARK(BM_WholeDocument<&MainWindow::onRemoveRedundantSpaces>)
    ->Name("BM_RemoveRedundantSpaces")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(versanto::bench::minTime(1.0));

// Run on the HTML file, where a quarter of the lines carry tags to remove.
BENCHMARK(BM_WholeDocument<&MainWindow::onRemoveHtmlTags, &g_htmlFile>)
    ->Name("BM_RemoveHtmlTags")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(versanto::bench::minTime(1.0));

// Not hidden, this one writes its lines into the shown editor.
BENCHMARK(BM_WholeDocument<&MainWindow::onRemoveFractions>)
    ->Name("BM_RemoveHundredths")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(versanto::bench::minTime(1.0));

// range(0): the line, counted from 0.
void BM_InsertTimeTag(benchmark::State &state)
{
    Window window;
    window.load();
    const int line = int(state.range(0));
    for (auto _ : state) {
        // The caret goes back to the start of the line before each F5, so every insert lands on
        // the same line.
        window.form.document().setCaretLineCol(line, 0);
        window.form.onTagAddTime();
    }
}
BENCHMARK(BM_InsertTimeTag)->Arg(0)->Arg(kLines - 1)->MinTime(versanto::bench::minTime(0.3));

void BM_StatusTick(benchmark::State &state)
{
    Window window;
    window.load();
    window.form.document().setCaretLineCol(int(state.range(0)), 3);
    for (auto _ : state)
        window.form.onStatusTimer();
}
BENCHMARK(BM_StatusTick)->Arg(0)->Arg(kLines - 1)->MinTime(versanto::bench::minTime(0.3));

} // namespace

int main(int argc, char **argv)
{
    versanto::test::chooseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    // A folder named after the process ID, so runs at the same time do not share files; it is
    // removed at the end.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("versanto-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_file = dir / "long.lrc";
    writeLyricsFile(g_file);
    g_htmlFile = dir / "long-html.lrc";
    writeLyricsFile(g_htmlFile, true);
    g_fileSize = std::filesystem::file_size(g_file);
    {
        std::ifstream in(g_file, std::ios::binary);
        // The whole file is read as raw bytes, then decoded as UTF-8 once for the floor.
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        g_text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }

    // Memory first, before the benchmarks raise the peak.
    double peakRatio = 0;
    double growthRatio = 0;
    {
        Window window;
        // Example: with 80,000 kB resident before the load, a peak of 120,000 kB and a
        // 4,000,000-byte file, the growth is 40,000 * 1024 / 4,000,000, about 10.2.
        const long before = statusKb("VmRSS");
        window.load();
        const long peak = statusKb("VmHWM");
        peakRatio = double(peak) * 1024 / double(g_fileSize);
        growthRatio = double(peak - before) * 1024 / double(g_fileSize);
    }

    benchmark::Initialize(&argc, argv);
    // Judged by CPU time, the steadier on a busy machine; the wall-clock ratio is shown beside.
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nfile: %d lines, %ju bytes\n", kLines, g_fileSize);
    // Each name must match a benchmark's registered name, with the argument suffix where there is
    // one.
    reporter.ratio("open file / setPlainText", "BM_OpenFile", "BM_Floor_SetPlainText", 1.5);
    reporter.ratio("remove all time-tags / setPlainText", "BM_RemoveAllTags",
                   "BM_Floor_SetPlainText", 1.5);
    reporter.ratio("remove redundant spaces / setPlainText", "BM_RemoveRedundantSpaces",
                   "BM_Floor_SetPlainText", 1.5);
    reporter.ratio("remove hundredths / setPlainText", "BM_RemoveHundredths",
                   "BM_Floor_SetPlainText", 0);
    // Its file is a little longer than the floor's text.
    reporter.ratio("remove HTML tags / setPlainText", "BM_RemoveHtmlTags", "BM_Floor_SetPlainText",
                   0);
    reporter.ratio("F5 on line 100,000 / line 1", "BM_InsertTimeTag/99999", "BM_InsertTimeTag/0",
                   2);
    reporter.ratio("status tick on line 100,000 / line 1", "BM_StatusTick/99999", "BM_StatusTick/0",
                   2);
    reporter.value("peak memory growth / file size", growthRatio, 40);
    reporter.value("whole process peak / file size", peakRatio, 0);
    // The exit status is 0 whatever the summary reports.
    reporter.summary();
    std::filesystem::remove_all(dir);
    return 0;
}
