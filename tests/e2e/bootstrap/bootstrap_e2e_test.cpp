// The real tolvane binary, started as a user would start it: developer and production modes, the bundled
// example app, the Python program's exit codes, broken and hostile archives.
//
// Each test runs tolvane with its own HOME and XDG folders, so the app folder is
// <tmp>/data/tolvane/korvel/app and the log is <tmp>/cache/tolvane/console.log; KORVEL_APP_ARCHIVE points
// tests at their own archives.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "unit/bootstrap/zip_fixture.h"

using korvel::testing::readAll;
using korvel::testing::writeZip;
using korvel::testing::ZipEntry;

namespace {

// Upper bound in milliseconds for the start, output, exit and socket waits. They return as soon as
// their condition holds, so a passing run does not spend it.
constexpr int kTimeoutMs = 30000;

// Reports what the program sees, into the data folder, then exits with the code given in EXIT_CODE.
const char* const kReportProgram = R"PY(
import json, os, sys
keys = [k for k in os.environ if k.startswith("KORVEL_")]
report = {"env": {k: os.environ[k] for k in keys}, "argv": sys.argv, "cwd": os.getcwd(),
          "stdout_is_log": getattr(sys.stdout, "name", "") == os.environ.get("KORVEL_APP_CONSOLE")}
with open(os.path.join(os.environ["KORVEL_APP_STORAGE_DATA"], "report.json"), "w") as f:
    json.dump(report, f)
print("reported")
sys.exit(int(open(os.path.join(os.path.dirname(__file__), "exit_code.txt")).read()))
)PY";

// GoogleTest makes a fresh fixture for each test, so folders and output start empty. Within one
// test start() may be called again once the earlier run has ended; the app folder and report of
// that run are then still there.
class Tolvane : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are built from it during initialisation, which
    // follows declaration order. Destruction runs in reverse, so the folder is removed after the
    // process object is gone.
    QTemporaryDir tmp;
    QString home = tmp.path();
    QString appDir = tmp.filePath(QStringLiteral("data/tolvane/korvel/app"));
    QString logFile = tmp.filePath(QStringLiteral("cache/tolvane/console.log"));
    // Lies under HOME rather than XDG_DATA_HOME. The program gets this path as
    // KORVEL_APP_STORAGE_DATA and writes report.json there.
    QString dataDir = tmp.filePath(QStringLiteral("Documents/korvel/org.tolvane.tolvane"));
    QString archive = tmp.filePath(QStringLiteral("archives/app.zip"));
    QProcess process;
    qint64 pid = 0;     // of the last start
    QByteArray output;  // standard output and error, merged

    // QFile does not create missing folders, so the parent must exist before a test writes app.zip
    // or its hash file.
    void SetUp() override { QDir().mkpath(tmp.filePath(QStringLiteral("archives"))); }

    // The developer mode, error screen and bundled example tests leave tolvane running. It is
    // killed and waited for here, while its temporary folder still exists.
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Writes app.zip and, beside it, app.zip.hash. An unchanged hash makes tolvane keep the folder
    // it unpacked before, so a test that changes the entries between two starts has to pass a new
    // hash as well.
    void makeArchive(const std::vector<ZipEntry>& entries, const QByteArray& hash = "test-hash") {
        writeZip(archive, entries);
        QFile f(archive + QStringLiteral(".hash"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(hash);
    }

    // Starts from the caller's environment, which keeps such things as the display, then redirects
    // the user folders into tmp. With useBundled the archive variable is not set here, so tolvane
    // falls back on its own example app.
    void start(const QStringList& args, bool useBundled = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), tmp.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        // Values left in the developer's shell would otherwise reach tolvane and change what the
        // tests observe.
        env.remove(QStringLiteral("KORVEL_DEBUG"));
        env.remove(QStringLiteral("KORVEL_HIDE_WINDOW_ON_START"));
        if (!useBundled) env.insert(QStringLiteral("KORVEL_APP_ARCHIVE"), archive);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Text of an earlier run must not count for this one: UnchangedHashIsNotUnpackedAgain
        // checks that the second run does not print a line that the first one did.
        output.clear();
        process.start(QStringLiteral(TOLVANE), args);
        // Fatal assertions compile only in functions returning void, so start() hands the process
        // id over through a member.
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
        // Stored now because processId() gives 0 once the process has ended, and the socket names
        // are compared with it after waitForExit().
        pid = process.processId();
    }

    // Waits until `done` holds, reading the output meanwhile.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs) {
            // Wakes up on new output or after 50 ms, so conditions on something other than the
            // output, such as the contents of the log file, are polled too.
            process.waitForReadyRead(50);
            output += process.readAll();
            if (done()) return true;
            // No more output can come from an ended process, so the remainder is read and the
            // condition is checked one last time instead of waiting out the timeout.
            if (process.state() == QProcess::NotRunning) {
                output += process.readAll();
                return done();
            }
        }
        return false;
    }

    // Searches everything read since the last start(), so text that arrived before this call
    // counts as well.
    bool waitForOutput(const QByteArray& text) {
        return waitFor([&] { return output.contains(text); });
    }

    // Gives -1 for a crash, because exitCode() has a meaning only after a normal exit. Call it
    // while QProcess still regards the process as running: waitForFinished() returns false for one
    // already seen to end, which would fail the expectation.
    int waitForExit() {
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs)) << output.toStdString();
        output += process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Call it after waitForExit(), when the program has written the file. Contents that are not a
    // JSON object give an empty object, so the comparisons in the test fail with a plain message.
    QJsonObject report() { return QJsonDocument::fromJson(readAll(dataDir + QStringLiteral("/report.json"))).object(); }

    // The exit code travels as a separate file that the program reads next to main.py, so one
    // program text serves for all codes.
    std::vector<ZipEntry> reportApp(int exitCode) {
        return {{"main.py", kReportProgram}, {"exit_code.txt", std::to_string(exitCode)}};
    }
};

