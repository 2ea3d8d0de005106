/*
 * Turns a Qt key event into three numbers: a key code for the physical key, a bit set for Shift,
 * Ctrl and Alt, and the character the key types. Each function reads only the event's key,
 * modifiers and text, so they can be called in any order for the same event.
 */
#include "platform/VbKeys.h"

#include <QKeyEvent>

namespace VbKeys {

int KeyCode(const QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Qt's digit and letter codes equal their ASCII values, so top-row digits and letters keep
    // their Qt value (A is 65); keypad digits move to 96 to 105.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // F1 to F24 are consecutive in Qt, giving 112 to 135 (F24 is 112 + 23).
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Shifted symbols are reported by the key that types them on a US keyboard.
    case Qt::Key_ParenRight:
        return 48;
    case Qt::Key_Exclam:
        return 49;
    case Qt::Key_At:
        return 50;
    case Qt::Key_NumberSign:
        return 51;
    case Qt::Key_Dollar:
        return 52;
    case Qt::Key_Percent:
        return 53;
    case Qt::Key_AsciiCircum:
        return 54;
    case Qt::Key_Ampersand:
        return 55;
    case Qt::Key_Asterisk:
        // The keypad operators have their own codes; the same symbols elsewhere take the code of
        // the main-keyboard key, e.g. keypad plus 107, Shift+= plus 187.
        return keypad ? 106 : 56;
    case Qt::Key_ParenLeft:
        return 57;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        // Any key not listed gives 0.
        return 0;
    }
}

int ShiftBits(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Ctrl+Shift gives 1 | 2 = 3; the keypad flag and other modifiers add nothing.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int KeyAscii(const QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers m = event->modifiers();
    // An Alt combination types nothing.
    if (m & Qt::AltModifier)
        return 0;
    if (m & Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? key - Qt::Key_A + 1 : 0;
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0; // moves between cells, types nothing
    default:
        break;
    }
    const QString text = event->text();
    // A key with no text, or one whose text is more than one UTF-16 unit, types nothing.
    if (text.size() != 1)
        return 0;
    const char16_t ch = text.at(0).unicode();
    if (ch < 32 || ch == 127)
        return 0;
    // Control characters and 127 give 0; a character above 255, such as U+20AC, gives '?' (63).
    return ch <= 255 ? ch : '?';
}

} // namespace VbKeys
