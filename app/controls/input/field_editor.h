// Drives the text editor item of a field (a QML TextInput or TextEdit) for its renderer: every edit the
// user makes (typing, deleting, pasting, undo, input-method commits) is held against the field's EditGate
// before anyone hears of it, and the renderer is told of accepted edits and selection changes in that
// order. Text and selection the renderer sets (the Python program's value) are never reported back and
// never filtered.
//
// The editor also runs the field's key rules before the text input sees a key: Arrow Up and Down go to
// the enclosing items when the field ignores them, and in Shift+Enter mode Enter submits while Shift+Enter
// inserts a line break. A right click asks for the context menu; cut, copy, paste and select all are
// offered here with copy and cut refused while the text is hidden.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <functional>

class QKeyEvent;

#include "controls/input/edit_gate.h"

namespace korvel {

class FieldEditor : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        // An accepted edit changed the text (the editor shows it already).
        std::function<void(const QString& text)> edited;
        // The selection changed (by the user, or by an edit).
        std::function<void(const EditValue& value)> selectionChanged;
        // Enter in Shift+Enter mode.
        std::function<void()> enterSubmitted;
        // A press on the editor (left button): the field's tap.
        std::function<void()> pressed;
        // A right click at this point of the editor.
        std::function<void(QPointF)> contextMenuRequested;
        // Sees every key press first; true when it took the key (suggestion lists and the like).
        std::function<bool(QKeyEvent*)> key;
    };

    // `editor` is the TextInput or TextEdit item; multi-line editors insert line breaks on Enter.
    FieldEditor(QQuickItem* editor, bool multiline, Callbacks callbacks);
    ~FieldEditor() override;

    QQuickItem* editor() const { return editor_; }
    EditGate& gate() { return gate_; }
    bool multiline() const { return multiline_; }

    void setIgnoreUpDown(bool ignore) { ignoreUpDown_ = ignore; }
    void setShiftEnter(bool on) { shiftEnter_ = on; }
    // Whether the text is hidden (password not revealed): copy and cut are refused then.
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool hidden() const { return hidden_; }

    // The text and selection the editor shows.
    EditValue value() const;
    QString text() const;
    // Sets the text programmatically with the caret at its end (nothing is reported).
    void setText(const QString& text);
    // Sets the selection programmatically, clamped to the text (nothing is reported).
    void setSelection(int base, int extent);
    // Sets text and selection programmatically (nothing is reported).
    void replace(const EditValue& value);

    // Context menu actions; edits go through the gate like typed ones.
    bool canCut() const;
    bool canCopy() const;
    bool canPaste() const;
    void cut();
    void copy();
    void paste();
    void selectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs an action that may edit the text, then holds the edit against the gate and reports it.
    template <class F>
    void runEdit(F&& action);
    void settle(const EditValue& before);
    void apply(const EditValue& v);
    void onTextChanged();
    void onSelectionMoved();
    bool handleKey(QKeyEvent* event);
    bool composing() const;

    QPointer<QQuickItem> editor_;
    bool multiline_;
    Callbacks callbacks_;
    EditGate gate_;
    bool ignoreUpDown_ = false;
    bool shiftEnter_ = false;
    bool hidden_ = false;
    // Inside an edit run or a programmatic set: text and selection signals are not edits.
    int busy_ = 0;
    // A programmatic set happened during an edit run (a choice made by the key): that run is not an edit.
    bool setDuringEdit_ = false;
    // The state last accepted or set: the "before" of the next edit, and the last reported selection.
    EditValue last_;
};

}  // namespace korvel