// A value that is not an array gives an empty list. That differs from the one-element list holding
// an empty string that the production test expects, so a missing argv is noticed.
QStringList toStringList(const QJsonValue& v) {
    QStringList list;
    for (const QJsonValue& x : v.toArray()) list.append(x.toString());
    return list;
}

}  // namespace

TEST_F(Tolvane, DeveloperModeTakesAddressPidFileAndAssetsFolder) {
    const QString pidFile = tmp.filePath(QStringLiteral("run/app.pid"));
    QDir().mkpath(tmp.filePath(QStringLiteral("run")));
    struct Case {
        QStringList args;
        bool pid;
        bool assets;
    };
    // Each case adds one positional argument to the one before: the page address, then the PID
    // file, then the assets folder. The two flags tell which effects must show, and equally which
    // must be absent.
    const Case cases[] = {
        {{QStringLiteral("mock")}, false, false},
        {{QStringLiteral("mock"), pidFile}, true, false},
        {{QStringLiteral("mock"), pidFile, QStringLiteral("/some/assets")}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The second case leaves a PID file behind; without the removal the third would pass its
        // existence check even if tolvane wrote nothing.
        QFile::remove(pidFile);
        start(QStringList{QStringLiteral("--debug")} + c.args);
        ASSERT_TRUE(waitForOutput("App prepared")) << output.toStdString();
        EXPECT_TRUE(output.contains("Korvel app is running in Developer mode"));
        EXPECT_TRUE(output.contains("App prepared, page address: mock, environment:"));
        EXPECT_EQ(QFile::exists(pidFile), c.pid);
        if (c.pid) {
            EXPECT_EQ(readAll(pidFile), QByteArray::number(process.processId()));
            EXPECT_TRUE(output.contains("Args contain a path to PID file: " + pidFile.toUtf8()));
        }
        // Developer mode prepares no environment but the assets folder.
        const QByteArray envLine = output.mid(output.indexOf("environment:")).split('\n').first();
        // Compares the rest of the line, not just a part of it, so one unexpected variable fails
        // the case. With the assets folder, "..., environment: KORVEL_ASSETS_DIR=/some/assets" is
        // cut down to the text from "environment:" to the line end.
        EXPECT_EQ(envLine,
                  c.assets ? QByteArray("environment: KORVEL_ASSETS_DIR=/some/assets") : QByteArray("environment:"));
        EXPECT_EQ(output.contains("Args contain a path assets directory: /some/assets"), c.assets);
        EXPECT_FALSE(QDir(appDir).exists()) << "nothing is unpacked in developer mode";
        // Developer mode keeps running, and the same QProcess can start the next case only after
        // this run has ended.
        process.kill();
        process.waitForFinished(5000);
    }
}

TEST_F(Tolvane, UnwritablePidFileShowsErrorStartingApp) {
    // The parent folders of this PID file are not created, so opening it fails. The app is
    // expected to stay open and show the error instead of exiting.
    start({QStringLiteral("--debug"), QStringLiteral("mock"), tmp.filePath(QStringLiteral("no/such/dir/app.pid"))});
    ASSERT_TRUE(waitForOutput("Showing \"Error starting app\"")) << output.toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(Tolvane, ProductionProgramSeesItsEnvironmentAndExitCodeZeroEndsTheApp) {
    makeArchive(reportApp(0));
    start({});
    EXPECT_EQ(waitForExit(), 0) << output.toStdString();
    const QJsonObject r = report();
    const QJsonObject env = r.value(QStringLiteral("env")).toObject();
    EXPECT_EQ(r.value(QStringLiteral("cwd")).toString(), appDir);
    // Without arguments the program sees a sys.argv of one empty string. QStringList{QString()} is
    // that list of length one, not an empty list.
    EXPECT_EQ(toStringList(r.value(QStringLiteral("argv"))), QStringList{QString()});
    EXPECT_TRUE(r.value(QStringLiteral("stdout_is_log")).toBool());
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_PLATFORM")).toString(), QStringLiteral("linux"));
    // The name carries tolvane's process id and has no folder. The program runs with the app
    // folder as its working directory, so the socket appears there, which is where the bundled
    // example test connects.
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_SERVER_UDS_PATH")).toString(),
              QStringLiteral("korvel_%1.sock").arg(pid));
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_PYTHON_CALLBACK_SOCKET_ADDR")).toString(),
              QStringLiteral("stdout_%1.sock").arg(pid));
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_APP_STORAGE_DATA")).toString(), dataDir);
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_APP_STORAGE_TEMP")).toString(),
              tmp.filePath(QStringLiteral("cache/tolvane")));
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_APP_CONSOLE")).toString(), logFile);
    EXPECT_EQ(env.value(QStringLiteral("KORVEL_ASSETS_DIR")).toString(), appDir + QStringLiteral("/assets"));
    // The names are added empty at start-up; each must have its value by the time the program runs.
    for (auto it = env.begin(); it != env.end(); ++it)
        EXPECT_FALSE(it.value().toString().isEmpty()) << it.key().toStdString();
    // Compares the whole log, so anything in it besides the program's own print fails the test.
    EXPECT_EQ(readAll(logFile), "reported\n");
    // Without "--debug" the client prints no diagnostics.
    EXPECT_FALSE(output.contains("Start unpacking archive")) << output.toStdString();
}

