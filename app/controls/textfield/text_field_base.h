// The logic shared by "TextField" (material), "CupertinoTextField" and the adaptive field: one text
// editor (single-line, or multi-line when `multiline` or `shift_enter`) in a frame, two-way `value` and
// `selection`, focus tokens, the key rules, submit, the reveal-password icon, the context menu and the
// "focus" method. The frame is the material input decoration or the iOS-style rounded box; which one is
// decided by the subclass.
//
// Every user edit passes the field's edit gate (input filter, capitalisation, maximum length), then the
// new text is written into `value`, reported to the Python program, and "change" is sent, in that order.
// A `value` the Python program sets is shown with the caret at its end and never sent back; a value equal
// to the one the field holds changes nothing (the caret stays).
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "controls/input/edit_gate.h"
#include "controls/input/input_decoration.h"
#include "controls/input/input_hints.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class ChildWidgets;
class FieldBox;
class FieldEditor;
class TapOutsideWatcher;

class TextFieldBase : public ValueControl {
public:
    explicit TextFieldBase(ControlWidget& host);
    ~TextFieldBase() override;

    // For tests and benchmarks: the editor item (a TextInput or a TextEdit) and the frame view.
    QQuickItem* editorItem() const;
    QQuickItem* frameItem() const;
    // Shows the context menu as a right click at `pos` (editor coordinates) would; the menu view.
    QObject* showContextMenu(QPointF pos);

protected:
    // Whether this field draws the iOS-style frame.
    virtual bool cupertino() const = 0;
    // "TextField" or "CupertinoTextField", for the unknown-method error.
    virtual std::string methodOwner() const = 0;

    void apply() override;

private:
    void validate(const Props& p) const;
    void buildFrame(bool cupertino);
    void buildEditor(bool multiline);
    void applyEditor(const Props& p);
    void applyFrame(const Props& p);
    void applyMaterialFrame(const Props& p);
    void applyCupertinoFrame(const Props& p);
    void applyFocusedLook(const Props& p);
    void syncValue(const Props& p);
    void syncFocusTokens(const Props& p);

    void onEdited(const QString& text);
    void onSelection(const EditValue& v);
    void onFocusChanged(bool focused);
    void toggleReveal();

    FieldBox* box_ = nullptr;
    InputDecorationView decoration_;
    StyleView cupertinoFrame_;
    std::unique_ptr<ChildWidgets> cupertinoPrefix_, cupertinoSuffix_;
    StyleView editorView_;
    QQuickItem* editor_ = nullptr;
    std::unique_ptr<FieldEditor> field_;
    StyleView menu_;
    std::unique_ptr<TapOutsideWatcher> tapOutside_;

    std::optional<bool> builtCupertino_;
    std::optional<bool> builtMultiline_;
    // The last value taken from the control or produced by the user.
    QString value_;
    bool valueTaken_ = false;
    std::optional<EditValue> lastSelection_;
    std::optional<std::string> lastFocusToken_, lastBlurToken_;
    // Kept for platforms with on-screen keyboards and autofill services; the desktop has neither.
    KeyboardType keyboardType_ = KeyboardType::Text;
    QStringList autofillHints_;
    bool revealed_ = false;
    bool focused_ = false;
    bool autofocusDone_ = false;
    // The frame shows the text's length or emptiness and follows every edit.
    bool liveFrame_ = false;
};

}  // namespace korvel
