/*
 * Renders a scaffold in a box that checks its height constraint. The first update builds the
 * items; each update then sets the body, lets the scaffold parts build the bars and drawers,
 * applies colours and direction, and gives the box the item that the Cupertino frame returns. The
 * box lays that item out, or shows an error in its place while the height is unbounded. A page
 * context change schedules another update through the host widget, and method calls go to the
 * parts.
 */
#include "rendering/pagelet_control.h"

#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/error_control.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "rendering/scaffold/scaffold_item.h"
#include "values/color.h"
#include "values/theme.h"

namespace korvel {

// The pagelet's root: lays the scaffold (or its iOS-style frame) out in the space given, or shows the
// height error where that space has no bounded height.
class PageletBox : public LayoutItem {
public:
    explicit PageletBox(QQmlEngine* engine) : engine_(engine) {}
    // Giving the same item again leaves the layout children untouched. The error box is not
    // registered here; performLayout creates and places it itself.
    void setContent(LayoutItem* content) {
        if (content_ == content) return;
        content_ = content;
        setLayoutChildren({content});
    }
    ErrorControl* error() const { return error_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        if (!content_) return c.smallest();
        // The error is created once and reused while the height stays unbounded. The content is
        // hidden, not removed, so it can come back as it was.
        if (!c.hasBoundedHeight()) {
            if (!error_) {
                error_ = new ErrorControl(engine_, this);
                error_->setMessage(QStringLiteral("Error displaying Pagelet: height is unbounded."),
                                   QStringLiteral("Either set a fixed \"height\" or nest Pagelet inside expanded "
                                                  "control or control with a fixed height."));
            }
            content_->setVisible(false);
            // Loosened constraints drop the minimum sizes, so the error takes the size it needs
            // and the box adopts it.
            const QSizeF s = error_->layout(c.loosen());
            error_->setPosition({0, 0});
            return s;
        }
        // The height is bounded again; with the error deleted, heightErrorBox() gives null once
        // more.
        if (error_) {
            delete error_;
            error_ = nullptr;
        }
        content_->setVisible(true);
        const QSizeF s = content_->layout(c);
        content_->setPosition({0, 0});
        return s;
    }

private:
    QQmlEngine* engine_;
    QPointer<LayoutItem> content_;
    QPointer<ErrorControl> error_;
};

PageletControl::PageletControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {
    // The page's design (platform, adaptive) decides the app bar and frame: follow its changes.
    ControlWidget* widget = &host;
    // The widget is the connection's context, so the lambda cannot outlive it. The handle is kept
    // as well, because this renderer must be able to end the watch while the widget lives on.
    designWatch_ = QObject::connect(&host.context(), &RenderContext::pageContextChanged, widget,
                                    [widget] { widget->scheduleUpdate(); });
    handleMethods([this](const std::string& name, const Value&, MethodReply reply) { onMethod(name, reply); });
}

PageletControl::~PageletControl() {
    // The watch ends first, so a page context change during the teardown schedules no update; the
    // parts then go before the body's widgets.
    QObject::disconnect(designWatch_);
    parts_.reset();
    content_.reset();
}

void PageletControl::registerRenderer() { KorvelCoreExtension::registerRenderer<PageletControl>("PageletControl"); }

QQuickItem* PageletControl::heightErrorBox() const { return box_ ? box_->error() : nullptr; }

// Both the scaffold and the Cupertino frame are made up front as children of the box, so a later
// change of design only swaps the box's content. The frame starts hidden, and the box makes its
// content visible during layout.
void PageletControl::build() {
    box_ = new PageletBox(context().engine());
    scaffold_ = new ScaffoldItem(box_);
    cupertino_ = new CupertinoPageScaffoldItem(box_);
    cupertino_->setVisible(false);
    box_->setContent(scaffold_);
    parts_ = std::make_unique<ScaffoldParts>(host(), *scaffold_);
    setRoot(box_);
}

void PageletControl::update() {
    // Building waits for the first update, so until then the scaffold and parts are null, a case
    // that heightErrorBox and onMethod allow for.
    if (!box_) build();
    const Control& c = control();
    ControlWidget* content = content_->buildWidget(c, "content", scaffold_);
    // Throwing here skips the rest of the update, so the parts, colours and frame keep what the
    // previous one gave them.
    if (!content) throw KorvelError("Pagelet.content must be provided and visible");
    scaffold_->setBody(content);

    const auto place = ScaffoldParts::appBarPlace(c, c.adaptive().value_or(false), /*otherAsMaterial=*/false);
    // The returned bar is not set on the scaffold here; it is handed to the frame at the end of
    // the update.
    ControlWidget* cupertinoBar = parts_->build(c, place, /*withBottomSheet=*/true, cupertino_);

    const Theme& theme = host().theme();
    const bool cupertinoDesign = context().pageContext().design == PageDesign::Cupertino;
    const QColor themeBackground =
        cupertinoDesign ? theme.cupertinoOverride.scaffoldBackgroundColor : theme.scaffoldBgcolor;
    // An own "bgcolor" wins; otherwise the page's design picks the theme colour.
    const std::optional<QColor> bgcolor = parseColor(c.property("bgcolor"), &theme);
    scaffold_->setBackground(bgcolor.value_or(themeBackground));
    scaffold_->setRightToLeft(host().isRightToLeft());
    // Drawers slide in from outside the pagelet: keep them within its bounds.
    box_->setClip(parts_->hasDrawers());

    // The frame falls back to the Cupertino background whatever the page's design, unlike the
    // scaffold above.
    box_->setContent(
        cupertino_->frame(scaffold_, cupertinoBar, bgcolor.value_or(theme.cupertinoOverride.scaffoldBackgroundColor)));
}

// Every path answers the reply once. Before the first update there are no parts, so the four
// drawer calls resolve with an empty value and do nothing; any other name is rejected.
void PageletControl::onMethod(const std::string& name, MethodReply reply) {
    if (parts_ && parts_->handleDrawerMethod(name)) {
        reply.resolve(Value());
        return;
    }
    if (!parts_ &&
        (name == "show_drawer" || name == "close_drawer" || name == "show_end_drawer" || name == "close_end_drawer")) {
        reply.resolve(Value());
        return;
    }
    reply.reject("Unknown Pagelet method: " + name);
}

}  // namespace korvel
