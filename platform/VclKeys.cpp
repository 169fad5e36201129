/*
 * Translates between Qt keys, virtual-key codes, shortcut codes and shortcut texts. VclKeyTable
 * serves both directions between Qt keys and key codes, after letters, digits, function keys and
 * Insert have been handled by tests of their own. A shortcut code holds the key in its low byte
 * and the bits of VclShortCutModifiers above it. The current shift state comes from two
 * function-local statics: the modifiers set by an event scope, then the provider.
 */
#include "VclKeys.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>

#include <array>
#include <utility>

namespace plat {

namespace {

struct TVclKeyEntry
{
    int QtKey;
    std::uint16_t Code;
};

// Searched from the front in both directions, so order matters where two Qt keys share a code:
// VK_TAB goes back to Key_Tab and VK_RETURN to Key_Return because they stand before Backtab and
// Enter.
constexpr std::array<TVclKeyEntry, 19> VclKeyTable{{
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},     {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},   {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},   {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Delete, VK_DELETE},
}};

struct TVclShortCutName
{
    const char16_t *Name;
    std::uint16_t Code;
};

constexpr std::array<TVclShortCutName, 15> VclShortCutNames{{
    {u"BkSp", VK_BACK}, {u"Tab", VK_TAB},   {u"Esc", VK_ESCAPE},  {u"Enter", VK_RETURN}, {u"Space", VK_SPACE},
    {u"PgUp", VK_PRIOR}, {u"PgDn", VK_NEXT}, {u"End", VK_END},     {u"Home", VK_HOME},    {u"Left", VK_LEFT},
    {u"Up", VK_UP},     {u"Right", VK_RIGHT}, {u"Down", VK_DOWN}, {u"Ins", VK_INSERT},   {u"Del", VK_DELETE},
}};

struct TVclShortCutModifier
{
    const char16_t *Name;
    Qt::KeyboardModifier Modifier;
    // A single bit above the low byte, so it can be combined with a key code by "or" and masked
    // off with 0xFF.
    std::uint16_t Code;
};

// In the order ShortCutToText writes them.
constexpr std::array<TVclShortCutModifier, 3> VclShortCutModifiers{{
    {u"Shift+", Qt::ShiftModifier, 0x2000}, {u"Ctrl+", Qt::ControlModifier, 0x4000},
    {u"Alt+", Qt::AltModifier, 0x8000}}};

// Letters and digits are their own key codes (and Qt keys).
constexpr bool IsVclAlphaNum(std::uint32_t ACode)
{
    return (ACode >= u'A' && ACode <= u'Z') || (ACode >= u'0' && ACode <= u'9');
}

// The code of a key name without modifiers; 0 for none.
std::uint16_t VclShortCutKey(QStringView AName)
{
    if (AName.size() == 1) {
        const QChar key = AName.at(0).toUpper();
        return IsVclAlphaNum(key.unicode()) ? key.unicode() : 0;
    }
    // A lone "F" was already taken as a letter above, so at least one character follows here.
    // "F12" gives 0x70 + 11 = 0x7B; "F05" is refused for its leading zero.
    if (AName.size() <= 3 && AName.startsWith(u'F', Qt::CaseInsensitive)) {
        bool ok = false;
        const int number = AName.mid(1).toInt(&ok);
        if (ok && number >= 1 && number <= 12 && AName.at(1) != u'0')
            return std::uint16_t(VK_F1 + number - 1);
    }
    for (const TVclShortCutName &entry : VclShortCutNames)
        if (AName.compare(QStringView(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Code;
    return 0;
}

// The name TextToShortCut knows a key code by; empty for none.
QString VclShortCutKeyName(std::uint16_t AKey)
{
    if (IsVclAlphaNum(AKey))
        return QString(QChar(AKey));
    // Names stop at F12, matching what VclShortCutKey reads, although VirtualKey and VclQtKey go
    // up to F24. A shortcut on F13 therefore has no text.
    if (AKey >= VK_F1 && AKey < VK_F1 + 12)
        return QStringLiteral("F%1").arg(AKey - VK_F1 + 1);
    for (const TVclShortCutName &entry : VclShortCutNames)
        if (entry.Code == AKey)
            return QString::fromUtf16(entry.Name);
    return {};
}

// The Qt key of a key code, the first of the table's keys for it.
Qt::Key VclQtKey(std::uint16_t AKey)
{
    if (IsVclAlphaNum(AKey))
        return Qt::Key(AKey);
    if (AKey >= VK_F1 && AKey < VK_F1 + 24)
        return Qt::Key(Qt::Key_F1 + (AKey - VK_F1));
    if (AKey == VK_INSERT)
        return Qt::Key_Insert;
    for (const TVclKeyEntry &entry : VclKeyTable)
        if (entry.Code == AKey)
            return Qt::Key(entry.QtKey);
    return Qt::Key_unknown;
}

// Returned by reference, as the setter assigns through it; empty until a provider is set.
std::function<Qt::KeyboardModifiers()> &VclShiftStateProvider()
{
    static std::function<Qt::KeyboardModifiers()> provider;
    return provider;
}

// Holds a value only while a TShiftStateEventScope is alive.
std::optional<Qt::KeyboardModifiers> &VclEventModifiers()
{
    static std::optional<Qt::KeyboardModifiers> modifiers;
    return modifiers;
}

} // namespace

std::uint16_t VirtualKey(int AQtKey)
{
    if (AQtKey >= 0 && IsVclAlphaNum(std::uint32_t(AQtKey)))
        return std::uint16_t(AQtKey);
    // Both ranges are consecutive, so the offset carries over: Key_F3 gives 0x70 + 2 = 0x72.
    if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24)
        return std::uint16_t(VK_F1 + (AQtKey - Qt::Key_F1));
    if (AQtKey == Qt::Key_Insert)
        return VK_INSERT;
    for (const TVclKeyEntry &entry : VclKeyTable)
        if (entry.QtKey == AQtKey)
            return entry.Code;
    return 0;
}

std::optional<QChar> KeyChar(int AQtKey, Qt::KeyboardModifiers AModifiers, const QString &AText)
{
    // These keys are settled before Ctrl is looked at, so Ctrl+Enter still types #13.
    switch (AQtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar(9);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    default: break;
    }
    if (AModifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl+C is 67 - 65 + 1 = 3. Ctrl with any key that is neither a letter nor one of those
        // above types nothing, whatever the event's text says.
        if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z)
            return QChar(AQtKey - Qt::Key_A + 1);
        return std::nullopt;
    }
    // Some keys bring a control character as their text, such as 0x7F, which must not pass for
    // typed input.
    if (AText.isEmpty() || AText.at(0).category() == QChar::Other_Control)
        return std::nullopt;
    return AText.at(0);
}

std::optional<QChar> KeyChar(const QKeyEvent &AEvent)
{
    return KeyChar(AEvent.key(), AEvent.modifiers(), AEvent.text());
}

TShiftState ShiftState(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons, bool ADouble)
{
    TShiftState state;
    state.setFlag(ssShift, AModifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(ssAlt, AModifiers.testFlag(Qt::AltModifier));
    state.setFlag(ssCtrl, AModifiers.testFlag(Qt::ControlModifier));
    state.setFlag(ssLeft, AButtons.testFlag(Qt::LeftButton));
    state.setFlag(ssRight, AButtons.testFlag(Qt::RightButton));
    state.setFlag(ssMiddle, AButtons.testFlag(Qt::MiddleButton));
    state.setFlag(ssDouble, ADouble);
    return state;
}

std::uint16_t TextToShortCut(const QString &AText)
{
    QStringView rest(AText);
    std::uint16_t modifiers = 0;
    // Passes repeat until one finds no prefix, so the modifiers may come in any order.
    // "Ctrl+Shift+a" loses "Ctrl+" in the first pass and "Shift+" in the second, leaving "a":
    // 0x4000 | 0x2000 | 0x41 = 0x6041.
    for (bool found = true; found;) {
        found = false;
        for (const TVclShortCutModifier &entry : VclShortCutModifiers)
            if (rest.startsWith(QStringView(entry.Name), Qt::CaseInsensitive)) {
                modifiers |= entry.Code;
                rest = rest.mid(QStringView(entry.Name).size());
                found = true;
            }
    }
    const std::uint16_t key = VclShortCutKey(rest);
    // Modifiers without a known key give 0, not their bits alone: "Ctrl+" is 0.
    return key == 0 ? 0 : std::uint16_t(key | modifiers);
}

std::uint16_t ShortCutOf(const QKeyEvent &AEvent)
{
    return ShortCutOf(AEvent.keyCombination());
}

std::uint16_t ShortCutOf(QKeyCombination AKey)
{
    std::uint16_t value = VirtualKey(AKey.key());
    // Other modifiers, such as Meta or the keypad's, leave no trace in the code. Backtab with
    // Shift gives 0x2009, the same as the text "Shift+Tab".
    for (const TVclShortCutModifier &modifier : VclShortCutModifiers)
        if (AKey.keyboardModifiers().testFlag(modifier.Modifier))
            value |= modifier.Code;
    return value;
}

QKeyCombination ShortCutToKey(std::uint16_t AShortCut)
{
    Qt::KeyboardModifiers modifiers;
    for (const TVclShortCutModifier &modifier : VclShortCutModifiers)
        if (AShortCut & modifier.Code)
            modifiers |= modifier.Modifier;
    // The way back is not exact: 0x2009 becomes Shift with Key_Tab, never Key_Backtab. The
    // modifiers are kept even when the key is unknown.
    return QKeyCombination(modifiers, VclQtKey(AShortCut & 0xFF));
}

QString ShortCutToText(std::uint16_t AShortCut)
{
    const QString name = VclShortCutKeyName(AShortCut & 0xFF);
    // Tested before any prefix is written, so a key without a name does not yield a bare "Ctrl+".
    if (name.isEmpty())
        return {};
    QString result;
    for (const TVclShortCutModifier &entry : VclShortCutModifiers)
        if (AShortCut & entry.Code)
            result += QString::fromUtf16(entry.Name);
    return result + name;
}

TShiftState GetKeyboardShiftState()
{
    // Tests whether an event is being handled, not whether it has modifiers: an event with none
    // still answers here and the provider is not asked.
    if (const auto &modifiers = VclEventModifiers())
        return ShiftState(*modifiers);
    const auto &provider = VclShiftStateProvider();
    // queryKeyboardModifiers asks the window system for the present state rather than reporting
    // that of the last event received.
    return ShiftState(provider ? provider() : QGuiApplication::queryKeyboardModifiers());
}

void SetKeyboardShiftStateProvider(std::function<Qt::KeyboardModifiers()> AProvider)
{
    VclShiftStateProvider() = std::move(AProvider);
}

// Keeps the enclosing scope's value, so that handling one event inside another works. Scopes must
// end in the reverse order of their creation, or an outdated value is put back.
TShiftStateEventScope::TShiftStateEventScope(Qt::KeyboardModifiers AModifiers)
    : FOuter(std::exchange(VclEventModifiers(), AModifiers))
{
}

TShiftStateEventScope::~TShiftStateEventScope() { VclEventModifiers() = FOuter; }

} // namespace plat
