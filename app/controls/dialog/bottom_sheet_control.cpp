/*
 * Shows a control's content in a sheet resting on the bottom edge of the overlay area, in a
 * Material form that can be dragged away and a Cupertino form with a fixed-height mode for
 * pickers. update() sets the route options, refreshes an open sheet and syncs the overlay, whose
 * callbacks build the box and place it. updateBox translates properties and theme into the box's
 * surface, limits, padding and handle. place() turns those limits into constraints and records the
 * resting position, from which the mouse handlers measure a drag. A long or fast enough drag
 * closes the overlay through onDragDismiss.
 */
#include "controls/dialog/bottom_sheet_control.h"

#include <QDateTime>
#include <cmath>
#include <QMouseEvent>

#include "controls/dialog/dialog_box.h"
#include "controls/dialog/overlay_placeholder.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/error_control.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/theme.h"

namespace korvel {

namespace {

// The handle area is 22 px above the handle, its 4 px and 22 below, 48 in all. didLayout uses the
// same 22 as the handle's y.
constexpr double kHandleWidth = 32, kHandleHeight = 4, kHandleArea = 22 * 2 + 4;
// Movement up to this many pixels still counts as a press, so a slightly shaky click doesn't shift
// the sheet.
constexpr double kDragSlop = 4;

// Null is accepted and gives false, so a missing content child takes the non-picker path.
bool isCupertinoPicker(const Control* c) {
    return c && (c->type() == "CupertinoPicker" || c->type() == "CupertinoTimerPicker" ||
                 c->type() == "CupertinoDatePicker");
}

}  // namespace

// ---- SheetBox ----

SheetBox::SheetBox() : handle_(new ColorRectItem(this)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    handle_->setVisible(false);
    handle_->setZ(1);
}

// The surface is not a layout child: it takes no part in measuring and gets its size in didLayout,
// behind the content.
void SheetBox::setSurface(QQuickItem* surface, double cornerRadius) {
    surface_ = surface;
    cornerRadius_ = cornerRadius;
    if (surface_) surface_->setZ(-1);
    markNeedsLayout();
}

void SheetBox::setContent(LayoutItem* content) {
    content_ = content;
    setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

void SheetBox::setDragHandle(bool show, const QColor& color) {
    showHandle_ = show;
    handle_->setColor(color);
    handle_->setVisible(show);
    markNeedsLayout();
}

// Asks for a new layout only on a real change, as updateBox passes the padding on every update.
void SheetBox::setPadding(const QMarginsF& padding) {
    if (padding != padding_) padding_ = padding, markNeedsLayout();
}

// `maxHeightFactor` is a share of the area's height. With `fill` set, place() ignores it and the
// sheet takes the whole height.
void SheetBox::setLimits(double maxWidth, double maxHeightFactor, bool fill) {
    maxWidth_ = maxWidth;
    maxHeightFactor_ = maxHeightFactor;
    fill_ = fill;
    markNeedsLayout();
}

// A negative height means none is fixed; zero or more makes performLayout fill exactly that much,
// as far as the constraints allow.
void SheetBox::setFixedHeight(double height) {
    if (height != fixedHeight_) fixedHeight_ = height, markNeedsLayout();
}

// The sheet takes the full width offered and is as tall as handle area, padding and content
// together, unless it fills. With at most 450 px of height and a handle, the content may use 402;
// content 200 px tall gives a sheet of 248.
QSizeF SheetBox::performLayout(const LayoutConstraints& c) {
    const double top = (showHandle_ ? kHandleArea : 0) + padding_.top();
    const double width = c.hasBoundedWidth() ? c.maxWidth : 0;
    const bool fill = fill_ || fixedHeight_ >= 0;
    const double maxHeight = fixedHeight_ >= 0 ? std::min(fixedHeight_, c.maxHeight) : c.maxHeight;
    QSizeF content;
    if (content_) {
        // When filling, minimum and maximum are equal, so the content is forced to the space left.
        // Otherwise the minimum is zero and the content picks its own size. The clamps keep a
        // handle or padding larger than the sheet from giving negative limits.
        LayoutConstraints inner{fill ? std::max(0.0, width - padding_.left() - padding_.right()) : 0,
                                std::max(0.0, width - padding_.left() - padding_.right()),
                                fill ? std::max(0.0, maxHeight - top - padding_.bottom()) : 0,
                                std::max(0.0, maxHeight - top - padding_.bottom())};
        content = content_->layout(inner);
        // Content narrower than the sheet is centred between the side paddings.
        content_->setPosition(
            {padding_.left() + (width - padding_.left() - padding_.right() - content.width()) / 2, top});
    }
    const double height = fill ? maxHeight : top + content.height() + padding_.bottom();
    return {width, height};
}

void SheetBox::didLayout(QSizeF size) {
    handle_->setSize({kHandleWidth, kHandleHeight});
    handle_->setPosition({(size.width() - kHandleWidth) / 2, 22});
    if (surface_) {
        // The bottom corners go below the area's edge: only the top ones show.
        surface_->setPosition({0, 0});
        // With a radius of 28 a sheet 248 px tall gets a surface of 276.
        surface_->setSize({size.width(), size.height() + cornerRadius_});
    }
}

// Example: in an area of 1000 x 800 with a maximum width of 640 and a factor of 9/16, the sheet
// may be 450 tall. If it comes out at 248 it rests at x = 180, y = 552. The equal width limits
// keep performLayout from seeing an unbounded width, which it would turn into zero.
void SheetBox::place(QSizeF area) {
    const double width = std::min(area.width(), maxWidth_);
    const double maxHeight = fill_ ? area.height() : area.height() * maxHeightFactor_;
    const QSizeF s = layout(LayoutConstraints{width, width, 0, maxHeight});
    restY_ = area.height() - s.height();
    setPosition({(area.width() - s.width()) / 2, restY_});
}

void SheetBox::mousePressEvent(QMouseEvent* e) {
    if (!draggable_) return QQuickItem::mousePressEvent(e);
    // Scene coordinates are used because the sheet moves with the pointer during a drag, which
    // would distort positions local to it.
    pressY_ = e->scenePosition().y();
    pressTime_ = QDateTime::currentMSecsSinceEpoch();
    dragging_ = false;
    // Accepting makes the sheet the receiver of the following moves and the release.
    e->accept();
}

void SheetBox::mouseMoveEvent(QMouseEvent* e) {
    const double dy = e->scenePosition().y() - pressY_;
    if (!dragging_ && std::abs(dy) > kDragSlop) dragging_ = true;
    // The offset counts from the press, including the slop, and is added to the resting position
    // rather than the current one, so moves don't accumulate. Upward movement is clamped: the
    // sheet never rises above its rest.
    if (dragging_) setY(restY_ + std::max(0.0, dy));
}

void SheetBox::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_) return;
    dragging_ = false;
    const double dy = e->scenePosition().y() - pressY_;
    // At least 1 ms, so a press and release within the same millisecond can't divide by zero.
    const double ms = double(std::max<qint64>(1, QDateTime::currentMSecsSinceEpoch() - pressTime_));
    // This is the average speed since the press, not the speed at release. 120 px in 150 ms is 0.8
    // and dismisses; the same distance in 300 ms is 0.4 and has to pass a third of the height
    // instead.
    const bool fling = dy / ms > 0.7;  // px per ms
    if ((dy > height() / 3 || fling) && onDragDismiss) {
        onDragDismiss();
        // The sheet is left where it was dragged, so closing starts from there; a drag that
        // doesn't dismiss puts it back at rest.
        return;
    }
    setY(restY_);
}

