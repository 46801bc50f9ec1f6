/*
 * Answers file and folder picking calls by building a Qt Quick dialog from a line of QML and
 * opening it without blocking. The plugin's invoke chooses the dialog and a callback that turns
 * its outcome into a reply; openFileDialog adds the file-specific properties, and openDialog
 * creates the dialog and wires its signals. The reply is sent later, from the accepted or rejected
 * signal, or at once if the dialog cannot be created.
 */
#include "file_picker_plugin.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>

namespace korvel::plugins {

namespace {

// Carries the QML dialog's accepted()/rejected() signals to a C++ callback.
class DialogRelay : public QObject {
    Q_OBJECT
public:
    // Parented to the dialog, so the relay and the callback it holds go away with it.
    DialogRelay(QObject* dialog, std::function<void(bool)> finish) : QObject(dialog), finish_(std::move(finish)) {}

public slots:
    void onAccepted() { finish_(true); }
    void onRejected() { finish_(false); }

private:
    std::function<void(bool)> finish_;
};

// FileDialog.fileMode values.
constexpr int kOpenFile = 0;
constexpr int kOpenFiles = 1;
constexpr int kSaveFile = 2;

class FilePickerPlugin final : public Plugin {
public:
    FilePickerPlugin(QString key, QQuickWindow* window) : Plugin(std::move(key)), window_(window) {}

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (method == u"pickFiles") {
            const int mode = args.value(QStringLiteral("allowMultiple")).toBool() ? kOpenFiles : kOpenFile;
            // The reply is handed over twice: the callback's copy answers when the dialog ends,
            // the last argument only if the dialog could not be created.
            return openFileDialog(
                mode, args,
                [reply](const QList<QUrl>& urls) {
                    QVariantList paths;
                    for (const QUrl& u : urls) paths.append(u.toLocalFile());
                    reply(MethodResult::success(paths));
                },
                reply);
        }
        if (method == u"saveFile") {
            return openFileDialog(
                kSaveFile, args,
                [reply](const QList<QUrl>& urls) {
                    // Cancelling arrives as an empty list and is answered with a null value, not
                    // an error.
                    reply(MethodResult::success(urls.isEmpty() ? QVariant() : QVariant(urls.first().toLocalFile())));
                },
                reply);
        }
        if (method == u"getDirectoryPath") {
            return openDialog(
                QByteArrayLiteral("FolderDialog {}"), args, {},
                [reply](QObject* dialog, bool accepted) {
                    const QUrl url = dialog->property("selectedFolder").toUrl();
                    // An accepted dialog without a valid folder URL is answered like a cancelled
                    // one.
                    reply(MethodResult::success(accepted && url.isValid() ? QVariant(url.toLocalFile()) : QVariant()));
                },
                reply);
        }
        reply(notImplemented(method));
    }

private:
    using Done = std::function<void(QObject*, bool accepted)>;

    void openFileDialog(int mode, const QVariantMap& args, std::function<void(const QList<QUrl>&)> done,
                        const Reply& reply) {
        QVariantMap props{{QStringLiteral("fileMode"), mode}};
        QStringList filters;
        for (const QVariant& e : args.value(QStringLiteral("extensions")).toList())
            filters.append(QStringLiteral("*.") + e.toString());
        // All patterns form one filter entry: the extensions png and jpg give the single entry
        // "*.png *.jpg". Without extensions the property is left unset.
        if (!filters.isEmpty()) props.insert(QStringLiteral("nameFilters"), QStringList{filters.join(u' ')});
        const QString name = args.value(QStringLiteral("fileName")).toString();
        if (!name.isEmpty()) {
            const QString folder = args.value(QStringLiteral("initialDirectory")).toString();
            // Folder /tmp and name a.txt preselect /tmp/a.txt; without a folder the name is used
            // as given.
            props.insert(QStringLiteral("selectedFile"),
                         QUrl::fromLocalFile(folder.isEmpty() ? name : folder + u'/' + name));
        }
        openDialog(
            QByteArrayLiteral("FileDialog {}"), args, props,
            [done](QObject* dialog, bool accepted) {
                done(accepted ? dialog->property("selectedFiles").value<QList<QUrl>>() : QList<QUrl>{});
            },
            reply);
    }

    void openDialog(const QByteArray& body, const QVariantMap& args, QVariantMap props, Done done, const Reply& reply) {
        // Made for the first dialog and kept for later ones, because a dialog needs its engine
        // alive while it is open.
        if (!engine_) engine_ = std::make_unique<QQmlEngine>();
        QQmlComponent component(engine_.get());
        component.setData("import QtQuick\nimport QtQuick.Dialogs\n" + body, QUrl());
        props.insert(QStringLiteral("title"), args.value(QStringLiteral("title")).toString());
        const QString folder = args.value(QStringLiteral("initialDirectory")).toString();
        if (!folder.isEmpty()) props.insert(QStringLiteral("currentFolder"), QUrl::fromLocalFile(folder));
        // The QPointer turns null when the window is destroyed; the dialog then opens without a
        // parent.
        if (window_) props.insert(QStringLiteral("parentWindow"), QVariant::fromValue<QWindow*>(window_.data()));
        QObject* dialog = component.createWithInitialProperties(props);
        if (!dialog)
            return reply(
                MethodResult::failure(QStringLiteral("Could not open a file dialog: ") + component.errorString()));
        // Shared by all copies of the finish callback, so a second signal from the dialog is
        // ignored and the reply runs once.
        auto finished = std::make_shared<bool>(false);
        const auto finish = [dialog, done, finished](bool accepted) {
            if (*finished) return;
            *finished = true;
            done(dialog, accepted);
            // Deferred because this runs inside the dialog's own signal; the callback above has
            // already read the result from it.
            dialog->deleteLater();
        };
        auto* relay = new DialogRelay(dialog, finish);
        // The dialog is known here only as a QObject, so its signals are connected by name at run
        // time. The relay's slots need Q_OBJECT for this, and with it the .moc include at the end.
        QObject::connect(dialog, SIGNAL(accepted()), relay, SLOT(onAccepted()));
        QObject::connect(dialog, SIGNAL(rejected()), relay, SLOT(onRejected()));
        QMetaObject::invokeMethod(dialog, "open");
    }

    QPointer<QQuickWindow> window_;
    std::unique_ptr<QQmlEngine> engine_;
};

}  // namespace

void registerFilePickerPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<FilePickerPlugin>(registrar.key(), registrar.window()));
}

}  // namespace korvel::plugins

#include "file_picker_plugin.moc"
