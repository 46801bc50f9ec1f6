// The baseline: a Qt Quick window showing one text; prints "First frame shown" when its first frame is on
// screen.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.resize(1024, 720);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nRectangle { anchors.fill: parent; color: 'white'\n"
        "Text { anchors.centerIn: parent; text: 'Count: 0'; font.pixelSize: 24 } }",
        QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) return 1;
    root->setParentItem(window.contentItem());
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [] {
        static bool once = false;
        if (once) return;
        once = true;
        std::fprintf(stderr, "First frame shown\n");
        std::fflush(stderr);
    });
    window.show();
    return app.exec();
}
