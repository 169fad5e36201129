/*
 * Checks how a form's grid manager creates, lists and frees its sheets and how it shares pictures
 * among them. Sheets added through the manager become children of its parent widget and use one
 * common picture list, while a grid made elsewhere keeps its own. Being listed and being owned are
 * separate: a sheet can leave the list and still be freed by the manager.
 */
#include "OrviFormGridManager.h"

#include "../../files/tests/FormsTestKit.h"
#include "GxCell.h"
#include "GxFixedCellStyle.h"
#include "OrviDataGrid.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formstest::Picture;
using formstest::RaisedMessage;

class TOrviFormGridManagerTest : public ::testing::Test
{
protected:
    // Declared before the manager and so destroyed after it: the parent widget of the sheets is
    // still there when the manager frees them.
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
};

} // namespace

TEST_F(TOrviFormGridManagerTest, a_new_sheet_is_listed_placed_and_ready_for_client_formulas)
{
    TOrviDataGrid *data = Manager.AddDataSheet();
    TOrviTreeGrid *tree = Manager.AddTreeSheet();
    data->SetColCount(3);
    data->SetRowCount(3);
    data->GetCells(1, 1).SetFormula(QStringLiteral("RMB(1)"));
    // The formula's text is read only after this calculation; the expected result is the amount 1
    // written out in words.
    data->Calculate();

    ASSERT_EQ(Manager.Count(), 2);
    EXPECT_EQ(Manager.Grid(0), data);
    EXPECT_EQ(Manager.Grid(1), tree);
    EXPECT_EQ(data->GridManager(), &Manager);
    EXPECT_EQ(data->parentWidget(), &Parent);
    EXPECT_EQ(data->VisualStyle(), vsExcel2010);
    EXPECT_EQ(data->GetCells(1, 1).GetAsString(), "壹元整");
    EXPECT_FALSE(tree->ShowTreeLine());
    EXPECT_TRUE(tree->TreeOptions().Empty());
}

TEST_F(TOrviFormGridManagerTest, pictures_are_shared_by_the_sheets_and_counted_from_none)
{
    TOrviDataGrid *first = Manager.AddDataSheet();
    TOrviTreeGrid *second = Manager.AddTreeSheet();
    EXPECT_EQ(Manager.ImageCount(), 0);
    EXPECT_FALSE(Manager.ImageIndexValid(0));

    const TGxGraphic red = Picture(qRgb(255, 0, 0));
    const std::int32_t index = first->AddImage(&red);
    // A null picture still takes a slot, so index 1 is valid although its image is null. A valid
    // index does not promise a picture.
    const std::int32_t empty = second->AddImage(nullptr);

    EXPECT_EQ(index, 0);
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(second->GetImageCount(), 2);
    ASSERT_NE(second->GetImages(index), nullptr);
    EXPECT_EQ(second->GetImages(index), first->GetImages(index));
    // The list holds a copy, so the caller's graphic need not outlive the call.
    EXPECT_NE(second->GetImages(index), &red);
    EXPECT_TRUE(Manager.ImageIndexValid(empty));
    EXPECT_EQ(Manager.Image(empty), nullptr);
    EXPECT_FALSE(first->ImageIndexValid(-1));
    EXPECT_FALSE(Manager.ImageIndexValid(-1));

    // Clearing through one sheet must not take the pictures from the others, so the shared count
    // stays 2.
    first->ClearImages();
    EXPECT_EQ(Manager.ImageCount(), 2);
}

