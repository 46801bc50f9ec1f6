/*
 * Drives a search field whose single text editor item moves between a bar and a popup view. The
 * first apply() builds the bar, the view, the editor and the method handlers; that apply and later
 * ones push the control's properties into both views and rebuild the slot children. Typed text
 * passes through onEdited(), which may capitalize it, refreshes the "empty" flag of both views and
 * commits a changed "value". openView() and closeView() hand the editor over and keep viewOpen_ in
 * step, and placeView() sizes the popup from the window, the bar's position and the body column.
 */
#include "controls/search/search_bar_control.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "controls/input/field_box.h"
#include "controls/input/field_editor.h"
#include "controls/input/tap_outside.h"
#include "controls/search/search_capitalization.h"
#include "controls/search/stacked_column.h"
#include "protocol/korvel_error.h"
#include "protocol/qt_text.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/border.h"
#include "values/getters.h"
#include "values/theme.h"
#include "values/theme_object.h"
#include "values/widget_state.h"

namespace korvel {

namespace {

// Tries the root itself, then its object tree, then the tree below "contentItem". Gives null when
// the view has no object yet or no item has the name, so callers test the result before building
// children into it.
QQuickItem* slot(const StyleView& view, const char* name) {
    QObject* root = view.object();
    if (!root) return nullptr;
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == QLatin1String(name)) return item;
    // A popup's items live below its content item, not below the popup object.
    if (auto* found = root->findChild<QQuickItem*>(QString::fromLatin1(name))) return found;
    if (auto* content = root->property("contentItem").value<QQuickItem*>())
        return content->findChild<QQuickItem*>(QString::fromLatin1(name));
    return nullptr;
}

// The value of a state property for the plain (no state) look.
template <class T>
std::optional<T> plain(const std::optional<WidgetStateValue<T>>& v) {
    // An unset property stays unset, so the caller passes no override. Otherwise an explicit
    // default wins over the fallback.
    if (!v) return std::nullopt;
    if (v->hasDefault) return v->defaultValue;
    return v->fallback;
}

}  // namespace

SearchBarControl::SearchBarControl(ControlWidget& host) : ValueControl(host) {}

SearchBarControl::~SearchBarControl() {
    // A focused editor reports losing focus while it is deleted: nothing may reach this renderer then.
    if (QQuickItem* editor = editorView_.item())
        QObject::disconnect(editor, &QQuickItem::activeFocusChanged, nullptr, nullptr);
    // The watcher and the field editor go before the editor view, because field_ was built on the
    // item that view holds.
    tapOutside_.reset();
    field_.reset();
    editorView_.reset();
}

void SearchBarControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<SearchBarControl>("SearchBarControl");
}

// Runs once, from the first apply(). The popup is created on the bar's item, which is why
// placeView() works in the bar's coordinates.
void SearchBarControl::build() {
    box_ = new FieldBox();
    setRoot(box_);
    bar_.create(context().engine(), QStringLiteral("SearchBar"), themeObject(), box_);
    box_->setItem(bar_.item());
    view_.create(context().engine(), QStringLiteral("SearchView"), themeObject(), bar_.item());
    editorView_.create(context().engine(), QStringLiteral("FieldInput"), themeObject(), bar_.item());
    bar_.set("content", QVariant::fromValue(editorView_.item()));

    FieldEditor::Callbacks callbacks;
    callbacks.edited = [this](const QString& text) { onEdited(text); };
    field_ = std::make_unique<FieldEditor>(editorView_.item(), false, std::move(callbacks));
    // The destructor drops field_ before the editor view, hence the test.
    editorView_.on<>("accepted", [this] {
        if (field_) control().triggerEvent("submit", Value(field_->text().toStdString()));
    });
    // "tap" is sent for each tap, even while the view is open; openView() then returns at once.
    bar_.on<>("tapped", [this] {
        control().triggerEvent("tap");
        openView();
    });
    tapOutside_ = std::make_unique<TapOutsideWatcher>([this] { control().triggerEvent("tap_outside_bar"); });
    trackFocus(editorView_.item());
    // Taps outside the bar are watched only while the editor has focus, so "tap_outside_bar" is
    // not sent for an idle bar.
    QObject::connect(editorView_.item(), &QQuickItem::activeFocusChanged, editorView_.item(), [this](bool focused) {
        bar_.set("focused", focused);
        if (focused)
            tapOutside_->watch(box_);
        else
            tapOutside_->stop();
    });

    handleMethods([this](const std::string& name, const Value& args, MethodReply reply) {
        if (name == "open_view") {
            openView();
        } else if (name == "close_view") {
            // With the view closed the call changes nothing, "text" included, yet it still
            // resolves. With it open, only a string replaces the text; a missing or other value
            // just closes the view.
            if (viewOpen_) {
                const Value& text = args.isMap() ? args.asMap()->get("text") : Value();
                if (text.isString()) {
                    const QString t = toQString(text.asString());
                    field_->setText(t);
                    commit("value", Value(t.toStdString()), "");
                    bar_.set("empty", t.isEmpty());
                    view_.set("empty", t.isEmpty());
                }
                closeView();
            }
        } else if (name == "focus") {
            requestFocus();
        } else {
            // Thrown before the resolve below, so an unknown name never gets a success reply from
            // here.
            throw KorvelError("Unknown SearchBar method: " + name);
        }
        reply.resolve(Value());
    });
}

