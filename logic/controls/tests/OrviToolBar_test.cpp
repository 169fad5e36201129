// The toolbar model on a real QToolBar, offscreen.

#include "OrviToolBar2000.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

TGxFormulaValue ToolBarBool(bool AValue)
{
    TGxFormulaValue value;
    SetFormulaBoolean(value, AValue);
    return value;
}

TGxFormulaValue ToolBarText(const QString &AText)
{
    TGxFormulaValue value;
    SetFormulaString(value, AText);
    return value;
}

// Member order matters here: members are destroyed in reverse, so the manager and its toolbar
// model go before the QToolBar they work on. FToolBar is only a view of an object that FManager
// owns, and it dangles once a test deletes that toolbar.
class TToolBarTest : public ::testing::Test
{
protected:
    TToolBarTest()
    {
        // The cast is made on a reference, so a result of another class throws std::bad_cast
        // during set-up and does not leave a null pointer for the tests to trip over.
        FToolBar = &dynamic_cast<TOrviToolBar2000 &>(*FManager.Add(std::make_unique<TOrviToolBar2000>(FControl)));
    }

    // The button already has its action after this call, but the tests that look at the layout run
    // Fixedup() first, since that is the step that arranges the actions by group.
    TOrviToolBarBtn &AddBtn(const QString &AName, const QString &AGroup = QString())
    {
        TOrviToolBarBtn &btn = *FToolBar->Add(FToolBar->CreateBtn());
        btn.SetName(AName);
        btn.SetCaption(AName);
        btn.SetGroup(AGroup);
        btn.Update();
        return btn;
    }
    static QAction *ItemOf(TOrviToolBarBtn &ABtn) { return dynamic_cast<TOrviToolbar2000Btn &>(ABtn).Item(); }
    // The captions of the control's top items, a submenu's items in brackets.
    static QString Layout(const QList<QAction *> &AItems)
    {
        // Recurses into each action that has a menu. A submenu A holding b1, followed by a plain
        // button b2, gives "A[b1],b2".
        QStringList parts;
        for (const QAction *item : AItems)
            parts << (item->menu() ? item->text() + u'[' + Layout(item->menu()->actions()) + u']' : item->text());
        return parts.join(u',');
    }
    QString Layout() const { return Layout(FControl.actions()); }

    QToolBar FControl;
    TOrviToolbarManager FManager;
    TOrviToolBar2000 *FToolBar;
};

} // namespace

TEST_F(TToolBarTest, groups_nest_buttons_into_one_submenu_per_path_part)
{
    AddBtn(QStringLiteral("b1"), QStringLiteral("A\\B"));
    AddBtn(QStringLiteral("b2"), QStringLiteral("A\\C"));
    // The separators at both ends add no path parts, so "\A\" means the same as "A". The button
    // therefore goes straight into A, behind the submenus B and C that the earlier buttons created
    // there.
    AddBtn(QStringLiteral("b3"), QStringLiteral("\\A\\"));
    AddBtn(QStringLiteral("b4"));

    FToolBar->Fixedup();

    EXPECT_EQ(Layout(), u"A[B[b1],C[b2],b3],b4"_qs);
}

TEST_F(TToolBarTest, regrouping_the_last_button_of_a_group_frees_its_submenu)
{
    AddBtn(QStringLiteral("b1"), QStringLiteral("A\\B"));
    TOrviToolBarBtn &b2 = AddBtn(QStringLiteral("b2"), QStringLiteral("A\\C"));
    FToolBar->Fixedup();
    // QPointer turns null when its object is destroyed, which makes the deletion visible. Index 0
    // is the top item A and index 1 within its menu is C, since B was created first.
    QPointer<QAction> submenuC = FControl.actions().at(0)->menu()->actions().at(1);

    b2.SetGroup(QStringLiteral("A\\B"));
    FToolBar->Fixedup();

    EXPECT_EQ(Layout(), u"A[B[b1,b2]]"_qs);
    EXPECT_TRUE(submenuC.isNull());
}

