/*
 * Lays a message, an optional leading part and the actions out on a coloured strip that ends in a
 * one-pixel divider, and keeps that strip in step with the control's properties. update()
 * refreshes a box that is already shown and then syncs the overlay, which asks makeBox for the
 * item through its content callback. Both routes end in updateBox, which turns properties and
 * theme values into parts and a Look. The box takes these through setParts and setLook, and
 * performLayout works from nothing else besides the constraints.
 */
#include "controls/dialog/banner_control.h"

#include <QFont>

#include "controls/dialog/dialog_box.h"
#include "controls/dialog/overlay_placeholder.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/theme.h"

namespace korvel {

// The background is drawn behind the parts and the divider in front of them, so a part reaching
// the bottom edge can't cover the line.
BannerBox::BannerBox() : background_(new ColorRectItem(this)), divider_(new ColorRectItem(this)) {
    background_->setZ(-1);
    divider_->setZ(1);
    setAcceptedMouseButtons(Qt::AllButtons);
}

// The box keeps plain pointers here, so this must be called again whenever a part is replaced.
// `leading` and `content` may be null and are then left out of the layout children; the actions
// must not be null, as performLayout calls them unchecked.
void BannerBox::setParts(LayoutItem* leading, LayoutItem* content, std::vector<LayoutItem*> actions) {
    leading_ = leading;
    content_ = content;
    actions_ = std::move(actions);
    std::vector<LayoutItem*> all;
    for (LayoutItem* p : {leading, content})
        if (p) all.push_back(p);
    // Reads the member, because the parameter has already been moved from.
    all.insert(all.end(), actions_.begin(), actions_.end());
    setLayoutChildren(std::move(all));
}

void BannerBox::setLook(const Look& look) {
    look_ = look;
    background_->setColor(look.background);
    divider_->setColor(look.divider);
    markNeedsLayout();
}

// Places leading, content and a lone action from left to right, or the actions in a bar below.
// Example for one action: width 800, no margin, content padding 24/16/8/16, a 24 px icon with 16
// after it and a 100 x 40 button. The content starts at x = 64 and may be 684 - 64 = 620 wide; the
// button runs from 692 to 792, which leaves the right padding of 8.
QSizeF BannerBox::performLayout(const LayoutConstraints& c) {
    const QMarginsF& m = look_.margin;
    // An unbounded width can't be filled, so 400 stands in for it.
    const double width = c.hasBoundedWidth() ? c.maxWidth : 400;
    const double inner = std::max(0.0, width - m.left() - m.right());
    // No actions at all also counts as below, which still reserves the minimum bar height.
    // updateBox picks the default padding by the same rule, so change both together.
    const bool below = look_.actionsBelow || actions_.size() != 1;
    const QMarginsF& cp = look_.contentPadding;
    double x = m.left() + cp.left();
    double rowHeight = 0;
    QSizeF leadingSize;
    if (leading_) {
        leadingSize = leading_->layout(LayoutConstraints{});
        x += look_.leadingPadding.left();
        leading_->setPosition({x, m.top() + cp.top()});
        x += leadingSize.width() + look_.leadingPadding.right();
        rowHeight = leadingSize.height();
    }
    // The lone action is measured before the content, since its width plus a gap of 8 is taken
    // from what the content may use.
    double inlineWidth = 0;
    QSizeF inlineSize;
    if (!below && !actions_.empty()) {
        inlineSize = actions_.front()->layout(LayoutConstraints{});
        inlineWidth = inlineSize.width() + 8;
    }
    const double contentRight = m.left() + inner - cp.right() - inlineWidth;
    if (content_) {
        // The clamp keeps the maximum width from going negative when padding, icon and action use
        // up a narrow banner. The height is left open, so long text grows the row.
        const QSizeF s = content_->layout(LayoutConstraints{0, std::max(0.0, contentRight - x), 0, kUnbounded});
        content_->setPosition({x, m.top() + cp.top()});
        rowHeight = std::max(rowHeight, s.height());
    }
    double y = m.top() + cp.top() + rowHeight;
    if (!below && !actions_.empty()) {
        // Centred on the message row, whose height comes from the leading part and the content
        // alone. A 40 px button on a 24 px row therefore starts 8 px above it, within the padding.
        actions_.front()->setPosition({contentRight + 8, m.top() + cp.top() + (rowHeight - inlineSize.height()) / 2});
        y += cp.bottom();
    } else {
        y += cp.bottom();
        // The action bar: a row at the end, at least minActionBarHeight tall.
        std::vector<QSizeF> sizes;
        // `total` counts 8 px after every action, the last one included. With an inner width of
        // 800 and actions 100 and 80 wide it is 196, so the row starts at 800 - 8 - 196 = 596 and
        // ends at 784, 16 px from the edge.
        double total = 0, height = 0;
        for (LayoutItem* a : actions_) {
            sizes.push_back(a->layout(LayoutConstraints{}));
            total += sizes.back().width() + 8;
            height = std::max(height, sizes.back().height());
        }
        // Buttons 40 px tall need 40 + 16 = 56 and so exceed a minimum of 52; shorter ones are
        // centred in the minimum.
        const double bar = std::max(look_.minActionBarHeight, height + 16);
        double ax = m.left() + inner - 8 - total;
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            actions_[i]->setPosition({ax, y + (bar - sizes[i].height()) / 2});
            ax += sizes[i].width() + 8;
        }
        y += bar;
    }
    // The margin stays outside the background but is part of the returned size. The divider covers
    // the background's last pixel row and adds no height.
    background_->setPosition({m.left(), m.top()});
    background_->setSize({inner, y - m.top()});
    divider_->setPosition({m.left(), y - 1});
    divider_->setSize({inner, 1});
    return {width, y + m.bottom()};
}

