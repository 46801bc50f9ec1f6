// Holds a control's content where it needs bounded room along one axis (a horizontal list's height, a
// rail's height, a page view's extent): given unbounded room on that axis, it shows an error box with
// the control's message and details instead of the content. The check can be switched off (a control
// with a non-zero "expand" gets its room from the flex that holds it).
#pragma once

#include <QPointer>

#include "rendering/layout/layout_item.h"
#include "values/enums.h"

class QQmlEngine;

namespace korvel {

class ErrorControl;

class BoundedAxisBox : public LayoutItem {
    Q_OBJECT
public:
    explicit BoundedAxisBox(QQmlEngine* engine, QQuickItem* parent = nullptr);

    void setContent(LayoutItem* content);
    LayoutItem* content() const { return content_; }
    // The axis that must be bounded and the error shown otherwise.
    void setRequirement(Axis axis, const QString& message, const QString& details);
    void setChecking(bool checking);
    // The error box while it shows (tests).
    ErrorControl* error() const;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    QQmlEngine* engine_;
    QPointer<LayoutItem> content_;
    QPointer<ErrorControl> error_;
    Axis axis_ = Axis::Vertical;
    QString message_, details_;
    bool checking_ = true;
};

}  // namespace korvel