TEST_F(TToolBarTest, properties_push_to_the_action_and_hiding_every_button_hides_the_control)
{
    TOrviToolBarBtn &b1 = AddBtn(QStringLiteral("b1"));
    TOrviToolBarBtn &b2 = AddBtn(QStringLiteral("b2"));
    FToolBar->Fixedup();
    // A QWidget that was never shown already reports isHidden() as true. Without this call the
    // last check would pass even if hiding the buttons had no effect on the toolbar.
    FControl.show();

    b1.SetProp(QStringLiteral("禁用"), ToolBarBool(true));
    b1.SetProp(QStringLiteral("标题"), ToolBarText(QStringLiteral("保存")));
    b1.SetProp(QStringLiteral("可视"), ToolBarBool(false));

    EXPECT_FALSE(ItemOf(b1)->isEnabled());
    EXPECT_EQ(ItemOf(b1)->text(), u"保存"_qs);
    EXPECT_FALSE(ItemOf(b1)->isVisible());
    // b2 is still visible at this point, so the toolbar has to stay. Only hiding the second of the
    // two buttons takes the toolbar away.
    EXPECT_FALSE(FControl.isHidden());
    b2.SetProp(QStringLiteral("可视"), ToolBarBool(false));
    EXPECT_TRUE(FControl.isHidden());
}

TEST_F(TToolBarTest, a_click_inside_its_own_click_does_nothing_and_the_guard_survives_an_error)
{
    TOrviToolBarBtn &btn = AddBtn(QStringLiteral("b1"));
    int clicks = 0;
    // The first trigger counts 1, its nested Click() is ignored, and the handler throws. The
    // second counts 2 and ends normally. A guard left set by the exception would stop the count at
    // 1, and a missing guard would push it past 2.
    btn.SetOnClick([&](TOrviToolBarBtn &ASender) {
        ++clicks;
        ASender.Click();
        if (clicks == 1)
            throw EOrviException(QStringLiteral("x"));
    });

    EXPECT_THROW(ItemOf(btn)->trigger(), EOrviException);
    ItemOf(btn)->trigger();

    EXPECT_EQ(clicks, 2);
}

TEST_F(TToolBarTest, names_follow_the_component_rule_and_compare_exactly)
{
    TOrviToolBarBtn &btn = AddBtn(QStringLiteral("保存_1"));

    EXPECT_EQ(ItemOf(btn)->objectName(), u"保存_1"_qs);
    // The accepted name above mixes Chinese letters, an underscore and a digit. These three fail
    // for a leading digit, a space and a hyphen.
    for (const QString &bad : {u"1b"_qs, u"b 1"_qs, u"b-1"_qs}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            btn.SetName(bad);
            // Reached only when SetName() accepts the bad name, so a missing exception cannot pass
            // unnoticed.
            ADD_FAILURE();
        } catch (const EOrviException &E) {
            EXPECT_EQ(E.Message(), QStringLiteral("按钮内部ID名[%1]出错，请联系开发人员检查!").arg(bad));
        }
    }
    EXPECT_EQ(FManager.FindBtn(u"保存_1"_qs), &btn);
    EXPECT_EQ(FManager.FindCtrl(u"保存_1"_qs), &btn);
    EXPECT_EQ(FManager.FindBtn(u"保存_1 "_qs), nullptr);
}

TEST_F(TToolBarTest, the_manager_follows_buttons_freed_any_way)
{
    TOrviToolBarBtn &b1 = AddBtn(QStringLiteral("b1"));
    AddBtn(QStringLiteral("b2"));
    AddBtn(QStringLiteral("b3"));
    FToolBar->Fixedup();
    ASSERT_EQ(FManager.BtnCount(), 3);

    // Indexes close up after each removal: with b1 gone the manager holds b2 and b3, so
    // DeleteBtn(1) removes b3. The reference b1 must not be used after this line.
    b1.RemoveFromToolBar();
    FManager.DeleteBtn(1);

    ASSERT_EQ(FManager.BtnCount(), 1);
    EXPECT_EQ(FManager.Btns(0)->Name(), u"b2"_qs);
    EXPECT_EQ(FToolBar->Count(), 1);
    EXPECT_EQ(FControl.actions().size(), 1);
    // Deleting the toolbar also takes its remaining button out of the manager's button list,
    // without a separate DeleteBtn() call.
    FManager.Delete(0);
    EXPECT_EQ(FManager.BtnCount(), 0);
    EXPECT_EQ(FManager.FindToolBar(QString()), nullptr);
}

TEST_F(TToolBarTest, an_unknown_toolbar_name_raises_with_the_name)
{
    EXPECT_EQ(&FManager.GetToolBar(QString()), FToolBar);
    // The two lookups differ in how they report a miss: FindToolBar() returns null for the caller
    // to test, while GetToolBar() throws with the name in the message.
    EXPECT_EQ(FManager.FindToolBar(u"x"_qs), nullptr);
    try {
        FManager.GetToolBar(u"x"_qs);
        ADD_FAILURE();
    } catch (const EOrviTopException &E) {
        EXPECT_EQ(E.Message(), u"工具栏x未找到, 请联系开发人员检查!"_qs);
    }
}
