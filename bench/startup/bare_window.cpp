// The baseline: a Qt Quick window showing one text. Prints "startup-mark first frame NANOSECONDS"
// (CLOCK_MONOTONIC, the start-up benchmark's clock) when its first frame is on screen.
#include <time.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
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
    // On the render thread, as soon as the frame is swapped.
    static std::atomic<bool> shown{false};
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [] {
            if (shown.exchange(true)) return;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "startup-mark first frame %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
            std::fflush(stderr);
        },
        Qt::DirectConnection);
    window.show();
    return app.exec();
}
