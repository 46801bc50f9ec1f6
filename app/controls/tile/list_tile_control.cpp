#include "controls/tile/list_tile_control.h"

#include <QCursor>

#include "controls/tile/list_tile_box.h"
#include "protocol/korvel_error.h"
#include "rendering/control_widget.h"
#include "rendering/kit/wake_area.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "services/link_opener.h"
#include "values/material_defaults.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// The alpha is replaced, not multiplied, so a transparency that onSurface already has is lost.
QColor disabledContent(const ColorScheme& scheme) {
    QColor c = scheme.onSurface;
    c.setAlphaF(float(material::kDisabledContentOpacity));
    return c;
}

}  // namespace

ListTileControl::ListTileControl(ControlWidget& host, bool cupertino)
    : ControlRenderer(host),
      cupertino_(cupertino),
      leading_(host),
      title_(host),
      subtitle_(host),
      trailing_(host),
      info_(host) {}

// The focus handler captures this, but its connection lives as long as the surface item. Without
// the disconnect, a focus change after this object is gone would call into it.
ListTileControl::~ListTileControl() { QObject::disconnect(focus_); }

void ListTileControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer(
        "ListTileControl", [](ControlWidget& host) { return std::make_unique<ListTileControl>(host, false); });
    KorvelCoreExtension::registerRenderer(
        "CupertinoListTileControl", [](ControlWidget& host) { return std::make_unique<ListTileControl>(host, true); });
}

// Also reached with the keyboard or any other way the surface reports "clicked", so the disabled
// test does not rely on the mouse buttons set in update().
void ListTileControl::tap() {
    Control& c = control();
    if (c.disabled()) return;
    if (c.getBool("toggle_inputs")) clicks_.fire();
    // A url that is absent or does not parse is passed over, and "click" is still sent.
    if (auto link = Url::parse(c.property("url"))) openWebBrowser(*link);
    if (c.getBool("on_click")) c.triggerEvent("click");
}

// Needs box_, which becomes the parent of the surface. Once the view exists later calls return at
// once, so update() can call this each time without connecting the handlers twice.
void ListTileControl::makeSurface() {
    if (view_) return;
    view_.create(context().engine(),
                 cupertino_ ? QStringLiteral("CupertinoListTile") : QStringLiteral("ListTileSurface"), themeObject(),
                 box_);
    box_->setBackground(view_.item());
    view_.on<>("clicked", [this] { tap(); });
    if (!cupertino_) {
        view_.on<>("pressAndHold", [this] {
            if (!control().disabled() && control().getBool("on_long_press")) control().triggerEvent("long_press");
        });
        focus_ = QObject::connect(view_.item(), &QQuickItem::activeFocusChanged, view_.item(),
                                  [this](bool focused) { control().triggerEvent(focused ? "focus" : "blur"); });
    }
    if (standIn_) {
        standIn_->retire();
        standIn_ = nullptr;
    }
}

