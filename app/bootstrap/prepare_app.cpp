/*
 * Runs start-up as two chains of callbacks that meet in one completion. The app chain either reads
 * the command line or unpacks the app, asks plugins for folders and fills the environment map; the
 * window chain steps through the window manager's calls. Both write their outcome to a small
 * shared state, which lets `done` run once. The shared bootstrap values carry the results onward,
 * so they must be filled before `appReady` runs.
 */
#include "bootstrap/prepare_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

#include "bootstrap/asset_zip.h"
#include "bootstrap/bootstrap_values.h"
#include "bootstrap/build_settings.h"
#include "bootstrap/plugin_call.h"
#include "protocol/debug_print.h"
#include "transport/startup_trace.h"

namespace korvel {

namespace {

const QString kWindowManager = QStringLiteral("window_manager");

// Turns a completion into a plugin error continuation, so a failure at any step of a chain skips
// the remaining steps and ends it with that error's text.
OnError failWith(const Completion& done) {
    return [done](const QString& error) { done(error); };
}

// Needs at least one argument, since args[0] is read without a check. The arguments are
// positional: page address, PID file, assets folder. It finishes before returning, with no plugin
// call in between.
void developerMode(const Completion& done) {
    BootstrapValues& values = bootstrapValues();
    const QStringList& args = values.arguments;
    debugPrint("Korvel app is running in Developer mode");
    values.pageAddress = args[0];
    if (args.size() >= 2) {
        const QString pidFile = args[1];
        debugPrintText(QStringLiteral("Args contain a path to PID file: ") + pidFile);
        QFile file(pidFile);
        // The write is buffered, so the flush is what brings a disk error to light here; Truncate
        // keeps digits of a longer, older id from staying behind.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::number(QCoreApplication::applicationPid())) < 0 || !file.flush())
            return done(QStringLiteral("Cannot write the process id to %1: %2").arg(pidFile, file.errorString()));
    }
    if (args.size() >= 3) {
        values.assetsDir = args[2];
        debugPrintText(QStringLiteral("Args contain a path assets directory: ") + values.assetsDir);
    }
    done(std::nullopt);
}

// What production mode asks the plugins for.
struct Folders {
    QString cache;
    QString documents;
    QString packageName;
};

// Creates the folders and fills the environment map for the Python program.
std::optional<QString> applyFolders(const Folders& f) {
    if (f.cache.isEmpty() || f.documents.isEmpty())
        return QStringLiteral("The platform has no cache or documents folder");
    // The program's log goes into the cache folder: it must exist before the program starts.
    if (!QDir(f.cache).exists() && !QDir().mkpath(f.cache))
        return QStringLiteral("Cannot create the cache folder ") + f.cache;
    // With documents "/home/u/Documents" and package "demo" this gives
    // "/home/u/Documents/korvel/demo". An empty package name leaves a trailing slash, which
    // cleanPath drops, so the data folder is then "korvel" itself.
    const QString dataDir = QDir::cleanPath(f.documents + QStringLiteral("/korvel/") + f.packageName);
    if (!QDir(dataDir).exists() && !QDir().mkpath(dataDir))
        return QStringLiteral("Cannot create the data folder ") + dataDir;

    BootstrapValues& values = bootstrapValues();
    auto& env = values.environmentVariables;
    env.insert(QStringLiteral("KORVEL_APP_STORAGE_DATA"), dataDir);
    env.insert(QStringLiteral("KORVEL_APP_STORAGE_TEMP"), f.cache);
    // The same path is kept in the values and in the map: the program gets it through the
    // environment, and the runner reads the file back when exit code 100 arrives.
    values.outLogFile = QDir::cleanPath(f.cache + QStringLiteral("/console.log"));
    env.insert(QStringLiteral("KORVEL_APP_CONSOLE"), *values.outLogFile);
    env.insert(QStringLiteral("KORVEL_PLATFORM"), platformName());
    // A relative name with the process id in it, such as korvel_4242.sock for process 4242, so
    // that two running instances do not share one socket.
    values.pageAddress = QStringLiteral("korvel_%1.sock").arg(QCoreApplication::applicationPid());
    env.insert(QStringLiteral("KORVEL_SERVER_UDS_PATH"), *values.pageAddress);
    return std::nullopt;
}

// Asks the platform-folders plugin for the cache and documents folders and the package-information plugin
// for the package name, one after the other.
void productionFolders(const Completion& done) {
    // Shared because the answers may come after this function has returned; the last callback to
    // hold it frees it.
    auto folders = std::make_shared<Folders>();
    const QString platformFolders = QStringLiteral("platform_folders");
    // The steps are defined last to first, since each lambda captures the one that follows it.
    // Control starts at the cache request at the bottom, then goes to `documents`, then to
    // `packageInfo`.
    const auto packageInfo = [=](const QVariant& documents) {
        folders->documents = documents.toString();
        callPlugin(
            QStringLiteral("package_info"), QStringLiteral("getAll"), {},
            [=](const QVariant& info) {
                folders->packageName = info.toMap().value(QStringLiteral("packageName")).toString();
                done(applyFolders(*folders));
            },
            failWith(done));
    };
    const auto documents = [=](const QVariant& cache) {
        folders->cache = cache.toString();
        callPlugin(platformFolders, QStringLiteral("getApplicationDocumentsPath"), {}, packageInfo, failWith(done));
    };
    callPlugin(platformFolders, QStringLiteral("getApplicationCachePath"), {}, documents, failWith(done));
}

void productionMode(QObject* context, const Completion& done) {
    extractAssetZip(
        context,
        [done](const QString& folder) {
            BootstrapValues& values = bootstrapValues();
            values.appDir = folder;
            // Must come before the app part completes: the runner later binds its exit socket in
            // the current folder and passes on only the socket's relative name.
            if (!QDir::setCurrent(folder)) return done(QStringLiteral("Cannot enter the app folder ") + folder);
            values.assetsDir = QDir(folder).filePath(QStringLiteral("assets"));
            productionFolders(done);
        },
        failWith(done));
}

}  // namespace

void setupDesktop(bool hideWindowOnStart, Completion done) {
    callPlugin(
        kWindowManager, QStringLiteral("ensureInitialized"), {},
        [hideWindowOnStart, done](const QVariant&) {
            // Only the variable's presence counts: set to "false", or even to nothing, it still
            // keeps the window hidden.
            const bool envPresent = qEnvironmentVariableIsSet("KORVEL_HIDE_WINDOW_ON_START");
            debugPrintText(QStringLiteral("hideWindowOnStart: ") +
                           (hideWindowOnStart ? QStringLiteral("true") : QStringLiteral("false")));
            debugPrintText(QStringLiteral("hideWindowOnStartEnv: ") +
                           (envPresent ? qEnvironmentVariable("KORVEL_HIDE_WINDOW_ON_START") : QStringLiteral("null")));
            callPlugin(
                kWindowManager, QStringLiteral("waitUntilReadyToShow"), {},
                [=](const QVariant&) {
                    // Staying hidden is a success, so the window part still counts as finished.
                    if (envPresent || hideWindowOnStart) return done(std::nullopt);
                    callPlugin(
                        kWindowManager, QStringLiteral("show"), {},
                        [=](const QVariant&) {
                            callPlugin(
                                kWindowManager, QStringLiteral("focus"), {},
                                [=](const QVariant&) { done(std::nullopt); }, failWith(done));
                        },
                        failWith(done));
                },
                failWith(done));
        },
        failWith(done));
}

void prepareApp(QObject* context, const std::function<void()>& beforeShow, std::function<void()> appReady,
                Completion done) {
    BootstrapValues& values = bootstrapValues();
    // Removed before the arguments are read by position: "addr --debug pidfile" becomes "addr
    // pidfile", which puts the PID file at index 1.
    const qsizetype debugIndex = values.arguments.indexOf(QStringLiteral("--debug"));
    if (debugIndex >= 0) {
        values.arguments.removeAt(debugIndex);
        setDebugPrintEnabled(true);
    } else {
        setDebugPrintEnabled(false);
    }
    // Two parts, each finishing once; the first error ends preparation.
    struct State {
        int pending = 2;
        bool failed = false;
    };
    auto state = std::make_shared<State>();
    // Counts the parts down from 2: the first success leaves 1, the second reaches 0 and runs
    // `done`. After an error `failed` swallows whatever the other part reports, so `done` is not
    // run a second time.
    const auto finishPart = [state, done](const std::optional<QString>& error) {
        if (state->failed) return;
        if (error) {
            state->failed = true;
            return done(error);
        }
        if (--state->pending == 0) done(std::nullopt);
    };
    // Calls `appReady` before counting the app part, so it precedes `done` even when the window
    // finished first. If the window part has already failed, `appReady` is skipped.
    const auto finishApp = [state, appReady = std::move(appReady), finishPart](const std::optional<QString>& error) {
        if (!error && !state->failed) {
            BootstrapValues& values = bootstrapValues();
            if (!values.assetsDir.isEmpty())
                values.environmentVariables.insert(QStringLiteral("KORVEL_ASSETS_DIR"), values.assetsDir);
            appReady();
        }
        finishPart(error);
    };
    // In developer mode `finishApp` runs inside this call, so `appReady` can run before
    // `beforeShow`.
    if (values.developerMode())
        developerMode(finishApp);
    else
        productionMode(context, finishApp);
    beforeShow();
    setupDesktop(hideWindowOnStart(), [finishPart](const std::optional<QString>& error) {
        if (!error) startupMark("window shown");
        finishPart(error);
    });
}

}  // namespace korvel
