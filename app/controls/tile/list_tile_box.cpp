/*
 * Lays out up to five parts in one row, with the subtitle under the title, over a background of
 * the same size. setMetrics() and setParts() only store what performLayout() works with. That
 * method measures the side parts first, gives the text the remaining width, derives the height
 * from the results and then positions everything.
 */
#include "controls/tile/list_tile_box.h"

#include <algorithm>

namespace korvel {

ListTileBox::ListTileBox(QQuickItem* parent) : LayoutItem(parent) {}

void ListTileBox::setMetrics(const Metrics& m) {
    // Callers set the metrics on every update; equal ones must not cause a new layout.
    if (m == m_) return;
    m_ = m;
    markNeedsLayout();
}

void ListTileBox::setParts(LayoutItem* leading, LayoutItem* title, LayoutItem* subtitle, LayoutItem* trailing,
                           LayoutItem* info) {
    info_ = info;
    leading_ = leading;
    title_ = title;
    subtitle_ = subtitle;
    trailing_ = trailing;
    std::vector<LayoutItem*> parts;
    // Null parts are left out of the layout children, while the fields above still record which
    // slot is empty.
    for (LayoutItem* p : {leading, title, subtitle, trailing, info})
        if (p) parts.push_back(p);
    setLayoutChildren(std::move(parts));
}

void ListTileBox::setBackground(QQuickItem* background) {
    // The background is not a layout child, so it gets its size here and again at the end of each
    // layout.
    background_ = background;
    if (background) {
        background->setParentItem(this);
        background->setZ(-1);
        background->setPosition({0, 0});
        background->setSize(size());
    }
}

QSizeF ListTileBox::performLayout(const LayoutConstraints& c) {
    const QMarginsF& pad = m_.padding;
    const double gap = m_.horizontalSpacing;
    // Leading and trailing take their natural width; the text gets what remains.
    const LayoutConstraints side{
        0, c.hasBoundedWidth() ? std::max(0.0, c.maxWidth - pad.left() - pad.right()) : kUnbounded, 0, kUnbounded};
    const QSizeF leading = leading_ ? leading_->layout(side) : QSizeF();
    const QSizeF trailing = trailing_ ? trailing_->layout(side) : QSizeF();
    const QSizeF info = info_ ? info_->layout(side) : QSizeF();
    const double infoSpace = info_ ? info.width() + 6 : 0;
    // With the default metrics, a leading item 40 wide puts the text at 16 + 40 + 16 = 72; one 20
    // wide counts as 24 and puts it at 56.
    const double titleStart = pad.left() + (leading_ ? std::max(m_.minLeadingWidth, leading.width()) + gap : 0);
    const double trailingSpace = (trailing_ ? trailing.width() : 0) + infoSpace + (trailing_ || info_ ? gap : 0);
    double textWidth = kUnbounded;
    // In a tile 400 wide with text from 72 and a trailing item 24 wide, the text gets 400 - 72 -
    // 40 - 24 = 264. A tile too narrow for its sides gives it 0, never a negative width.
    if (c.hasBoundedWidth()) textWidth = std::max(0.0, c.maxWidth - titleStart - trailingSpace - pad.right());
    const LayoutConstraints text{0, textWidth, 0, kUnbounded};
    const QSizeF title = title_ ? title_->layout(text) : QSizeF();
    const QSizeF subtitle = subtitle_ ? subtitle_->layout(text) : QSizeF();

    double width = c.hasBoundedWidth()
                       ? c.maxWidth
                       : titleStart + std::max(title.width(), subtitle.width()) + trailingSpace + pad.right();
    width = c.constrainWidth(width);
    const bool twoLine = subtitle_ && !m_.threeLine;
    double kindHeight = !m_.kindHeights ? 0
                        : m_.threeLine  ? (m_.dense ? 76 : 88)
                        : twoLine       ? (m_.dense ? 64 : 72)
                                        : (m_.dense ? 48 : 56);
    // The minimum can only raise the height: 40 on a plain one-line tile leaves it at 56.
    if (m_.minHeight) kindHeight = std::max(kindHeight, *m_.minHeight);
    const double textHeight = title.height() + subtitle.height();
    // A title 24 high and a subtitle 20 high need 44 + 16 = 60, so a two-line tile stays at 72 and
    // its text starts at (72 - 44) / 2 = 14.
    const double content = std::max({textHeight + 2 * m_.minVerticalPadding, leading.height(), trailing.height()});
    const double height = c.constrainHeight(std::max(kindHeight, content + pad.top() + pad.bottom()));

    const double innerTop = pad.top(), innerHeight = height - pad.top() - pad.bottom();
    // The text block: centred, or from the top padding in a three-line tile.
    const double textTop = m_.threeLine ? innerTop + m_.minVerticalPadding : innerTop + (innerHeight - textHeight) / 2;
    if (title_) title_->setPosition({titleStart, textTop});
    if (subtitle_) subtitle_->setPosition({titleStart, textTop + title.height()});
    const auto sideTop = [&](double h) {
        switch (m_.titleAlignment) {
            case ListTileTitleAlignment::Top: return innerTop + m_.minVerticalPadding;
            case ListTileTitleAlignment::Bottom: return innerTop + innerHeight - m_.minVerticalPadding - h;
            // Centred, but at most 16 from the top: an item 24 high in a tile 72 high would be
            // centred at 24 and is placed at 16.
            case ListTileTitleAlignment::TitleHeight: return innerTop + std::min((innerHeight - h) / 2, 16.0);
            case ListTileTitleAlignment::ThreeLine:
                // Applies to three-line tiles only; others leave the switch and are centred.
                if (m_.threeLine) return innerTop + m_.minVerticalPadding;
                break;
            case ListTileTitleAlignment::Center: break;
        }
        return innerTop + (innerHeight - h) / 2;
    };
    if (leading_) leading_->setPosition({pad.left(), sideTop(leading.height())});
    // Placed from the right edge of the final width, which the constraints may have changed.
    if (trailing_) trailing_->setPosition({width - pad.right() - trailing.width(), sideTop(trailing.height())});
    if (info_)
        info_->setPosition({width - pad.right() - (trailing_ ? trailing.width() + 6 : 0) - info.width(),
                            innerTop + (innerHeight - info.height()) / 2});
    if (background_) background_->setSize({width, height});
    return {width, height};
}

}  // namespace korvel
