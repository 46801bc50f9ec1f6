/*
 * Arranges children on a column grid whose column count, gaps and spans depend on the page width.
 * Each update resolves those numbers first, then passes them to a flex box that computes the child
 * widths during layout. A failure while resolving swaps the box for an error display, and the next
 * successful update builds a new box. Page size changes schedule an update, so the breakpoints are
 * evaluated again.
 */
#include "controls/layout/responsive_row_control.h"

#include <cmath>

#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/error_control.h"
#include "rendering/layout/flex_box.h"
#include "rendering/render_context.h"
#include "values/numbers.h"
#include "values/responsive.h"

namespace korvel {

// A horizontal flex or flow whose children get fixed widths from their spans.
class ResponsiveBox : public FlexBox {
public:
    ResponsiveBox() : FlexBox(Axis::Horizontal) {}
    void setGrid(double columns, double spacing, std::vector<double> spans) {
        // Skips the layout request when an update brings the same grid.
        if (columns == columns_ && spacing == spacing_ && spans == spans_) return;
        columns_ = columns;
        spacing_ = spacing;
        spans_ = std::move(spans);
        markNeedsLayout();
    }

protected:
    std::optional<double> fixedMainExtent(std::size_t i, const LayoutConstraints& c) const override {
        // Without a span or a finite width there is no column size to compute, so the child gets
        // no fixed width.
        if (i >= spans_.size() || !std::isfinite(c.maxWidth)) return std::nullopt;
        return std::max(0.0, ResponsiveRowControl::childWidth(c.maxWidth, columns_, spacing_, spans_[i]));
    }

private:
    double columns_ = 12, spacing_ = 10;
    std::vector<double> spans_;
};

namespace {

// The "breakpoints" map (entries that are not numbers left out), or the default table.
Breakpoints breakpointTable(const Value& v) {
    // A map replaces the default table entirely, so an empty map, or one without usable entries,
    // gives an empty table.
    if (!v.isMap()) return defaultBreakpoints();
    Breakpoints b;
    for (const auto& [k, value] : *v.asMap()) {
        if (!k.isString()) continue;
        if (auto n = parseDouble(value)) b.emplace_back(k.asString(), *n);
    }
    return b;
}

}  // namespace

// A span covers its columns plus the gaps between them. With width 1190, 12 columns and spacing
// 10, a column is (1190 - 110) / 12 = 90, so span 6 is 540 + 50 = 590. Span 0 gives -10, which the
// box raises to 0.
double ResponsiveRowControl::childWidth(double maxWidth, double columns, double spacing, double span) {
    return ((maxWidth - (columns - 1) * spacing) / columns) * span + (span - 1) * spacing;
}

ResponsiveRowControl::ResponsiveRowControl(ControlWidget& host)
    : ControlRenderer(host), children_(std::make_unique<ChildWidgets>(host)) {
    ControlWidget* h = &host;
    pageSizeConnection_ =
        QObject::connect(&host.context(), &RenderContext::pageSizeChanged, h, [h] { h->scheduleUpdate(); });
}

ResponsiveRowControl::~ResponsiveRowControl() {
    // The connection's receiver is the host, not this renderer, so it wouldn't end by itself when
    // the renderer goes.
    QObject::disconnect(pageSizeConnection_);
    children_.reset();
}

void ResponsiveRowControl::showFailure(const QString& details) {
    // The child widgets were built inside the box, so they are cleared before the box is let go.
    // The null box_ makes the next successful update create a new one.
    children_->clear();
    box_ = nullptr;
    error_ = new ErrorControl(context().engine());
    error_->setMessage(QStringLiteral("Error displaying ResponsiveRow"), details);
    setRoot(error_);
}

void ResponsiveRowControl::update() {
    const Control& c = control();
    // Breakpoints follow the page's width, not the width this row is given.
    const double pageWidth = context().pageSize().size.width;
    const Breakpoints table = breakpointTable(c.property("breakpoints"));
    double columns = 12, spacing = 10, runSpacing = 10;
    std::vector<double> spans;
    // All numbers are resolved before the box is touched, so a failure can't leave it with half of
    // the new settings.
    try {
        columns = getBreakpointNumber(parseResponsiveNumber(c.property("columns"), 12.0), pageWidth, table);
        spacing = getBreakpointNumber(parseResponsiveNumber(c.property("spacing"), 10.0), pageWidth, table);
        // The run spacing follows the page's own breakpoints, whatever the "breakpoints" property says.
        runSpacing = getBreakpointNumber(parseResponsiveNumber(c.property("run_spacing"), 10.0), pageWidth);
        for (const ControlPtr& child : c.children("controls"))
            spans.push_back(getBreakpointNumber(parseResponsiveNumber(child->property("col"), 12.0), pageWidth, table));
    } catch (const std::exception& e) {
        showFailure(QString::fromUtf8(e.what()));
        return;
    }
    if (!box_) {
        error_ = nullptr;
        box_ = new ResponsiveBox();
        setRoot(box_);
    }
    double total = 0;
    for (double s : spans) total += s;
    // Spans 6 and 6 fill 12 columns and stay on one line; adding a span of 1 makes 13 and wraps.
    const bool wrap = total > columns;
    box_->setWrap(wrap);
    // Widths are computed with the full spacing, while the box places children with 0.1 less. In a
    // width of 1190, two children of 590 then take 1189.9.
    box_->setGrid(columns, spacing, spans);
    // A hair less than the grid's gap keeps rounding from pushing the last child onto a new run.
    box_->setSpacing(spacing - 0.1);
    box_->setRunSpacing(runSpacing);
    box_->setMainAxisMax(true);
    box_->setMainAxisAlignment(parseEnum<MainAxisAlignment>(c.property("alignment"), MainAxisAlignment::Start));
    CrossAxisAlignment cross =
        parseEnum<CrossAxisAlignment>(c.property("vertical_alignment"), CrossAxisAlignment::Start);
    // A row that fits on one line keeps stretch or baseline; wrapped runs fall back to start.
    if (wrap && (cross == CrossAxisAlignment::Stretch || cross == CrossAxisAlignment::Baseline))
        cross = CrossAxisAlignment::Start;
    box_->setCrossAxisAlignment(cross);

    const auto& widgets = children_->buildWidgets(c, "controls", box_);
    box_->setLayoutChildren({widgets.begin(), widgets.end()});
}

}  // namespace korvel