// ---- BottomSheetControl ----

BottomSheetControl::BottomSheetControl(ControlWidget& host, Form form)
    : ControlRenderer(host), form_(form), overlay_(host), content_(std::make_unique<ChildWidgets>(host)) {
    overlay_.notOpenedLog.clear();
    overlay_.options.transition = OverlayRouteOptions::Transition::Sheet;
    overlay_.options.enterMs = 250;
    overlay_.options.exitMs = 200;
    overlay_.content = [this] { return makeBox(); };
    overlay_.layout = [this](QSizeF area) {
        if (box_) box_->place(area);
    };
    // Only the Cupertino form refuses to open without content. The Material form opens and shows
    // the error in the sheet.
    if (form_ == Form::Cupertino)
        overlay_.canOpen = [this] {
            if (!control().child("content")) throw KorvelError("CupertinoBottomSheet.content is empty.");
            return true;
        };
}

// The content widgets and the surface view were created inside the box, so they go first.
BottomSheetControl::~BottomSheetControl() {
    content_.reset();
    surface_.reset();
    delete box_.data();
}

void BottomSheetControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<BottomSheetControl>("BottomSheetControl");
}

void CupertinoBottomSheetControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<CupertinoBottomSheetControl>("CupertinoBottomSheetControl");
}

