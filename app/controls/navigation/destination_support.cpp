/*
 * Reads glyphs from icon codes, keeps listeners on a list of child controls, and runs a bar's
 * layout through two callbacks. BarBox takes its size from `measure`; didLayout() then stretches
 * the background over that size before `arrange` places the views.
 */
#include "controls/navigation/destination_support.h"

#include "rendering/render_context.h"
#include "values/icon_data.h"

namespace korvel {

std::optional<GlyphText> iconGlyph(const Value& icon, const RenderContext& context) {
    if (!icon.isInt()) return std::nullopt;
    const auto data = parseIconData(icon, context.iconResolvers());
    if (!data) return std::nullopt;
    return GlyphText{data->text(), data->fontFamily()};
}

void ControlWatch::watch(const std::vector<ControlPtr>& controls) {
    // The same controls in the same order keep their listeners. A control that is gone locks to
    // null, so it no longer equals a live one and the whole set is registered anew.
    bool same = controls.size() == listeners_.size();
    for (std::size_t i = 0; same && i < controls.size(); ++i) same = listeners_[i].first.lock() == controls[i];
    if (same) return;
    clear();
    for (const ControlPtr& c : controls) listeners_.emplace_back(c, c->addListener([this] { changed_(); }));
}

void ControlWatch::clear() {
    for (auto& [weak, id] : listeners_)
        if (auto c = weak.lock()) c->removeListener(id);
    listeners_.clear();
}

void BarBox::setBackground(QQuickItem* item) {
    background_ = item;
    if (item) {
        item->setParentItem(this);
        item->setZ(-1);
    }
}

QSizeF BarBox::performLayout(const LayoutConstraints& c) { return measure ? measure(c) : c.smallest(); }

void BarBox::didLayout(QSizeF size) {
    if (background_) {
        background_->setPosition({0, 0});
        background_->setSize(size);
    }
    if (arrange) arrange(size);
}

}  // namespace korvel
