// Helpers for the list tests: item descriptions and screenshots into this folder.
#pragma once

#include "render/layout_controls/layout_fixture.h"

namespace korvel::test {

// A Container `h` high with a Text, in a color that changes from item to item.
inline Value textItem(int id, int n, double h) {
    static const char* colors[] = {"#ffcdd2", "#c8e6c9", "#bbdefb", "#fff9c4"};
    return withProps(
        Map{{"_c", "Container"},
            {"_i", id},
            {"height", h},
            {"bgcolor", colors[n % 4]},
            {"content", Value(Map{{"_c", "Text"}, {"_i", id + 1}, {"value", "Item " + std::to_string(n)}})}},
        {});
}

class ListFixture : public LayoutFixture {
protected:
    QImage grabList(const char* name) {
        QImage img = window->grabWindow();
        const QString dir = QString(KORVEL_BINARY_DIR) + "/tests/render/list";
        QDir().mkpath(dir);
        img.save(dir + "/" + name + ".png");
        return img;
    }
    QColor pixel(const QImage& img, QPointF at) { return img.pixelColor(at.toPoint()); }
};

inline bool near(QColor a, QColor b, int tolerance = 8) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace korvel::test
