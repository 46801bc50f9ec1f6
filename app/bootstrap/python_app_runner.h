// Runs the app's Python program through the Python runner plugin and watches its exit report.
//
// The program reports its exit code over the exit channel, a Unix-domain server at "stdout_" + process id
// + ".sock" in the current folder (the app folder). Code 100 means the program failed: its output log is
// handed back for the error screen. Any other code ends this process with that code.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace korvel {

// The text between a Python string literal's double quotes that reads back as exactly `text`: backslash,
// double quote and every character outside printable ASCII are written as escapes, so no input can end
// the literal early or change the code around it.
QString pythonStringBody(QStringView text);

// A Python list literal of the arguments; no arguments give a list of one empty text.
QString pythonArgvLiteral(const QStringList& arguments);

// Fills the bootstrap script's placeholders in one pass (a value that contains a placeholder is not
// filled again).
QString fillBootstrapScript(QStringView script, const QString& outLogFile, const QString& moduleName,
                            const QStringList& arguments);

class PythonAppRunner : public QObject {
public:
    using OnLog = std::function<void(const QString& log)>;
    using OnError = std::function<void(const QString& error)>;
    using ExitProcess = std::function<void(int code)>;

    explicit PythonAppRunner(QObject* parent = nullptr);

    // `onLog` gets the output log when the program reports exit code 100; `onError` when the exit channel
    // cannot be opened or the runner cannot start the program.
    void run(const QStringList& arguments, OnLog onLog, OnError onError);

    // Ends the process on an exit report other than 100 (the default flushes output and calls _Exit).
    void setExitProcess(ExitProcess exitProcess) { exitProcess_ = std::move(exitProcess); }

    // Parses an exit report: the trimmed text as a decimal integer, 0 when it is not one.
    static int parseExitCode(const QByteArray& buffer);

private:
    void closeOutServer();

    QLocalServer* server_ = nullptr;
    QByteArray buffer_;
    bool closed_ = false;
    OnLog onLog_;
    ExitProcess exitProcess_;
};

}  // namespace korvel
