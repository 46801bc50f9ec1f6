// The component gallery: every Korvel.Style component in the light or dark baseline theme.
//   gallery [--dark] [--popups] [--grab out.png]
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "render/style/gallery_window.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool dark = args.contains(QStringLiteral("--dark"));
    const QString page =
        args.contains(QStringLiteral("--popups")) ? QStringLiteral("Popups") : QStringLiteral("Gallery");
    const int grabAt = args.indexOf(QStringLiteral("--grab"));

    QString error;
    auto view = korvel::test::makeGalleryView(page, dark, &error);
    if (!view) {
        std::fprintf(stderr, "%s", qPrintable(error));
        return 1;
    }
    if (grabAt >= 0 && grabAt + 1 < args.size()) {
        const QImage image = korvel::test::grabView(*view);
        return image.save(args.at(grabAt + 1)) ? 0 : 1;
    }
    return app.exec();
}
