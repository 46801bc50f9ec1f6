#include "bootstrap/bootstrap_controller.h"

#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <atomic>
#include <memory>

#include "bootstrap/bootstrap_script.h"
#include "bootstrap/bootstrap_values.h"
#include "bootstrap/build_settings.h"
#include "bootstrap/entry.h"
#include "bootstrap/first_frame_gate.h"
#include "bootstrap/korvel_app_factory.h"
#include "bootstrap/plugin_call.h"
#include "bootstrap/prepare_app.h"
#include "bootstrap/python_app_runner.h"
#include "protocol/debug_print.h"
#include "transport/local_server_wait.h"
#include "transport/startup_trace.h"
#include "values/material_defaults.h"

namespace korvel {

namespace {

// How long the window's first frame may wait for the app's page. A page that takes longer (an app unpacked
// on its first launch, a slow program) first shows the boot or blank screen, as before.
constexpr int kFirstFrameWaitMs = 250;

}  // namespace

BootstrapController::BootstrapController(QQuickView& view, QStringList mainArguments)
    : QObject(&view),
      view_(view),
      mainArguments_(std::move(mainArguments)),
      screen_(showAppBootScreen() ? QStringLiteral("boot") : QStringLiteral("blank")) {}

void BootstrapController::start() {
    // The placeholder screen is made as before, but it is drawn only if the page is not there in time.
    firstFrameGate_ = new FirstFrameGate(view_, kFirstFrameWaitMs, this);
    // frameSwapped comes from the render thread: several may be queued before the first one is handled.
    auto shown = std::make_shared<bool>(false);
    connect(&view_, &QQuickWindow::frameSwapped, this, [shown] {
        if (*shown) return;
        *shown = true;
        debugPrint("First frame shown");
    });
    if (startupTraceEnabled()) traceFrames();
    const auto loadScene = [this] {
        view_.setInitialProperties({{QStringLiteral("bootstrap"), QVariant::fromValue<QObject*>(this)}});
        view_.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Korvel/Bootstrap/BootstrapRoot.qml")));
        startupMark("boot scene loaded");
        if (const KorvelAppPreload& preload = korvelAppPreloadSlot()) preload(view_.engine());
        if (!view_.errors().isEmpty()) {
            for (const auto& e : view_.errors()) debugPrintText(e.toString());
        }
    };
    prepareApp(
        this, loadScene, [this] { startProgram(); },
        [this](const std::optional<QString>& error) {
            if (error) return showError(QStringLiteral("Error starting app"), *error);
            onPrepared();
        });
}

void BootstrapController::traceFrames() {
    // All run on the render thread (or the GUI thread with the basic render loop). The GUI thread waits
    // while the scene is synchronised, so a page built before the synchronisation is in the frame that
    // follows it.
    auto pageInFrame = std::make_shared<std::atomic<bool>>(false);
    connect(
        &view_, &QQuickWindow::beforeSynchronizing, this,
        [pageInFrame] {
            if (!*pageInFrame && startupMarked("page built")) startupMark("page sync");
        },
        Qt::DirectConnection);
    connect(
        &view_, &QQuickWindow::afterSynchronizing, this,
        [pageInFrame] {
            if (!*pageInFrame && startupMarked("page sync")) *pageInFrame = true;
        },
        Qt::DirectConnection);
    connect(
        &view_, &QQuickWindow::afterRendering, this,
        [pageInFrame] {
            if (*pageInFrame) startupMark("page rendered");
        },
        Qt::DirectConnection);
    connect(
        &view_, &QQuickWindow::frameSwapped, this,
        [pageInFrame] {
            startupMark("first frame");
            if (*pageInFrame) startupMark("page frame");
        },
        Qt::DirectConnection);
}

void BootstrapController::startProgram() {
    if (bootstrapValues().developerMode()) return;
    const BootstrapValues& values = bootstrapValues();
    // The app widget connects as soon as the program listens, not at its next reconnect step.
    expectedServer_ = QDir::current().absoluteFilePath(values.pageAddress.value_or(QString()));
    expectLocalServer(expectedServer_);
    startupMark("python program started");
    runner_ = new PythonAppRunner(this);
    runner_->run(
        mainArguments_, [this](const QString& log) { showError(QStringLiteral("Error running app"), log); },
        [this](const QString& error) { showError(QStringLiteral("Error running app"), error); });
}

void BootstrapController::onPrepared() {
    const BootstrapValues& values = bootstrapValues();
    debugPrint([&] {
        QString text = QStringLiteral("App prepared, page address: ") + values.pageAddress.value_or(QString()) +
                       QStringLiteral(", environment:");
        for (auto it = values.environmentVariables.cbegin(); it != values.environmentVariables.cend(); ++it)
            text += u' ' + it.key() + u'=' + it.value();
        return text.toStdString();
    });
    // The program may have failed already (it starts before the window is shown).
    if (screen_ == u"error") return;
    showApp();
}

void BootstrapController::showApp() {
    QQuickItem* root = view_.rootObject();
    QQuickItem* host = root ? root->findChild<QQuickItem*>(QStringLiteral("appHost")) : nullptr;
    const KorvelAppFactory& factory = korvelAppFactorySlot();
    if (!host || !factory) {
        debugPrint("KorvelApp is not available in this build: showing the blank screen");
        firstFrameGate_->open();
        return setScreen(QStringLiteral("blank"));
    }
    const BootstrapValues& values = bootstrapValues();
    KorvelAppOptions options;
    options.pageAddress = values.pageAddress.value_or(QString());
    options.assetsDir = values.assetsDir;
    options.showAppStartupScreen = showAppStartupScreen();
    options.appStartupScreenMessage = QStringLiteral("Getting things ready…");
    options.onPageReady = [gate = QPointer<FirstFrameGate>(firstFrameGate_)] {
        if (gate) gate->open();
    };
    appItem_ = factory(options, host);
    if (!appItem_) firstFrameGate_->open();
    setScreen(appItem_ ? QStringLiteral("app") : QStringLiteral("blank"));
}

void BootstrapController::showError(const QString& title, const QString& text) {
    debugPrintText(QStringLiteral("Showing \"%1\": %2").arg(title, text));
    // The error screen replaces the whole tree, the app widget included.
    if (appItem_) appItem_->deleteLater();
    if (!expectedServer_.isEmpty()) forgetLocalServer(expectedServer_);
    errorTitle_ = title;
    errorText_ = text;
    screen_.clear();
    setScreen(QStringLiteral("error"));
    firstFrameGate_->open();
}

void BootstrapController::setScreen(const QString& screen) {
    if (screen_ == screen) return;
    screen_ = screen;
    emit changed();
}

void BootstrapController::copyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

bool korvelRunsPythonProgram(const QStringList& arguments) {
    // As prepareApp reads them: "--debug" once, anything else is developer mode.
    QStringList rest = arguments;
    rest.removeOne(QStringLiteral("--debug"));
    return rest.isEmpty();
}

void korvelReserveProgramEnvironment() { reserveProgramEnvironment(); }

const char* korvelPythonPrelude() { return kBootstrapPrelude; }

void korvelMain(QQuickView& view, const QStringList& arguments) {
    // Every view without a font of its own (boot and error screens, error boxes) uses the app's font.
    QGuiApplication::setFont(QFont(QString::fromLatin1(material::kDefaultFontFamily)));
    bootstrapValues().arguments = arguments;
    auto* controller = new BootstrapController(view, arguments);
    controller->start();
}

}  // namespace korvel
