/*
 * Opens the tool bar button page over a button read from JSON and checks what its controls show,
 * how edits reach the button and when saving is refused. OpenButton reads the JSON into the
 * fixture's FButton and hands that same object to the page, so checks on FButton see what the page
 * wrote. The tests set Caller and its faces before opening, because they decide whether the tool
 * bar choice appears. Spy answers the message boxes and records them as title and text with a bar
 * between.
 */
#include "ClientEventToolBtnView.h"

#include "OrviFormCtrlDefine.h"
#include "OrviMessageLayer.h"
#include "OrviTemplatePrivilege.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace toolbtnviewtest {

using namespace logicdesigntest;

class TClientEventToolBtnViewTest : public TLogicDesignFixture
{
protected:
    // Returns the fixture's own member, not a copy, so a second call in one test reads over the
    // first button. The privilege manager goes in with the JSON so that a stored name such as
    // auditor can show as 审核人.
    TOrviToolBarBtnDefine &Button(const QString &AJson)
    {
        FButton.ReadFromJson(Json(AJson), &Template->PrivilegeManager());
        return FButton;
    }
    // The cast to a reference throws if OpenDefine brings up another kind of view, so a test
    // cannot go on with the wrong page.
    TClientEventToolBtnView &OpenButton(const QString &AJson, bool IsFormList = false)
    {
        return dynamic_cast<TClientEventToolBtnView &>(OpenDefine(Button(AJson), nullptr, IsFormList));
    }
    QComboBox &ToolBars() const { return Control<QComboBox>("cbbToolBar"); }
    // Needs an editable combo box, since lineEdit() is null on one that is not.
    QColor ToolBarTextColor() const { return ToolBars().lineEdit()->palette().color(QPalette::Text); }
    // Asks isHidden, which tells of an explicit hide, because isVisible would also be false while
    // a parent is not on screen.
    bool ToolBarShown() const { return !ToolBars().isHidden() && !Control<QLabel>("lblToolBar").isHidden(); }

    TOrviToolBarBtnDefine FButton;
};

TEST_F(TClientEventToolBtnViewTest, the_page_shows_the_button_as_stored)
{
    OpenButton(QStringLiteral(R"({"name":"btnForm_1","caption":"审核","desc":"审核订单","group":"流程\\审批",
        "enabled":false,"visible":true,"isAddToMenu":true,"checked":true,"autoCheck":false,"appShortcut":true,
        "privilegeName":"auditor"})"));

    EXPECT_EQ(Control<QLineEdit>("edtName").text(), "btnForm_1");
    EXPECT_TRUE(Control<QLineEdit>("edtName").isReadOnly());
    EXPECT_EQ(Control<QLineEdit>("edtCaption").text(), "审核");
    // The stored text holds a single backslash; it is doubled here and in the JSON because both
    // escape it.
    EXPECT_EQ(Control<QLineEdit>("edtGroup").text(), "流程\\审批");
    EXPECT_EQ(Control<QLineEdit>("edtGroup").maxLength(), 50);
    EXPECT_EQ(Control<QLineEdit>("edtPrivilege").text(), "审核人");
    EXPECT_EQ(Control<QPlainTextEdit>("mmoDesc").toPlainText(), "审核订单");
    // Two boxes show the opposite of the stored flag: enabled false ticks chkDisabled, and visible
    // true leaves chkHidden empty.
    const std::pair<const char *, bool> boxes[] = {{"chkDisabled", true},  {"chkHidden", false},
                                                   {"chkAddToMenu", true}, {"chkChecked", true},
                                                   {"chkAutoCheck", false}, {"chkAppShortcut", true}};
    for (const auto &[box, checked] : boxes)
        EXPECT_EQ(Control<QCheckBox>(box).isChecked(), checked) << box;
    EXPECT_EQ(Control<QLabel>("lblBtnKind").text(), "自定义按钮");
    // Filling the controls must not count as an edit.
    EXPECT_FALSE(DefineView->Changed());
}

TEST_F(TClientEventToolBtnViewTest, built_in_buttons_are_told_from_the_designers)
{
    OpenButton(QStringLiteral(R"({"name":"s_save","caption":"保存"})"));
    EXPECT_EQ(Control<QLabel>("lblBtnKind").text(), "系统按钮");

    // The caption is the same as above, so the name alone makes the difference.
    OpenButton(QStringLiteral(R"({"name":"btnForm_1","caption":"保存"})"));
    EXPECT_EQ(Control<QLabel>("lblBtnKind").text(), "自定义按钮");
}

TEST_F(TClientEventToolBtnViewTest, a_lost_tool_bar_shows_in_red_until_another_is_chosen)
{
    Caller.ToolBars.clear();
    SetCallerFaces(cfAll);
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c","toolBar":"tb9"})"));

    EXPECT_EQ(ToolBars().currentText(), "工具栏tb9丢失");
    EXPECT_EQ(ToolBarTextColor(), QColor(Qt::red));
    // The caller's list is empty here too, but the stored tb9 keeps the choice on show so that the
    // designer can replace it.
    EXPECT_TRUE(ToolBarShown());

    Choose("cbbToolBar", "主工具栏");

    // The main tool bar is stored as an empty name.
    EXPECT_EQ(FButton.ToolBar, "");
    EXPECT_EQ(ToolBarTextColor(), QColor(Qt::black));
    EXPECT_EQ(Notified, 1);
}

