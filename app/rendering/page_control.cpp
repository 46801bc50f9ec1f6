/*
 * Runs the top of an app's control tree. The first update builds the navigator and the media
 * watcher, wires the routing and hooks the window; every update then reads the page control and
 * the session state afresh. Themes are settled before the navigator, which takes its transition
 * kind from the active theme. Session, route, window and application callbacks feed in later
 * changes: a session change only schedules another update, while route, key, lifecycle and locale
 * changes are passed on at once. Two sets of routes remember the views popped on the client, and
 * each navigator rebuild prunes them against the views Python still lists.
 */
#include "rendering/page_control.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantAnimation>

#include "protocol/debug_print.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/loading_page.h"
#include "rendering/navigator/navigator.h"
#include "rendering/page_backend.h"
#include "rendering/page_device_info.h"
#include "rendering/page_keyboard.h"
#include "rendering/page_media.h"
#include "rendering/render_context.h"
#include "session/routing.h"
#include "values/animation.h"
#include "values/color.h"
#include "values/getters.h"
#include "values/text_values.h"
#include "values/theme.h"
#include "values/theme_object.h"
#include "values/user_fonts.h"

namespace korvel {

namespace {

// One set of hooks serves all pages of the process. As a function-local static it is made on first
// use, so setPageServiceHooks can be called as early as static initialization.
PageServiceHooks& serviceHooks() {
    static PageServiceHooks hooks;
    return hooks;
}

// The item the page renders: the navigator filling it and the zero-size media watcher.
}  // namespace

// Stays outside the unnamed namespaces because page_control.h forward-declares korvel::PageBody
// for its body_ member; inside one of them it would be a different type.
class PageBody : public LayoutItem {
public:
    using LayoutItem::LayoutItem;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        const QSizeF size = c.biggest();
        for (LayoutItem* k : layoutChildren()) {
            // Tight constraints leave a child no choice of size: 0 by 0 for the watcher, the whole
            // body for the navigator.
            if (qobject_cast<PageMedia*>(k))
                k->layout(LayoutConstraints::tight({0, 0}));
            else
                k->layout(LayoutConstraints::tight(size));
            k->setPosition({0, 0});
        }
        return size;
    }
};

namespace {

// The start-up screen's content: fills the page; the loading page, when there is one, covers it.
class StartupBody : public LayoutItem {
public:
    using LayoutItem::LayoutItem;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        const QSizeF size = c.biggest();
        // Goes through the plain child items and sizes them directly, so the loading page only has
        // to be a child of this item and needs no entry in the layout children.
        for (QQuickItem* k : childItems()) {
            k->setPosition({0, 0});
            k->setSize(size);
        }
        return size;
    }
};

// Mixes channel by channel, alpha included: red going from 0.2 to 0.6 gives 0.3 at t = 0.25. An
// invalid color has no channels to mix, so the target color is returned for any t.
QColor lerp(const QColor& a, const QColor& b, qreal t) {
    if (!a.isValid() || !b.isValid()) return b;
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The target theme with its colors taken t of the way from `from`.
Theme blendThemes(const Theme& from, const Theme& to, qreal t) {
    // Starting from a copy of the target means that everything except the colors, the page
    // transitions for example, switches at the first step.
    Theme r = to;
    for (int i = 0; i < kColorRoleCount; ++i)
        r.colorScheme.role(ColorRole(i)) =
            lerp(from.colorScheme.role(ColorRole(i)), to.colorScheme.role(ColorRole(i)), t);
    // A Theme color that is neither in this list nor in the color scheme is not blended and shows
    // its target value from the first step.
    QColor Theme::*colors[] = {&Theme::splashColor,         &Theme::highlightColor, &Theme::hoverColor,
                               &Theme::focusColor,          &Theme::disabledColor,  &Theme::canvasColor,
                               &Theme::scaffoldBgcolor,     &Theme::cardBgcolor,    &Theme::dividerColor,
                               &Theme::hintColor,           &Theme::shadowColor,    &Theme::unselectedControlColor,
                               &Theme::secondaryHeaderColor};
    for (auto m : colors) r.*m = lerp(from.*m, to.*m, t);
    return r;
}

// Qt's application states from the most to the least active, as the lifecycle levels resumed, inactive,
// hidden and paused.
int lifecycleLevel(int qtState) {
    // Qt's numeric values run the other way (suspended is 0, active is 4), so they are mapped by
    // name. A value outside the four counts as resumed.
    switch (Qt::ApplicationState(qtState)) {
        case Qt::ApplicationActive: return 0;
        case Qt::ApplicationInactive: return 1;
        case Qt::ApplicationHidden: return 2;
        case Qt::ApplicationSuspended: return 3;
    }
    return 0;
}

}  // namespace

