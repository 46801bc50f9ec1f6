// The "Page" control: the application shell. It keeps the page's routing objects (route state, provider,
// router delegate), shows the visible views in a navigator keyed by route (the first ones at once, later
// ones with the theme's page transition over 300 ms), hides views popped on the client until Python removes
// them, and shows the loading or error screen while there are no views. It chooses the light and dark
// themes and the active one (theme mode and platform brightness), sets it as the theme of everything below
// with a 200 ms change animation, publishes the page context, sets the window title, loads the page's fonts,
// reports key presses, app lifecycle and locale changes, and answers the page methods.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "rendering/control_renderer.h"
#include "rendering/view_host.h"
#include "rendering/page_context.h"
#include "session/control.h"

class QQuickWindow;
class QVariantAnimation;

namespace korvel {

class AnimatedTransitionPage;
class KorvelBackend;
class LoadingPage;
class Navigator;
class PageBody;
class PageMedia;
class RouteState;
class SimpleRouterDelegate;
class KorvelRouteInformationProvider;
class KorvelLocalRouteInformationProvider;
struct Theme;

// Where the service machinery plugs into the page: the page calls makeRegistry for its "_services" control
// (again when the control's uid changes) and bindWindow for its "window" control (again when it is another
// control object); dropping the returned handle disposes what was made. Without hooks nothing is made.
struct PageServiceHooks {
    std::function<std::shared_ptr<void>(const ControlPtr& registryControl)> makeRegistry;
    std::function<std::shared_ptr<void>(const ControlPtr& windowControl)> bindWindow;
};
void setPageServiceHooks(PageServiceHooks hooks);

class PageControl : public QObject, public ControlRenderer, public ViewHost {
    Q_OBJECT
public:
    static constexpr int kViewTransitionMs = 300;
    static constexpr int kThemeAnimationMs = 200;

    explicit PageControl(ControlWidget& host);
    ~PageControl() override;
    // Base wrappers: the page's "rtl" sets the text direction of everything below.
    Wrappers wrappers() const override { return Wrappers::Base; }
    void update() override;

    static void registerRenderer();
    // A view's route: its "route", or its id as text when it has none.
    static std::string viewRoute(const Control& view);

    // ---- Views ----
    // Whether the view is the top page of the navigator (the last visible view not popped on the client).
    bool isTopView(const Control& view) const override;
    // Hides the view of that route at once and sends "view_pop" with it, once until Python removes the view.
    void markViewAsPopped(const std::string& route) override;
    void watchViews(QObject* context, std::function<void()> topChanged,
                    std::function<void(std::int64_t viewId)> popRequested) override;
    bool ownsThemeScope() const override { return true; }
    ViewHost* viewHost() override { return this; }
    // The platform's back request (Qt::Key_Back, Alt+Left): pops the last visible view when there are two or
    // more and it may pop without confirmation. Gives whether the request was handled.
    bool handleSystemPopRoute();
    const std::set<std::string>& poppedRoutes() const { return popped_; }
    const std::set<std::string>& reportedPops() const { return reported_; }
    Navigator* navigator() const { return navigator_; }
    LoadingPage* loadingPage() const;
    PageMedia* pageMedia() const { return media_; }
    // The route the page's route state holds.
    std::string route() const;

    // ---- Look ----
    const std::shared_ptr<const Theme>& lightTheme() const { return lightTheme_; }
    const std::shared_ptr<const Theme>& darkTheme() const { return darkTheme_; }
    const std::shared_ptr<const Theme>& activeTheme() const { return activeTheme_; }
    bool themeAnimationRunning() const;

    // Compares the platform's locales with the last ones and sends "locale_change" when they differ.
    void checkLocales();

signals:
    // The top view changed: views hosting the page's overlay and dialogs rebuild.
    void topViewChanged();
    // A back request the page did not handle while two or more views are shown (the top view refuses to
    // pop or wants Python to confirm); the view with that id decides.
    void systemPopRequested(std::int64_t viewId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void buildNavigator();
    void applyThemes();
    void animateTheme(const Theme& from);
    void ensureServiceRegistries();
    void attachKeyboardListenerIfNeeded();
    void loadFontsIfNeeded();
    void watchWindow(QQuickWindow* window);
    void onAppStateChanged(int state);
    void onRouteChanged();
    void onInvokeMethod(const std::string& name, const Value& args, MethodReply reply);
    void takeScreenshot(const Value& args, MethodReply reply);
    AnimatedTransitionPage* startupPage();

    KorvelBackend* backend_ = nullptr;
    bool started_ = false;
    PageBody* body_ = nullptr;
    Navigator* navigator_ = nullptr;
    PageMedia* media_ = nullptr;
    QPointer<AnimatedTransitionPage> startupPage_;
    QPointer<LoadingPage> loading_;

    // Routing.
    std::shared_ptr<RouteState> routeState_;
    std::unique_ptr<KorvelRouteInformationProvider> provider_;
    std::unique_ptr<KorvelLocalRouteInformationProvider> localProvider_;
    std::unique_ptr<SimpleRouterDelegate> delegate_;
    std::uint64_t routeListener_ = 0;
    std::uint64_t providerListener_ = 0;
    std::uint64_t backendListener_ = 0;

    std::set<std::string> popped_;
    std::set<std::string> reported_;
    std::optional<std::string> previousRoutes_;

    // Look.
    std::shared_ptr<const Theme> lightTheme_, darkTheme_, activeTheme_;
    QPointer<QVariantAnimation> themeAnimation_;
    Value lastFonts_;

    // Keyboard, lifecycle, locales.
    bool keyboardFlag_ = false;
    bool keyboardAttached_ = false;
    QPointer<QQuickWindow> window_;
    int lifecycleState_ = -1;
    List lastLocales_;

    // Methods.

    // Services.
    std::string registryUid_;
    std::shared_ptr<void> registry_;
    std::weak_ptr<Control> windowControl_;
    std::shared_ptr<void> windowBinding_;
};

}  // namespace korvel
