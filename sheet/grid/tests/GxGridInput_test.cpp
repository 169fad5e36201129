#include "GxCommandManager.h"
#include "GxCustomGrid.h"
#include "GxGridCommand.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// Records the clipboard operations the keys ask for.
class TGxKeyRecordingGrid : public TGxCustomGrid
{
public:
    QStringList Calls;
    void CopyToClipboard(const QRect &) override { Calls << QStringLiteral("copy"); }
    void CutToClipboard(const QRect &) override { Calls << QStringLiteral("cut"); }
    void PasteFromClipboard(const QRect &) override { Calls << QStringLiteral("paste"); }
};

class TGxCountingCommand : public TGxGridCommand
{
public:
    explicit TGxCountingCommand(int &ACount) : FCount(ACount) {}
    bool BelongTo(const void *) const override { return true; }

protected:
    void Exec() override { ++FCount; }
    void Undo() override { --FCount; }

private:
    int &FCount;
};

class TGxGridInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(10);
        Grid.SetRowCount(100);
        Grid.resize(300, 200);
        Grid.show();
        QApplication::processEvents();
        Grid.Selection().SetCurrent(QPoint(4, 5));
    }

    void Press(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, const QString &AText = QString())
    {
        QKeyEvent event(QEvent::KeyPress, AKey, AModifiers, AText);
        QApplication::sendEvent(&Grid, &event);
    }

    TGxKeyRecordingGrid Grid;
};

TEST_F(TGxGridInputTest, tab_enter_and_their_shifted_forms_move_the_current_cell)
{
    const struct
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QPoint Expected;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, {5, 5}},    {Qt::Key_Backtab, Qt::ShiftModifier, {3, 5}},
                 {Qt::Key_Return, Qt::ShiftModifier, {4, 4}}, {Qt::Key_Return, Qt::NoModifier, {5, 5}},
                 {Qt::Key_Down, Qt::NoModifier, {4, 6}},    {Qt::Key_Home, Qt::ControlModifier, {1, 5}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key);
        Grid.Selection().SetCurrent(QPoint(4, 5));
        Press(c.Key, c.Modifiers);
        EXPECT_EQ(Grid.CurColRow(), c.Expected);
    }
    Grid.CurrentMoveDir = gdDown;
    Press(Qt::Key_Enter);
    EXPECT_EQ(Grid.CurColRow(), QPoint(1, 6));
}

TEST_F(TGxGridInputTest, shift_keys_extend_the_end_point_and_page_down_scrolls)
{
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Grid.Selection().Bounds(), QRect(QPoint(4, 5), QPoint(5, 5)));
    const std::int32_t page = std::int32_t(Grid.ScrollInfo(true).nPage);
    ASSERT_GT(page, 1);
    const std::int32_t top = Grid.TopRow();

    Press(Qt::Key_PageDown, Qt::ShiftModifier);

    EXPECT_EQ(Grid.Selection().EndSel(), QPoint(5, 5 + page));
    EXPECT_EQ(Grid.CurColRow(), QPoint(4, 5));
    EXPECT_GT(Grid.TopRow(), top);
}

TEST_F(TGxGridInputTest, control_keys_reach_the_clipboard_the_history_and_select_all)
{
    TVornGridCommandHistory history;
    Grid.SetCommandHistory(&history);
    int runs = 0;
    Grid.ExecuteCommand(std::make_unique<TGxCountingCommand>(runs));

    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    Press(Qt::Key_X, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    Press(Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(Grid.Calls, (QStringList{QStringLiteral("copy"), QStringLiteral("paste"), QStringLiteral("cut")}));
    EXPECT_EQ(Grid.Selection().State(), ssAll);
}

TEST_F(TGxGridInputTest, releasing_shift_ends_the_selection_and_escape_cancels)
{
    int ends = 0;
    Grid.OnEndSelect = [&ends](TGxCustomGrid *) { ++ends; };
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&Grid, &release);
    EXPECT_EQ(ends, 1);

    Grid.Selection().SetFlashSelect(true);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Grid.Selection().FlashSelect());
}

} // namespace