void setPageServiceHooks(PageServiceHooks hooks) { serviceHooks() = std::move(hooks); }

PageControl::PageControl(ControlWidget& host) : ControlRenderer(host) {}

PageControl::~PageControl() {
    // The views go first, while the page still answers their questions.
    if (navigator_) disconnect(navigator_, nullptr, this, nullptr);
    // Cleared before setRoot lets the views go: with navigator_ null, isTopView answers false and
    // markViewAsPopped skips its rebuild, so a view that asks while it is being destroyed does not
    // reach the navigator.
    navigator_ = nullptr;
    media_ = nullptr;
    body_ = nullptr;
    setRoot(nullptr);
    if (window_) window_->removeEventFilter(this);
    if (themeAnimation_) themeAnimation_->stop();
    if (backend_ && backendListener_) removeBackendListener(*backend_, backendListener_);
    // start() makes exactly one of the two providers, so providerListener_ belongs to whichever is
    // set.
    if (provider_ && providerListener_) provider_->removeListener(providerListener_);
    if (localProvider_ && providerListener_) localProvider_->removeListener(providerListener_);
    if (routeState_ && routeListener_) routeState_->removeListener(routeListener_);
    if (delegate_) delegate_->dispose();
    registry_.reset();
    windowBinding_.reset();
}

void PageControl::registerRenderer() { KorvelCoreExtension::registerRenderer<PageControl>("PageControl"); }

// The result is the navigator key and the entry in popped_ and reported_, so a view has to give
// the same text on every call. A view with id 12 and no route gives "12"; a route that is not a
// string is turned into text.
std::string PageControl::viewRoute(const Control& view) {
    const Value& route = view.property("route");
    if (route.isNil()) return std::to_string(view.id());
    return route.isString() ? std::string(route.asString()) : route.toString();
}

LoadingPage* PageControl::loadingPage() const { return loading_; }

std::string PageControl::route() const { return routeState_ ? routeState_->route() : std::string(); }

// ---- Start ----

void PageControl::start() {
    handleMethods([this](const std::string& name, const Value& args, MethodReply reply) {
        onInvokeMethod(name, args, std::move(reply));
    });
    started_ = true;
    debugPrint([&] { return "Page.initState: " + std::to_string(control().id()); });
    backend_ = pageBackendOf(control());

    body_ = new PageBody();
    navigator_ = new Navigator(body_);
    media_ = new PageMedia(context(), backend_, nullptr, body_);
    body_->setLayoutChildren({navigator_, media_});
    setRoot(body_);
    connect(navigator_, &Navigator::topChanged, this, &PageControl::topViewChanged);

    // Routing: the provider's route goes to the route state, whose changes go to the session.
    routeState_ = std::make_shared<RouteState>();
    // Listening begins before the launch route is set further down, so a change made by that route
    // is not missed.
    routeListener_ = routeState_->addListener([this] { onRouteChanged(); });
    // The back key in eventFilter reaches these callbacks through popRoute(). The first gives true
    // when the page popped a view, and no value otherwise, which leaves the request open for the
    // second.
    delegate_ = std::make_unique<SimpleRouterDelegate>(
        routeState_,
        [this]() -> std::optional<bool> { return handleSystemPopRoute() ? std::optional<bool>(true) : std::nullopt; },
        [this] {
            // Nothing the page handled: the top view decides (it may refuse or ask Python to confirm).
            if (navigator_->pages().size() > 1)
                if (const auto* top = navigator_->top())
                    if (auto* w = qobject_cast<ControlWidget*>(top->child()))
                        emit systemPopRequested(w->control()->id());
            return false;
        });
    const bool nested = backend_ && pageBackendState(*backend_).nested;
    RouteInformation initial;
    // A nested page, or one without a KorvelBackend, gets a private provider that begins at "/",
    // which keeps its route apart from the launch route.
    if (nested || !backend_) {
        localProvider_ =
            std::make_unique<KorvelLocalRouteInformationProvider>(RouteInformation{QUrl(QStringLiteral("/")), Value()});
        providerListener_ = localProvider_->addListener(
            [this] { delegate_->setNewRoutePath(RouteParser::parseRouteInformation(localProvider_->value())); });
        initial = localProvider_->value();
    } else {
        provider_ = createLaunchRouteInformationProvider();
        providerListener_ = provider_->addListener(
            [this] { delegate_->setNewRoutePath(RouteParser::parseRouteInformation(provider_->value())); });
        initial = provider_->value();
    }
    delegate_->setNewRoutePath(RouteParser::parseRouteInformation(initial));

    // The listener carries no data: applyThemes and buildNavigator fetch the new session state in
    // the update it schedules.
    if (backend_) backendListener_ = addBackendListener(*backend_, [this] { host().scheduleUpdate(); });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Read before connecting, so that the first change is stepped from the state the app is
        // really in.
        lifecycleState_ = lifecycleLevel(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) { onAppStateChanged(int(s)); });
    }
    lastLocales_ = platformLocales();
    connect(&host(), &QQuickItem::windowChanged, this, [this](QQuickWindow* w) { watchWindow(w); });
    // windowChanged tells only of later moves, so a window the host already has must be hooked by
    // hand.
    watchWindow(host().window());
}