BannerControl::BannerControl(ControlWidget& host)
    : ControlRenderer(host),
      overlay_(host, PageMessenger::Kind::Banner),
      leading_(std::make_unique<ChildWidgets>(host)),
      content_(std::make_unique<ChildWidgets>(host)),
      actions_(std::make_unique<ChildWidgets>(host)) {
    overlay_.content = [this] { return makeBox(); };
    overlay_.layout = [this](QSizeF area) {
        if (!box_) return;
        box_->layout(LayoutConstraints{area.width(), area.width(), 0, area.height()});
        box_->setPosition({0, 0});
    };
    // Content that is nil, or that is a control child() doesn't return, is refused, as is an empty
    // action list. An empty string is not nil and passes.
    overlay_.check = [this] {
        const Control& c = control();
        const Value& content = c.property("content");
        if (content.isNil() || (content.isControl() && !c.child("content")))
            throw KorvelError("Banner.content must be provided and visible");
        if (c.children("actions").empty())
            throw KorvelError("Banner.actions must be provided and at least one action should be visible");
    };
}

// The child widgets and style views were created inside the box, so they are released while it
// still exists. The box is held only by a QPointer and needs the explicit delete, which does
// nothing if it is already gone.
BannerControl::~BannerControl() {
    leading_.reset();
    content_.reset();
    actions_.reset();
    text_.reset();
    leadingGlyph_.reset();
    delete box_.data();
}

void BannerControl::registerRenderer() { KorvelCoreExtension::registerRenderer<BannerControl>("BannerControl"); }

// An existing box is reused and brought up to date, so reopening doesn't build a second one.
QQuickItem* BannerControl::makeBox() {
    if (!box_) box_ = new BannerBox();
    updateBox();
    return box_;
}

