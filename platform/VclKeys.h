#pragma once
// The one key table: Qt keys as the platform's virtual-key codes, the split
// of a key press into its key-down code and the character it types, and the
// shift state of keys and mouse buttons (with the double-click flag).
// Control characters (Ctrl+C is #3) come from the key and the modifiers,
// never from the event's text. Main thread only.

#include <QtCore/QChar>
#include <QtCore/QFlags>
#include <QtCore/QString>
#include <QtCore/Qt>

#include <cstdint>
#include <functional>
#include <optional>

class QKeyEvent;

namespace plat {

inline constexpr std::uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                               VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                               VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
                               VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70, VK_F2 = 0x71;

enum TShiftStateFlag : std::uint8_t {
    ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20, ssDouble = 0x40
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// 0 for a key the table does not know. Letters and digits are their upper-case
// character codes; Backtab is Tab.
std::uint16_t VirtualKey(int AQtKey);
// The character a press types: Enter #13, Tab #9, Esc #27, Backspace #8,
// Ctrl with a letter its control character (A #1 ... Z #26); otherwise the
// typed text's first character; none for keys that type nothing.
std::optional<QChar> KeyChar(int AQtKey, Qt::KeyboardModifiers AModifiers, const QString &AText);
std::optional<QChar> KeyChar(const QKeyEvent &AEvent);
TShiftState ShiftState(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons = {}, bool ADouble = false);

// Menu shortcuts: a virtual key plus 0x2000 for Shift, 0x4000 for Ctrl and
// 0x8000 for Alt. A text is any of "Shift+", "Ctrl+", "Alt+" (letter case
// ignored) before a key name: a letter or digit, "F1" to "F12", "BkSp",
// "Tab", "Esc", "Enter", "Space", "PgUp", "PgDn", "End", "Home", "Left",
// "Up", "Right", "Down", "Ins" or "Del". Any other text is 0, which no key
// press gives.
std::uint16_t TextToShortCut(const QString &AText);
// The text TextToShortCut reads back: "Shift+", "Ctrl+" and "Alt+" in this
// order before the key's name; "" for a key without a name there.
QString ShortCutToText(std::uint16_t AShortCut);
// The shortcut code of a key press or combination (its key as VirtualKey
// gives it).
std::uint16_t ShortCutOf(const QKeyEvent &AEvent);
std::uint16_t ShortCutOf(QKeyCombination AKey);
// The combination of a code; Qt::Key_unknown for a key VirtualKey never gives.
QKeyCombination ShortCutToKey(std::uint16_t AShortCut);

// The keyboard's shift state now: the modifiers of the event being handled
// where there is one, else the provider's answer (by default the window
// system's). Tests set a provider; an empty one restores the default.
TShiftState GetKeyboardShiftState();
void SetKeyboardShiftStateProvider(std::function<Qt::KeyboardModifiers()> AProvider);
// While alive, GetKeyboardShiftState answers the modifiers of this event.
class TShiftStateEventScope
{
public:
    explicit TShiftStateEventScope(Qt::KeyboardModifiers AModifiers);
    ~TShiftStateEventScope();
    TShiftStateEventScope(const TShiftStateEventScope &) = delete;
    TShiftStateEventScope &operator=(const TShiftStateEventScope &) = delete;

private:
    std::optional<Qt::KeyboardModifiers> FOuter;
};

} // namespace plat