// Both push_route and a new route from a provider arrive here through the route state. The
// provider is told as well as the session, so that it learns of routes set from Python.
void PageControl::onRouteChanged() {
    const std::string& route = routeState_->route();
    if (provider_) provider_->routerReportsNewRouteInformation(RouteParser::restoreRouteInformation(route));
    if (localProvider_) localProvider_->routerReportsNewRouteInformation(RouteParser::restoreRouteInformation(route));
    if (backend_) reportRoute(*backend_, route);
}

// At most one window carries the page's event filter. window_ is a QPointer, so a window that has
// been destroyed reads as null and needs no removal.
void PageControl::watchWindow(QQuickWindow* window) {
    if (window == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

// ---- Update ----

void PageControl::update() {
    // The routing objects, navigator and listeners are made here rather than in the constructor;
    // the steps below use navigator_ without a check and rely on this having run.
    if (!started_) start();
    const Control& c = control();
    debugPrint([&] { return "Page.build: " + std::to_string(c.id()); });
    ensureServiceRegistries();
    attachKeyboardListenerIfNeeded();
    loadFontsIfNeeded();
    applyThemes();
    buildNavigator();

    // The configured locale (else the platform's) is the app's; the top page makes it the default of
    // the process, so that Qt's own locale-aware views follow it.
    const LocaleConfiguration locales = getLocaleConfiguration(c);
    const QLocale locale = locales.currentLocale ? locales.currentLocale->toQLocale() : QLocale::system();
    QStringList supported;
    for (const Locale& l : locales.supportedLocales) supported << l.toString();
    context().setSupportedLocales(supported);
    context().setLocale(locale);
    if (!context().enclosingContext() && QLocale() != locale) QLocale::setDefault(locale);

    // Only the top page owns the window: a nested app's page leaves its title and color alone.
    QQuickWindow* window = context().enclosingContext() ? nullptr : host().window();
    if (window) {
        const std::string title = c.getString("title");
        if (window->title() != QString::fromStdString(title)) window->setTitle(QString::fromStdString(title));
        // A missing or unreadable bgcolor falls through to the scaffold color of the theme that
        // applyThemes has just chosen.
        if (auto color = parseColor(c.property("bgcolor")))
            window->setColor(*color);
        else if (activeTheme_)
            window->setColor(activeTheme_->scaffoldBgcolor);
    }
}

std::string ViewHost::viewRoute(const Control& view) { return PageControl::viewRoute(view); }

void PageControl::watchViews(QObject* context, std::function<void()> topChanged,
                             std::function<void(std::int64_t)> popRequested) {
    connect(this, &PageControl::topViewChanged, context, std::move(topChanged));
    connect(this, &PageControl::systemPopRequested, context, std::move(popRequested));
}

// ---- Themes ----

void PageControl::applyThemes() {
    const Control& c = control();
    RenderContext& ctx = context();
    const PageBackendState state = backend_ ? pageBackendState(*backend_) : PageBackendState{};
    // Without a session the platform is asked directly, because a default PageBackendState would
    // report light everywhere.
    const Brightness platform =
        (backend_ ? state.platformDark : PageMedia::platformIsDark()) ? Brightness::Dark : Brightness::Light;
    ctx.setPlatformBrightness(platform);

    PageContext pc;
    const std::string platformName = normalizedPagePlatform(c.getString("platform"));
    ctx.setPlatform(QString::fromStdString(platformName));
    pc.design = pageDesignFor(platformName, c.adaptive().value_or(false));
    pc.adaptive = c.adaptive().value_or(false);
    pc.themeMode = getThemeMode(c);
    // A nested page that asks for no mode takes over the mode of the app around it. A top page
    // stays without one and follows the platform brightness.
    if (!pc.themeMode)
        if (RenderContext* outer = ctx.enclosingContext()) pc.themeMode = outer->pageContext().themeMode;
    pc.brightness = platform;

    try {
        const AssetContext& assets = ctx.assets();
        // Both themes are parsed before either is stored, so an exception from one leaves the
        // previous pair in place. Without a "dark_theme", the page's "theme" is parsed a second
        // time for dark brightness.
        Theme light = getTheme(c, "theme", assets, Brightness::Light);
        Theme dark = c.has("dark_theme") ? getTheme(c, "dark_theme", assets, Brightness::Dark)
                                         : getTheme(c, "theme", assets, Brightness::Dark);
        // An unchanged theme keeps its instance, so that nothing below rebuilds for it.
        if (!lightTheme_ || !(*lightTheme_ == light)) lightTheme_ = std::make_shared<const Theme>(std::move(light));
        if (!darkTheme_ || !(*darkTheme_ == dark)) darkTheme_ = std::make_shared<const Theme>(std::move(dark));
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Invalid page theme: ") + e.what(); });
        // The defaults are needed only while no theme has been parsed yet; after that, an invalid
        // theme keeps the last good one on screen.
        if (!lightTheme_) lightTheme_ = std::make_shared<const Theme>(parseTheme(Value(), {}, Brightness::Light));
        if (!darkTheme_) darkTheme_ = std::make_shared<const Theme>(parseTheme(Value(), {}, Brightness::Dark));
    }
    ctx.setPageContext(pc);

    const std::shared_ptr<const Theme> next = pc.usesDarkTheme() ? darkTheme_ : lightTheme_;
    // Comparing pointers is enough because equal themes keep their instance. If no mode is set and
    // the platform turns dark, next moves from lightTheme_ to darkTheme_ and the code below runs;
    // if just the unused theme changed, it stops here.
    if (next == activeTheme_) return;
    const std::shared_ptr<const Theme> previous = activeTheme_;
    activeTheme_ = next;
    host().setTheme(activeTheme_);
    if (loading_) loading_->setTheme(*activeTheme_);
    // The very first theme has no predecessor to blend from and appears at once.
    if (previous) animateTheme(*previous);
}

bool PageControl::themeAnimationRunning() const {
    return themeAnimation_ && themeAnimation_->state() == QAbstractAnimation::Running;
}

void PageControl::animateTheme(const Theme& from) {
    // Renderers already have the new theme; the QML components' theme object moves its colors over.
    if (themeAnimation_) themeAnimation_->stop();
    ThemeObject* object = host().themeObject();
    if (!object || !activeTheme_) return;
    auto* a = new QVariantAnimation(this);
    a->setDuration(kThemeAnimationMs);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setEasingCurve(QEasingCurve::Linear);
    // The callbacks hold their own copy of the old theme and a share of the new one, since
    // activeTheme_ may be replaced while the animation runs. The QPointer covers a theme object
    // that goes away first.
    const Theme start = from;
    const std::shared_ptr<const Theme> target = activeTheme_;
    QPointer<ThemeObject> obj(object);
    connect(a, &QVariantAnimation::valueChanged, this, [obj, start, target](const QVariant& v) {
        if (obj) obj->setTheme(blendThemes(start, *target, v.toReal()));
    });
    // Qt emits finished only when an animation reaches its end, not when the stop() above cuts it
    // short, so an interrupted run cannot put its outdated target over a newer one.
    connect(a, &QAbstractAnimation::finished, this, [obj, target] {
        if (obj) obj->setTheme(*target);
    });
    themeAnimation_ = a;
    // Puts the old colors in place before the first step, so that the blend starts from them
    // whatever the object shows now.
    obj->setTheme(start);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- Navigator ----

AnimatedTransitionPage* PageControl::startupPage() {
    // startupPage_ is a QPointer: once the page has been destroyed it reads as null, and the next
    // call makes a new one.
    if (!startupPage_) {
        auto* page = new AnimatedTransitionPage(std::string(), navigator_);
        page->setTransition(true, 0, false);
        page->setChild(new StartupBody());
        startupPage_ = page;
    }
    return startupPage_;
}

void PageControl::buildNavigator() {
    const Control& c = control();
    const PageBackendState state = backend_ ? pageBackendState(*backend_) : PageBackendState{};
    std::vector<ControlPtr> views = c.children("views");
    std::set<std::string> routes;
    for (const ControlPtr& v : views) routes.insert(viewRoute(*v));
    // Routes Python removed can be popped and reported again.
    std::erase_if(popped_, [&](const std::string& r) { return !routes.count(r); });
    std::erase_if(reported_, [&](const std::string& r) { return !routes.count(r); });
    if (!popped_.empty()) std::erase_if(views, [&](const ControlPtr& v) { return popped_.count(viewRoute(*v)) > 0; });

    const PageTransition kind = activeTheme_ ? activeTheme_->pageTransitions.current() : PageTransition::Zoom;
    std::vector<AnimatedTransitionPage*> pages;
    if (!views.empty()) {
        // previousRoutes_ gets its value only when views are shown, so builds that showed the
        // start-up page do not count. The whole first set of views appears at once, even after a
        // long loading phase.
        const bool first = !previousRoutes_.has_value();
        std::string joined;
        for (const ControlPtr& v : views) {
            const std::string key = viewRoute(*v);
            joined += key;
            AnimatedTransitionPage* page = nullptr;
            // Pages are reused by key, so a view that keeps its route keeps its page and widget.
            // The start-up page is left out by identity, so its own key cannot match a view.
            for (AnimatedTransitionPage* p : navigator_->pages())
                if (p != startupPage_ && p->key() == key) page = p;
            if (!page) {
                page = new AnimatedTransitionPage(key, navigator_);
                page->setChild(new ControlWidget(v, context(), &host(), page));
            } else if (auto* w = qobject_cast<ControlWidget*>(page->child()); w && w->control() != v) {
                // Python sent another control object under the same route: the page stays and only
                // its widget is pointed at the new control.
                w->setControl(v);
            }
            if (first)
                page->setTransition(true, 0, false);
            else
                page->setTransition(false, kViewTransitionMs, v->getBool("fullscreen_dialog"));
            pages.push_back(page);
        }
        previousRoutes_ = joined;
    } else {
        // Reached not only before the first view arrives but also when every remaining view is
        // hidden by popped_.
        AnimatedTransitionPage* page = startupPage();
        auto* body = page->child();
        if (state.showAppStartupScreen) {
            if (!loading_) {
                loading_ = new LoadingPage(body);
                if (activeTheme_) loading_->setTheme(*activeTheme_);
                // Asks for the layout pass in which StartupBody gives the new loading page its
                // size.
                body->markNeedsLayout();
            }
            const std::string message = state.loading ? state.appStartupScreenMessage : state.error;
            loading_->setState(state.loading, QString::fromStdString(message));
        } else if (loading_) {
            // Deleting the page also clears the QPointer, so a later start-up phase makes a new
            // one.
            delete loading_;
        }
        pages.push_back(page);
    }
    navigator_->setPages(std::move(pages), kind);
}

bool PageControl::isTopView(const Control& view) const {
    if (!navigator_) return false;
    const AnimatedTransitionPage* top = navigator_->top();
    if (!top || top == startupPage_) return false;
    const std::string route = viewRoute(view);
    // A popped view does not count as top, even while its page is still the navigator's top one.
    return top->key() == route && !popped_.count(route);
}

void PageControl::markViewAsPopped(const std::string& route) {
    debugPrint([&] { return "Page._markViewAsPopped: " + route; });
    // insert().second is false for a route already in the set. Popping "/a" twice therefore
    // rebuilds once and sends one "view_pop"; the view is hidden first and reported afterwards.
    if (popped_.insert(route).second && navigator_) buildNavigator();
    if (reported_.insert(route).second) control().triggerEventWithoutSubscribers("view_pop", map({{"route", route}}));
}

bool PageControl::handleSystemPopRoute() {
    const std::vector<ControlPtr> views = control().children("views");
    // With a single view there is nothing to go back to, so the request stays unhandled.
    if (views.size() <= 1) return false;
    const Control& last = *views.back();
    // A view that sets neither property may be popped at once. One that refuses, or wants
    // confirmation, is left to the second delegate callback, which emits systemPopRequested.
    if (last.getBool("can_pop", true) && !last.getBool("on_confirm_pop", false)) {
        markViewAsPopped(viewRoute(last));
        return true;
    }
    return false;
}

// ---- Services, keyboard, fonts ----

void PageControl::ensureServiceRegistries() {
    const Control& c = control();
    const PageServiceHooks& hooks = serviceHooks();
    if (ControlPtr services = c.child("_services")) {
        // The conditional yields a temporary Value, and binding it to a const reference keeps it
        // alive to the end of the block.
        const Value& uid =
            services->property("_internals").isMap() ? services->property("_internals").asMap()->get("uid") : Value();
        const std::string text = uid.isNil() ? std::string() : uid.toString();
        if (!registry_ || text != registryUid_) {
            // The old handle is dropped first, so the old registry is disposed before its
            // successor is made. While no hook supplies a registry, registry_ stays null and this
            // branch runs again on each update.
            registry_.reset();
            registryUid_ = text;
            if (hooks.makeRegistry) registry_ = hooks.makeRegistry(services);
        }
    } else {
        registry_.reset();
        registryUid_.clear();
    }
    ControlPtr window = c.child("window", false);
    if (window) {
        // windowControl_ is weak, so the page does not keep the control alive; an expired one
        // locks to null and the next control is bound anew. The control is remembered even without
        // a hook, so a hook set later binds only a different control object.
        if (windowControl_.lock() != window) {
            windowBinding_.reset();
            windowControl_ = window;
            if (hooks.bindWindow) windowBinding_ = hooks.bindWindow(window);
        }
    } else {
        windowBinding_.reset();
        windowControl_.reset();
    }
}

void PageControl::attachKeyboardListenerIfNeeded() {
    const bool flag = control().getBool("on_keyboard_event");
    if (flag == keyboardFlag_) return;
    keyboardFlag_ = flag;
    // The window's event filter is installed either way, since back keys and locale changes need
    // it; this flag only decides whether key presses are sent as events.
    keyboardAttached_ = flag;
}

void PageControl::loadFontsIfNeeded() {
    const Value& fonts = control().property("fonts");
    if (fonts.isNil() || fonts == lastFonts_) return;
    // Remembered before loading, so a font set whose loading throws is not tried again on every
    // update.
    lastFonts_ = fonts;
    UserFonts::loadFonts(fonts, context().assets());
}

bool PageControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyboardAttached_)
            if (std::optional<Map> data = keyboardEventFor(*key))
                control().triggerEventWithoutSubscribers("keyboard_event", Value(std::move(*data)));
        // The keypad modifier is masked out because Qt sets it for arrow keys on macOS: Alt with
        // Keypad still counts as Alt+Left, while Alt with Shift does not.
        const bool back = key->key() == Qt::Key_Back ||
                          (key->key() == Qt::Key_Left && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier);
        // Auto-repeat is ignored, so holding the key down asks for one pop only. Returning true
        // consumes the key; other keys go on to the window after being reported.
        if (back && !key->isAutoRepeat() && delegate_ && delegate_->popRoute()) return true;
    } else if (event->type() == QEvent::LocaleChange) {
        checkLocales();
    }
    return false;
}

