/*
 * Starts the Python program and turns its exit report into either a log for the error screen or
 * the end of this process. `run` fills the bootstrap script, opens the local socket server, puts
 * the socket's name into the environment map and only then calls the runner plugin. Bytes from the
 * socket gather in one buffer; when the connection ends, `closeOutServer` parses them and acts
 * once, guarded by `closed_`. That flag is not reset, so a runner object serves a single program.
 */
#include "bootstrap/python_app_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>
#include <cstdlib>

#include "bootstrap/bootstrap_script.h"
#include "bootstrap/bootstrap_values.h"
#include "bootstrap/plugin_call.h"

namespace korvel {

QString pythonStringBody(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    const auto hex = [&out](char prefix, char32_t value, int digits) {
        out += u'\\';
        out += QLatin1Char(prefix);
        out += QStringLiteral("%1").arg(uint(value), digits, 16, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'"')
            out += QStringLiteral("\\\"");
        else if (c >= 0x20 && c < 0x7f)
            out += QChar(char16_t(c));
        else if (c < 0x100)
            hex('x', c, 2);
        else if (c < 0x10000)
            hex('u', c, 4);
        else
            hex('U', c, 8);
    }
    return out;
}

QString pythonArgvLiteral(const QStringList& arguments) {
    if (arguments.isEmpty()) return QStringLiteral("[\"\"]");
    QStringList items;
    for (const QString& a : arguments) items.append(u'"' + pythonStringBody(a) + u'"');
    return u'[' + items.join(u',') + u']';
}

// The module name goes in as it is, unlike the log path and arguments, so it must already be valid
// where the script uses it.
QString fillBootstrapScript(QStringView script, const QString& outLogFile, const QString& moduleName,
                            const QStringList& arguments) {
    const std::pair<QString, QString> fills[] = {
        {QStringLiteral("{outLogFilename}"), pythonStringBody(outLogFile)},
        {QStringLiteral("{module_name}"), moduleName},
        {QStringLiteral("{argv}"), pythonArgvLiteral(arguments)},
    };
    QString out;
    out.reserve(script.size() + 256);
    qsizetype i = 0;
    while (i < script.size()) {
        bool filled = false;
        if (script[i] == u'{') {
            for (const auto& [placeholder, value] : fills) {
                if (script.sliced(i).startsWith(placeholder)) {
                    out += value;
                    i += placeholder.size();
                    filled = true;
                    break;
                }
            }
        }
        // A brace that starts no known placeholder is ordinary Python text, such as a dict
        // literal, and is copied unchanged.
        if (!filled) out += script[i++];
    }
    return out;
}

// _Exit runs no destructors or exit handlers and need not flush C streams, hence the explicit
// flush of all of them first.
PythonAppRunner::PythonAppRunner(QObject* parent)
    : QObject(parent), exitProcess_([](int code) {
          std::fflush(nullptr);
          std::_Exit(code);
      }) {}

// "100\n" gives 100, while an empty buffer or "abc" gives 0. A connection that closes without a
// report therefore counts as exit code 0.
int PythonAppRunner::parseExitCode(const QByteArray& buffer) {
    bool ok = false;
    const int code = QString::fromLatin1(buffer).trimmed().toInt(&ok, 10);
    return ok ? code : 0;
}

void PythonAppRunner::run(const QStringList& arguments, OnLog onLog, OnError onError) {
    onLog_ = std::move(onLog);
    BootstrapValues& values = bootstrapValues();
    const QString outLog = values.outLogFile.value_or(QString());
    const QString script =
        fillBootstrapScript(QString::fromUtf8(kBootstrapScript), outLog, QStringLiteral("main"), arguments);

    const QString socketName = QStringLiteral("stdout_%1.sock").arg(QCoreApplication::applicationPid());
    // QLocalServer puts relative names into the temporary folder: bind the path in the current folder.
    const QString socketPath = QDir::current().absoluteFilePath(socketName);
    // A socket file left by an earlier process with the same id would make listen fail.
    if (QFile::exists(socketPath)) QFile::remove(socketPath);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath)) {
        onError(QStringLiteral("Cannot listen on %1: %2").arg(socketPath, server_->errorString()));
        return;
    }
    debugPrintText(QStringLiteral("Python output Socket Server is listening on ") + socketName);
    // Has to be in the map before it is copied for the plugin call below, or the program would not
    // learn where to report.
    values.environmentVariables.insert(QStringLiteral("KORVEL_PYTHON_CALLBACK_SOCKET_ADDR"), socketName);

    connect(server_, &QLocalServer::newConnection, this, [this, socketName] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            debugPrintText(QStringLiteral("Connection from: %1:0").arg(socketName));
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { buffer_ += socket->readAll(); });
            // Takes the bytes not yet read before the report is judged. Both signals can fire for
            // one socket; the second pass finds `closed_` set and does nothing more. The socket is
            // deleted later because this runs inside its own signal.
            const auto finish = [this, socket] {
                buffer_ += socket->readAll();
                socket->deleteLater();
                closeOutServer();
            };
            connect(socket, &QLocalSocket::disconnected, this, finish);
            connect(socket, &QLocalSocket::errorOccurred, this, finish);
        }
    });

    QVariantMap env;
    for (auto it = values.environmentVariables.cbegin(); it != values.environmentVariables.cend(); ++it)
        env.insert(it.key(), it.value());
    const QString appDir = values.appDir.value_or(QDir::currentPath());
    // Not awaited: the call answers only when the program's script returns. A failure to start the
    // interpreter is reported, since the program can then never send its exit report.
    callPlugin(
        QStringLiteral("python_runner"), QStringLiteral("runPythonApp"),
        {{QStringLiteral("appPath"), appDir + QStringLiteral("/main.pyc")},
         {QStringLiteral("environmentVariables"), env},
         {QStringLiteral("script"), script}},
        [](const QVariant&) {},
        [this, onError](const QString& error) {
            // Once the exit report has been handled, a late error from the runner is dropped.
            if (!closed_) onError(error);
        });
}

void PythonAppRunner::closeOutServer() {
    if (closed_) return;
    closed_ = true;
    server_->close();
    const int code = parseExitCode(buffer_);
    if (code != 100) {
        // A replacement set through `setExitProcess` may return, so the return below keeps
        // `onLog_` from running as well.
        exitProcess_(code);
        return;
    }
    QString log;
    QFile file(bootstrapValues().outLogFile.value_or(QString()));
    // When the log cannot be opened, `onLog_` still runs, with an empty text, so the failure is
    // reported all the same.
    if (file.open(QIODevice::ReadOnly)) log = QString::fromUtf8(file.readAll());
    onLog_(log);
}

}  // namespace korvel
