// The skip-or-cancel question, answered through the modal hook.

#include "ConflictSolveView.h"

#include "../../net/views/tests/NetViewsModalSpy.h"
#include "OrviMessageLayer.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Each case starts from Flag, leaves the box in state BoxLeft and presses one button. Skipping
// answers true and writes the box back to the flag; cancelling answers false and leaves the flag
// alone.
TEST(TConflictSolveView, skipping_takes_the_box_and_cancelling_leaves_the_flag)
{
    struct TCase
    {
        const char *Name;
        bool Flag;
        bool Skip;
        bool BoxLeft;
        bool Answer;
        bool FlagAfter;
    };
    // Both skip cases end with the flag reversed, so a flag that was not written back would fail.
    // The cancel case leaves the box unticked over a true flag, which catches a write there.
    const std::vector<TCase> cases = {
        {"skip, box ticked", false, true, true, true, true},
        {"skip, box unticked", true, true, false, true, false},
        {"cancel", true, false, false, false, true},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        netviewstest::TModalSpy spy;
        QStringList shown;
        spy.OnView = [&](TApiView &AView) {
            auto &view = dynamic_cast<TConflictSolveView &>(AView);
            // Read before the box is changed, so the list also shows that the box opened with the
            // caller's flag.
            shown << view.GetCaption() << view.lbl1->text()
                  << QString::number(view.chkSameSolveLater->isChecked()) << view.btnOk->text()
                  << view.btnCancel->text() << view.chkSameSolveLater->text();
            view.chkSameSolveLater->setChecked(item.BoxLeft);
            (item.Skip ? view.btnOk : view.btnCancel)->click();
        };
        bool flag = item.Flag;

        const bool answer = TConflictSolveView::Execute(QStringLiteral("属性[x]不存在"), QStringLiteral("说明"), flag);

        EXPECT_EQ(answer, item.Answer);
        EXPECT_EQ(flag, item.FlagAfter);
        EXPECT_EQ(shown, (QStringList{"属性[x]不存在", "说明", QString::number(item.Flag), "跳过", "取消",
                                      "后面使用相同处理"}));
    }
}

// Caption, size, word wrap and the tooltip background must come from the constructor, as Execute
// is not involved here.
TEST(TConflictSolveView, a_new_view_is_the_info_coloured_conflict_box)
{
    const TConflictSolveView view;

    EXPECT_EQ(view.GetCaption(), "冲突解决");
    EXPECT_EQ(view.size(), QSize(434, 153));
    EXPECT_EQ(view.palette().color(QPalette::Window), view.palette().color(QPalette::ToolTipBase));
    EXPECT_TRUE(view.lbl1->wordWrap());
}
