// Helpers for the layout control tests: descriptions of leaves of a fixed size (placeholders) and
// containers, and the geometry of a control's widget relative to its parent's content.
#pragma once

#include <QDir>

#include "render/rendering/render_fixture.h"

namespace korvel::test {

inline Value withProps(Map m, std::initializer_list<Map::Entry> extra) {
    for (const auto& e : extra) m.set(e.first, e.second);
    return Value(std::move(m));
}

// A leaf of exactly w x h.
inline Value leaf(int id, double w, double h, std::initializer_list<Map::Entry> extra = {}) {
    return withProps(Map{{"_c", "Placeholder"}, {"_i", id}, {"width", w}, {"height", h}}, extra);
}

inline Value container(const char* type, int id, std::vector<Value> controls,
                       std::initializer_list<Map::Entry> extra = {}) {
    return withProps(Map{{"_c", type}, {"_i", id}, {"controls", Value(List(controls.begin(), controls.end()))}}, extra);
}

class LayoutFixture : public RenderFixture {
protected:
    void resizeWindow(int w, int h) {
        window->resize(w, h);
        context->setPageSize({double(w), double(h)});
        if (root) root->setRootConstraints(LayoutConstraints::tight(QSizeF(w, h)));
        settle();
    }
    ControlWidget* showFresh(const Value& description) {
        delete root;
        root = nullptr;
        page.reset();
        return show(description);
    }
    ControlWidget* widget(std::int64_t id) { return findWidget(window->contentItem(), id); }
    // Top-left corner of a control's widget in window coordinates.
    QPointF pos(std::int64_t id) {
        ControlWidget* w = widget(id);
        return w ? w->mapToScene(QPointF(0, 0)) : QPointF(-1e9, -1e9);
    }
    QSizeF size(std::int64_t id) {
        ControlWidget* w = widget(id);
        return w ? w->size() : QSizeF(-1, -1);
    }
    QImage grabTo(const char* name) {
        QImage img = window->grabWindow();
        const QString dir = QString(KORVEL_BINARY_DIR) + "/tests/render/layout_controls";
        QDir().mkpath(dir);
        img.save(dir + "/" + name + ".png");
        return img;
    }
};

}  // namespace korvel::test
