// The "Text" control: a label with a composed style, plain or rich (spans), selectable or not.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

class QObject;

namespace korvel {

class TextItem;

class TextControl : public ControlRenderer {
public:
    explicit TextControl(ControlWidget& host);
    ~TextControl() override;
    void update() override;

    static void registerRenderer();

private:
    void onLinkActivated(const QString& link);
    void onSelectionChanged();
    void connectView();

    TextItem* item_ = nullptr;
    // Sends "tap" on a press on a selectable label's view (a label that is not selectable has none).
    std::unique_ptr<QObject> tapFilter_;
    int lastSelStart_ = -1, lastSelEnd_ = -1;
    bool accessibleNameSet_ = false;
    // Links exist only in rich text: the view's link signal is listened to once the text is rich.
    bool linkConnected_ = false;
};

}  // namespace korvel
