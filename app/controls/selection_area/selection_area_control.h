// The "SelectionArea" control: the text of every Text control inside its "content" becomes selectable
// as one document. A drag selects from the press to the pointer across texts (in tree order); Shift with
// the arrow keys, Home and End moves the selection's end; Ctrl+A selects everything, Ctrl+C copies the
// selected text (texts joined by line breaks), and a click or Escape clears it. Each change of the
// selection sends "change" with the selected text, or nil once it is cleared.
//
// The texts keep their own views: the area lays each text out again with Qt's text layout (same text,
// font, width, wrapping and alignment) to find characters under the pointer and to paint the selection
// highlight over them.
#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class TextItem;

class SelectionBox : public LayoutItem {
    Q_OBJECT
public:
    // A position in the area's text: which text, which character.
    struct Position {
        int text = 0;
        int offset = 0;
        auto operator<=>(const Position&) const = default;
    };

    explicit SelectionBox(QQuickItem* parent = nullptr);
    ~SelectionBox() override;
    void setContent(LayoutItem* content);
    void setHighlight(const QColor& color);

    // The selected text, or none.
    std::optional<QString> selectedText() const;
    void selectAll();
    void clearSelection();
    // Selects from one point to another (coordinates of this item).
    void selectBetween(QPointF from, QPointF to);
    std::function<void(const std::optional<QString>&)> selectionChanged;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Piece {
        QPointer<QQuickItem> view;
        QString text;
        std::unique_ptr<QTextLayout> layout;
    };
    class Highlight;

    void collect();
    Position positionAt(QPointF point);
    void setSelection(std::optional<Position> anchor, std::optional<Position> focus);
    QRectF pieceRect(const Piece& piece) const;

    LayoutItem* content_ = nullptr;
    Highlight* highlight_;
    std::vector<Piece> pieces_;
    std::optional<Position> anchor_, focus_;
    QPointF pressPoint_;
    bool dragging_ = false;
    std::optional<QString> lastSent_;
    bool sentAny_ = false;
};

class SelectionAreaControl : public ControlRenderer {
public:
    explicit SelectionAreaControl(ControlWidget& host);
    ~SelectionAreaControl() override;
    Wrappers wrappers() const override { return Wrappers::Base; }
    void update() override;
    static void registerRenderer();
    SelectionBox* box() const { return box_; }

private:
    SelectionBox* box_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
};

}  // namespace korvel
