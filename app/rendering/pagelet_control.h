// The "Pagelet" control: a scaffold that sits among other controls with a size of its own. Its "content"
// is the body; app bar, drawers, bottom bar, persistent bottom sheet and floating action button as for a
// view. It needs a bounded height ("height", or a parent that bounds it); with drawers it clips to its
// bounds.
#pragma once

#include <QMetaObject>
#include <memory>

#include "rendering/control_renderer.h"
#include "rendering/scaffold/scaffold_parts.h"

namespace korvel {

class ChildWidgets;
class CupertinoPageScaffoldItem;
class PageletBox;
class ScaffoldItem;

class PageletControl : public ControlRenderer {
public:
    explicit PageletControl(ControlWidget& host);
    ~PageletControl() override;
    void update() override;

    static void registerRenderer();

    ScaffoldItem* scaffold() const { return scaffold_; }
    // The error box shown while the height is unbounded, or null.
    QQuickItem* heightErrorBox() const;

private:
    void build();
    void onMethod(const std::string& name, MethodReply reply);

    PageletBox* box_ = nullptr;
    ScaffoldItem* scaffold_ = nullptr;
    CupertinoPageScaffoldItem* cupertino_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    std::unique_ptr<ScaffoldParts> parts_;
    QMetaObject::Connection designWatch_;
};

}  // namespace korvel
