/*
 * Holds each change of a text editor item against the gate and reports the outcome. Key presses
 * and input-method events are caught by the event filter, handed to the editor inside runEdit, and
 * judged by settle from the text before and after. Changes that arrive another way are noticed
 * through property signals and compared with last_. While busy_ is above zero those signals are
 * dropped, so one change is not handled twice, and the programmatic setters refresh last_ so that
 * it is not taken for a user's change later.
 */
#include "controls/input/field_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "rendering/kit/view_signal.h"

namespace korvel {

FieldEditor::FieldEditor(QQuickItem* editor, bool multiline, Callbacks callbacks)
    : editor_(editor), multiline_(multiline), callbacks_(std::move(callbacks)) {
    if (!editor) return;
    editor->installEventFilter(this);
    // Edits that reach the editor without passing the event filter (a drop, a script) are held against
    // the gate when the text changes.
    QObject* relay = connectViewNotify(editor, "text", [this] { onTextChanged(); });
    // The relay's callback captures this, so it is made a child and ends with this object.
    if (relay) relay->setParent(this);
    for (const char* property : {"cursorPosition", "selectionStart", "selectionEnd"})
        if (QObject* r = connectViewNotify(editor, property, [this] { onSelectionMoved(); })) r->setParent(this);
    // The first change noticed by signal needs a state to be compared with.
    last_ = value();
}

FieldEditor::~FieldEditor() {
    if (editor_) editor_->removeEventFilter(this);
}

QString FieldEditor::text() const { return editor_ ? editor_->property("text").toString() : QString(); }

EditValue FieldEditor::value() const {
    EditValue v;
    if (!editor_) return v;
    v.text = text();
    const int start = editor_->property("selectionStart").toInt();
    const int end = editor_->property("selectionEnd").toInt();
    const int cursor = editor_->property("cursorPosition").toInt();
    v.extent = cursor;
    // Start and end come in text order, so the base is the end where the cursor is not: start 2,
    // end 5 and cursor 2 give base 5 and extent 2.
    v.base = cursor == start ? end : start;
    return v;
}

void FieldEditor::setText(const QString& text) {
    apply({text, int(text.size()), int(text.size())});
    last_ = value();
    // Tells a runEdit further up the call stack to leave this text alone. Outside a run it has no
    // effect, since the next outer run clears it.
    setDuringEdit_ = true;
}

void FieldEditor::setSelection(int base, int extent) {
    const int size = int(text().size());
    apply({text(), std::clamp(base, 0, size), std::clamp(extent, 0, size)});
    last_ = value();
    setDuringEdit_ = true;
}

void FieldEditor::replace(const EditValue& v) {
    const int size = int(v.text.size());
    apply({v.text, std::clamp(v.base, 0, size), std::clamp(v.extent, 0, size)});
    last_ = value();
    setDuringEdit_ = true;
}

void FieldEditor::apply(const EditValue& v) {
    if (!editor_) return;
    // A counter, not a flag: a set made inside runEdit must return to the run's level, not to
    // zero. The selection follows the text because its offsets count in the new text.
    ++busy_;
    if (text() != v.text) editor_->setProperty("text", v.text);
    QMetaObject::invokeMethod(editor_, "select", Q_ARG(int, v.base), Q_ARG(int, v.extent));
    --busy_;
}

bool FieldEditor::composing() const { return editor_ && editor_->property("inputMethodComposing").toBool(); }

template <class F>
void FieldEditor::runEdit(F&& action) {
    const EditValue before = value();
    const bool outer = !busy_;
    // Only the outermost run clears the flag; a nested one would hide a set made earlier in the
    // same run.
    if (outer) setDuringEdit_ = false;
    ++busy_;
    action();
    --busy_;
    // The renderer set the text itself while handling the key (and took what it needed from it).
    if (outer && setDuringEdit_) return;
    settle(before);
}

void FieldEditor::settle(const EditValue& before) {
    if (!editor_) return;
    const EditValue after = value();
    if (after.text == before.text) {
        // Compared with last_ and not with before, so that a selection already reported or set is
        // not reported again.
        if (after != last_) {
            last_ = after;
            if (callbacks_.selectionChanged) callbacks_.selectionChanged(after);
        }
        return;
    }
    EditValue kept = after;
    if (!composing()) {
        const std::optional<EditValue> passed = gate_.pass(before, after);
        if (!passed) {
            // A refused edit is undone without a report. With a filter of ^\d*$, typing "a" after
            // "12" puts "12" and its old selection back.
            apply(before);
            last_ = value();
            return;
        }
        kept = *passed;
        if (kept != after) apply(kept);
        // Read back from the editor, so that last_ and the report carry what it holds after the
        // set.
        kept = value();
    }
    last_ = kept;
    // The gate can turn an edit back into the old text, as when "words" collapses a second typed
    // space; then only the selection is reported.
    if (kept.text != before.text && callbacks_.edited) callbacks_.edited(kept.text);
    if (callbacks_.selectionChanged) callbacks_.selectionChanged(kept);
}

void FieldEditor::onTextChanged() {
    if (busy_) return;
    // The text has changed by now, so the last recorded state serves as the one before.
    settle(last_);
}

void FieldEditor::onSelectionMoved() {
    if (busy_) return;
    // One selection change notifies up to three properties: report once, when all are current.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (busy_ || !editor_) return;
            const EditValue v = value();
            // A text other than last_ belongs to an edit not yet settled, and settle reports its
            // selection. An equal value was reported or set before this queued call ran.
            if (v.text != last_.text || v == last_) return;
            last_ = v;
            if (callbacks_.selectionChanged) callbacks_.selectionChanged(v);
        },
        Qt::QueuedConnection);
}

