// Base of every renderer: the C++ object that owns one control's logic. It reads and parses the
// control's properties into its items, sends the control's events and answers its methods.
//
// A renderer lives as long as its ControlWidget shows a control of the same type. update() is called
// once after creation and then at most once per frame while the control keeps changing; it updates
// the renderer's items in place, so item state (selection, scroll offset, running animations) survives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rendering/kit/method_handler.h"
#include "rendering/kit/props.h"
#include "rendering/layout/layout_item.h"
#include "session/control.h"

namespace korvel {

class ControlWidget;
class RenderContext;
class ThemeObject;
class ViewHost;
struct Theme;

class ControlRenderer {
public:
    // Which common wrappers the ControlWidget applies around the renderer's root.
    enum class Wrappers { Layout, Base, None };

    explicit ControlRenderer(ControlWidget& host);
    virtual ~ControlRenderer();
    ControlRenderer(const ControlRenderer&) = delete;
    ControlRenderer& operator=(const ControlRenderer&) = delete;

    virtual Wrappers wrappers() const { return Wrappers::Layout; }
    // A renderer that sets the theme of the widgets below itself (the page) instead of taking it from
    // its control's "theme", "dark_theme" and "theme_mode".
    virtual bool ownsThemeScope() const { return false; }
    // The host of the views among this renderer's children, if it is one.
    virtual ViewHost* viewHost() { return nullptr; }
    // Brings the items in line with the control's properties. Throws KorvelError for a value that cannot
    // be shown: the control then shows its error box with that text.
    virtual void update() = 0;

    // The renderer's root item (a visual child of the host), set by the first update.
    LayoutItem* root() const { return root_; }

protected:
    ControlWidget& host() const { return host_; }
    Control& control() const;
    const ControlPtr& controlPtr() const;
    RenderContext& context() const;
    // The control's properties, read against the theme in force (see Props).
    Props props() const;
    // The theme in force at the control, and the same as the QML views' theme object.
    const Theme& theme() const;
    ThemeObject* themeObject() const;
    // Answers the control's methods with `handler` for as long as this renderer lives (see MethodHandler).
    void handleMethods(MethodHandlerFn handler);
    // Takes the item as the root; it becomes the host's child.
    void setRoot(LayoutItem* item);

private:
    ControlWidget& host_;
    LayoutItem* root_ = nullptr;
};

}  // namespace korvel