void ListTileControl::update() {
    if (!box_) {
        box_ = new ListTileBox();
        setRoot(box_);
    }
    const Props p = props();
    // The material surface is made when the tile is first hovered or pressed, unless it shows a color
    // (selected or background) or takes focus at once; until then a WakeArea holds its place.
    const bool colored = (p.flag("selected") ? p.color("selected_tile_color") : p.color("bgcolor")).has_value();
    // Once made, the surface stays, even if the color that called for it is taken away. Autofocus
    // counts only until the first update has completed: switching it on later does not make a
    // surface. The iOS-style tile takes this branch from the start.
    if (view_ || cupertino_ || woken_ || colored || (!autofocusDone_ && p.flag("autofocus"))) {
        makeSurface();
    } else if (!standIn_) {
        standIn_ = new WakeArea(box_);
        box_->setBackground(standIn_);
        // woken_ must be set before the flush: it sends that update through makeSurface(), so the
        // surface exists when its item is returned. With the update only scheduled, view_ would
        // still be empty here.
        standIn_->onWake = [this]() -> QQuickItem* {
            woken_ = true;
            host().scheduleUpdate();
            host().flushUpdates();
            return view_.item();
        };
    }
    view_.setTheme(themeObject());
    if (cupertino_)
        updateCupertino();
    else
        updateMaterial();
    const bool enabled = !control().disabled();
    // A tile with on_long_press alone is tappable in the material form, but not in the iOS-style
    // one, which has no long-press handler.
    const bool tappable = enabled && (p.flag("on_click") || p.flag("toggle_inputs") ||
                                      Url::parse(p.raw("url")).has_value() || (!cupertino_ && p.flag("on_long_press")));
    QQuickItem* item = view_ ? view_.item() : standIn_.data();
    if (view_) {
        view_.set("enabled", enabled);
        // With no button accepted, a press passes through to the items behind the tile.
        item->setAcceptedMouseButtons(tappable ? Qt::LeftButton : Qt::NoButton);
        item->setAcceptHoverEvents(tappable);
        view_.set("hoverEnabled", tappable);
    } else {
        standIn_->setPointer(tappable);
    }
    // A cursor set on the control wins even when the tile is not tappable.
    if (const std::optional<MouseCursor> cursor = p.mouseCursor())
        item->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*cursor))));
    else
        item->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Done once, at the end of the first update that gets this far; an update that throws earlier
    // leaves it for the next. With autofocus set, item is the surface, since the test above made
    // it for that reason.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void ListTileControl::updateMaterial() {
    const Props p = props();
    const ColorScheme& scheme = p.theme().colorScheme;
    ThemeObject* to = themeObject();
    const bool enabled = !control().disabled();
    const bool selected = p.flag("selected");
    const bool dense = p.flag("dense");

    // Text and icon colors: disabled, else selected, else the control's, else the theme's. (From the theme
    // itself: the theme object's colors may be on their way there in a theme animation.)
    const QColor disabled = disabledContent(scheme);
    const QColor selectedColor = p.color("selected_color", scheme.primary);
    // For example, a selected tile with text_color red shows selected_color, or primary without
    // one; red appears only while the tile is enabled and not selected.
    const auto pick = [&](const char* key, const QColor& def) {
        if (!enabled) return disabled;
        if (selected) return selectedColor;
        return p.color(key, def);
    };
    const QColor titleColor = pick("text_color", scheme.onSurface);
    const QColor subtitleColor = pick("text_color", scheme.onSurfaceVariant);
    const QColor iconColor = pick("icon_color", scheme.onSurfaceVariant);
    // A text style is applied onto the theme's font, which stays the starting point rather than
    // being replaced.
    const auto styled = [&](const char* key, QFont base) {
        if (const std::optional<TextStyle> s = p.textStyle(key)) return s->applyTo(base);
        return base;
    };
    // Dense moves both texts one step down: the title from bodyLarge to bodyMedium, the subtitle
    // from bodyMedium to bodySmall.
    const QFont titleFont = styled("title_text_style", dense ? to->bodyMedium() : to->bodyLarge());
    const QFont subtitleFont = styled("subtitle_text_style", dense ? to->bodySmall() : to->bodyMedium());
    const QFont sideFont = styled("leading_and_trailing_text_style", to->labelSmall());

    RenderContext& ctx = context();
    // The side slots get the icon color for texts too, so a trailing text follows icon_color and
    // not text_color.
    LayoutItem* leading = leading_.build(control(), "leading", box_, ctx, sideFont, iconColor, iconColor);
    LayoutItem* title = title_.build(control(), "title", box_, ctx, titleFont, titleColor, iconColor);
    LayoutItem* subtitle = subtitle_.build(control(), "subtitle", box_, ctx, subtitleFont, subtitleColor, iconColor);
    LayoutItem* trailing = trailing_.build(control(), "trailing", box_, ctx, sideFont, iconColor, iconColor);
    // A part is null when its slot has nothing to show.
    box_->setParts(leading, title, subtitle, trailing);

    // Starts from the box's own defaults; passing a member as its own fallback keeps that default
    // when the property is absent.
    ListTileBox::Metrics m;
    m.padding = p.insets("content_padding", m.padding);
    m.horizontalSpacing = p.number("horizontal_spacing", m.horizontalSpacing);
    m.minLeadingWidth = p.number("min_leading_width", m.minLeadingWidth);
    m.minVerticalPadding = p.number("min_vertical_padding", m.minVerticalPadding);
    m.minHeight = p.number("min_height");
    m.dense = dense;
    m.threeLine = p.flag("is_three_line");
    m.titleAlignment = p.enumeration("title_alignment", ListTileTitleAlignment::ThreeLine);
    box_->setMetrics(m);

    // The surface: transparent unless a tile color is given; the selected color while selected.
    std::optional<QColor> surface = selected ? p.color("selected_tile_color") : p.color("bgcolor");
    // Set on each update, also without a color, so a color that was dropped does not linger. A
    // selected tile with only bgcolor is transparent, as bgcolor is no fallback for
    // selected_tile_color.
    view_.set("containerColor", surface.value_or(QColor(Qt::transparent)));
}

