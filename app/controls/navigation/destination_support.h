// What the navigation controls share: the glyph of an icon value, a watch on child controls whose
// properties a parent renders itself (destinations), and the surface box that lays views out over a
// bar's background.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>
#include <vector>

#include "rendering/layout/layout_item.h"
#include "session/control.h"

namespace korvel {

class RenderContext;

struct GlyphText {
    QString text;
    QString family;
};
// The glyph of an icon value (an icon code); none for anything else.
std::optional<GlyphText> iconGlyph(const Value& icon, const RenderContext& context);

// Calls `changed` whenever one of the watched controls changes.
class ControlWatch {
public:
    explicit ControlWatch(std::function<void()> changed) : changed_(std::move(changed)) {}
    ~ControlWatch() { clear(); }
    ControlWatch(const ControlWatch&) = delete;
    ControlWatch& operator=(const ControlWatch&) = delete;

    void watch(const std::vector<ControlPtr>& controls);
    void clear();

private:
    std::function<void()> changed_;
    std::vector<std::pair<std::weak_ptr<Control>, ListenerId>> listeners_;
};

// A bar: a background item filling the box and the bar's views, placed by `arrange` (given the box's
// size) after the box took the size `measure` gives for the constraints.
class BarBox : public LayoutItem {
    Q_OBJECT
public:
    explicit BarBox(QQuickItem* parent = nullptr) : LayoutItem(parent) {}
    void setBackground(QQuickItem* item);
    QQuickItem* background() const { return background_; }
    std::function<QSizeF(const LayoutConstraints&)> measure;
    std::function<void(QSizeF)> arrange;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    QPointer<QQuickItem> background_;
};

}  // namespace korvel
