// Drives start-up in the main window: the screen shown while preparing, the app widget once prepared, and
// the error screens. Exposed to BootstrapRoot.qml as "bootstrap".
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QQuickItem;
class QQuickView;

namespace korvel {

class FirstFrameGate;
class PythonAppRunner;

class BootstrapController : public QObject {
    Q_OBJECT
    // "blank", "boot", "error" or "app".
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    BootstrapController(QQuickView& view, QStringList mainArguments);

    const QString& screen() const { return screen_; }
    const QString& errorTitle() const { return errorTitle_; }
    const QString& errorText() const { return errorText_; }

    // Starts prepareApp, which loads the root scene before it shows the window.
    void start();

    Q_INVOKABLE void copyToClipboard(const QString& text);

signals:
    void changed();

private:
    // With start-up tracing on: marks the first frame, and the first frame that shows the page.
    void traceFrames();
    // Production mode: runs the Python program (once the app is unpacked; the window may not be shown yet).
    void startProgram();
    void onPrepared();
    void showApp();
    void showError(const QString& title, const QString& text);
    void setScreen(const QString& screen);

    QQuickView& view_;
    QStringList mainArguments_;  // as main received them, "--debug" included
    QString screen_;
    QString errorTitle_;
    QString errorText_;
    QPointer<QQuickItem> appItem_;
    PythonAppRunner* runner_ = nullptr;
    FirstFrameGate* firstFrameGate_ = nullptr;  // the window's first frame waits for the page
    QString expectedServer_;                    // production: where the program will listen
};

}  // namespace korvel
