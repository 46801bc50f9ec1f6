// The "RotatedBox" control: turns its "content" by "quarter_turns" clockwise quarter turns. The layout
// turns too: with an odd number of turns the content is laid out with the width and height constraints
// swapped, and the box takes the content's height as its width.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;

// The turned box: its one child sits in an inner item that carries the rotation.
class RotatedBox : public LayoutItem {
    Q_OBJECT
public:
    explicit RotatedBox(QQuickItem* parent = nullptr);
    void setContent(LayoutItem* content);
    void setQuarterTurns(int turns);
    int quarterTurns() const { return turns_; }
    LayoutItem* turner() const { return turner_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    LayoutItem* turner_;
    int turns_ = 0;
};

class RotatedBoxControl : public ControlRenderer {
public:
    explicit RotatedBoxControl(ControlWidget& host);
    ~RotatedBoxControl() override;
    void update() override;
    static void registerRenderer();

private:
    RotatedBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
};

}  // namespace korvel
