/*
 * Keeps the item of one control current: a change notice sets a pending flag, and the next polish
 * turns it into a single run of runUpdate(). That run picks or keeps the renderer, settles the
 * theme scope, lets the renderer and wrappers read the control, and ends with either the
 * renderer's root or an error box as content. Layout then works on that content alone. Theme and
 * text direction are looked up through the logical parents, while changes to inherited values are
 * announced downwards through the visual children, each of which reads them again in its own
 * update.
 */
#include "rendering/control_widget.h"

#include "protocol/debug_print.h"
#include "rendering/base_control.h"
#include "rendering/control_renderer.h"
#include "rendering/error_control.h"
#include "rendering/kit/control_error.h"
#include "rendering/layout_control.h"
#include "rendering/render_context.h"
#include "rendering/tooltip_area.h"
#include "values/numbers.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

// The subscription precedes the first update, so a change reported while that update runs is not
// missed. The update runs at once, which gives the widget its content before the first frame.
ControlWidget::ControlWidget(ControlPtr control, RenderContext& context, ControlWidget* logicalParent,
                             QQuickItem* visualParent)
    : LayoutItem(visualParent), control_(std::move(control)), context_(context), logicalParent_(logicalParent) {
    methods_.follow(control_);
    subscribe();
    runUpdate();
}

ControlWidget::~ControlWidget() {
    unsubscribe();
    // The renderer's items go before the renderer (children of this item are deleted by QQuickItem later).
    wrappers_.reset();
    renderer_.reset();
}

// The callback holds a QPointer instead of a bare `this`, so a notice that arrives after the
// widget is gone does nothing.
void ControlWidget::subscribe() {
    QPointer<ControlWidget> self(this);
    listener_ = control_->addListener([self] {
        if (self) self->scheduleUpdate();
    });
}

// A listener id of 0 means not subscribed, which makes a second call harmless.
void ControlWidget::unsubscribe() {
    if (listener_ && control_) control_->removeListener(listener_);
    listener_ = 0;
}

void ControlWidget::setControl(ControlPtr control) {
    if (!control || control == control_) return;
    // Must run before control_ is replaced, since the listener is registered with the old control.
    // A different type needs no handling here: the scheduled update compares it with
    // rendererType_.
    unsubscribe();
    control_ = std::move(control);
    methods_.follow(control_);
    subscribe();
    scheduleUpdate();
}

LayoutItem* ControlWidget::content() const {
    if (errorBox_) return errorBox_;
    return renderer_ ? renderer_->root() : nullptr;
}

void ControlWidget::scheduleUpdate() {
    // Three changes before a frame give one polish request and one run, as the second and third
    // stop here.
    if (updatePending_) return;
    updatePending_ = true;
    polish();
}

void ControlWidget::updatePolish() {
    if (updatePending_) runUpdate();
    LayoutItem::updatePolish();
}

// After flushUpdates() has run an update, the polish already requested finds nothing pending and
// only calls the base class.
void ControlWidget::flushUpdates() {
    if (updatePending_) runUpdate();
    for (QQuickItem* child : childItems()) {
        std::vector<QQuickItem*> stack{child};
        while (!stack.empty()) {
            QQuickItem* item = stack.back();
            stack.pop_back();
            if (auto* w = qobject_cast<ControlWidget*>(item)) {
                // The nested widget walks its own children, and only after its own update, because
                // that update may add or remove them. Plain items in between are searched through
                // by the stack.
                w->flushUpdates();
                continue;
            }
            for (QQuickItem* c : item->childItems()) stack.push_back(c);
        }
    }
}

void ControlWidget::createRenderer() {
    wrappers_.reset();
    renderer_.reset();
    rendererType_ = control_->type();
    std::shared_ptr<const ControlKey> key;
    try {
        key = control_->key();
    } catch (const std::exception&) {
    }
    // The first extension that returns a renderer wins, so their order matters. If none does,
    // renderer_ stays null, the wrapper kind becomes None, and each later update asks the
    // extensions again.
    for (const auto& ext : context_.extensions()) {
        if (auto r = ext->createWidget(key, *this)) {
            renderer_ = std::move(r);
            break;
        }
    }
    wrapperKind_ = std::uint8_t(renderer_ ? renderer_->wrappers() : ControlRenderer::Wrappers::None);
}

