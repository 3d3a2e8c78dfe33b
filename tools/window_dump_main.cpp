// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Quorvex developers
// quorvex_window_dump: builds the real window (with a recording printer and beeper), drives it
// through a few scenes with real key and mouse events and prints the dump of every scene: at
// start, with a class C report and a hint, the Tab cycle, the nothing-to-print panel, a failed
// print (twice) and the About panel. Compare the output of two builds to see that a change of
// the code left the window as it was. Runs on the platform QT_QPA_PLATFORM names, offscreen
// when none is set.
#include "quorvex/testing/recorders.h"
#include "quorvex/window/application_start.h"
#include "quorvex/window/main_window.h"
#include "window_dump.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace quorvex;

QWidget* find(const MainWindow& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        std::fprintf(stderr, "quorvex_window_dump: no widget %s\n", name);
        std::exit(1);
    }
    return widget;
}

void scene(const char* title, const MainWindow& window) {
    QApplication::processEvents();
    std::printf("=== %s\n%s", title, qPrintable(testing_support::dump_widgets(window)));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const auto application = start_application(argc, argv);
    testing_support::RecordingPrinter printer;
    testing_support::CountingBeeper beeper;
    MainWindow window(printer, beeper);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fprintf(stderr, "quorvex_window_dump: the window did not become active\n");
        return 1;
    }
    scene("start", window);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("192"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("168"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1."));
    window.state().set_slider_position(3);
    QTest::mouseClick(find(window, "SSCommand1"), Qt::LeftButton);
    QTest::mouseMove(find(window, "ip2"));
    scene("class C report, pointer over ip2", window);
    std::printf("%s", qPrintable(testing_support::dump_tab_cycle(*find(window, "ip1"))));

    QTest::keyClick(find(window, "ip1"), Qt::Key_Backspace);
    QTest::mouseClick(find(window, "SSCommand2"), Qt::LeftButton);
    scene("nothing to print", window);
    QTest::mouseClick(find(window, "SSCommand3"), Qt::LeftButton);

    find(window, "ip1")->setFocus();
    QTest::keyClick(find(window, "ip1"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(find(window, "ip1"), QStringLiteral("192"));
    QTest::mouseClick(find(window, "SSCommand1"), Qt::LeftButton);
    printer.refusal = "The printer refused the job.";
    QTest::mouseClick(find(window, "SSCommand2"), Qt::LeftButton);
    scene("failed print", window);
    printer.refusal = "No default printer is set up. Nothing was printed.";
    QTest::mouseClick(find(window, "SSCommand2"), Qt::LeftButton);
    scene("failed print again", window);

    QTest::mouseClick(find(window, "SSCommand4"), Qt::LeftButton);
    scene("About", window);
    std::printf("beeps=%d jobs=%zu\n", beeper.beeps, printer.jobs.size());
    return 0;
}
