#define PY_SSIZE_T_CLEAN
#include <Python.h>
// Python.h first: it may define feature macros that the C library headers depend on.

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <atomic>
#include <string>
#include <thread>

#include "python_runner_plugin.h"

namespace korvel::plugins {

namespace {

std::atomic<bool> interpreterStarted{false};

std::string statusText(const PyStatus& status) {
    std::string text = status.err_msg ? status.err_msg : "unknown error";
    if (status.func) text = std::string(status.func) + ": " + text;
    return text;
}

// Runs on the interpreter thread. Returns an error text, or empty when the script ran.
std::string runInterpreter(const std::string& appFolder, const std::string& script) {
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;  // signals stay the client's
    config.parse_argv = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, KORVEL_PYTHON_EXECUTABLE);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) return "Could not start the Python interpreter: " + statusText(status);

    std::string error;
    PyObject* path = PySys_GetObject("path");  // borrowed
    PyObject* folder = PyUnicode_DecodeFSDefault(appFolder.c_str());
    if (!path || !folder || PyList_Insert(path, 0, folder) != 0) {
        PyErr_Print();
        error = "Could not add the app folder to the module search path";
    }
    Py_XDECREF(folder);
    if (error.empty() && PyRun_SimpleString(script.c_str()) != 0) error = "The Python bootstrap script failed";
    // The program's own threads (servers, event loops) keep running: give up the interpreter lock, never
    // finalise under them.
    PyEval_SaveThread();
    return error;
}

class PythonRunnerPlugin final : public QObject, public Plugin {
public:
    using Plugin::Plugin;

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (method != u"runPythonApp") return reply(notImplemented(method));
        if (interpreterStarted.exchange(true))
            return reply(MethodResult::failure(QStringLiteral("A Python program is already running in this process")));
        const QString appPath = args.value(QStringLiteral("appPath")).toString();
        const std::string folder = QDir::toNativeSeparators(QFileInfo(appPath).absolutePath()).toStdString();
        const std::string script = args.value(QStringLiteral("script")).toString().toStdString();
        // The interpreter shares this process: its os.environ is the process environment, read once at start.
        const QVariantMap env = args.value(QStringLiteral("environmentVariables")).toMap();
        for (auto it = env.begin(); it != env.end(); ++it)
            qputenv(it.key().toUtf8().constData(), it.value().toString().toUtf8());

        QPointer<QObject> context(this);
        std::thread([folder, script, reply = std::move(reply), context]() mutable {
            const std::string error = runInterpreter(folder, script);
            QMetaObject::invokeMethod(
                context.data(),
                [reply = std::move(reply), error] {
                    reply(error.empty() ? MethodResult::success()
                                        : MethodResult::failure(QString::fromStdString(error)));
                },
                Qt::QueuedConnection);
        }).detach();
    }
};

}  // namespace

bool pythonInterpreterStarted() { return interpreterStarted.load(); }

void registerPythonRunnerPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<PythonRunnerPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