TEST_F(Tolvane, OnlyDebugFlagRunsProductionWithDiagnosticsAndKeepsTheFlagForThePython) {
    makeArchive(reportApp(0));
    start({QStringLiteral("--debug")});
    EXPECT_EQ(waitForExit(), 0) << output.toStdString();
    // The flag takes the place of the empty string that a start without arguments gives: tolvane
    // acts on it and still passes it on.
    EXPECT_EQ(toStringList(report().value(QStringLiteral("argv"))), QStringList{QStringLiteral("--debug")});
    EXPECT_TRUE(output.contains("Start unpacking archive: " + archive.toUtf8())) << output.toStdString();
    EXPECT_TRUE(output.contains("Python output Socket Server is listening on stdout_"));
    EXPECT_FALSE(output.contains("Developer mode"));
}

TEST_F(Tolvane, ExitCodeOfTheProgramEndsTheProcess) {
    for (const int code : {3, 0, 7}) {
        SCOPED_TRACE(code);
        // The hashes "hash-3", "hash-0" and "hash-7" differ, so each start unpacks its own
        // exit_code.txt. With one shared hash the second run would reuse the first folder and end
        // with 3 instead of 0.
        makeArchive(reportApp(code), "hash-" + QByteArray::number(code));
        start({});
        EXPECT_EQ(waitForExit(), code) << output.toStdString();
    }
}

TEST_F(Tolvane, ProgramThatRaisesShowsErrorRunningAppWithItsTraceback) {
    makeArchive({{"main.py", "print('starting')\ndef compute():\n    return 1 / 0\ncompute()\n"}});
    // The flag is needed because the test recognises the error screen by its diagnostic line,
    // which is not printed without it.
    start({QStringLiteral("--debug")});
    ASSERT_TRUE(waitForOutput("Showing \"Error running app\"")) << output.toStdString();
    ASSERT_TRUE(waitForOutput("ZeroDivisionError: division by zero"));
    EXPECT_TRUE(output.contains("Traceback (most recent call last)"));
    EXPECT_TRUE(output.contains("starting"));
    EXPECT_TRUE(output.contains("in compute"));
    QThread::msleep(300);
    EXPECT_EQ(process.state(), QProcess::Running) << "exit code 100 keeps the app open";
}

