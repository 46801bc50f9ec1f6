/*
 * Turns mouse and key input into a selection that runs across several separate texts. collect()
 * takes a snapshot of the visible texts as pieces, and a Position is an index into that list plus
 * a character offset, so positions only make sense against the pieces they were found in. Input
 * handlers find positions and pass them to setSelection(), which repaints the highlight and
 * reports changed text through selectionChanged. The control builds the box once and forwards that
 * callback as its "change" event.
 */
#include "controls/selection_area/selection_area_control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTextDocumentFragment>

#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/text_item.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// A pointer that stays closer than this to the press still counts as a click, which clears the
// selection instead of starting one.
constexpr double kDragSlop = 3;

// The order of this walk becomes the order of the pieces, and so the order in which texts are
// selected and copied. A hidden item drops its whole subtree.
void findTexts(QQuickItem* item, std::vector<QQuickItem*>& out) {
    if (auto* text = qobject_cast<TextItem*>(item)) {
        if (text->view() && text->isVisible()) out.push_back(text->view());
        return;
    }
    for (QQuickItem* child : item->childItems())
        if (child->isVisible()) findTexts(child, out);
}

}  // namespace

// Paints the selection over the texts.
class SelectionBox::Highlight : public QQuickPaintedItem {
public:
    explicit Highlight(SelectionBox* box) : QQuickPaintedItem(box), box_(box) {
        // The highlight lies over the texts, so it must let presses through to the SelectionBox.
        setAcceptedMouseButtons(Qt::NoButton);
        setFillColor(Qt::transparent);
        setZ(10);
    }
    QColor color = QColor(103, 80, 164, 102);
    void paint(QPainter* p) override {
        if (!box_->anchor_ || !box_->focus_ || *box_->anchor_ == *box_->focus_) return;
        // Position compares the text index first and the offset second, so {0, 7} comes before {1,
        // 2}. Sorting here lets a drag run backwards.
        const Position from = std::min(*box_->anchor_, *box_->focus_), to = std::max(*box_->anchor_, *box_->focus_);
        // The size check matters because a press collects the pieces anew while the old anchor and
        // focus are still set, and there may now be fewer texts.
        for (int i = from.text; i <= to.text && i < int(box_->pieces_.size()); ++i) {
            const Piece& piece = box_->pieces_[std::size_t(i)];
            if (!piece.view) continue;
            const int start = i == from.text ? from.offset : 0;
            const int end = i == to.text ? to.offset : int(piece.text.size());
            const QPointF origin = box_->pieceRect(piece).topLeft();
            for (int l = 0; l < piece.layout->lineCount(); ++l) {
                const QTextLine line = piece.layout->lineAt(l);
                // Cuts the selection down to this line: with 5 to 14 selected, a line holding 10
                // to 20 paints 10 to 14.
                const int a = std::max(start, line.textStart()),
                          b = std::min(end, line.textStart() + line.textLength());
                if (a >= b) continue;
                const double x1 = line.cursorToX(a), x2 = line.cursorToX(b);
                // In right-to-left text the later character can have the smaller x, hence the
                // minimum and the absolute width.
                p->fillRect(
                    QRectF(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1), line.height()),
                    color);
            }
        }
    }

private:
    SelectionBox* box_;
};

SelectionBox::SelectionBox(QQuickItem* parent) : LayoutItem(parent), highlight_(new Highlight(this)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(false);
    setFlag(ItemIsFocusScope, false);
}

SelectionBox::~SelectionBox() = default;

