// "PageView": one child per page, side by side (or stacked with "horizontal" false), each page taking
// "viewport_fraction" of the viewport, with room before the first and after the last page when
// "pad_ends". Wheel input scrolls and, with "snap", settles on a whole page; only the pages in view are
// built. "selected_index" is two-way: the Python side moves to a page by setting it, and a page change by
// the user or a method writes it (without notification), reports it and sends "change". Methods:
// "go_to_page", "jump_to_page", "jump_to", "next_page", "previous_page".
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/control_renderer.h"

namespace korvel {

class BoundedAxisBox;
class LazyListBox;
class PageFrame;
class ScrollBox;
class SwipeBox;

class PageViewControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    explicit PageViewControl(ControlWidget& host);
    ~PageViewControl() override;
    void update() override;
    static void registerRenderer();

    ScrollBox* scrollBox() const { return box_; }
    LazyListBox* body() const { return body_; }
    BoundedAxisBox* frame() const;
    int currentPage() const { return current_; }
    // The scroll offset that shows a page.
    double offsetFor(int page) const;

private:
    void onMethod(const std::string& name, const Value& args, MethodReply reply);
    void onOffsetChanged();
    void onSettled();
    void laidOut();
    void settleSwipe(double velocity);
    void moveTo(int page, std::optional<int> durationMs, const QEasingCurve& curve, MethodReply reply);
    int pageCount() const;
    double pageExtent() const;

    PageFrame* frame_ = nullptr;
    ScrollBox* box_ = nullptr;
    SwipeBox* swipe_ = nullptr;
    LazyListBox* body_ = nullptr;
    int current_ = 0;
    std::optional<int> pending_;  // a page to show once laid out
    std::optional<std::int64_t> lastIndex_;
    std::optional<bool> lastKeepPage_;
    std::optional<double> lastFraction_;
    bool snap_ = true;
    int durationMs_ = 1000;
    QEasingCurve curve_{QEasingCurve::Linear};
    std::vector<MethodReply> waiting_;  // animated moves answered when the move ends
    friend class PageFrame;
};

}  // namespace korvel