// True means the key is dealt with and must not reach the editor.
bool FieldEditor::handleKey(QKeyEvent* e) {
    const int key = e->key();
    if (ignoreUpDown_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        e->ignore();  // the enclosing items get it
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (shiftEnter_ && !shift) {
        e->accept();
        if (callbacks_.enterSubmitted) callbacks_.enterSubmitted();
        return true;
    }
    if (multiline_ && shift) {
        // A plain line break, not the editor's Shift+Enter line separator.
        QKeyEvent plain(QEvent::KeyPress, key, e->modifiers() & ~Qt::ShiftModifier, QStringLiteral("\n"),
                        e->isAutoRepeat(), ushort(e->count()));
        // The call goes through QObject because event() is protected in QQuickItem. Called
        // directly, it also passes no event filters, so the key does not come back to eventFilter.
        runEdit([&] { static_cast<QObject*>(editor_.data())->event(&plain); });
        // Qt looks at the original event to decide whether to offer the key to parent items.
        e->setAccepted(plain.isAccepted());
        return true;
    }
    return false;
}

bool FieldEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (callbacks_.key && callbacks_.key(key)) return true;
            if (handleKey(key)) return true;
            if (hidden_ && (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut))) return true;
            runEdit([&] { static_cast<QObject*>(editor_.data())->event(event); });
            // The editor has had the event; returning false would deliver it again and edit twice.
            return true;
        }
        case QEvent::InputMethod: runEdit([&] { static_cast<QObject*>(editor_.data())->event(event); }); return true;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The press is kept from the editor, so focus has to be given here.
                if (!editor_->hasActiveFocus()) editor_->forceActiveFocus(Qt::MouseFocusReason);
                if (callbacks_.contextMenuRequested) callbacks_.contextMenuRequested(mouse->position());
                return true;
            }
            if (mouse->button() == Qt::LeftButton && callbacks_.pressed) callbacks_.pressed();
            return false;
        }
        default: return false;
    }
}

bool FieldEditor::canCopy() const {
    return editor_ && !hidden_ && !editor_->property("selectedText").toString().isEmpty();
}

bool FieldEditor::canCut() const { return canCopy() && !editor_->property("readOnly").toBool(); }

bool FieldEditor::canPaste() const { return editor_ && editor_->property("canPaste").toBool(); }

void FieldEditor::cut() {
    if (!canCut()) return;
    runEdit([&] { QMetaObject::invokeMethod(editor_, "cut"); });
}

void FieldEditor::copy() {
    if (canCopy()) QMetaObject::invokeMethod(editor_, "copy");
}

void FieldEditor::paste() {
    if (!canPaste()) return;
    runEdit([&] { QMetaObject::invokeMethod(editor_, "paste"); });
}

void FieldEditor::selectAll() {
    // Not run as an edit: the selection signals report it through onSelectionMoved.
    if (editor_) QMetaObject::invokeMethod(editor_, "selectAll");
}

}  // namespace korvel