void PageControl::onAppStateChanged(int state) {
    // Walk through the levels in between, naming each step as the lifecycle does.
    const int target = lifecycleLevel(state);
    // Going from active (0) to suspended (3) sends "inactive", "hide" and "pause"; the way back
    // sends "restart", "show" and "resume". The state is -1 until start() has read one, and then
    // nothing is sent.
    while (lifecycleState_ >= 0 && lifecycleState_ != target) {
        const char* name = nullptr;
        if (target > lifecycleState_) {
            static const char* down[] = {"inactive", "hide", "pause"};
            name = down[lifecycleState_];
            ++lifecycleState_;
        } else {
            static const char* up[] = {"resume", "show", "restart"};
            // On the way up the level is lowered first, so the name belongs to the level being
            // entered: from 2 to 1 is up[1], "show". On the way down the index is the level being
            // left.
            --lifecycleState_;
            name = up[lifecycleState_];
        }
        control().triggerEventWithoutSubscribers("app_lifecycle_state_change", map({{"state", name}}));
    }
}

void PageControl::checkLocales() {
    List locales = platformLocales();
    if (Value(locales) == Value(lastLocales_)) return;
    lastLocales_ = locales;
    // Without a KorvelBackend the event is sent only if the control asks for it; the new list is
    // remembered in both cases.
    if (backend_ || control().getBool("on_locale_change"))
        control().triggerEvent("locale_change", map({{"locales", Value(std::move(locales))}}));
}

