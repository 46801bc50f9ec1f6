#define PY_SSIZE_T_CLEAN
#include <Python.h>
// Python.h first: it may define feature macros that the C library headers depend on.

#include <time.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "python_runner_plugin.h"

namespace korvel::plugins {

namespace {

// What runPythonApp hands to the interpreter thread.
struct Program {
    std::string appFolder;
    std::string script;
    std::vector<std::pair<std::string, std::string>> environment;
    std::function<void(const std::string& error)> finished;  // any thread
};

// The one interpreter thread of the process: started by prestartPythonInterpreter() or by the first
// runPythonApp, it initialises the interpreter and then runs the program once one is handed over.
struct InterpreterThread {
    std::string prelude;  // run as soon as the interpreter is up
    bool traceStartup = false;
    std::mutex mutex;
    std::condition_variable handedOver;
    bool started = false;
    bool programGiven = false;
    std::optional<Program> program;
};

InterpreterThread& interpreter() {
    static InterpreterThread* thread = new InterpreterThread;  // never destroyed: the thread may outlive main
    return *thread;
}

std::string statusText(const PyStatus& status) {
    std::string text = status.err_msg ? status.err_msg : "unknown error";
    if (status.func) text = std::string(status.func) + ": " + text;
    return text;
}

// Returns an error text, or empty once the interpreter runs (holding the interpreter lock).
std::string initialise() {
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;  // signals stay the client's
    config.parse_argv = 0;
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, KORVEL_PYTHON_EXECUTABLE);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) return "Could not start the Python interpreter: " + statusText(status);
    return {};
}

// With the interpreter lock held. os.environ is read once when the interpreter starts, which may have
// been before the program's variables were put into the process environment: they are set again here.
std::string run(const Program& program) {
    std::string error;
    PyObject* osEnviron = nullptr;
    if (PyObject* os = PyImport_ImportModule("os")) {
        osEnviron = PyObject_GetAttrString(os, "environ");
        Py_DECREF(os);
    }
    for (const auto& [key, value] : program.environment) {
        PyObject* k = osEnviron ? PyUnicode_DecodeFSDefault(key.c_str()) : nullptr;
        PyObject* v = k ? PyUnicode_DecodeFSDefault(value.c_str()) : nullptr;
        // Unchanged values are left alone (no second putenv while other threads may read the environment).
        PyObject* current = v ? PyObject_GetItem(osEnviron, k) : nullptr;
        if (!current) PyErr_Clear();
        const int same = current ? PyObject_RichCompareBool(current, v, Py_EQ) : 0;
        if (!v || same < 0 || (same == 0 && PyObject_SetItem(osEnviron, k, v) != 0)) {
            PyErr_Print();
            error = "Could not set the program's environment variable " + key;
        }
        Py_XDECREF(current);
        Py_XDECREF(k);
        Py_XDECREF(v);
        if (!error.empty()) break;
    }
    Py_XDECREF(osEnviron);
    if (!error.empty()) return error;

    PyObject* path = PySys_GetObject("path");  // borrowed
    PyObject* folder = PyUnicode_DecodeFSDefault(program.appFolder.c_str());
    if (!path || !folder || PyList_Insert(path, 0, folder) != 0) {
        PyErr_Print();
        error = "Could not add the app folder to the module search path";
    }
    Py_XDECREF(folder);
    if (error.empty() && PyRun_SimpleString(program.script.c_str()) != 0) error = "The Python bootstrap script failed";
    return error;
}

// The start-up benchmark's mark (see app/transport/startup_trace.h), printed here by hand: plugins do not
// link the app library.
void markInterpreterReady() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "startup-mark interpreter ready %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fflush(stderr);
}

void interpreterMain() {
    const std::string initError = initialise();
    InterpreterThread& t = interpreter();
    std::unique_lock lock(t.mutex);
    const std::string prelude = t.prelude;
    if (t.traceStartup) markInterpreterReady();
    lock.unlock();
    // A failing prelude printed its error; the script runs it again and fails where it is reported.
    if (initError.empty() && !prelude.empty()) PyRun_SimpleString(prelude.c_str());
    lock.lock();
    t.handedOver.wait(lock, [&] { return t.program.has_value(); });
    const Program program = std::move(*t.program);
    t.program.reset();
    lock.unlock();
    if (!initError.empty()) return program.finished(initError);
    const std::string error = run(program);
    // The program's own threads (servers, event loops) keep running: give up the interpreter lock, never
    // finalise under them.
    PyEval_SaveThread();
    program.finished(error);
}

// Starts the interpreter thread unless it runs; with the mutex held.
void startThreadLocked(InterpreterThread& t) {
    if (t.started) return;
    t.started = true;
    // Read here: the interpreter thread leaves the environment alone while others may write it.
    const char* trace = std::getenv("KORVEL_STARTUP_TRACE");
    t.traceStartup = trace && *trace && std::strcmp(trace, "0") != 0;
    std::thread(interpreterMain).detach();
}

class PythonRunnerPlugin final : public QObject, public Plugin {
public:
    using Plugin::Plugin;

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (method != u"runPythonApp") return reply(notImplemented(method));
        InterpreterThread& t = interpreter();
        std::lock_guard lock(t.mutex);
        if (t.programGiven)
            return reply(MethodResult::failure(QStringLiteral("A Python program is already running in this process")));
        t.programGiven = true;
        const QString appPath = args.value(QStringLiteral("appPath")).toString();
        Program program;
        program.appFolder = QDir::toNativeSeparators(QFileInfo(appPath).absolutePath()).toStdString();
        program.script = args.value(QStringLiteral("script")).toString().toStdString();
        // The interpreter shares this process: the variables go into the process environment here, on the
        // calling thread, and into os.environ on the interpreter thread.
        const QVariantMap env = args.value(QStringLiteral("environmentVariables")).toMap();
        for (auto it = env.begin(); it != env.end(); ++it) {
            const QByteArray key = it.key().toUtf8();
            const QByteArray value = it.value().toString().toUtf8();
            qputenv(key.constData(), value);
            program.environment.emplace_back(key.toStdString(), value.toStdString());
        }
        QPointer<QObject> context(this);
        program.finished = [reply = std::move(reply), context](const std::string& error) {
            QMetaObject::invokeMethod(
                context.data(),
                [reply, error] {
                    reply(error.empty() ? MethodResult::success()
                                        : MethodResult::failure(QString::fromStdString(error)));
                },
                Qt::QueuedConnection);
        };
        t.program = std::move(program);
        startThreadLocked(t);
        t.handedOver.notify_one();
    }
};

}  // namespace

void prestartPythonInterpreter(const char* prelude) {
    InterpreterThread& t = interpreter();
    std::lock_guard lock(t.mutex);
    if (t.started) return;
    t.prelude = prelude ? prelude : "";
    startThreadLocked(t);
}

bool pythonInterpreterStarted() {
    InterpreterThread& t = interpreter();
    std::lock_guard lock(t.mutex);
    return t.started;
}

void registerPythonRunnerPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<PythonRunnerPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
