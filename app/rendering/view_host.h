// What a view needs from the renderer that hosts it (the page): whether it is the top view, the
// bookkeeping of a pop it decided, and notice of top-view changes and of back requests it must answer.
// A view finds its host through its logical parent's renderer (ControlRenderer::viewHost()).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QObject;

namespace korvel {

class Control;

class ViewHost {
public:
    virtual ~ViewHost() = default;
    // The route a view stands for: its "route", or its id as text when it has none.
    static std::string viewRoute(const Control& view);
    virtual bool isTopView(const Control& view) const = 0;
    // The view with this route has popped itself: it is not reported as popped again.
    virtual void markViewAsPopped(const std::string& route) = 0;
    // Calls topChanged when the top view changes and popRequested(view id) for a back request the host
    // left to a view, for as long as `context` lives.
    virtual void watchViews(QObject* context, std::function<void()> topChanged,
                            std::function<void(std::int64_t viewId)> popRequested) = 0;
};

}  // namespace korvel
