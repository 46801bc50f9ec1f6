/*
 * Builds a tile whose header opens and closes a column of child controls. apply() creates the
 * items once, then on each update refreshes header slots, metrics and colors and compares the
 * `expanded` property with expanded_, the state currently in force. Taps go through toggle() and
 * property changes through a zero-delay timer, and both end in show(), which moves the box and
 * builds or drops the body. After an animated close the body is dropped when the box signals
 * collapsed, so it stays visible while the box shrinks.
 */
#include "controls/tile/expansion_tile_control.h"

#include <QQuickWindow>
#include <QTimer>

#include "controls/tile/expansion_box.h"
#include "controls/tile/list_tile_box.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/icon_data.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

ExpansionTileControl::ExpansionTileControl(ControlWidget& host)
    : ValueControl(host),
      leading_(host),
      title_(host),
      subtitle_(host),
      trailing_(host),
      controls_(std::make_unique<ChildWidgets>(host)) {}

ExpansionTileControl::~ExpansionTileControl() = default;

void ExpansionTileControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ExpansionTileControl>("ExpansionTileControl");
}

// With expanded_ false, a tap computes next = true, opens the box, then commits true. Since show()
// has already set expanded_, a later apply() finds property and field equal and starts no second
// animation.
void ExpansionTileControl::toggle() {
    if (!enabled()) return;
    const bool next = !expanded_;
    show(next, true);
    commit("expanded", next, "change", next, Notify::No);
}

// Runs on each opening and on each update while open, so changes to `controls` reach the column.
void ExpansionTileControl::buildBody() {
    const std::vector<ControlWidget*>& widgets = controls_->buildWidgets(control(), "controls", column_);
    column_->setLayoutChildren(std::vector<LayoutItem*>(widgets.begin(), widgets.end()));
}

// Controls are built only on opening, so a tile that starts closed holds none until it is first
// opened, even with `maintain_state`. An animated close leaves the cleanup to the collapsed
// handler set up in apply(); an immediate one does it here.
void ExpansionTileControl::show(bool expanded, bool animate) {
    expanded_ = expanded;
    const bool keep = props().flag("maintain_state");
    if (expanded) buildBody();
    // Hidden controls take no focus and no pointer input.
    padding_->setVisible(true);
    // The padded box holds the whole column, so disabling it covers the controls during the
    // closing animation too, while they can still be seen.
    padding_->setEnabled(expanded);
    box_->setExpanded(expanded, animate ? kExpandMs : 0);
    if (arrow_) arrow_->setRotation(expanded ? 180 : 0);
    applyColors();
    // A close without animation hides the body at once. The column's layout list is emptied
    // together with the widgets, so it keeps no pointers to destroyed ones.
    if (!expanded && !animate) {
        if (!keep) {
            controls_->clear();
            column_->setLayoutChildren({});
        }
        padding_->setVisible(false);
    }
}

// Each color has an open and a collapsed variant, chosen by expanded_, with the theme's scheme as
// the fallback. It must run after the title slot is built, because that build sets the label back
// to the plain onSurface color.
void ExpansionTileControl::applyColors() {
    const Props p = props();
    const ColorScheme& scheme = p.theme().colorScheme;
    const bool on = expanded_;
    const QColor text =
        on ? p.color("text_color", scheme.onSurface) : p.color("collapsed_text_color", scheme.onSurface);
    const QColor icon =
        on ? p.color("icon_color", scheme.primary) : p.color("collapsed_icon_color", scheme.onSurfaceVariant);
    // The label is null when the title is a child control, which therefore keeps its own colors. A
    // disabled tile uses the theme's disabled color whether open or closed.
    if (TextItem* t = title_.label())
        t->setColor(enabled() ? text : themeObject()->property("disabledContentColor").value<QColor>()), t->commit();
    if (arrow_) arrow_->setColor(icon), arrow_->commit();
    const std::optional<QColor> bg = on ? p.color("bgcolor") : p.color("collapsed_bgcolor");
    view_.set("containerColor", bg.value_or(QColor(Qt::transparent)));
}

