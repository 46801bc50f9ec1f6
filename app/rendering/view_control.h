// The "View" control: one screen of the page. Its "controls" form a column (spacing, alignments, padding)
// in the vertical scroll wrapper; around it the scaffold holds the app bar, drawers, bottom bar and
// floating action button over the background ("bgcolor", else the theme's scaffold background). An
// iOS-style app bar puts the scaffold into the iOS-style page frame. The page's top view also shows the
// page's overlay and dialog controls above its content. "decoration" and "foreground_decoration" are
// painted behind and in front of the whole view; the loading screen covers it while the session is
// loading or failed (when the app shows a start-up screen).
//
// Pops are guarded: a view may pop when "can_pop" (default true) allows it; otherwise, with
// "on_confirm_pop", the view sends "confirm_pop" and waits up to 300 s for the "confirm_pop" method's
// "should_pop" answer.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "rendering/control_renderer.h"
#include "rendering/scaffold/scaffold_parts.h"

namespace korvel {

class ChildWidgets;
class CupertinoPageScaffoldItem;
class FlexBox;
class ViewHost;
class ScaffoldItem;
class ScrollableControl;
class StackBox;
class ViewBody;
class ViewFrame;

class ViewControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    static constexpr int kConfirmPopTimeoutMs = 300000;

    explicit ViewControl(ControlWidget& host);
    ~ViewControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    static void registerRenderer();

    // A pop of this view was asked for (the page's back handling, an app bar's back button). When the
    // view may pop, the page pops it and this gives true; otherwise the confirmation starts (with
    // "on_confirm_pop") and this gives false. The first view of the page is never popped.
    bool requestPop();

    // For the owner and tests.
    ScaffoldItem* scaffold() const { return scaffold_; }
    CupertinoPageScaffoldItem* cupertinoScaffold() const;
    bool hostsOverlays() const { return hostsOverlays_; }
    bool popConfirmationPending() const { return pendingPop_ != 0; }
    ScrollableControl* scrollable() const { return scrollable_.get(); }

private:
    void build();
    ViewHost* page() const;
    bool isTopView() const;
    bool isFirstView() const;
    void watchPage();
    void watchHolder(std::weak_ptr<Control>& slot, ListenerId& id, const ControlPtr& holder);
    void buildOverlays(const ControlPtr& overlay, const ControlPtr& dialogs);
    void updateLoadingPage();
    void onMethod(const std::string& name, const Value& args, MethodReply reply);
    void startPopConfirmation();
    void answerPopConfirmation(bool shouldPop);

    ViewFrame* frame_ = nullptr;
    ScaffoldItem* scaffold_ = nullptr;
    CupertinoPageScaffoldItem* cupertino_ = nullptr;
    StackBox* bodyStack_ = nullptr;
    ViewBody* body_ = nullptr;
    FlexBox* column_ = nullptr;
    std::unique_ptr<ScrollableControl> scrollable_;
    std::unique_ptr<ChildWidgets> controls_, overlay_, dialogs_;
    std::unique_ptr<ScaffoldParts> parts_;

    // The page and its overlay and dialogs holders, watched for changes.
    ViewHost* watchedPage_ = nullptr;
    std::weak_ptr<Control> overlayHolder_, dialogsHolder_;
    ListenerId overlayListener_ = 0, dialogsListener_ = 0;
    bool hostsOverlays_ = false;

    // The session's loading state (a KorvelBackend session only).
    std::uint64_t backendListener_ = 0;
    std::weak_ptr<ControlSession> backendAlive_;


    // Pop confirmation: the serial of the pending one (0: none) and its deadline.
    std::uint64_t pendingPop_ = 0;
    std::uint64_t popSerial_ = 0;
    QTimer popTimeout_;
    bool forcePop_ = false;
};

}  // namespace korvel
