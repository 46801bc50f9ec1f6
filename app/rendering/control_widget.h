// The item that shows one control. It asks the extensions for a renderer once, then updates that
// renderer in place whenever the control notifies a change, at most once per frame; a new renderer is
// made only when the control's type changes. The common wrappers (LayoutControl, BaseControl) are
// applied to this item and the renderer's root as properties and transforms, not as extra items.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "rendering/kit/method_handler.h"
#include "rendering/layout/layout_item.h"
#include "session/control.h"

namespace korvel {

class ControlRenderer;
class ErrorControl;
class LayoutControl;
class RenderContext;
class ThemeObject;
struct Theme;

class ControlWidget : public LayoutItem {
    Q_OBJECT
public:
    // logicalParent: the widget whose renderer made this one (null for the app's top widget).
    ControlWidget(ControlPtr control, RenderContext& context, ControlWidget* logicalParent = nullptr,
                  QQuickItem* visualParent = nullptr);
    ~ControlWidget() override;

    const ControlPtr& control() const { return control_; }
    // Shows another control object (the same control received again); the renderer is kept when the
    // type is the same.
    void setControl(ControlPtr control);
    RenderContext& context() const { return context_; }
    ControlWidget* logicalParent() const { return logicalParent_; }
    ControlRenderer* renderer() const { return renderer_.get(); }
    // The answers to the control's methods; follows the control object this widget shows.
    MethodHandler& methods() { return methods_; }
    // The error box shown in place of the renderer, if any.
    ErrorControl* errorBox() const { return errorBox_; }
    LayoutControl* wrappers() const { return wrappers_.get(); }
    // The item the wrappers lay out and transform: the renderer's root or the error box.
    LayoutItem* content() const;

    // Asks for an update in the next frame (coalesced).
    void scheduleUpdate();
    // Runs a pending update now (and those of the widgets below).
    void flushUpdates();
    bool updatePending() const { return updatePending_; }

    // Called by the renderer when its root item changes.
    void rendererRootChanged();
    // Replaces the content with an error box (message, details); an empty message removes it.
    void showError(const QString& message, const QString& details = {});

    // Text direction in force here: the nearest "rtl" of this control or its logical ancestors.
    bool isRightToLeft() const;

    // The material theme in force here: the nearest theme scope among this widget and its logical
    // ancestors (a control with its own "theme", "dark_theme" or "theme_mode", or the page), else the
    // default light theme.
    const Theme& theme() const;
    // The same theme as a QObject for the QML components (their `theme` property).
    ThemeObject* themeObject() const;
    // Makes this widget a theme scope (the page sets its active theme here); null removes the scope.
    // Widgets below are updated when the theme changes.
    void setTheme(std::shared_ptr<const Theme> theme);
    // The theme scope's own theme, or null when this widget is not a scope.
    const std::shared_ptr<const Theme>& ownTheme() const { return ownTheme_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;
    void updatePolish() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void subscribe();
    void unsubscribe();
    void runUpdate();
    void createRenderer();
    void makeWrappersWhenWanted();
    void applyControlTheme();
    void updateDescendants();

    ControlPtr control_;
    MethodHandler methods_;
    RenderContext& context_;
    QPointer<ControlWidget> logicalParent_;
    std::unique_ptr<ControlRenderer> renderer_;
    std::string rendererType_;
    // Made on the first update where the control has a wrapper property (LayoutControl::wanted), of the
    // kind the renderer asks for.
    std::unique_ptr<LayoutControl> wrappers_;
    std::uint8_t wrapperKind_ = 0;
    ErrorControl* errorBox_ = nullptr;
    std::shared_ptr<const Theme> ownTheme_;
    ThemeObject* themeObject_ = nullptr;
    // The theme scope came from this control's own theme properties (not from setTheme()).
    bool controlThemeScope_ = false;
    bool followsBrightness_ = false;
    bool disabled_ = false;  // the control's inherited `disabled` at the last update
    ListenerId listener_ = 0;
    bool updatePending_ = false;
};

}  // namespace korvel