TEST_F(Tolvane, CorruptArchiveShowsErrorStartingApp) {
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Begins with the signature of a zip entry, so a look at the first bytes alone would accept
    // the file. The error has to come from reading the archive's structure.
    f.write("PK\x03\x04 this is not really a zip archive");
    f.close();
    start({QStringLiteral("--debug")});
    ASSERT_TRUE(waitForOutput("Showing \"Error starting app\"")) << output.toStdString();
    EXPECT_TRUE(output.contains("Error unpacking archive: "));
    EXPECT_FALSE(QDir(appDir).exists());
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(Tolvane, HostileArchiveWritesNothingOutsideTheAppFolder) {
    const std::string outside = tmp.filePath(QStringLiteral("outside")).toStdString();
    // Created beforehand so that an entry written through one of these paths would have a folder
    // to land in and would show up in the emptiness check.
    QDir().mkpath(QString::fromStdString(outside));
    auto entries = reportApp(0);
    // Climbs from <tmp>/data/tolvane/korvel/app through korvel, tolvane and data to <tmp>, and so
    // names <tmp>/outside/escaped.txt.
    entries.push_back({"../../../../outside/escaped.txt", "bad"});
    entries.push_back({outside + "/absolute.txt", "bad"});
    entries.push_back({"link_out", outside, true});
    entries.push_back({"assets/up", "../../../../outside", true});
    makeArchive(entries);
    start({});
    // The archive also holds the ordinary report program, so exit code 0 and its report show that
    // the other entries do not stop the app from starting.
    EXPECT_EQ(waitForExit(), 0) << output.toStdString();
    EXPECT_TRUE(QDir(QString::fromStdString(outside)).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(appDir + QStringLiteral("/link_out")));
    EXPECT_TRUE(QFile::exists(dataDir + QStringLiteral("/report.json")));
}

TEST_F(Tolvane, UnchangedHashIsNotUnpackedAgain) {
    makeArchive(reportApp(0), "same");
    start({QStringLiteral("--debug")});
    ASSERT_EQ(waitForExit(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("Start unpacking archive"));
    // This file is not in the archive. Finding it after the second start shows that the app folder
    // was kept and not replaced.
    QFile marker(appDir + QStringLiteral("/marker"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    start({QStringLiteral("--debug")});
    ASSERT_EQ(waitForExit(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("Application archive already unpacked to " + appDir.toUtf8())) << output.toStdString();
    EXPECT_FALSE(output.contains("Start unpacking archive"));
    EXPECT_TRUE(QFile::exists(appDir + QStringLiteral("/marker")));
}

// The bundled example: the counter listens on the page socket and answers a client.
TEST_F(Tolvane, BundledExampleServesTheCounterPage) {
    start({}, /*useBundled=*/true);
    // Built after start() because the line contains the process id of this run.
    const QByteArray listening =
        "Counter app listening on korvel_" + QByteArray::number(pid) + ".sock (platform linux)";
    // The program's standard output goes to the log file, so the line is looked for there. Waiting
    // for it ensures that the socket exists before the client connects.
    ASSERT_TRUE(waitFor([&] { return readAll(logFile).contains(listening); })) << readAll(logFile).toStdString();

    QLocalSocket socket;
    socket.connectToServer(appDir + QStringLiteral("/korvel_%1.sock").arg(pid));
    ASSERT_TRUE(socket.waitForConnected(kTimeoutMs)) << socket.errorString().toStdString();
    // [1, {"session_id": nil}]: registerClient.
    socket.write(QByteArray::fromHex("9201"
                                     "81"
                                     "aa") +
                 "session_id" + QByteArray::fromHex("c0"));
    QByteArray received;
    // Adds to `received` until the text shows up, since an answer may come in several pieces.
    // Nothing is dropped between calls, so earlier text still matches; the last call therefore
    // waits for "Count: 1", which the first page does not show.
    const auto receive = [&](const QByteArray& text) {
        QElapsedTimer t;
        t.start();
        while (!received.contains(text) && t.elapsed() < kTimeoutMs) {
            socket.waitForReadyRead(100);
            received += socket.readAll();
        }
        return received.contains(text);
    };
    ASSERT_TRUE(receive("Increment")) << received.toStdString();
    EXPECT_TRUE(received.contains("Count: 0"));
    // [3, {"target": 12, "name": "click", "data": nil}]: the click patches the text.
    socket.write(QByteArray::fromHex("9203"
                                     "83"
                                     "a6") +
                 "target" + QByteArray::fromHex("0c a4") + "name" + QByteArray::fromHex("a5") + "click" +
                 QByteArray::fromHex("a4") + "data" + QByteArray::fromHex("c0"));
    EXPECT_TRUE(receive("Count: 1")) << received.toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
}