void ControlWidget::makeWrappersWhenWanted() {
    if (wrappers_ || !LayoutControl::wanted(*control_)) return;
    switch (ControlRenderer::Wrappers(wrapperKind_)) {
        case ControlRenderer::Wrappers::Layout: wrappers_ = std::make_unique<LayoutControl>(*this); break;
        case ControlRenderer::Wrappers::Base: wrappers_ = std::make_unique<BaseControl>(*this); break;
        case ControlRenderer::Wrappers::None: break;
    }
}

void ControlWidget::runUpdate() {
    // Cleared before the work starts, so that a change reported during the update can schedule
    // another one.
    updatePending_ = false;
    debugPrint([&] { return "ControlWidget build: " + control_->type() + "(" + std::to_string(control_->id()) + ")"; });
    try {
        if (auto key = control_->key(); key && key->isScrollKey()) context_.setScrollKey(key->toString(), this);
    } catch (const std::exception& e) {
        showError(QString::fromStdString(e.what()));
        return;
    }
    if (!renderer_ || rendererType_ != control_->type()) createRenderer();
    // Comes before the renderer's update, which reads its properties against the theme in force.
    applyControlTheme();
    // `disabled` is inherited: when it changes here, the widgets below read it again.
    const bool disabled = control_->disabled();
    if (disabled != disabled_) {
        disabled_ = disabled;
        updateDescendants();
    }
    if (!renderer_) {
        showError(QStringLiteral("Unknown control: ") + QString::fromStdString(control_->type()));
        return;
    }
    QString error, details;
    try {
        renderer_->update();
        makeWrappersWhenWanted();
        if (wrappers_) wrappers_->apply();
    } catch (const ControlError& e) {
        error = QString::fromUtf8(e.what());
        details = QString::fromStdString(e.details());
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // With no exception the message is empty, which removes a box left by an earlier failed
    // update.
    showError(error, details);
    markNeedsLayout();
}

void ControlWidget::showError(const QString& message, const QString& details) {
    if (message.isEmpty()) {
        if (!errorBox_) return;
        delete errorBox_;
        errorBox_ = nullptr;
        if (renderer_ && renderer_->root()) renderer_->root()->setVisible(true);
        rendererRootChanged();
        return;
    }
    if (!errorBox_) errorBox_ = new ErrorControl(context_.engine(), this);
    errorBox_->setMessage(message, details);
    // The root is hidden, not deleted, so the state of its items outlasts the error and shows
    // again once an update succeeds.
    if (renderer_ && renderer_->root()) renderer_->root()->setVisible(false);
    rendererRootChanged();
}

void ControlWidget::rendererRootChanged() {
    if (LayoutItem* c = content()) {
        if (c->parentItem() != this) c->setParentItem(this);
        setLayoutChildren({c});
    } else {
        setLayoutChildren({});
    }
    if (wrappers_) wrappers_->contentChanged();
}

QSizeF ControlWidget::performLayout(const LayoutConstraints& c) {
    LayoutItem* item = content();
    if (!item) return c.smallest();
    // The error box bypasses the wrappers: it gets the full constraints and sits at the origin.
    if (wrappers_ && !errorBox_) return wrappers_->layout(c, *item);
    const QSizeF s = item->layout(c);
    item->setPosition({0, 0});
    return s;
}

// An explicit false also ends the search: under an ancestor set to true, a control set to false
// gets false, and one with no value gets true.
bool ControlWidget::isRightToLeft() const {
    for (const ControlWidget* w = this; w; w = w->logicalParent_)
        if (w->wrappers_ && w->wrappers_->rightToLeft()) return *w->wrappers_->rightToLeft();
    return false;
}

// The tooltip receives scene coordinates. The event stays ignored, so showing a tooltip does not
// claim the hover.
void ControlWidget::hoverEnterEvent(QHoverEvent* event) {
    if (wrappers_ && wrappers_->tooltip()) wrappers_->tooltip()->hoverEntered(mapToScene(event->position()));
    event->ignore();
}

void ControlWidget::hoverMoveEvent(QHoverEvent* event) {
    if (wrappers_ && wrappers_->tooltip()) wrappers_->tooltip()->hoverMoved(mapToScene(event->position()));
    event->ignore();
}

void ControlWidget::hoverLeaveEvent(QHoverEvent* event) {
    if (wrappers_ && wrappers_->tooltip()) wrappers_->tooltip()->hoverLeft();
    event->ignore();
}

namespace {

const Theme& defaultTheme() {
    static const Theme theme = parseTheme(Value(), {}, Brightness::Light);
    return theme;
}

ThemeObject* defaultThemeObject() {
    // Lives for the whole process; made on the GUI thread on first use.
    static ThemeObject* object = new ThemeObject(defaultTheme());
    return object;
}

}  // namespace

const Theme& ControlWidget::theme() const {
    for (const ControlWidget* w = this; w; w = w->logicalParent_)
        if (w->ownTheme_) return *w->ownTheme_;
    return defaultTheme();
}

ThemeObject* ControlWidget::themeObject() const {
    // Both are checked because the object outlives a removed scope: it is kept for reuse when a
    // theme is set again.
    for (const ControlWidget* w = this; w; w = w->logicalParent_)
        if (w->ownTheme_ && w->themeObject_) return w->themeObject_;
    return defaultThemeObject();
}

void ControlWidget::setTheme(std::shared_ptr<const Theme> theme) {
    controlThemeScope_ = false;
    // Themes are compared by value too. applyControlTheme() parses a new object on each update,
    // and without this check every update of a themed control would schedule all widgets below it.
    if (theme == ownTheme_ || (theme && ownTheme_ && *theme == *ownTheme_)) return;
    ownTheme_ = std::move(theme);
    if (ownTheme_) {
        if (!themeObject_)
            themeObject_ = new ThemeObject(*ownTheme_, this);
        else
            themeObject_->setTheme(*ownTheme_);
    }
    updateDescendants();
}

// A control with its own "theme", "dark_theme" or "theme_mode" puts the widgets below it under a theme
// parsed over the one in force at its place. The page's theme is set by the page itself.
void ControlWidget::applyControlTheme() {
    const Control& c = *control_;
    const bool skip = parseBool(c.property("_internals")["skip_inherited_notifier"], false);
    const bool hasTheme = c.has("theme") || c.has("dark_theme") || c.has("theme_mode");
    if ((renderer_ && renderer_->ownsThemeScope()) || skip || !hasTheme) {
        // Drops only a scope made from the control's own properties; one set through setTheme()
        // stays.
        if (controlThemeScope_) {
            controlThemeScope_ = false;
            ownTheme_.reset();
            updateDescendants();
        }
        return;
    }
    std::shared_ptr<const Theme> parsed;
    try {
        const std::optional<ThemeMode> mode = getThemeMode(c);
        const Theme* parent = nullptr;
        Brightness brightness = Brightness::Light;
        if (!mode) {
            parent = logicalParent_ ? &logicalParent_->theme() : &defaultTheme();
            brightness = parent->brightness;
        } else if (*mode == ThemeMode::System) {
            brightness = context_.platformBrightness();
        } else {
            brightness = *mode == ThemeMode::Dark ? Brightness::Dark : Brightness::Light;
        }
        // Connected once per widget; the flag keeps repeated updates from adding connections.
        if (mode == ThemeMode::System && !followsBrightness_) {
            followsBrightness_ = true;
            connect(&context_, &RenderContext::platformBrightnessChanged, this, [this] { scheduleUpdate(); });
        }
        // Without a mode, a dark parent gives the key "dark_theme" and is passed on as the base.
        // With mode Dark the key is the same, but the parent is null.
        const char* key = brightness == Brightness::Dark ? "dark_theme" : "theme";
        parsed = std::make_shared<const Theme>(getTheme(c, key, context_.assets(), brightness, parent));
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Invalid theme: ") + e.what(); });
        // A theme that cannot be parsed leaves the previous scope in force and does not raise the
        // error box.
        return;
    }
    setTheme(std::move(parsed));
    // Set after setTheme(), which clears the flag.
    controlThemeScope_ = true;
}

void ControlWidget::updateDescendants() {
    const QList<QQuickItem*> children = childItems();
    std::vector<QQuickItem*> stack(children.begin(), children.end());
    while (!stack.empty()) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        // Only schedules, so the tree does not change during the walk. Unlike flushUpdates(), it
        // goes on below each widget it finds.
        if (auto* w = qobject_cast<ControlWidget*>(item)) w->scheduleUpdate();
        for (QQuickItem* c : item->childItems()) stack.push_back(c);
    }
}

void ControlWidget::didLayout(QSizeF size) {
    if (wrappers_) wrappers_->didLayout(size);
}

}  // namespace korvel
