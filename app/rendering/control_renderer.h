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

#include "rendering/layout/layout_item.h"
#include "session/control.h"

namespace korvel {

class ControlWidget;
class RenderContext;

class ControlRenderer {
public:
    // Which common wrappers the ControlWidget applies around the renderer's root.
    enum class Wrappers { Layout, Base, None };

    explicit ControlRenderer(ControlWidget& host);
    virtual ~ControlRenderer();
    ControlRenderer(const ControlRenderer&) = delete;
    ControlRenderer& operator=(const ControlRenderer&) = delete;

    virtual Wrappers wrappers() const { return Wrappers::Layout; }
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
    // Takes the item as the root; it becomes the host's child.
    void setRoot(LayoutItem* item);

private:
    ControlWidget& host_;
    LayoutItem* root_ = nullptr;
};

}  // namespace korvel