TEST_F(TOrviFormGridManagerTest, a_replaced_picture_must_exist_and_none_empties_its_slot)
{
    TOrviDataGrid *grid = Manager.AddDataSheet();
    const TGxGraphic red = Picture(qRgb(255, 0, 0));
    for (int i = 0; i < 3; ++i)
        Manager.AddImage(&red);

    EXPECT_EQ(RaisedMessage([&] { Manager.ReplaceImage(3, &red); }), "图片索引3超过边界");
    // The index is checked before the file is read: the path is missing as well, yet the error is
    // about the index.
    EXPECT_EQ(RaisedMessage([&] { grid->ReplaceImage(-1, QStringLiteral("/no/such.png")); }), "图片索引-1超过边界");

    // Null empties slot 1 without removing it, so the count stays 3 and later indexes keep their
    // pictures.
    grid->ReplaceImage(1, nullptr);

    EXPECT_EQ(Manager.ImageCount(), 3);
    EXPECT_EQ(Manager.Image(1), nullptr);
    // A failed load leaves the old picture in its slot, and a failed LoadImage() adds no slot.
    EXPECT_THROW(Manager.ReplaceImage(0, QStringLiteral("/no/such.png")), EReadError);
    EXPECT_NE(Manager.Image(0), nullptr);
    EXPECT_THROW(Manager.LoadImage(QStringLiteral("/no/such.png")), EReadError);
    EXPECT_EQ(Manager.ImageCount(), 3);
}

TEST_F(TOrviFormGridManagerTest, a_grid_made_elsewhere_keeps_its_own_pictures)
{
    TOrviDataGrid grid;
    const TGxGraphic red = Picture(qRgb(255, 0, 0));

    grid.AddImage(&red);

    EXPECT_EQ(grid.GetImageCount(), 1);
    EXPECT_EQ(Manager.ImageCount(), 0);
    EXPECT_FALSE(grid.ImageIndexValid(-1));
}

TEST_F(TOrviFormGridManagerTest, find_grid_matches_the_name_exactly_and_takes_the_first)
{
    TOrviDataGrid *first = Manager.AddDataSheet();
    TOrviDataGrid *second = Manager.AddDataSheet();
    first->setObjectName(QStringLiteral("Sheet"));
    second->setObjectName(QStringLiteral("Sheet"));

    EXPECT_EQ(Manager.FindGrid(QStringLiteral("Sheet")), first);
    EXPECT_EQ(Manager.FindGrid(QStringLiteral("sheet")), nullptr);
}

TEST_F(TOrviFormGridManagerTest, a_destroyed_sheet_of_either_kind_leaves_the_list)
{
    TOrviDataGrid *data = Manager.AddDataSheet();
    TOrviTreeGrid *tree = Manager.AddTreeSheet();
    TOrviDataGrid *kept = Manager.AddDataSheet();

    // Deleting a sheet directly is allowed, as it takes itself off the list. Later sheets move up:
    // the kept one goes from index 2 to 0.
    delete data;
    EXPECT_EQ(Manager.Count(), 2);
    delete tree;

    ASSERT_EQ(Manager.Count(), 1);
    EXPECT_EQ(Manager.Grid(0), kept);
}

TEST_F(TOrviFormGridManagerTest, clear_and_remove_forget_grids_that_the_manager_still_frees)
{
    const TGxGraphic red = Picture(qRgb(255, 0, 0));
    QPointer<TOrviDataGrid> removed;
    QPointer<TOrviDataGrid> cleared;
    QPointer<TOrviDataGrid> moved;
    QWidget elsewhere;
    {
        TOrviFormGridManager manager(&Parent);
        removed = manager.AddDataSheet();
        cleared = manager.AddDataSheet();
        moved = manager.AddDataSheet();
        // The new parent outlives the inner block, so the pointer can turn null only because the
        // manager frees the sheet, whoever its parent is.
        moved->setParent(&elsewhere);
        manager.AddImage(&red);

        manager.Remove(removed);
        EXPECT_EQ(manager.Count(), 2);
        manager.Clear();

        EXPECT_EQ(manager.Count(), 0);
        EXPECT_EQ(manager.ImageCount(), 0);
        // Remove() and Clear() drop the sheets from the list without deleting them; that happens
        // when the manager is destroyed at the end of the block.
        EXPECT_FALSE(removed.isNull());
        EXPECT_FALSE(cleared.isNull());
    }
    EXPECT_TRUE(removed.isNull());
    EXPECT_TRUE(cleared.isNull());
    EXPECT_TRUE(moved.isNull());
}