void SearchBarControl::apply() {
    const Props p = props();
    if (!box_) build();
    bar_.setTheme(themeObject());
    view_.setTheme(themeObject());
    editorView_.setTheme(themeObject());
    capitalization_ = p.enumeration("capitalization", TextCapitalization::None);
    editorView_.item()->setProperty("enabled", enabled());

    const QString value = p.qtext("value");
    // Text the editor already shows is not set again, so an update that merely echoes what was
    // typed leaves the editor alone.
    if (value != field_->text()) field_->setText(value);
    bar_.set("empty", field_->text().isEmpty());
    view_.set("empty", field_->text().isEmpty());

    applyBar(p);
    applyView(p);
    box_->setFixedWidth(std::nullopt);

    // A token acts once: updates that repeat it do not take the focus again. When one update
    // brings both a new focus and a new blur token, the blur runs last.
    if (auto token = p.optionalText("focus"); token && token != lastFocusToken_) {
        lastFocusToken_ = token;
        requestFocus();
    }
    if (auto token = p.optionalText("blur"); token && token != lastBlurToken_) {
        lastBlurToken_ = token;
        editorView_.item()->setFocus(false);
    }
    // Marked done on the first apply even when the flag is off, so turning "autofocus" on later
    // has no effect.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) requestFocus();
    }
}

void SearchBarControl::applyBar(const Props& p) {
    bar_.set("hintText", p.qtext("bar_hint_text"));
    bar_.override("barColor", plain(p.stateColor("bar_bgcolor")));
    bar_.override("overlayColor", plain(p.stateColor("bar_overlay_color")));
    bar_.override("shadowColor", plain(p.stateColor("bar_shadow_color")));
    std::optional<double> elevation;
    // A plain number is used as it is; a map by state gives its "default" entry, so {"default": 3,
    // "hovered": 6} gives 3. Anything else leaves the elevation without an override.
    if (const Value& e = p.raw("bar_elevation"); e.isNumber())
        elevation = p.number("bar_elevation");
    else if (e.isMap())
        elevation = parseDouble(e.asMap()->get("default"));
    bar_.override("elevation", elevation);
    std::optional<BorderSide> side;
    // Both a single side and a set of sides by state arrive as maps; the "default" key tells them
    // apart.
    if (const Value& s = p.raw("bar_border_side"); s.isMap())
        side = s.asMap()->contains("default") ? parseBorderSide(s.asMap()->get("default"), &theme())
                                              : parseBorderSide(s, &theme());
    bar_.override("borderColor", side ? std::optional<QColor>(side->color) : std::nullopt);
    bar_.override("borderWidth", side ? std::optional<double>(side->width) : std::nullopt);
    // The bar takes one radius, read from the top left corner: corners of 8, 0, 0, 0 give 8. A
    // stadium shape, or none, passes no radius.
    if (auto shape = p.shape("bar_shape"); shape && shape->type != OutlinedShapeType::Stadium)
        bar_.override("radius", std::optional<double>(shape->radius.topLeft));
    else
        bar_.override("radius", std::optional<QVariant>());
    if (auto pad = p.insets("bar_padding")) {
        bar_.override("paddingLeft", std::optional<double>(pad->left()));
        bar_.override("paddingRight", std::optional<double>(pad->right()));
    }

    if (!barLeading_) barLeading_ = std::make_unique<ChildWidgets>(host());
    // Slots are looked up on each apply, while the ChildWidgets holders are made once and reused.
    if (QQuickItem* s = slot(bar_, "leadingSlot")) barLeading_->buildWidget(control(), "bar_leading", s);
    if (!barTrailing_) barTrailing_ = std::make_unique<ChildWidgets>(host());
    if (QQuickItem* s = slot(bar_, "trailingSlot")) barTrailing_->buildWidgets(control(), "bar_trailing", s);
}

