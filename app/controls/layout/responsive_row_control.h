// "ResponsiveRow": a twelve-column (by default) grid that follows the page width. Each child spans
// "col" columns for the current breakpoint and gets exactly that width; children whose spans add up to
// more than the columns wrap into runs.
#pragma once

#include <QMetaObject>
#include <memory>
#include <vector>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class ErrorControl;
class ResponsiveBox;

class ResponsiveRowControl : public ControlRenderer {
public:
    explicit ResponsiveRowControl(ControlWidget& host);
    ~ResponsiveRowControl() override;
    void update() override;

    // Width of a child spanning `span` of `columns` columns with `spacing` between columns, in a row
    // that may take maxWidth.
    static double childWidth(double maxWidth, double columns, double spacing, double span);

private:
    void showFailure(const QString& details);

    std::unique_ptr<ChildWidgets> children_;
    ResponsiveBox* box_ = nullptr;
    ErrorControl* error_ = nullptr;
    QMetaObject::Connection pageSizeConnection_;
};

}  // namespace korvel
