/*
 * Follows the open-target setting of a procedure from JSON into a combo box with a companion
 * window-name box, and back into JSON. Known targets select their own item; a text such as myWin
 * counts as a window name, which selects the last item and reveals the companion box. OpenTarget
 * has to run first, since the controls and the procedure read afterwards belong to the view it
 * opens.
 */
#include "OpenFormListFormProcedureView.h"

#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace targetctrlhelpertest {

using namespace logicdesigntest;

class TOrviTargetCtrlHelperTest : public TLogicDesignFixture
{
protected:
    void OpenTarget(const QString &ATarget)
    {
        OpenAs<TOpenFormListFormProcedureView>(
            QStringLiteral(R"({"name":"openFormlistForm","caption":"打开","target":"%1"})").arg(ATarget));
    }
    // isHidden reports the widget's own state whatever its parents do, so the answer does not
    // depend on the page being on screen. Edit and button must both be showing.
    bool WindowBoxShown() const
    {
        return !Control<QLineEdit>("edtBtnTagetWindow").isHidden() &&
               !Control<QToolButton>("btnTagetWindow").isHidden();
    }
    // Reads the procedure and not the controls, so a test calls SaveView first to carry an edit
    // over.
    QString SavedTarget() const { return Procedure->SaveToJson()->GetString(QStringLiteral("target")); }
};

TEST_F(TOrviTargetCtrlHelperTest, each_target_shows_its_item_and_saves_back_unchanged)
{
    struct TCase
    {
        const char16_t *Target;
        const char16_t *Item;
        const char16_t *WindowBox;
    };
    // The window box stays empty for the built-in targets; myWin appears there because it is none
    // of them.
    const TCase cases[] = {
        {u"auto", u"模板的视图类型", u""},
        {u"globalFloat", u"全局浮动窗体", u""},
        {u"myWin", u"指定名称窗口", u"myWin"},
    };
    for (const TCase &item : cases) {
        const QString target = QString::fromUtf16(item.Target);
        SCOPED_TRACE(target.toStdString());

        OpenTarget(target);

        EXPECT_EQ(Control<QComboBox>("cbbTarget").currentText(), QString::fromUtf16(item.Item));
        EXPECT_EQ(Control<QLineEdit>("edtBtnTagetWindow").text(), QString::fromUtf16(item.WindowBox));
        EXPECT_EQ(WindowBoxShown(), target == u"myWin");
        // Filling the controls on opening must not count as an edit by the user.
        EXPECT_EQ(Notified, 0);
        ASSERT_TRUE(SaveView());
        EXPECT_EQ(SavedTarget(), target);
    }
}

TEST_F(TOrviTargetCtrlHelperTest, the_box_offers_the_seven_targets_in_order)
{
    OpenTarget(QStringLiteral("page"));

    QStringList items;
    for (int i = 0; i < Control<QComboBox>("cbbTarget").count(); ++i)
        items << Control<QComboBox>("cbbTarget").itemText(i);
    EXPECT_EQ(items, QStringList({"模板的视图类型", "新标签页", "对话框", "当前视图", "当前标签页", "全局浮动窗体",
                                  "指定名称窗口"}));
    // The stored value page selects the second item.
    EXPECT_EQ(Control<QComboBox>("cbbTarget").currentText(), "新标签页");
}

TEST_F(TOrviTargetCtrlHelperTest, choosing_a_target_marks_the_view_changed_and_shows_the_window_box_for_a_named_one)
{
    OpenTarget(QStringLiteral("auto"));

    Choose("cbbTarget", QStringLiteral("对话框"));
    EXPECT_EQ(Notified, 1);
    EXPECT_FALSE(WindowBoxShown());
    Choose("cbbTarget", QStringLiteral("指定名称窗口"));

    EXPECT_TRUE(WindowBoxShown());
    ASSERT_TRUE(SaveView());
    // The named window was chosen but no name was typed, so the saved target is the empty text of
    // the window box.
    EXPECT_EQ(SavedTarget(), "");
}

TEST_F(TOrviTargetCtrlHelperTest, the_window_box_is_edited_through_the_captioned_expression_editor)
{
    OpenTarget(QStringLiteral("myWin"));
    QString caption;
    QString shown;
    OnExpressView = [&](TExpressView &AView) {
        caption = AView.GetCaption();
        shown = AView.ExpressStr();
    };
    // The spaces around the answer are trimmed before it reaches the box, while the quotation
    // marks belong to the expression and stay.
    ExpressAnswer = QStringLiteral("  \"otherWin\" ");

    Click("btnTagetWindow");

    EXPECT_EQ(caption, "指定目标窗体表达式");
    // The editor opens with the current content of the box, so the user continues from it.
    EXPECT_EQ(shown, "myWin");
    EXPECT_EQ(Control<QLineEdit>("edtBtnTagetWindow").text(), "\"otherWin\"");
    EXPECT_EQ(Notified, 1);
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedTarget(), "\"otherWin\"");
}

TEST_F(TOrviTargetCtrlHelperTest, a_cancelled_editor_leaves_the_window_box_alone)
{
    OpenTarget(QStringLiteral("myWin"));

    // No ExpressAnswer was set, which makes the editor end as cancelled.
    Click("btnTagetWindow");

    EXPECT_EQ(Control<QLineEdit>("edtBtnTagetWindow").text(), "myWin");
    EXPECT_EQ(Notified, 0);
}

} // namespace targetctrlhelpertest