void SearchBarControl::applyView(const Props& p) {
    view_.set("hintText", p.qtext("view_hint_text"));
    view_.set("fullScreen", p.flag("full_screen"));
    view_.override("viewColor", p.color("view_bgcolor"));
    view_.override("dividerColor", p.color("divider_color"));
    view_.override("elevation", p.number("view_elevation"));
    if (auto side = p.borderSide("view_side")) {
        view_.override("borderColor", std::optional<QColor>(side->color));
        view_.override("borderWidth", std::optional<double>(side->width));
    }
    if (auto shape = p.shape("view_shape")) view_.override("radius", std::optional<double>(shape->radius.topLeft));
    view_.override("headerHeight", p.number("view_header_height"));

    if (!viewLeading_) viewLeading_ = std::make_unique<ChildWidgets>(host());
    if (QQuickItem* s = slot(view_, "viewLeadingSlot")) viewLeading_->buildWidget(control(), "view_leading", s);
    if (!viewTrailing_) viewTrailing_ = std::make_unique<ChildWidgets>(host());
    if (QQuickItem* s = slot(view_, "viewTrailingSlot")) viewTrailing_->buildWidgets(control(), "view_trailing", s);

    // The view hands out its body slot as a property, not by name. Without it the header settings
    // above still hold, but no body is built and the popup is not placed again.
    auto* bodySlot = qobject_cast<QQuickItem*>(view_.get("bodySlot").value<QObject*>());
    if (!bodySlot) return;
    if (!bodyColumn_) {
        bodyColumn_ = new StackedColumn(bodySlot);
        body_ = std::make_unique<ChildWidgets>(host());
        // Width is fixed to the slot's and height is unbounded, so the column takes its content's
        // full height. The column is the connection's context, so the handler ends with it.
        QObject::connect(bodySlot, &QQuickItem::widthChanged, bodyColumn_, [this, bodySlot] {
            bodyColumn_->setRootConstraints({bodySlot->width(), bodySlot->width(), 0, kUnbounded});
        });
    }
    const auto& widgets = body_->buildWidgets(control(), "controls", bodyColumn_);
    std::vector<LayoutItem*> children(widgets.begin(), widgets.end());
    bodyColumn_->setLayoutChildren(children);
    bodyColumn_->setRootConstraints({bodySlot->width(), bodySlot->width(), 0, kUnbounded});
    // Comes after the children and constraints are set, since the popup's height depends on the
    // column's implicit height.
    if (viewOpen_) placeView();
}

void SearchBarControl::onEdited(const QString& text) {
    QString shown = text;
    if (capitalization_ != TextCapitalization::None) {
        const EditValue typed = field_->value();
        const EditValue capitalised = searchBarCapitalize(typed, capitalization_);
        // Replaced only when capitalizing changed something. The flags and the commit below then
        // use the capitalized text, not the typed one.
        if (capitalised != typed) field_->replace(capitalised);  // the caret stays where the user put it
        shown = capitalised.text;
    }
    bar_.set("empty", shown.isEmpty());
    view_.set("empty", shown.isEmpty());
    const Value v(shown.toStdString());
    // The stored value is compared with the final text, so an edit that ends in the same text
    // sends no "change".
    if (control().getString("value") == v.asString()) return;  // only real changes of the text
    commit("value", v, "change", v);
}

// Does nothing until the bar is in a window, as the sizes come from it. Called before opening and
// again from applyView() while open, so new results can resize the popup.
void SearchBarControl::placeView() {
    QObject* view = view_.object();
    QQuickItem* bar = bar_.item();
    if (!view || !bar || !bar->window()) return;
    const bool full = control().getBool("full_screen");
    const QSizeF window = bar->window()->size();
    const QPointF origin = bar->mapToScene({0, 0});
    const double header = view->property("headerHeight").toDouble();
    const double body = bodyColumn_ ? bodyColumn_->implicitHeight() : 0;
    if (full) {
        // The popup's origin is the bar, so the negative offset reaches the window's corner: a bar
        // at (40, 20) gives x -40 and y -20.
        view->setProperty("x", -origin.x());
        view->setProperty("y", -origin.y());
        view->setProperty("width", window.width());
        view->setProperty("height", window.height());
        return;
    }
    // Leaves 8 below the popup, but never less than the header: in a window 900 high with a header
    // of 56, a bar at y 100 gives 792 and one at y 880 gives 56.
    const double available = std::max(header, window.height() - origin.y() - 8);
    const bool shrink = control().getBool("shrink_wrap");
    // For that window and a body of 200, shrinking wants 56 + 1 + 200 = 257, while the default
    // wants at least two thirds of the window, 600. With the bar at y 500 only 392 is available,
    // and the smaller number wins.
    const double wanted = shrink ? header + 1 + body : std::max(header + 1 + body, 2.0 / 3.0 * window.height());
    view->setProperty("x", 0.0);
    view->setProperty("y", 0.0);
    view->setProperty("width", bar->width());
    view->setProperty("height", std::min(wanted, available));
}

void SearchBarControl::openView() {
    if (viewOpen_) return;
    viewOpen_ = true;
    // Placed before "open" is invoked, so the popup appears at its final position and size.
    placeView();
    view_.set("content", QVariant::fromValue(editorView_.item()));
    bar_.set("content", QVariant::fromValue(static_cast<QQuickItem*>(nullptr)));
    QMetaObject::invokeMethod(view_.object(), "open");
    // Focus is asked for last, once the editor sits in the opened view, so typing continues there.
    editorView_.item()->forceActiveFocus(Qt::OtherFocusReason);
}

void SearchBarControl::closeView() {
    if (!viewOpen_) return;
    viewOpen_ = false;
    QMetaObject::invokeMethod(view_.object(), "close");
    // The view lets go of the editor before the bar takes it back. Only the item moves: text and
    // field_ stay the same, so nothing is copied between the two places.
    view_.set("content", QVariant::fromValue(static_cast<QQuickItem*>(nullptr)));
    bar_.set("content", QVariant::fromValue(editorView_.item()));
}

}  // namespace korvel