void ListTileControl::updateCupertino() {
    const Props p = props();
    // Catches an absent or none title before any slot is built.
    if (!p.has("title") || p.raw("title").isNil())
        throw KorvelError("CupertinoListTile.title must be provided and visible");
    ThemeObject* to = themeObject();
    const bool enabled = !control().disabled();
    const Theme& theme = p.theme();
    const QColor label = enabled ? theme.colorScheme.onSurface : disabledContent(theme.colorScheme);
    // An alpha of 0x99 is 153 of 255, or 60%. These grays depend on the theme's brightness alone;
    // on a disabled tile just the title color changes.
    const QColor secondary(theme.brightness == Brightness::Dark ? QColor(0xEB, 0xEB, 0xF5, 0x99)
                                                                : QColor(0x3C, 0x3C, 0x43, 0x99));
    const QColor icon = theme.colorScheme.primary;
    RenderContext& ctx = context();
    const bool notched = p.flag("notched");
    // One number sets both the icon size and the minimum leading width below: without
    // leading_size, 28 for each on a plain tile and 30 on a notched one.
    const double leadingSize = p.number("leading_size", notched ? 30 : 28);
    LayoutItem* leading = leading_.build(control(), "leading", box_, ctx, to->bodyLarge(), icon, icon, leadingSize);
    LayoutItem* title = title_.build(control(), "title", box_, ctx, to->bodyLarge(), label, icon);
    // A title can be set and still show nothing, such as an invisible control or an icon code that
    // does not resolve; the slot then returns null.
    if (!title) throw KorvelError("CupertinoListTile.title must be provided and visible");
    LayoutItem* subtitle = subtitle_.build(control(), "subtitle", box_, ctx, to->bodySmall(), secondary, icon);
    LayoutItem* info = info_.build(control(), "additional_info", box_, ctx, to->bodyLarge(), secondary, secondary);
    // Trailing icons are drawn at 18, while those of the title, subtitle and info keep the slot's
    // default of 24.
    LayoutItem* trailing = trailing_.build(control(), "trailing", box_, ctx, to->bodyLarge(), secondary, secondary, 18);
    box_->setParts(leading, title, subtitle, trailing, info);

    ListTileBox::Metrics m;
    m.padding = p.insets("content_padding", notched ? QMarginsF(14, 10, 14, 10) : QMarginsF(20, 10, 14, 10));
    m.horizontalSpacing = p.number("leading_to_title", notched ? 12 : 16);
    m.minLeadingWidth = leadingSize;
    m.minVerticalPadding = 0;
    // Fixed by the form; min_height is not read for the iOS-style tile.
    m.minHeight = notched ? 44.0 : 48.0;
    m.kindHeights = false;
    box_->setMetrics(m);
    view_.set("notched", notched);
    // A missing color is passed as none, not as transparent as in the material tile.
    view_.override("containerColor", p.color("bgcolor"));
    view_.override("activatedColor", p.color("bgcolor_activated"));
}

}  // namespace korvel
