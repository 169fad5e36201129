/*
 * Runs InitCtrl on a bare line edit and tool button, triggers entries of the button's menu, and
 * reads the filter text that lands in the edit. Entries are found by caption, so the menu has to
 * be built before anything can be triggered. A second InitCtrl on the same pair refills the
 * existing menu.
 */
#include "OrviFileHelperControllor.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace filehelpertest {

// Separators come back as "-", so one list comparison covers captions, order and grouping.
QStringList MenuTexts(const QToolButton &AButton)
{
    QStringList texts;
    for (const QAction *action : AButton.menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

QAction *Item(const QToolButton &AButton, const QString &AText)
{
    // Callers trigger the result directly, so the caption they pass has to be in the menu.
    for (QAction *action : AButton.menu()->actions())
        if (action->text() == AText)
            return action;
    return nullptr;
}

TEST(TOrviFileHelperControllor, all_filters_are_offered_and_clearing_comes_after_a_separator)
{
    QLineEdit edit;
    QToolButton button;

    TOrviFileHelperControllor::InitCtrl(edit, button, nullptr);
    Item(button, QStringLiteral("Excel"))->trigger();

    EXPECT_EQ(MenuTexts(button), (QStringList{"图片", "文本", "Excel", "Word", "-", "不过滤"}));
    EXPECT_EQ(edit.text(),
              QStringLiteral("所有Excel文件|*.xls;*.xlsx|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx"));
    Item(button, QStringLiteral("不过滤"))->trigger();
    EXPECT_EQ(edit.text(), QString());
}

TEST(TOrviFileHelperControllor, a_set_offers_its_own_filters_in_a_reused_menu)
{
    QLineEdit edit;
    QToolButton button;
    TOrviFileHelperControllor::InitCtrl(edit, button, nullptr);
    QMenu *menu = button.menu();

    // ftClear is given first, yet its entry still ends up last: the set picks the entries, not
    // their order.
    TOrviFileHelperControllor::InitCtrl(edit, button, nullptr, {ftClear, ftImage});
    Item(button, QStringLiteral("图片"))->trigger();

    EXPECT_EQ(button.menu(), menu);
    EXPECT_EQ(MenuTexts(button), (QStringList{"图片", "-", "不过滤"}));
    EXPECT_TRUE(edit.text().startsWith(QStringLiteral("Png文件(*.png)|*.png|")));
    // With clearing as the sole entry there is nothing to divide, so no separator appears.
    TOrviFileHelperControllor::InitCtrl(edit, button, nullptr, {ftClear});
    EXPECT_EQ(MenuTexts(button), QStringList{"不过滤"});
}

} // namespace filehelpertest
