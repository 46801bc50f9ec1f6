#pragma once

#include <QImage>
#include <QQuickView>
#include <QString>
#include <memory>

namespace korvel::test {

// Loads the icon fonts the gallery uses (from the shared icon folder, when present).
void loadGalleryFonts();

// A QQuickView showing one gallery page ("Gallery" or "Popups") in the light or dark baseline theme.
std::unique_ptr<QQuickView> makeGalleryView(const QString& page, bool dark, QString* error = nullptr);

// Renders pending frames and grabs the window.
QImage grabView(QQuickView& view);

}  // namespace korvel::test