TEST_F(TClientEventToolBtnViewTest, an_entry_stores_the_name_of_the_callers_tool_bar_before_it)
{
    Caller.ToolBars = {{QStringLiteral("tb2"), QStringLiteral("工具栏2")},
                       {QStringLiteral("tb1"), QStringLiteral("工具栏1")}};
    SetCallerFaces(cfAll);
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c","toolBar":"tb1"})"));
    EXPECT_EQ(ToolBars().currentText(), "工具栏1");
    EXPECT_EQ(ToolBarTextColor(), QColor(Qt::black));
    QStringList items;
    for (int i = 0; i < ToolBars().count(); ++i)
        items << ToolBars().itemText(i);
    EXPECT_EQ(items, (QStringList{"主工具栏", "工具栏2", "工具栏1"}));

    // Entry 0 is the main tool bar, so entry 1 is the caller's first one, tb2. A name taken at the
    // combo's own index would give tb1.
    ToolBars().setCurrentIndex(1);

    EXPECT_EQ(FButton.ToolBar, "tb2");
    EXPECT_TRUE(DefineView->Changed());
}

TEST_F(TClientEventToolBtnViewTest, a_button_without_tool_bar_sits_on_the_main_one)
{
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c"})"));

    EXPECT_EQ(ToolBars().currentText(), "主工具栏");
    EXPECT_TRUE(ToolBarShown());
}

TEST_F(TClientEventToolBtnViewTest, the_tool_bar_choice_needs_a_form_caller_with_tool_bars)
{
    const struct
    {
        const char *Case;
        unsigned Faces;
        bool IsFormList;
        bool NoToolBars;
    } cases[] = {
        {"form list", cfAll, true, false},
        {"caller without tool bar list", cfDesigner | cfLayout, false, false},
        {"caller without tool bars", cfAll, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // Starts each case from a default caller, so that a list cleared for one case cannot reach
        // another.
        Caller = TTestCaller();
        if (c.NoToolBars)
            Caller.ToolBars.clear();
        SetCallerFaces(c.Faces);

        OpenButton(QStringLiteral(R"({"name":"b","caption":"c"})"), c.IsFormList);

        EXPECT_FALSE(ToolBarShown());
    }
}

TEST_F(TClientEventToolBtnViewTest, an_empty_caption_is_refused_and_the_rest_is_written_back)
{
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c","visible":true,"enabled":true,"group":"g",
        "privilegeName":"auditor","imageIndex":4})"));
    Type("edtCaption", QStringLiteral("  "));

    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{"警告|按钮标题不能为空！"});
    // The refusal puts the focus back on the field to correct.
    EXPECT_EQ(Page.focusWidget(), &Control<QLineEdit>("edtCaption"));

    Type("edtCaption", QStringLiteral("新单"));
    Type("edtGroup", QStringLiteral(" 审批\\一级 "));
    Click("chkHidden");
    Click("chkAutoCheck");
    ASSERT_TRUE(SaveView());

    // The group loses its outer spaces, the two clicked boxes turn visible to false and autoCheck
    // to true, and imageIndex and privilegeName come through untouched.
    EXPECT_EQ(FButton.SaveToJson()->AsJson(),
              R"({"name":"b","caption":"新单","desc":"","visible":false,"enabled":true,"isAddToMenu":false,)"
              R"("appShortcut":false,"group":"审批\\一级","imageIndex":4,"privilegeName":"auditor","autoCheck":true,)"
              R"("checked":false,"toolBar":""})");
}

TEST_F(TClientEventToolBtnViewTest, the_caption_takes_name_characters_and_enter_moves_on)
{
    OpenButton(QStringLiteral(R"({"name":"b","caption":""})"));

    Type("edtCaption", QStringLiteral("1a-b 审核_2"));
    // The leading 1, the hyphen and the space are dropped, while the 2 stays because it is not the
    // first character.
    EXPECT_EQ(Control<QLineEdit>("edtCaption").text(), "ab审核_2");
    const std::pair<const char *, const char *> moves[] = {
        {"edtCaption", "cbbImage"}, {"edtGroup", "edtPrivilege"}, {"edtPrivilege", "mmoDesc"}};
    for (const auto &[from, to] : moves) {
        PressKey(Control<QWidget>(from), Qt::Key_Return);
        EXPECT_EQ(Page.focusWidget(), &Control<QWidget>(to)) << from;
    }
}

TEST_F(TClientEventToolBtnViewTest, clearing_the_privilege_asks_first)
{
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c","privilegeName":"auditor"})"));
    EXPECT_FALSE(Control<QAbstractButton>("btnSelectPrivilege").isEnabled());

    Spy.Answers = {mrNo};
    Click("btnClearPrivilege");
    EXPECT_EQ(Control<QLineEdit>("edtPrivilege").text(), "审核人");
    Spy.Answers = {mrYes};
    Click("btnClearPrivilege");
    ASSERT_TRUE(SaveView());
    // With the privilege already gone this click asks nothing, which is why two questions are
    // expected from three clicks.
    Click("btnClearPrivilege");

    EXPECT_EQ(Spy.Shown, (QStringList{"询问|是否置空按钮的权限设置?", "询问|是否置空按钮的权限设置?"}));
    EXPECT_EQ(Control<QLineEdit>("edtPrivilege").text(), "");
    EXPECT_EQ(FButton.Privilege(), nullptr);
    EXPECT_EQ(FButton.PrivilegeName(), "");
}

TEST_F(TClientEventToolBtnViewTest, a_privilege_the_list_does_not_hold_stays_stored)
{
    OpenButton(QStringLiteral(R"({"name":"b","caption":"c","privilegeName":"gone"})"));
    EXPECT_EQ(Control<QLineEdit>("edtPrivilege").text(), "");
    Type("edtCaption", QStringLiteral("d"));

    ASSERT_TRUE(SaveView());

    // The field was blank because the name could not be found. Saving must not take that for a
    // cleared privilege, or an edit of the caption would lose the stored name.
    EXPECT_EQ(FButton.PrivilegeName(), "gone");
}

} // namespace toolbtnviewtest
