#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.setTitle(QStringLiteral("tolvane"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
