// tolvane: creates the application and the hidden main window, registers the native plugins, then runs
// the app library's plugin registrant and main.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "bootstrap/entry.h"
#include "main_window.h"
#include "python_runner_plugin.h"
#include "transport/startup_trace.h"

int main(int argc, char** argv) {
    korvel::startupMark("main");
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i) rawArguments.append(QString::fromLocal8Bit(argv[i]));
    // Before the first thread starts.
    if (korvel::korvelRunsPythonProgram(rawArguments)) korvel::korvelReserveProgramEnvironment();
    QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tolvane.org"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QGuiApplication app(argc, argv);
    korvel::startupMark("application");
    // Closing the main window (the last one) ends the application.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QStringList arguments = QCoreApplication::arguments();  // without the options Qt took
    arguments.removeFirst();
    const bool runsPython = korvel::korvelRunsPythonProgram(arguments);
    // The bundled Python program's interpreter starts (and imports what the bootstrap script needs) while
    // the window and its scene graph are made.
    if (runsPython) korvel::plugins::prestartPythonInterpreter(korvel::korvelPythonPrelude());

    MainWindow window;
    korvel::startupMark("window");
    korvel::korvelPluginRegistrant();
    korvel::korvelMain(window, arguments);

    const int code = app.exec();
    if (korvel::plugins::pythonInterpreterStarted()) {
        // The interpreter thread may still be running: leave without running destructors under it.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
