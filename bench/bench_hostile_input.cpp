// Hostile input in the real window: a 10 MiB paste into the objective box and into the drop-down's field, then
// the processor time while the box merely has the focus, the time a keystroke or a caret move takes, and the
// resident memory after rounds of paste and clear. Run offscreen: QT_QPA_PLATFORM=offscreen bench_hostile_input.
//   bench_hostile_input [--mib N] [--keys N] [--rounds N] [--idle-seconds N] [--fill-by-assistive-tool 0|1]
#include "qt/main_window.hpp"
#include "qt/start_sequence.hpp"
#include "window/layout.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Settings {
    int mib = 10;
    int keys = 20;
    int rounds = 3;
    int idleSeconds = 5;
    // The text goes in by a paste, or (--fill-by-assistive-tool 1) as an assistive tool's edit of the box, where
    // the clipboard is not this process's alone.
    bool fillByAssistiveTool = false;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The resident set of this process, in MiB, from /proc/self/status ("VmRSS" or "VmHWM").
double residentMib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) / 1024.0;
    }
    return 0;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop for ms milliseconds.
void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The file where an assistive tool writes a line for each text change it hears (ORVANTA_BENCH_HEARD), or "".
std::string heardFile() {
    const char* file = std::getenv("ORVANTA_BENCH_HEARD");
    return file != nullptr ? file : "";
}

// The complete lines in the heard file so far, reading only what was written since the last call.
long heardLines() {
    static std::streamoff read = 0;
    static long lines = 0;
    std::ifstream heard(heardFile(), std::ios::binary);
    heard.seekg(read);
    char buffer[1 << 16];
    while (heard.read(buffer, sizeof buffer) || heard.gcount() > 0) {
        lines += std::count(buffer, buffer + heard.gcount(), '\n');
        read += heard.gcount();
        if (!heard) break;
    }
    return lines;
}

// Milliseconds from a key press to its handling done and the box drawn; where it changes the text and an assistive
// tool listens, until the tool has heard the change (at most 10 s).
double timedKey(QWidget* target, QWidget* drawn, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                bool changesText = false) {
    const bool listened = changesText && !heardFile().empty();
    const long before = listened ? heardLines() : 0;
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(target, key, modifiers);
    drawn->repaint();
    QCoreApplication::processEvents();
    while (listened && heardLines() == before && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

void measure(const char* what, QWidget* target, QLineEdit* field, const Settings& settings) {
    const QString text(qsizetype(settings.mib) << 20, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(text);
    target->setFocus(Qt::OtherFocusReason);
    runFor(200);
    const double before = residentMib("VmRSS:");

    QElapsedTimer timer;
    timer.start();
    if (settings.fillByAssistiveTool) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        if (accessible == nullptr || accessible->editableTextInterface() == nullptr) {
            std::fprintf(stderr, "%s: the box offers assistive tools no editable text\n", what);
            std::exit(1);
        }
        accessible->editableTextInterface()->replaceText(0, int(field->text().size()), text);
    } else {
        QTest::keySequence(target, QKeySequence::SelectAll);
        QTest::keySequence(target, QKeySequence::Paste);
    }
    field->repaint();
    QCoreApplication::processEvents();
    const double pasteMs = double(timer.nsecsElapsed()) / 1e6;
    if (field->text().size() != text.size()) {
        std::fprintf(stderr, "%s: the paste left %lld characters\n", what, static_cast<long long>(field->text().size()));
        std::exit(1);
    }

    runFor(500);
    const double cpuStart = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    runFor(settings.idleSeconds * 1000);
    const double idlePercent = 100.0 * (cpuSeconds() - cpuStart) / (double(idle.nsecsElapsed()) / 1e9);

    std::vector<double> typed;
    std::vector<double> moved;
    for (int i = 0; i < settings.keys; ++i) {
        typed.push_back(timedKey(target, field, Qt::Key_5, Qt::NoModifier, true));
        moved.push_back(timedKey(target, field, i % 2 == 0 ? Qt::Key_Left : Qt::Key_Right));
    }
    std::vector<double> jumps{timedKey(target, field, Qt::Key_Home), timedKey(target, field, Qt::Key_End)};
    moved.insert(moved.end(), jumps.begin(), jumps.end());

    std::printf("%-24s paste %8.1f ms | idle with focus %6.2f %% of a core over %d s | keystroke %8.2f ms (max %8.2f)"
                " | caret move %8.2f ms (max %8.2f)\n",
                what, pasteMs, idlePercent, settings.idleSeconds, median(typed),
                *std::max_element(typed.begin(), typed.end()), median(moved),
                *std::max_element(moved.begin(), moved.end()));

    std::printf("%-24s resident before the paste %7.1f MiB", what, before);
    for (int round = 1; round <= settings.rounds; ++round) {
        if (round > 1) {
            QTest::keySequence(target, QKeySequence::SelectAll);
            QTest::keySequence(target, QKeySequence::Paste);
            QCoreApplication::processEvents();
        }
        QTest::keySequence(target, QKeySequence::SelectAll);
        QTest::keyClick(target, Qt::Key_Delete);
        runFor(200);
        std::printf(" | after paste and clear #%d %7.1f MiB (%+.1f)", round, residentMib("VmRSS:"),
                    residentMib("VmRSS:") - before);
    }
    std::printf(" | peak %7.1f MiB\n", residentMib("VmHWM:"));
    std::fflush(stdout);
    QGuiApplication::clipboard()->clear();
}

}  // namespace

int main(int argc, char* argv[]) {
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--mib") settings.mib = value;
        else if (option == "--keys") settings.keys = value;
        else if (option == "--rounds") settings.rounds = value;
        else if (option == "--idle-seconds") settings.idleSeconds = value;
        else if (option == "--fill-by-assistive-tool") settings.fillByAssistiveTool = value != 0;
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    std::string error;
    const ui::StartedWindow started = ui::startWindow(error);
    if (!started.window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ui::MainWindow* const window = started.window.get();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    std::printf("hostile input: %d MiB of digits, %d keystrokes and caret moves, %d rounds of paste and clear\n",
                settings.mib, settings.keys, settings.rounds);
    QLineEdit& objective = window->widget(ui::objectiveBox);
    measure("编辑框3 (objective)", &objective, &objective, settings);
    QComboBox& combo = window->widget(ui::resolutionBox);
    measure("组合框1 (drop-down field)", &combo, combo.lineEdit(), settings);
    return 0;
}
