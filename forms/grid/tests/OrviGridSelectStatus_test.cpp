#include "OrviGridSelectStatus.h"

#include "OrviDataGrid.h"
#include "QuillTest.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace {

// A window holding the grid and an edit that takes the focus away.
class TOrviGridSelectStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid = new TOrviDataGrid(&Window);
        Other = new QLineEdit(&Window);
        Window.show();
        Other->setFocus();
        ASSERT_TRUE(quilltest::WaitFor([this] { return Other->hasFocus(); }));
    }

    QWidget Window;
    TOrviDataGrid *Grid = nullptr;
    QLineEdit *Other = nullptr;
};

} // namespace

TEST_F(TOrviGridSelectStatusTest, restore_focuses_the_grid_at_once_and_again_a_tenth_of_a_second_later)
{
    const TspRef<TOrviGridSelectStatus> status = spNew<TOrviGridSelectStatus>(Grid);
    // A coarse timer may fire up to a twentieth early, and the clock counts
    // whole milliseconds: 90 still tells the second focus from the first.
    QElapsedTimer clock;
    clock.start();
    status->Restore();
    EXPECT_TRUE(Grid->hasFocus());
    Other->setFocus();

    EXPECT_TRUE(quilltest::WaitFor([this] { return Grid->hasFocus(); }));
    EXPECT_GE(clock.elapsed(), 90);
}

TEST_F(TOrviGridSelectStatusTest, a_grid_freed_before_restoring_is_not_focused)
{
    const TspRef<TOrviGridSelectStatus> status = spNew<TOrviGridSelectStatus>(Grid);

    delete Grid;
    status->Restore();

    EXPECT_EQ(status->Grid(), nullptr);
    EXPECT_TRUE(Other->hasFocus());
}
