#include "VclKeys.h"

#include <QtGui/QKeyEvent>

#include <gtest/gtest.h>

using namespace plat;

TEST(VclKeys, qt_keys_map_to_virtual_key_codes)
{
    const struct
    {
        int QtKey;
        std::uint16_t Code;
    } cases[] = {{Qt::Key_A, 'A'},      {Qt::Key_7, '7'},         {Qt::Key_F2, VK_F2},      {Qt::Key_Backtab, VK_TAB},
                 {Qt::Key_Enter, VK_RETURN}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Delete, VK_DELETE},
                 {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Launch0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.QtKey);
        EXPECT_EQ(VirtualKey(c.QtKey), c.Code);
    }
}

TEST(VclKeys, control_characters_come_from_key_and_modifiers_not_the_text)
{
    EXPECT_EQ(KeyChar(Qt::Key_C, Qt::ControlModifier, QString()), QChar(3));
    EXPECT_EQ(KeyChar(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("V")), QChar(22));
    EXPECT_EQ(KeyChar(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")), QChar(24));
    EXPECT_EQ(KeyChar(Qt::Key_Return, Qt::NoModifier, QString()), QChar(13));
    EXPECT_EQ(KeyChar(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")), QChar('A'));
    EXPECT_EQ(KeyChar(Qt::Key_1, Qt::ControlModifier, QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(KeyChar(Qt::Key_Left, Qt::NoModifier, QString()), std::nullopt);
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("z"));
    EXPECT_EQ(KeyChar(event), QChar(26));
}

TEST(VclKeys, shift_state_carries_keys_buttons_and_the_double_click)
{
    const TShiftState state = ShiftState(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton, true);
    EXPECT_EQ(state, TShiftState(ssShift | ssCtrl | ssLeft | ssDouble));
    EXPECT_EQ(ShiftState(Qt::AltModifier, Qt::RightButton | Qt::MiddleButton), TShiftState(ssAlt | ssRight | ssMiddle));
}

TEST(VclKeys, the_keyboard_state_is_the_handled_events_else_the_providers)
{
    SetKeyboardShiftStateProvider([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
    EXPECT_EQ(GetKeyboardShiftState(), TShiftState(ssCtrl));
    {
        TShiftStateEventScope event(Qt::ShiftModifier);
        EXPECT_EQ(GetKeyboardShiftState(), TShiftState(ssShift));
    }
    EXPECT_EQ(GetKeyboardShiftState(), TShiftState(ssCtrl));
    SetKeyboardShiftStateProvider({});
}

TEST(VclKeys, menu_shortcut_texts_give_the_key_with_modifier_bits)
{
    const struct
    {
        const char16_t *Text;
        std::uint16_t Code;
    } cases[] = {{u"Ctrl+S", 0x4053},       {u"Shift+F2", 0x2071},     {u"ctrl+s", 0x4053},
                 {u"Ctrl+Shift+Alt+7", 0xE037}, {u"Alt+PgDn", 0x8022},  {u"F12", 0x7B},
                 {u"Del", VK_DELETE},       {u"BkSp", VK_BACK},        {u"Ctrl+Enter", 0x400D},
                 {u"Ctrl+Foo", 0},          {u"F13", 0},               {u"F0", 0},
                 {u"Ctrl+", 0},             {u"", 0},                  {u"S+", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        EXPECT_EQ(TextToShortCut(QString::fromUtf16(c.Text)), c.Code);
    }
}

TEST(VclKeys, a_key_press_gives_the_code_its_text_names)
{
    const QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    const QKeyEvent shiftF2(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);

    EXPECT_EQ(ShortCutOf(ctrlS), TextToShortCut(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(ShortCutOf(shiftF2), TextToShortCut(QStringLiteral("Shift+F2")));
}

TEST(VclKeys, a_shortcut_code_reads_back_as_the_text_that_gives_it)
{
    const struct
    {
        std::uint16_t Code;
        const char16_t *Text;
    } cases[] = {{0x4053, u"Ctrl+S"},          {0xE037, u"Shift+Ctrl+Alt+7"}, {0x2071, u"Shift+F2"},
                 {0x8022, u"Alt+PgDn"},        {VK_BACK, u"BkSp"},             {VK_DELETE, u"Del"},
                 {VK_INSERT, u"Ins"},          {0x7B, u"F12"},                 {0x7C, u""},
                 {0x4000 | VK_SHIFT, u""},     {0, u""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(ShortCutToText(c.Code), QString::fromUtf16(c.Text));
        if (c.Text[0]) {
            EXPECT_EQ(TextToShortCut(QString::fromUtf16(c.Text)), c.Code);
        }
    }
}

TEST(VclKeys, a_shortcut_code_is_a_key_combination_and_back)
{
    const QKeyCombination combinations[] = {
        QKeyCombination(Qt::ControlModifier, Qt::Key_S),
        QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F5),
        QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::Key_Insert),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Return), QKeyCombination(Qt::Key_7)};
    for (const QKeyCombination key : combinations) {
        SCOPED_TRACE(key.toCombined());

        EXPECT_EQ(ShortCutToKey(ShortCutOf(key)), key);
    }
    EXPECT_EQ(ShortCutToKey(0x4000).key(), Qt::Key_unknown);
}