void SelectionBox::setContent(LayoutItem* content) {
    content_ = content;
    setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

void SelectionBox::setHighlight(const QColor& color) {
    if (color != highlight_->color) highlight_->color = color, highlight_->update();
}

QSizeF SelectionBox::performLayout(const LayoutConstraints& c) {
    QSizeF size = c.smallest();
    if (content_) {
        size = content_->layout(c);
        content_->setPosition({0, 0});
    }
    // Content and highlight share origin and size, so box coordinates can be painted directly.
    highlight_->setSize(size);
    return size;
}

// Rebuilds the snapshot from the current views. The text and line breaks stay as they were at this
// moment until the next call, even if a view changes meanwhile.
void SelectionBox::collect() {
    std::vector<QQuickItem*> views;
    if (content_) findTexts(content_, views);
    pieces_.clear();
    for (QQuickItem* view : views) {
        Piece piece;
        piece.view = view;
        piece.text = view->property("text").toString();
        // Offsets must count the characters shown, not the markup: "<b>Hi</b>" becomes "Hi", with
        // length 2.
        if (view->property("textFormat").toInt() != 0)
            piece.text = QTextDocumentFragment::fromHtml(piece.text).toPlainText();
        piece.layout = std::make_unique<QTextLayout>(piece.text, view->property("font").value<QFont>());
        QTextOption option;
        option.setWrapMode(view->property("wrapMode").toInt() == 0 ? QTextOption::NoWrap
                                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(Qt::Alignment(view->property("horizontalAlignment").toInt()));
        piece.layout->setTextOption(option);
        piece.layout->beginLayout();
        double y = 0;
        // QTextLayout does not stack lines by itself, so each gets its y here; an invalid line
        // means the text is used up.
        for (;;) {
            QTextLine line = piece.layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(view->width());
            line.setPosition({0, y});
            y += line.height();
        }
        piece.layout->endLayout();
        pieces_.push_back(std::move(piece));
    }
}

// Mapped afresh on each call, so a view that has moved since collect() is still found. A destroyed
// view gives an empty rectangle.
QRectF SelectionBox::pieceRect(const Piece& piece) const {
    if (!piece.view) return {};
    return QRectF(piece.view->mapToItem(this, QPointF(0, 0)), piece.view->size());
}

// Only y picks the text, and the first match in piece order wins. With texts at y 0 to 20 and 30
// to 50, a point at 25 gives the start of the second, and one at 60 the end of the second.
SelectionBox::Position SelectionBox::positionAt(QPointF point) {
    for (int i = 0; i < int(pieces_.size()); ++i) {
        const Piece& piece = pieces_[std::size_t(i)];
        const QRectF r = pieceRect(piece);
        if (point.y() < r.top()) return {i, 0};
        if (point.y() > r.bottom()) continue;
        const QPointF local = point - r.topLeft();
        for (int l = 0; l < piece.layout->lineCount(); ++l) {
            const QTextLine line = piece.layout->lineAt(l);
            // The last line also takes points below it, and x is clamped to the text so that a
            // pointer beside it lands at a line's edge.
            if (local.y() <= line.y() + line.height() || l + 1 == piece.layout->lineCount())
                return {i, line.xToCursor(std::clamp(local.x(), 0.0, r.width()))};
        }
        return {i, int(piece.text.size())};
    }
    // Without texts both ends of a drag come out equal, which counts as nothing selected.
    if (pieces_.empty()) return {};
    return {int(pieces_.size()) - 1, int(pieces_.back().text.size())};
}

// Reads the collected text, not the views. From {0, 3} to {1, 2} over "Hello" and "World" it gives
// "lo", a line break and "Wo".
std::optional<QString> SelectionBox::selectedText() const {
    if (!anchor_ || !focus_ || *anchor_ == *focus_) return std::nullopt;
    const Position from = std::min(*anchor_, *focus_), to = std::max(*anchor_, *focus_);
    QStringList parts;
    for (int i = from.text; i <= to.text && i < int(pieces_.size()); ++i) {
        const QString& text = pieces_[std::size_t(i)].text;
        const int start = i == from.text ? from.offset : 0;
        const int end = i == to.text ? to.offset : int(text.size());
        parts << text.mid(start, end - start);
    }
    return parts.join(QLatin1Char('\n'));
}

void SelectionBox::setSelection(std::optional<Position> anchor, std::optional<Position> focus) {
    anchor_ = anchor;
    focus_ = focus;
    // Repaints before the early returns, because the ends can move while the selected text stays
    // equal, as between two identical words.
    highlight_->update();
    const std::optional<QString> text = selectedText();
    if (text == lastSent_ && sentAny_) return;
    if (!text && !lastSent_) return;  // nothing was selected and nothing is
    // Recorded before the callback runs, so a selection change made from inside it is compared
    // with the text being reported.
    lastSent_ = text;
    sentAny_ = true;
    if (selectionChanged) selectionChanged(text);
}

void SelectionBox::selectBetween(QPointF from, QPointF to) {
    collect();
    setSelection(positionAt(from), positionAt(to));
}

void SelectionBox::selectAll() {
    collect();
    if (pieces_.empty()) return;
    setSelection(Position{0, 0}, Position{int(pieces_.size()) - 1, int(pieces_.back().text.size())});
}

void SelectionBox::clearSelection() { setSelection(std::nullopt, std::nullopt); }

// Takes the focus so that the keys arrive here, and collects once for the whole drag. The old
// selection stays until the drag starts or the button is released.
void SelectionBox::mousePressEvent(QMouseEvent* event) {
    forceActiveFocus(Qt::MouseFocusReason);
    collect();
    pressPoint_ = event->position();
    dragging_ = false;
    event->accept();
}

void SelectionBox::mouseMoveEvent(QMouseEvent* event) {
    // The distance counts only until the drag has begun; after that, returning close to the press
    // still updates the selection.
    if (!dragging_ && QLineF(pressPoint_, event->position()).length() < kDragSlop) return;
    dragging_ = true;
    setSelection(positionAt(pressPoint_), positionAt(event->position()));
}

void SelectionBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) clearSelection();
    dragging_ = false;
    event->accept();
}

void SelectionBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // With nothing selected the clipboard keeps its content, but the key still counts as
        // handled.
        if (auto text = selectedText()) QGuiApplication::clipboard()->setText(*text);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        clearSelection();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Extending needs an existing anchor and focus; otherwise the key is ignored and left to other
    // items.
    if (shift && anchor_ && focus_ && !pieces_.empty()) {
        Position f = *focus_;
        const auto length = [&](int i) { return int(pieces_[std::size_t(i)].text.size()); };
        switch (event->key()) {
            // Stepping over the edge of a text is a move of its own, from offset 0 to the end of
            // the previous text, matching the line break between them. At the very start nothing
            // moves.
            case Qt::Key_Left:
                if (f.offset > 0)
                    --f.offset;
                else if (f.text > 0)
                    f = {f.text - 1, length(f.text - 1)};
                break;
            case Qt::Key_Right:
                if (f.offset < length(f.text))
                    ++f.offset;
                else if (f.text + 1 < int(pieces_.size()))
                    f = {f.text + 1, 0};
                break;
            case Qt::Key_Home: f.offset = 0; break;
            case Qt::Key_End: f.offset = length(f.text); break;
            default: event->ignore(); return;
        }
        setSelection(anchor_, f);
        return;
    }
    event->ignore();
}

SelectionAreaControl::SelectionAreaControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

SelectionAreaControl::~SelectionAreaControl() = default;

void SelectionAreaControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<SelectionAreaControl>("SelectionAreaControl");
}

void SelectionAreaControl::update() {
    if (!box_) {
        box_ = new SelectionBox();
        setRoot(box_);
        // The callback holds the control weakly, so it neither keeps it alive nor sends events for
        // one that is gone.
        std::weak_ptr<Control> weak = controlPtr();
        box_->selectionChanged = [weak](const std::optional<QString>& text) {
            if (auto c = weak.lock()) c->triggerEvent("change", text ? Value(text->toStdString()) : Value());
        };
    }
    ControlWidget* content = content_->buildWidget(control(), "content", box_);
    if (!content) throw KorvelError("SelectionArea.content must be provided and visible");
    box_->setContent(content);
    // Without a theme the highlight keeps its present colour.
    if (ThemeObject* t = themeObject()) box_->setHighlight(t->selectionColor());
}

}  // namespace korvel
