// The baseline: a Qt Quick window showing one text. Prints the start-up benchmark's marks
// ("startup-mark NAME NANOSECONDS", CLOCK_MONOTONIC) for the same stages as tolvane: main, application,
// window, scene loaded and, from the render thread, first frame.
#include <time.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <cstdio>

namespace {

void mark(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "startup-mark %s %lld\n", name,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    mark("main");
    QGuiApplication app(argc, argv);
    mark("application");
    QQuickWindow window;
    window.resize(1024, 720);
    QQmlEngine engine;
    mark("window");
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nRectangle { anchors.fill: parent; color: 'white'\n"
        "Text { anchors.centerIn: parent; text: 'Count: 0'; font.pixelSize: 24 } }",
        QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) return 1;
    root->setParentItem(window.contentItem());
    mark("boot scene loaded");
    // On the render thread, as soon as the frame is swapped.
    static std::atomic<bool> shown{false};
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [] {
            if (!shown.exchange(true)) mark("first frame");
        },
        Qt::DirectConnection);
    window.show();
    return app.exec();
}
