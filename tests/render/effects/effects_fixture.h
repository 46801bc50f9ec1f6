// Render tests of the container's effects and the common wrappers: a window with the test containers,
// pixels read back from the window.
#pragma once

#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"

namespace korvel::test {

class Effects : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
    }
    static Value control(const char* type, std::int64_t id, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", type}, {"_i", id}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    // A stack places its children by "left", "top", "right" and "bottom", as the page's Stack does.
    static Value stack(std::vector<Value> controls) {
        return control("TestStack", 1,
                       {{"_internals", map({{"host_positioned", true}})},
                        {"controls", Value(List(controls.begin(), controls.end()))}});
    }
    static Value column(std::vector<Value> controls, std::initializer_list<Map::Entry> props = {}) {
        Map m{{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List(controls.begin(), controls.end()))}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    ControlWidget* widget(std::int64_t id) { return findWidget(root, id); }
    QImage shot(const char* name) {
        window->update();
        QTest::qWait(40);
        QImage img = window->grabWindow();
        img.save(QString(KORVEL_BINARY_DIR) + "/tests/render/effects/" + name + ".png");
        return img;
    }
    static QColor at(const QImage& img, QPointF p) { return img.pixelColor(int(p.x()), int(p.y())); }
};

inline bool near(QColor a, QColor b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace korvel::test
