/*
 * Turns a Qt key press into a map holding the key's label and four modifier states.
 * keyboardEventFor drops unwanted events first and only then asks keyLabel for the text; an empty
 * label also ends in no event. keyLabel goes from fixed sources to looser ones: letter, digit and
 * function key ranges, a table of named keys, the key code read as a character, the event's text,
 * and last Qt's own name for the key.
 */
#include "rendering/page_keyboard.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace korvel {

// Lock keys are not in this list, so Caps Lock, Num Lock and Scroll Lock do get a label and an
// event.
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R: return true;
        default: return false;
    }
}

QString keyLabel(int key, const QString& text) {
    // Qt's codes for A to Z and 0 to 9 equal their character codes, so Ctrl+A gives "A" even
    // though the event's text may then be a control character.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(key));
    // Function key codes are consecutive: for F5 the offset from Qt::Key_F1 is 4, and adding 1
    // gives "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return QStringLiteral("Enter");
        case Qt::Key_Escape: return QStringLiteral("Escape");
        case Qt::Key_Backspace: return QStringLiteral("Backspace");
        // Qt reports Shift+Tab as Key_Backtab; both share one label, and the "shift" entry of the
        // map tells them apart.
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return QStringLiteral("Tab");
        case Qt::Key_Space: return QStringLiteral(" ");
        case Qt::Key_Delete: return QStringLiteral("Delete");
        case Qt::Key_Insert: return QStringLiteral("Insert");
        case Qt::Key_Home: return QStringLiteral("Home");
        case Qt::Key_End: return QStringLiteral("End");
        case Qt::Key_PageUp: return QStringLiteral("Page Up");
        case Qt::Key_PageDown: return QStringLiteral("Page Down");
        case Qt::Key_Left: return QStringLiteral("Arrow Left");
        case Qt::Key_Right: return QStringLiteral("Arrow Right");
        case Qt::Key_Up: return QStringLiteral("Arrow Up");
        case Qt::Key_Down: return QStringLiteral("Arrow Down");
        case Qt::Key_CapsLock: return QStringLiteral("Caps Lock");
        case Qt::Key_NumLock: return QStringLiteral("Num Lock");
        case Qt::Key_ScrollLock: return QStringLiteral("Scroll Lock");
        case Qt::Key_Print: return QStringLiteral("Print Screen");
        case Qt::Key_Pause: return QStringLiteral("Pause");
        case Qt::Key_Menu: return QStringLiteral("Context Menu");
        case Qt::Key_Back: return QStringLiteral("Browser Back");
        case Qt::Key_Forward: return QStringLiteral("Browser Forward");
        case Qt::Key_VolumeUp: return QStringLiteral("Audio Volume Up");
        case Qt::Key_VolumeDown: return QStringLiteral("Audio Volume Down");
        case Qt::Key_VolumeMute: return QStringLiteral("Audio Volume Mute");
        default: break;
    }
    // Printable keys are labelled with their character (upper case, as printed on the key).
    if (key > 0x20 && key < Qt::Key_Escape) {
        // Codes in this range are Unicode code points and may exceed one UTF-16 unit, hence the
        // UCS-4 conversion. Code 0x2F, for example, gives "/".
        const char32_t c = char32_t(key);
        return QString::fromUcs4(&c, 1).toUpper();
    }
    // Only the first character is tested, which keeps control characters out of the label; such
    // keys fall through to Qt's own name, which may be empty.
    if (!text.isEmpty() && text.at(0).isPrint()) return text.toUpper();
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

std::optional<Map> keyboardEventFor(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return std::nullopt;
    const int key = event.key();
    if (key == 0 || key == Qt::Key_unknown || isModifierKey(key)) return std::nullopt;
    const QString label = keyLabel(key, event.text());
    if (label.isEmpty()) return std::nullopt;
    const Qt::KeyboardModifiers m = event.modifiers();
    return Map{{"key", label.toStdString()},
               {"shift", bool(m & Qt::ShiftModifier)},
               {"ctrl", bool(m & Qt::ControlModifier)},
               {"alt", bool(m & Qt::AltModifier)},
               {"meta", bool(m & Qt::MetaModifier)}};
}

}  // namespace korvel
