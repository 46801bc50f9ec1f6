/*
 * Renders one view of a page: a scrollable column of controls inside a scaffold, wrapped in a
 * frame that adds decorations and the startup screen. The first update() builds the fixed item
 * tree, and each update() then writes the control's properties into it and rebuilds the child
 * widgets. Changes in the page context, the backend, the page's view list or the overlay holders
 * do not touch the items directly; they schedule another update(). Popping runs beside this:
 * requestPop() either marks the view as popped or asks for confirmation, whose answer returns
 * through onMethod().
 */
#include "rendering/view_control.h"

#include <QPainter>
#include <QQuickPaintedItem>

#include "protocol/debug_print.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/layout/stack_box.h"
#include "rendering/loading_page.h"
#include "rendering/page_backend.h"
#include "rendering/render_context.h"
#include "rendering/scaffold/scaffold_item.h"
#include "rendering/scrolling/scrollable_control.h"
#include "rendering/view_host.h"
#include "values/color.h"
#include "values/decoration.h"
#include "values/decoration_painter.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/theme.h"

namespace korvel {

// The first layer of the body: takes all the space it is given and pads the content.
class ViewBody : public PaddedBox {
protected:
    // The content is laid out first in any case; its natural size decides only an axis without a
    // bound, where filling the space would mean an infinite size.
    QSizeF performLayout(const LayoutConstraints& c) override {
        const QSizeF natural = PaddedBox::performLayout(c);
        return {c.hasBoundedWidth() ? c.maxWidth : natural.width(),
                c.hasBoundedHeight() ? c.maxHeight : natural.height()};
    }
};

// A box decoration painted over the whole item it belongs to.
class DecorationLayer : public QQuickPaintedItem {
public:
    explicit DecorationLayer(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }
    void setDecoration(std::optional<BoxDecoration> d) {
        // An equal decoration returns early, which spares a repaint on each update of the view.
        if (d == decoration_) return;
        decoration_ = std::move(d);
        setVisible(decoration_.has_value());
        update();
    }
    void paint(QPainter* painter) override {
        if (decoration_) paintBoxDecoration(*painter, boundingRect(), *decoration_);
    }

private:
    std::optional<BoxDecoration> decoration_;
};

// The view's root: the scaffold (or the iOS-style page frame around it) filling the view, with the
// decorations behind and in front and the loading screen on top.
class ViewFrame : public LayoutItem {
public:
    // The z values fix the stacking: -1 puts a decoration behind the content, 2 puts one in front
    // of it, and the loading page goes above both with 3.
    ViewFrame() {
        back_ = new DecorationLayer(this);
        back_->setZ(-1);
        back_->setVisible(false);
        front_ = new DecorationLayer(this);
        front_->setZ(2);
        front_->setVisible(false);
    }
    void setContent(LayoutItem* content) { setLayoutChildren({content}); }
    void setDecorations(std::optional<BoxDecoration> back, std::optional<BoxDecoration> front) {
        back_->setDecoration(std::move(back));
        front_->setDecoration(std::move(front));
    }
    // Shows the loading screen (loading flag, message), or removes it with nullopt.
    void setLoading(std::optional<std::pair<bool, QString>> state, const Theme& theme) {
        if (!state) {
            // The QPointer turns null with the deletion, so a later state makes a new page, and a
            // repeated nullopt deletes null, which does nothing.
            delete loading_;
            return;
        }
        if (!loading_) {
            loading_ = new LoadingPage(this);
            loading_->setZ(3);
            // geometryChange() reports later changes only, so a page made while the frame already
            // has its size must be given that size here.
            loading_->setSize(size());
        }
        loading_->setTheme(theme);
        loading_->setState(state->first, state->second);
    }
    LoadingPage* loadingPage() const { return loading_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        if (layoutChildren().empty()) return c.biggest();
        LayoutItem* content = layoutChildren().front();
        // Tight constraints leave the content no choice: it gets exactly the largest size the
        // frame may have.
        const QSizeF s = content->layout(LayoutConstraints::tight(c.constrain(c.biggest())));
        content->setPosition({0, 0});
        return s;
    }
    // The decorations and the loading page are not layout children, so no layout pass sizes them;
    // they follow the frame here.
    void geometryChange(const QRectF& n, const QRectF& o) override {
        LayoutItem::geometryChange(n, o);
        back_->setSize(n.size());
        front_->setSize(n.size());
        if (loading_) loading_->setSize(n.size());
    }

private:
    DecorationLayer* back_;
    DecorationLayer* front_;
    QPointer<LoadingPage> loading_;
};

ViewControl::ViewControl(ControlWidget& host)
    : ControlRenderer(host),
      controls_(std::make_unique<ChildWidgets>(host)),
      overlay_(std::make_unique<ChildWidgets>(host)),
      dialogs_(std::make_unique<ChildWidgets>(host)) {
    popTimeout_.setSingleShot(true);
    // No answer in time counts as "stay".
    connect(&popTimeout_, &QTimer::timeout, this, [this] { pendingPop_ = 0; });
    // The page's design (platform, adaptive) decides the app bar and frame: follow its changes.
    connect(&host.context(), &RenderContext::pageContextChanged, this, [guard = QPointer<ControlWidget>(&host)] {
        // The guard covers a host widget that is destroyed before the signal or callback arrives.
        if (guard) guard->scheduleUpdate();
    });

    handleMethods(
        [this](const std::string& name, const Value& args, MethodReply reply) { onMethod(name, args, reply); });

    if (KorvelBackend* backend = pageBackendOf(control())) {
        // The backend is a raw pointer, so the session is remembered as a sign of life: the
        // destructor and updateLoadingPage() look the backend up only while it has not expired.
        backendAlive_ = control().session();
        ControlWidget* w = &host;
        QPointer<ControlWidget> guard(w);
        backendListener_ = addBackendListener(*backend, [guard] {
            if (guard) guard->scheduleUpdate();
        });
    }
}

ViewControl::~ViewControl() {
    // The holders belong to the page and may be gone already; only a living one still has a
    // listener to remove.
    if (auto c = overlayHolder_.lock()) c->removeListener(overlayListener_);
    if (auto c = dialogsHolder_.lock()) c->removeListener(dialogsListener_);
    if (backendListener_ && !backendAlive_.expired())
        if (KorvelBackend* backend = pageBackendOf(control())) removeBackendListener(*backend, backendListener_);
    // Child widgets go before the items they live in.
    parts_.reset();
    controls_.reset();
    overlay_.reset();
    dialogs_.reset();
    scrollable_.reset();
}

void ViewControl::registerRenderer() { KorvelCoreExtension::registerRenderer<ViewControl>("ViewControl"); }

// The Cupertino item exists in both designs, so its presence proves nothing; it is given out only
// while it is the frame's current content.
CupertinoPageScaffoldItem* ViewControl::cupertinoScaffold() const {
    return cupertino_ && frame_ && !frame_->layoutChildren().empty() && frame_->layoutChildren().front() == cupertino_
               ? cupertino_
               : nullptr;
}

// Runs once, from the first update(). The order follows the dependencies: the scrollable wraps an
// existing column, the body takes the scrollable's item, and the parts need the scaffold. The
// scrollable does not register its own methods because onMethod() receives them and forwards
// "scroll_to".
void ViewControl::build() {
    frame_ = new ViewFrame();
    scaffold_ = new ScaffoldItem(frame_);
    cupertino_ = new CupertinoPageScaffoldItem(frame_);
    cupertino_->setVisible(false);
    bodyStack_ = new StackBox(scaffold_);
    body_ = new ViewBody();
    body_->setParentItem(bodyStack_);
    column_ = new FlexBox(Axis::Vertical);
    scrollable_ = std::make_unique<ScrollableControl>(host(), column_, Axis::Vertical, /*registerMethods=*/false);
    body_->setLayoutChildren({scrollable_->item()});
    bodyStack_->setLayoutChildren({body_});
    scaffold_->setBody(bodyStack_);
    frame_->setContent(scaffold_);
    parts_ = std::make_unique<ScaffoldParts>(host(), *scaffold_);
    setRoot(frame_);
}

// Null when there is no logical parent, when it has no renderer yet, or when that renderer is not
// a view host; callers have to handle each of these as "no page".
ViewHost* ViewControl::page() const {
    ControlWidget* parent = host().logicalParent();
    return parent && parent->renderer() ? parent->renderer()->viewHost() : nullptr;
}

bool ViewControl::isTopView() const {
    if (ViewHost* p = page()) return p->isTopView(control());
    return false;
}

// A missing parent or an empty list counts as first, so requestPop() refuses to pop in those
// cases. Views are compared by id, not by pointer.
bool ViewControl::isFirstView() const {
    ControlWidget* parent = host().logicalParent();
    if (!parent) return true;
    const auto views = parent->control()->children("views");
    return views.empty() || views.front()->id() == control().id();
}

void ViewControl::watchPage() {
    ViewHost* p = page();
    // Called on each update, so the page already being watched is skipped; otherwise the callbacks
    // would pile up.
    if (!p || watchedPage_ == p) return;
    watchedPage_ = p;
    QPointer<ControlWidget> guard(&host());
    p->watchViews(
        this,
        [guard] {
            if (guard) guard->scheduleUpdate();
        },
        [this](std::int64_t viewId) {
            // The page announces pops by view id, and each view answers only for its own.
            if (viewId == control().id()) requestPop();
        });
}

// Keeps at most one listener per slot: it is taken off the old holder before the new one gets its
// own. The slot is weak, so watching does not keep the holder alive. An unchanged holder returns
// at once, which makes the call cheap on each update.
void ViewControl::watchHolder(std::weak_ptr<Control>& slot, ListenerId& id, const ControlPtr& holder) {
    if (slot.lock() == holder) return;
    if (auto old = slot.lock()) old->removeListener(id);
    slot.reset();
    id = 0;
    if (!holder) return;
    slot = holder;
    QPointer<ControlWidget> guard(&host());
    id = holder->addListener([guard] {
        if (guard) guard->scheduleUpdate();
    });
}

void ViewControl::buildOverlays(const ControlPtr& overlay, const ControlPtr& dialogs) {
    // The order of the layers is the stacking order: body first, then overlay controls, then
    // dialogs on top.
    std::vector<LayoutItem*> layers{body_};
    hostsOverlays_ = overlay && dialogs && isTopView();
    if (hostsOverlays_) {
        for (ControlWidget* w : overlay_->buildWidgets(*overlay, "controls", bodyStack_)) layers.push_back(w);
        for (ControlWidget* w : dialogs_->buildWidgets(*dialogs, "controls", bodyStack_)) layers.push_back(w);
    } else {
        // A view that stops being the top one gives up its overlay and dialog widgets here; they
        // are built again if it returns to the top.
        overlay_->clear();
        dialogs_->clear();
    }
    bodyStack_->setLayoutChildren(std::move(layers));
}

void ViewControl::updateLoadingPage() {
    KorvelBackend* backend = backendAlive_.expired() ? nullptr : pageBackendOf(control());
    if (!backend) {
        frame_->setLoading(std::nullopt, host().theme());
        return;
    }
    const PageBackendState s = pageBackendState(*backend);
    // The screen goes away when it is switched off, or when loading has ended without an error. An
    // error after loading keeps it up, with the error as its message.
    if (!s.showAppStartupScreen || (!s.loading && s.error.empty())) {
        frame_->setLoading(std::nullopt, host().theme());
        return;
    }
    const std::string& message = s.loading ? s.appStartupScreenMessage : s.error;
    frame_->setLoading(std::make_pair(s.loading, QString::fromStdString(message)), host().theme());
}

void ViewControl::update() {
    if (!frame_) build();
    const Control& c = control();
    const Theme& theme = host().theme();
    const bool cupertinoDesign = context().pageContext().design == PageDesign::Cupertino;
    watchPage();

    // Content column.
    body_->setPadding(parseEdgeInsets(c.property("padding"), QMarginsF(10, 10, 10, 10)).value());
    column_->setSpacing(c.getDouble("spacing", 10));
    column_->setMainAxisAlignment(
        parseEnum<MainAxisAlignment>(c.property("vertical_alignment"), MainAxisAlignment::Start));
    column_->setCrossAxisAlignment(
        parseEnum<CrossAxisAlignment>(c.property("horizontal_alignment"), CrossAxisAlignment::Start));
    // Must come before setMainAxisMax(): this call applies the current "scroll" mode, and
    // scrollBox() below is null or not according to it.
    scrollable_->update();
    // A scrolling column is as tall as its content; a fixed one takes the view's height so that the
    // vertical alignment has room to act.
    column_->setMainAxisMax(!scrollable_->scrollBox());
    const auto& widgets = controls_->buildWidgets(c, "controls", column_);
    column_->setLayoutChildren({widgets.begin(), widgets.end()});

    // Overlay and dialogs of the page, on the top view only.
    ControlPtr overlay, dialogs;
    if (ControlWidget* pageWidget = host().logicalParent()) {
        overlay = pageWidget->control()->child("_overlay", false);
        dialogs = pageWidget->control()->child("_dialogs", false);
    }
    watchHolder(overlayHolder_, overlayListener_, overlay);
    watchHolder(dialogsHolder_, dialogsListener_, dialogs);
    buildOverlays(overlay, dialogs);

    // App bar and the other scaffold parts.
    const auto place = ScaffoldParts::appBarPlace(c, cupertinoDesign, /*otherAsMaterial=*/true);
    // Gives back the bar meant for the Cupertino frame, which is handed to frame() further down.
    ControlWidget* cupertinoBar = parts_->build(c, place, /*withBottomSheet=*/false, cupertino_);

    const std::optional<QColor> bgcolor = parseColor(c.property("bgcolor"), &theme);
    const QColor themeBackground =
        cupertinoDesign ? theme.cupertinoOverride.scaffoldBackgroundColor : theme.scaffoldBgcolor;
    scaffold_->setBackground(bgcolor.value_or(themeBackground));
    const bool rtl = host().isRightToLeft();
    scaffold_->setRightToLeft(rtl);
    column_->setRightToLeft(rtl);

    // The content is set again on each update because the design or the app bar can change which
    // item frame() returns. Without a "bgcolor" the Cupertino frame takes its own theme colour,
    // whatever the scaffold uses.
    frame_->setContent(
        cupertino_->frame(scaffold_, cupertinoBar, bgcolor.value_or(theme.cupertinoOverride.scaffoldBackgroundColor)));

    const AssetContext& assets = context().assets();
    frame_->setDecorations(parseBoxDecoration(c.property("decoration"), assets, &theme),
                           parseBoxDecoration(c.property("foreground_decoration"), assets, &theme));
    updateLoadingPage();
}

// A reply is resolved once: handleMethod() takes it over when it accepts "scroll_to", hence the
// early return, and the other paths end in the empty reply at the bottom.
void ViewControl::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    if (name == "confirm_pop") {
        // A missing or non-boolean "should_pop" counts as a refusal.
        answerPopConfirmation(args["should_pop"].isBool() && args["should_pop"].asBool());
    } else if (name == "scroll_to" && scrollable_) {
        if (scrollable_->handleMethod(name, args, reply)) return;
    } else if (scaffold_) {
        parts_->handleDrawerMethod(name);
    }
    // Other names are ignored.
    reply.resolve(Value());
}