QQuickItem* BottomSheetControl::makeBox() {
    if (!box_) {
        box_ = new SheetBox();
        surface_.create(context().engine(), QStringLiteral("DialogSurface"), themeObject(), box_);
        // The drag closes the overlay itself rather than the box, so it goes through the route
        // like any other close.
        box_->onDragDismiss = [this] { overlay_.close(); };
    }
    updateBox();
    return box_;
}

// Sets each box and surface setting it uses for the form in full, defaults included, so that a
// property which is removed again doesn't leave its old value behind.
void BottomSheetControl::updateBox() {
    if (!box_) return;
    const Props p = props();
    const Control& c = control();
    const Theme& t = theme();
    const ComponentTheme& sheetTheme = t.component(Component::BottomSheet);
    const bool dark = t.brightness == Brightness::Dark;
    surface_.setTheme(themeObject());

    ControlWidget* content = content_->buildWidget(c, "content", box_);
    if (!content && form_ == Form::Material) {
        // The material sheet shows what is missing inside itself.
        if (!error_) error_ = new ErrorControl(context().engine(), box_);
        error_->setMessage(QStringLiteral("BottomSheet.content must be visible"));
        box_->setContent(error_);
    } else {
        // Deleting through the QPointer does nothing if there was no error. The box may still hold
        // the deleted item, so setContent has to follow at once.
        delete error_.data();
        box_->setContent(content);
    }

    // May return nullopt when neither the control nor the theme has a value; the caller then
    // supplies the default.
    auto themedColor = [&](std::optional<QColor> value, const char* key) {
        if (!value)
            if (const QColor* v = sheetTheme.get<QColor>(key)) value = *v;
        return value;
    };
    if (form_ == Form::Material) {
        const bool fullscreen = p.flag("fullscreen");
        const bool scrollable = fullscreen || p.flag("scrollable");
        std::optional<OutlinedShape> shape = p.shape("shape");
        if (!shape)
            if (const OutlinedShape* s = sheetTheme.get<OutlinedShape>("shape")) shape = *s;
        // A single radius serves the whole surface: the shape's top left one, 28 without a shape,
        // and zero for a fullscreen sheet whatever the shape says.
        const double radius = fullscreen ? 0 : shape ? shape->radius.topLeft : 28;
        surface_.set("cupertino", false);
        surface_.override("containerColor",
                          std::optional<QColor>(
                              themedColor(p.color("bgcolor"), "bgcolor").value_or(t.colorScheme.surfaceContainerLow)));
        surface_.override("shadowColor", themedColor(std::nullopt, "shadow_color"));
        std::optional<double> elevation = p.number("elevation");
        if (!elevation)
            if (const double* e = sheetTheme.get<double>("elevation")) elevation = *e;
        surface_.override("elevation", std::optional<double>(elevation.value_or(1)));
        surface_.override("cornerRadius", std::optional<double>(radius));
        box_->setSurface(surface_.item(), radius);
        bool handle = p.flag("show_drag_handle");
        // The theme is asked only if the property is absent, so an explicit false wins over a
        // theme that turns the handle on.
        if (!p.has("show_drag_handle"))
            if (const bool* b = sheetTheme.get<bool>("show_drag_handle")) handle = *b;
        QColor handleColor = themedColor(std::nullopt, "drag_handle_color").value_or(t.colorScheme.onSurfaceVariant);
        // Only the fallback colour is faded; a colour from the theme keeps its own alpha.
        if (!sheetTheme.get<QColor>("drag_handle_color")) handleColor.setAlphaF(0.4f);
        box_->setDragHandle(handle, handleColor);
        box_->setDraggable(p.flag("draggable"));
        double maxWidth = 640;
        // Of the size constraints only the maximum width is used, and a fullscreen sheet ignores
        // it.
        if (auto limits = getBoxConstraints(c, "size_constraints"); limits && !fullscreen) maxWidth = limits->maxWidth;
        // 1e9 means no limit, as place() takes the smaller of it and the area's width. A sheet
        // that isn't scrollable stops at 9/16 of the height: 450 of 800.
        box_->setLimits(fullscreen ? 1e9 : maxWidth, scrollable ? 1.0 : 9.0 / 16.0, fullscreen);
        box_->setPadding({});
        box_->setFixedHeight(-1);
        box_->setClip(p.enumeration("clip_behavior", ClipBehavior::None) != ClipBehavior::None);
    } else {
        // iOS-style popup: full width; pickers sit in a box of `height` on the system background.
        const bool picker = isCupertinoPicker(c.child("content").get());
        surface_.set("cupertino", true);
        const QColor systemBackground = dark ? QColor(Qt::black) : QColor(Qt::white);
        surface_.override("containerColor", std::optional<QColor>(picker ? p.color("bgcolor", systemBackground)
                                                                         : QColor(Qt::transparent)));
        surface_.override("cornerRadius", std::optional<double>(0));
        surface_.override("elevation", std::optional<double>(0));
        box_->setSurface(surface_.item(), 0);
        box_->setDragHandle(false, Qt::transparent);
        box_->setDraggable(false);
        box_->setLimits(1e9, 1.0, false);
        box_->setPadding(picker ? p.insets("padding", {}) : QMarginsF());
        // A picker gets exactly `height`, 220 by default, unless the area is lower. Other content
        // keeps its own height, up to the full area, on a transparent surface.
        box_->setFixedHeight(picker ? p.number("height", 220) : -1);
    }
}