void ExpansionTileControl::apply() {
    const Props p = props();
    if (p.enumeration<CrossAxisAlignment>("expanded_cross_axis_alignment") == CrossAxisAlignment::Baseline)
        throw KorvelError(
            "CrossAxisAlignment.BASELINE is not supported since the expanded controls are aligned in a column, not a "
            "row. Try aligning the controls differently.");
    // Checked before any item is made. A title that is set but invisible passes here and is caught
    // below, when its slot returns null.
    if (p.raw("title").isNil()) throw KorvelError("ExpansionTile.title must be provided and visible");
    // Items and connections are made on the first update only; later updates reuse them, so
    // signals are not connected twice.
    if (!box_) {
        box_ = new ExpansionBox();
        setRoot(box_);
        tile_ = new ListTileBox(box_);
        box_->setHeader(tile_);
        view_.create(context().engine(), QStringLiteral("ListTileSurface"), themeObject(), tile_);
        tile_->setBackground(view_.item());
        view_.on<>("clicked", [this] { toggle(); });
        trackFocus(view_.item());
        padding_ = new PaddedBox(box_);
        column_ = new FlexBox(Axis::Vertical, padding_);
        column_->setMainAxisMax(false);
        padding_->setLayoutChildren({column_});
        box_->setBody(padding_);
        // Runs at the end of a closing animation. If the tile was opened again meanwhile,
        // expanded_ is true and the body must stay. `maintain_state` is read afresh, so its value
        // at this moment decides.
        QObject::connect(box_, &ExpansionBox::collapsed, box_, [this] {
            if (expanded_) return;
            if (!props().flag("maintain_state")) {
                controls_->clear();
                column_->setLayoutChildren({});
            }
            padding_->setVisible(false);
        });
    }
    view_.setTheme(themeObject());
    ThemeObject* to = themeObject();
    const ColorScheme& scheme = p.theme().colorScheme;
    RenderContext& ctx = context();
    LayoutItem* leading = leading_.build(control(), "leading", tile_, ctx, to->labelSmall(), scheme.onSurfaceVariant,
                                         scheme.onSurfaceVariant);
    LayoutItem* title =
        title_.build(control(), "title", tile_, ctx, to->bodyLarge(), scheme.onSurface, scheme.onSurfaceVariant);
    if (!title) throw KorvelError("ExpansionTile.title must be provided and visible");
    LayoutItem* subtitle = subtitle_.build(control(), "subtitle", tile_, ctx, to->bodyMedium(), scheme.onSurfaceVariant,
                                           scheme.onSurfaceVariant);
    // The trailing control, or the expand arrow, on the side the affinity asks for.
    LayoutItem* side = nullptr;
    // A `trailing` item takes precedence over the arrow, which is made the first time it is needed
    // and kept afterwards.
    if (p.flag("show_trailing_icon", true)) {
        side = trailing_.build(control(), "trailing", tile_, ctx, to->labelSmall(), scheme.onSurfaceVariant,
                               scheme.onSurfaceVariant);
        if (!side) {
            if (!arrow_) {
                arrow_ = new TextItem(ctx.engine(), false, tile_);
                arrow_->setText(kExpandGlyph);
                QFont f(iconFontFamily(IconFont::Filled));
                f.setPixelSize(24);
                arrow_->setFont(f);
                arrow_->commit();
                // show() turns the arrow by 180 degrees; rotating about the center keeps it in
                // place.
                arrow_->setTransformOrigin(QQuickItem::Center);
            }
            side = arrow_;
        }
    } else {
        trailing_.clear();
    }
    // The kept arrow is hidden when a trailing item replaces it or `show_trailing_icon` is off; in
    // the latter case side is null.
    if (arrow_) arrow_->setVisible(side == arrow_);
    const bool leadingArrow =
        p.enumeration("affinity", ListTileControlAffinity::Trailing) == ListTileControlAffinity::Leading;
    // With leading affinity the two ends swap: the arrow or trailing item comes first and the
    // `leading` item moves to the end.
    if (leadingArrow)
        tile_->setParts(side, title, subtitle, leading);
    else
        tile_->setParts(leading, title, subtitle, side);
    // Starts from the box's defaults, so an absent `tile_padding` keeps 16 left and 24 right.
    ListTileBox::Metrics m;
    m.padding = p.insets("tile_padding", m.padding);
    m.dense = p.flag("dense");
    m.minHeight = p.number("min_tile_height");
    tile_->setMetrics(m);
    padding_->setPadding(p.insets("controls_padding", QMarginsF()));
    padding_->setAlignment(p.alignment("expanded_alignment"));
    column_->setCrossAxisAlignment(p.enumeration("expanded_cross_axis_alignment", CrossAxisAlignment::Center));
    view_.set("enabled", enabled());

    const bool wanted = p.flag("expanded");
    // The first update takes the initial state without animation; later differences are animated.
    if (!started_) {
        started_ = true;
        show(wanted, false);
    } else if (wanted != expanded_) {
        // A new value from the Python program: applied just after the frame, if the tile is still shown.
        expanded_ = wanted;
        // expanded_ is already updated, so another update before the timer fires does not queue
        // the same change again. The callback compares the property once more: if the program set
        // true and then false in between, the opening is skipped. With box_ as the timer's
        // context, Qt drops the call once the box is destroyed.
        QPointer<ExpansionBox> box = box_;
        QTimer::singleShot(0, box_, [this, box, wanted] {
            if (box && props().flag("expanded") == wanted) show(wanted, true);
        });
    } else if (expanded_) {
        buildBody();
    }
    applyColors();
}

}  // namespace korvel