// ---- Methods ----

void PageControl::onInvokeMethod(const std::string& name, const Value& args, MethodReply reply) {
    debugPrint([&] { return "Page." + name + "(" + args.toString() + ")"; });
    // arg returns a reference, so the nil it falls back to has to live outside the lambda.
    const Value none;
    auto arg = [&](const char* key) -> const Value& { return args.isMap() ? args.asMap()->get(key) : none; };
    if (name == "take_screenshot") {
        takeScreenshot(args, std::move(reply));
    } else if (name == "push_route") {
        const Value& route = arg("route");
        if (routeState_) routeState_->setRoute(route.isString() ? std::string(route.asString()) : route.toString());
        reply.resolve(Value());
    } else if (name == "get_device_info") {
        reply.resolve(Value(deviceInfo()));
    } else if (name == "set_allowed_device_orientations") {
        // The request is acknowledged with nil and has no other effect here.
        reply.resolve(Value());
    } else {
        reply.reject("Unknown Page method: " + name);
    }
}

void PageControl::takeScreenshot(const Value& args, MethodReply reply) {
    if (!control().getBool("enable_screenshots")) {
        reply.resolve(Value());
        return;
    }
    const Value none;
    const Value& delayValue = args.isMap() ? args.asMap()->get("delay") : none;
    const Value& ratioValue = args.isMap() ? args.asMap()->get("pixel_ratio") : none;
    // A missing or unreadable delay becomes 20000 microseconds, which is 20 ms. The cast cuts
    // fractions, so 1500 microseconds wait 1 ms, and a negative delay is raised to zero below.
    const auto delay = parseDuration(delayValue, Micros(20000)).value_or(Micros(20000));
    const int delayMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count());
    QPointer<ControlWidget> boundary(&host());
    std::optional<double> ratio;
    if (ratioValue.isInt() || ratioValue.isDouble())
        ratio = ratioValue.isInt() ? double(ratioValue.asInt()) : ratioValue.asDouble();
    QTimer::singleShot(std::max(0, delayMs), [boundary, ratio, reply] {
        // Checked again because the wait gives the widget time to vanish, to leave its window or
        // to have screenshots switched off. The timer is not tied to the page, so the QPointer is
        // what tells whether the widget still exists.
        if (!boundary || !boundary->window() || !boundary->control()->getBool("enable_screenshots")) {
            reply.resolve(Value());
            return;
        }
        const qreal dpr = boundary->window()->effectiveDevicePixelRatio();
        const qreal r = ratio.value_or(dpr);
        // The ratio scales the logical size: 800 by 600 at ratio 2 gives an image of 1600 by 1200.
        // Without a "pixel_ratio", the window's own ratio yields one image pixel per device pixel.
        const QSize target = (boundary->size() * r).toSize();
        QSharedPointer<QQuickItemGrabResult> grab = boundary->grabToImage(target);
        // grabToImage gives null when the grab cannot start, for example in a window that is not
        // visible. The caller then gets nil, as in the other failures here, and not a rejected
        // call.
        if (!grab) {
            reply.resolve(Value());
            return;
        }
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [grab, reply] {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!grab->image().save(&buffer, "PNG")) {
                reply.resolve(Value());
                return;
            }
            reply.resolve(Value(Bytes(std::vector<std::uint8_t>(png.begin(), png.end()))));
        });
    });
}

}  // namespace korvel