void BannerControl::updateBox() {
    if (!box_) return;
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    const ComponentTheme& bannerTheme = t.component(Component::Banner);

    LayoutItem* leading = nullptr;
    // `leading` may be a control or icon data. If it is neither, `leading` stays null and the row
    // starts with the content.
    if (p.raw("leading").isControl()) {
        leading = leading_->buildWidget(c, "leading", box_);
    } else {
        leading_->clear();
        if (auto icon = parseIconData(p.raw("leading"), context().iconResolvers())) {
            if (!leadingGlyph_) {
                leadingBox_ = new ImplicitSizeBox(box_);
                leadingGlyph_.create(context().engine(), QStringLiteral("DialogIcon"), themeObject(), leadingBox_);
                leadingBox_->setItem(leadingGlyph_.item());
            }
            leadingGlyph_.setTheme(themeObject());
            leadingGlyph_.set("glyph", icon->text());
            leadingGlyph_.set("glyphFamily", icon->fontFamily());
            leadingGlyph_.override("color", std::optional<QColor>(t.colorScheme.onSurfaceVariant));
            leading = leadingBox_;
        }
    }
    if (!leading && leadingBox_) {
        leadingGlyph_.reset();
        delete leadingBox_.data();
    }

    LayoutItem* content = nullptr;
    if (p.raw("content").isControl()) {
        content = content_->buildWidget(c, "content", box_);
    } else {
        content_->clear();
        if (!text_) {
            textBox_ = new ImplicitSizeBox(box_);
            text_.create(context().engine(), QStringLiteral("BannerText"), themeObject(), textBox_);
            textBox_->setItem(text_.item());
        }
        text_.setTheme(themeObject());
        text_.set("text", p.qtext("content"));
        std::optional<TextStyle> style = p.textStyle("content_text_style");
        if (!style)
            if (const TextStyle* v = bannerTheme.get<TextStyle>("content_text_style")) style = *v;
        // The style is applied to the item's default font rather than its current one, so repeated
        // updates don't build on each other. Without a style both overrides are set to nullopt.
        const QFont base = text_.get("defaultFont").value<QFont>();
        text_.override("font", style ? std::optional<QFont>(style->applyTo(base)) : std::nullopt);
        text_.override("color", style ? style->color : std::nullopt);
        content = textBox_;
    }
    // The view goes before the item it was created in. The box still points at the deleted text
    // box until setParts below, so no layout may run in between.
    if (p.raw("content").isControl() && textBox_) {
        text_.reset();
        delete textBox_.data();
    }
    const auto& actionWidgets = actions_->buildWidgets(c, "actions", box_);
    box_->setParts(leading, content, {actionWidgets.begin(), actionWidgets.end()});

    // The control's own value wins over the banner theme, and the theme over the given default.
    auto themedColor = [&](const char* key, QColor def) {
        if (auto v = p.color(key)) return *v;
        if (const QColor* v = bannerTheme.get<QColor>(key)) return *v;
        return def;
    };
    BannerBox::Look look;
    // Two actions, for example, give 16/24/16/4 (left, top, right, bottom): the small bottom suits
    // the bar that follows. A single inline action gives 24/16/8/16.
    const bool below = p.flag("force_actions_below") || c.children("actions").size() != 1;
    look.contentPadding = p.insets("content_padding", below ? QMarginsF(16, 24, 16, 4) : QMarginsF(24, 16, 8, 16));
    look.leadingPadding = p.insets("leading_padding", QMarginsF(0, 0, 16, 0));
    look.margin = p.insets("margin", {});
    look.actionsBelow = p.flag("force_actions_below");
    look.minActionBarHeight = p.number("min_action_bar_height", 52);
    look.background = themedColor("bgcolor", t.colorScheme.surfaceContainerLow);
    look.divider = themedColor("divider_color", t.colorScheme.outlineVariant);
    box_->setLook(look);
}

// The visible box lives in the overlay, so the control's own root is just a placeholder. A box not
// yet shown is skipped here, because makeBox updates it when the overlay asks for it.
void BannerControl::update() {
    if (!root()) setRoot(new OverlayPlaceholder());
    if (overlay_.isShown()) updateBox();
    overlay_.sync();
}

}  // namespace korvel
