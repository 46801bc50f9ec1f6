// The "Text" control: a label with a composed style, plain or rich (spans), selectable or not.
#pragma once

#include <QObject>
#include <QPointer>

#include "rendering/control_renderer.h"

namespace korvel {

class TextItem;

class TextControl : public QObject, public ControlRenderer {
    Q_OBJECT
public:
    explicit TextControl(ControlWidget& host);
    ~TextControl() override;
    void update() override;

    static void registerRenderer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLinkActivated(const QString& link);
    void onSelectionChanged();
    void connectView();

    TextItem* item_ = nullptr;
    int lastSelStart_ = -1, lastSelEnd_ = -1;
    bool accessibleNameSet_ = false;
    // Links exist only in rich text: the view's link signal is listened to once the text is rich.
    bool linkConnected_ = false;
};

}  // namespace korvel