// The options are set before sync(), so a sheet opened by this update already has its barrier and
// dismissal rule.
void BottomSheetControl::update() {
    if (!root()) setRoot(new OverlayPlaceholder());
    const Props p = props();
    const Theme& t = theme();
    if (form_ == Form::Material) {
        overlay_.options.dismissible = p.flag("dismissible", true);
        std::optional<QColor> barrier = p.color("barrier_color");
        if (!barrier)
            if (const QColor* v = t.component(Component::BottomSheet).get<QColor>("barrier_color")) barrier = *v;
        QColor scrim = t.colorScheme.scrim;
        // The 32 % alpha belongs to the fallback scrim; a barrier colour from the control or theme
        // is used as given.
        scrim.setAlphaF(0.32f);
        overlay_.options.barrierColor = barrier.value_or(scrim);
    } else {
        // The Cupertino form reads `modal`, the inverse of the Material `dismissible`; with
        // neither set, both forms can be dismissed.
        overlay_.options.dismissible = !p.flag("modal");
        const bool dark = t.brightness == Brightness::Dark;
        overlay_.options.barrierColor = p.color("barrier_color", dark ? QColor(0, 0, 0, 0x7A) : QColor(0, 0, 0, 0x33));
    }
    // Covers a sheet that is already open; one about to open is filled by makeBox.
    if (overlay_.isOpen()) updateBox();
    overlay_.sync();
}

}  // namespace korvel
