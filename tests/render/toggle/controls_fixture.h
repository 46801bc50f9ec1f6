// A window with a test column at the top, for the render tests of the toggle, slider, tile and data table
// families: control descriptions, clicks at a widget's points, pixel samples, the record of what reached
// the Python side without focus traffic, and PNGs of the window in light and dark.
#pragma once

#include <QQuickItem>

#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "rendering/error_control.h"
#include "values/theme.h"

namespace korvel::test {

class ControlsFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
        window->resize(480, 400);
    }
    static Value control(const char* type, int id, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static Value list(std::initializer_list<Value> values) { return Value(List(values.begin(), values.end())); }
    static Value column(std::initializer_list<Value> controls) {
        return control("TestColumn", 1, {{"controls", list(controls)}});
    }
    ControlWidget* widget(std::int64_t id) const { return root ? findWidget(root, id) : nullptr; }

    // A point of an item (its centre by default) in window coordinates.
    static QPoint at(QQuickItem* item, std::optional<QPointF> local = std::nullopt) {
        return item->mapToScene(local.value_or(QPointF(item->width() / 2, item->height() / 2))).toPoint();
    }
    void click(QPoint p) {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, p);
        settle();
    }
    QColor pixel(QPoint p) { return window->grabWindow().pixelColor(p); }
    static bool near(QColor a, QColor b, int tolerance = 8) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // What reached the Python side, leaving out focus and blur.
    std::vector<std::string> sent() const {
        std::vector<std::string> r;
        for (const auto& s : session->sent)
            if (s != "event focus" && s != "event blur") r.push_back(s);
        return r;
    }
    // The error box's text of a widget, or empty.
    static QString errorText(ControlWidget* w) {
        return w && w->errorBox() && w->errorBox()->isVisible() ? w->errorBox()->message() : QString();
    }
    // Saves the window as <family>/<name>-light.png, switches the page to the dark theme and saves
    // <name>-dark.png, then switches back.
    void grabBoth(const char* family, const char* name) {
        const QString dir = QString(KORVEL_BINARY_DIR) + "/tests/render/" + family + "/";
        settle();
        window->grabWindow().save(dir + name + "-light.png");
        window->setColor(QColor(0x14, 0x12, 0x18));
        root->setTheme(std::make_shared<const Theme>(Theme::fromSeed(QColor("#6750A4"), Brightness::Dark)));
        settle(150);
        window->grabWindow().save(dir + name + "-dark.png");
        window->setColor(Qt::white);
        root->setTheme(nullptr);
        settle(150);
    }
};

}  // namespace korvel::test