// Gives true only when the view was marked as popped during this call. False can also mean that a
// confirmation has been started, in which case the pop may follow later from
// answerPopConfirmation().
bool ViewControl::requestPop() {
    if (forcePop_ || control().getBool("can_pop", true)) {
        ViewHost* p = page();
        if (!p || isFirstView()) return false;
        p->markViewAsPopped(ViewHost::viewRoute(control()));
        return true;
    }
    startPopConfirmation();
    return false;
}

void ViewControl::startPopConfirmation() {
    // Without a handler nobody could answer, so the request ends here and the view stays.
    if (!control().getBool("on_confirm_pop")) return;
    // A confirmation still waiting is abandoned: its answer no longer counts.
    pendingPop_ = ++popSerial_;
    popTimeout_.start(kConfirmPopTimeoutMs);
    control().triggerEvent("confirm_pop");
}

void ViewControl::answerPopConfirmation(bool shouldPop) {
    // This also drops an answer that comes after the timeout, which has set pendingPop_ back to 0.
    if (pendingPop_ == 0) return;  // nothing is waiting
    pendingPop_ = 0;
    popTimeout_.stop();
    if (!shouldPop) return;
    if (isFirstView()) {
        // The first view would leave the application's root; a desktop window has nowhere to go back to.
        debugPrint("View: pop of the first view confirmed; leaving the app root is not supported here");
        return;
    }
    // Stays set until the deferred pop has run, so a requestPop() in between passes "can_pop"
    // instead of asking a second time.
    forcePop_ = true;
    const std::string route = ViewHost::viewRoute(control());
    // The pop waits for the next turn of the event loop, so onMethod() can resolve its reply
    // first. With this as the context object, the call is dropped if the renderer is destroyed
    // before then.
    QTimer::singleShot(0, this, [this, route] {
        if (ViewHost* p = page()) p->markViewAsPopped(route);
        forcePop_ = false;
    });
}

}  // namespace korvel
