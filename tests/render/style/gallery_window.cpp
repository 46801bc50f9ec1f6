#include "render/style/gallery_window.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QThread>

#include "controls/style/style_module.h"
#include "values/material_defaults.h"
#include "values/theme.h"
#include "values/theme_object.h"

#ifndef KORVEL_SOURCE_DIR
#define KORVEL_SOURCE_DIR "."
#endif

namespace korvel::test {

void loadGalleryFonts() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // The project's own copy of the icon fonts (the app embeds the same files as resources).
    const QDir icons(QStringLiteral(KORVEL_SOURCE_DIR "/app/values/icons"));
    for (const char* file : {"material-icons.ttf", "CupertinoIcons.ttf"}) {
        const QString path = icons.filePath(QString::fromLatin1(file));
        if (QFontDatabase::addApplicationFont(path) < 0) qWarning("Cannot load icon font %s", qPrintable(path));
    }
}

std::unique_ptr<QQuickView> makeGalleryView(const QString& page, bool dark, QString* error) {
    loadGalleryFonts();
    auto view = std::make_unique<QQuickView>();
    registerStyleModule(*view->engine());
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    // The Material 3 baseline scheme (seed #6750A4) through the app's own theme object.
    auto* theme = new ThemeObject(
        Theme::fromSeed(QColor(0x67, 0x50, 0xA4), dark ? Brightness::Dark : Brightness::Light,
                        QString::fromLatin1(material::kDefaultFontFamily)),
        view.get());
    view->setInitialProperties({{QStringLiteral("dark"), dark}, {QStringLiteral("theme"), QVariant::fromValue<QObject*>(theme)}});
    view->setSource(QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(page)));
    if (view->status() != QQuickView::Ready) {
        if (error) {
            for (const auto& e : view->errors()) *error += e.toString() + QLatin1Char('\n');
        }
        return nullptr;
    }
    // Keep the pointer off the components so that none of them shows its hover state.
    QCursor::setPos(view->screen(), QPoint(view->screen()->geometry().right(), view->screen()->geometry().bottom()));
    view->show();
    return view;
}

QImage grabView(QQuickView& view) {
    // Let animations that start on show (ripples, popups opening) settle, then make sure at least
    // one more frame has been rendered and swapped before grabbing.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 700) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    int swapped = 0;
    const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, [&swapped] { ++swapped; });
    view.update();
    timer.restart();
    while (swapped < 2 && timer.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (swapped == 1) view.update();
    }
    QObject::disconnect(connection);
    return view.grabWindow();
}

}  // namespace korvel::test
