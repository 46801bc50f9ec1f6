// One page of the navigator: the widget of a view (or the start-up screen) filling the navigator, keyed by
// the view's route. Pushing and popping run the theme's page transition over the page's duration; a page
// with `fade` or a zero duration appears and goes at once.
//
// The transition is driven by `progress` (0: off screen, 1: in place), animated on Qt's animation clock
// (which the Qt Quick window advances once per frame); the child's position, scale and opacity follow it.
#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <string>

#include "rendering/layout/layout_item.h"
#include "values/theme.h"

namespace korvel {

class AnimatedTransitionPage : public LayoutItem {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    // key: the view's route (empty for the page without views).
    AnimatedTransitionPage(std::string key, QQuickItem* parent = nullptr);
    ~AnimatedTransitionPage() override;

    const std::string& key() const { return key_; }
    // The content: laid out to fill the page. The page takes it as a visual child.
    LayoutItem* child() const { return child_; }
    void setChild(LayoutItem* child);

    bool fade() const { return fade_; }
    int durationMs() const { return durationMs_; }
    bool fullscreenDialog() const { return fullscreenDialog_; }
    void setTransition(bool fade, int durationMs, bool fullscreenDialog);
    // Whether pushing and popping animate: not for a fading page nor a zero duration.
    bool animates() const { return !fade_ && durationMs_ > 0; }

    qreal progress() const { return progress_; }
    void setProgress(qreal p);
    bool transitionRunning() const;
    // Runs the transition towards `to` (1: push, 0: pop) with the kind of transition given; done runs when it
    // ends (not when it is stopped by another run).
    void runTransition(PageTransition kind, qreal to, std::function<void()> done);
    void stopTransition();
    PageTransition transitionKind() const { return kind_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    void applyProgress();

    std::string key_;
    LayoutItem* child_ = nullptr;
    bool fade_ = true;
    int durationMs_ = 0;
    bool fullscreenDialog_ = false;
    qreal progress_ = 1;
    PageTransition kind_ = PageTransition::None;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace korvel
