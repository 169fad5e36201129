/*
 * Marks cells of a small sales grid with colours and checks what the controller shows, stores and
 * reads back. A marker belongs to a column and the key values of its row, so rows with equal keys
 * share it, and the definitions are kept in a habit file that a second controller can load. The
 * fixture removes that file around each test. The last two tests use the key field list alone,
 * without controller or file.
 */
#include "OrviGridMarkerController.h"

#include "FileSizeLimit.h"
#include "MarkerTestParts_p.h"
#include "NetViewsModalSpy.h"
#include "OrviException.h"
#include "OrviUserFormListHabit.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

using markertest::TMarkerGrid;
using markertest::TMarkerTestLogin;

namespace {

constexpr plat::TColor Yellow = 0x0000FFFF;
constexpr plat::TColor Red = 0x000000FF;

class TOrviGridMarkerControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Removed before the test too, so that markers left by an interrupted run are not loaded
        // by the first controller.
        QFile::remove(HabitFile());
        // Rows 1 and 3 share both 订单号 and 商品 and differ in 金额 alone: one row when keyed by the
        // first two fields, two rows when keyed by 订单号 and 金额.
        Sales.SetRow(1, QStringLiteral("D001"), QStringLiteral("笔记本"), 1200.5);
        Sales.SetRow(2, QStringLiteral("D002"), QStringLiteral("鼠标"), 30);
        Sales.SetRow(3, QStringLiteral("D001"), QStringLiteral("笔记本"), 99);
    }
    void TearDown() override { QFile::remove(HabitFile()); }

    // The template name here must be the one Open passes to InitKeyFiledList, or the tests would
    // look at a different file from the controller's.
    QString HabitFile() { return TOrviUserFormListHabit::GetFormListHabitFile(*Login, QStringLiteral("销售统计"), fhtMarker); }
    // Keyed by 订单号 and 商品.
    std::unique_ptr<TOrviFieldList> Keys(int ASecondKey = 1)
    {
        // ASecondKey is an index into the grid's fields: 1 takes 商品, 2 takes 金额. Sales goes on
        // owning the fields; the list gets plain pointers.
        auto keys = std::make_unique<TOrviFieldList>();
        keys->Add(Sales.Fields[0].get());
        keys->Add(Sales.Fields[std::size_t(ASecondKey)].get());
        return keys;
    }
    // The grid is set before the keys. Callers pass a temporary list that is gone once their
    // statement ends.
    std::unique_ptr<TOrviGridMarkerController> Open(const TOrviFieldList &AKeys)
    {
        auto controller = std::make_unique<TOrviGridMarkerController>(TspRef<IOrviSessionInfo>(Login.get()));
        controller->InitGrid(&Sales.Grid);
        controller->InitKeyFiledList(QStringLiteral("销售统计"), AKeys);
        return controller;
    }

    TspRef<TMarkerTestLogin> Login = spNew<TMarkerTestLogin>();
    TMarkerGrid Sales;
};

} // namespace

TEST_F(TOrviGridMarkerControllerTest, a_colour_shows_on_every_row_with_the_same_keys)
{
    auto markers = Open(*Keys());

    markers->SetMarkerBgColor(Sales.Column(3), 1, Yellow);
    // Clear forgets which rows were matched but keeps the definitions, so the update matches the
    // rows anew and finds row 3 by the keys of row 1.
    markers->Clear();
    markers->UpdateGridView();

    EXPECT_EQ(Sales.BgColor(3, 1), Yellow);
    EXPECT_EQ(Sales.BgColor(3, 3), Yellow);
    EXPECT_FALSE(Sales.HasBg(3, 2));
    EXPECT_TRUE(markers->IsMarkerCell(Sales.Grid.GetCells(3, 3)));
    EXPECT_TRUE(markers->HasMarkerInRow(3));
    EXPECT_FALSE(markers->HasMarkerInRow(2));
}

TEST_F(TOrviGridMarkerControllerTest, markers_come_back_from_the_habit_file)
{
    // This controller is destroyed at the end of the statement, so the reopened one can learn its
    // definition only from the habit file.
    Open(*Keys())->SetMarkerFontColor(Sales.Column(2), 2, Red);

    auto reopened = Open(*Keys());
    reopened->UpdateGridView();

    EXPECT_EQ(Sales.Grid.GetCells(2, 2).GetStyle().FontColor(), Red);
    ASSERT_EQ(reopened->Definitions().Count(), 1);
    // The key values are stored as an array in the order of the key fields, here those of row 2.
    EXPECT_EQ(reopened->Definitions().First()->KeyValueData->AsJson(), QStringLiteral(R"(["D002","鼠标"])"));
}

TEST_F(TOrviGridMarkerControllerTest, clearing_removes_the_colour_and_the_last_definition_deletes_the_file)
{
    auto markers = Open(*Keys());
    markers->SetMarkerBgColor(Sales.Column(3), 1, Yellow);
    markers->SetMarkerBgColor(Sales.Column(1), 1, Red);
    ASSERT_TRUE(QFile::exists(HabitFile()));

    // Takes away one column's marker of row 1. The yellow one in column 3 is still defined, so the
    // file stays until ClearRowMarker removes that as well.
    markers->ClearMarker(Sales.Grid.GetCells(1, 1));

    EXPECT_FALSE(Sales.HasBg(1, 1));
    EXPECT_EQ(Sales.BgColor(3, 1), Yellow);
    EXPECT_TRUE(QFile::exists(HabitFile()));

    markers->ClearRowMarker(1);

    EXPECT_FALSE(Sales.HasBg(3, 1));
    EXPECT_EQ(markers->Definitions().Count(), 0);
    EXPECT_FALSE(QFile::exists(HabitFile()));
}

TEST_F(TOrviGridMarkerControllerTest, a_habit_file_cut_short_is_reported_and_the_old_one_stays)
{
    auto markers = Open(*Keys());
    markers->SetMarkerBgColor(Sales.Column(3), 2, Yellow);
    const QByteArray before = quilltest::ReadFileBytes(HabitFile());
    // A key longer than a file buffer, so that the bytes go to the disk at once.
    Sales.SetRow(1, QString(20000, u'D'), QStringLiteral("笔记本"), 1200.5);
    QString error;

    {
        // The limit holds within this block only, so that the checks below and TearDown work on
        // files without it. The 20000 character key cannot fit into 4096 bytes.
        const quilltest::TFileSizeLimit limit(4096);
        try {
            markers->SetMarkerBgColor(Sales.Column(3), 1, Red);
        } catch (const EOrviException &E) {
            error = E.Message();
        }
    }

    EXPECT_TRUE(error.startsWith(QStringLiteral("保存颜色标记文件%1失败: ").arg(HabitFile()))) << error.toStdString();
    // The failed save must leave the earlier file byte for byte, with the marker of row 2 in it.
    EXPECT_EQ(quilltest::ReadFileBytes(HabitFile()), before);
}

TEST_F(TOrviGridMarkerControllerTest, a_file_of_other_key_fields_is_not_applied_and_says_so)
{
    Open(*Keys())->SetMarkerBgColor(Sales.Column(3), 1, Yellow);
    // The grid still carries the colour set through the first controller; clearing it lets HasBg
    // below show what the second one applies.
    Sales.Grid.GetCells(3, 1).GetStyle().Clear();
    netviewstest::TModalSpy spy;

    auto markers = Open(*Keys(2));
    markers->UpdateGridView();
    markers->UpdateKeyFiledList(*Keys(2));

    EXPECT_EQ(markers->Definitions().Count(), 0);
    EXPECT_FALSE(Sales.HasBg(3, 1));
    markers->UpdateKeyFiledList(*Keys(1));
    // One message in all over the load with differing keys and both key updates, not one for each.
    ASSERT_EQ(spy.Shown.size(), 1);
    EXPECT_EQ(spy.Shown[0],
              QStringLiteral("提示|因为当前关键字段属性与历史关键字属性不同，所以将清空历史定义的自定义单元格颜色数据!"));
}

TEST_F(TOrviGridMarkerControllerTest, a_damaged_habit_file_loads_nothing_and_keys_by_the_current_fields)
{
    QFile file(HabitFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off inside the array, so it is not valid JSON.
    file.write("{\"keyMetaList\":[\"订单号\",");
    file.close();

    auto markers = Open(*Keys());
    markers->UpdateGridView();

    EXPECT_EQ(markers->Definitions().Count(), 0);
    // Marking has to work after the failed load, keyed by the fields given to Open.
    markers->SetMarkerBgColor(Sales.Column(3), 2, Yellow);
    EXPECT_EQ(Sales.BgColor(3, 2), Yellow);
}

TEST_F(TOrviGridMarkerControllerTest, rows_in_view_are_matched_once_until_cleared)
{
    auto markers = Open(*Keys());
    markers->SetMarkerBgColor(Sales.Column(3), 1, Yellow);
    // Taken after the marker is set, as setting it may match rows too. The two updates must add
    // nothing; after Clear the number must rise.
    const std::int64_t matched = markers->MatchCount();

    markers->UpdateGridView();
    markers->UpdateGridView();

    EXPECT_EQ(markers->MatchCount(), matched);
    markers->Clear();
    markers->UpdateGridView();
    EXPECT_GT(markers->MatchCount(), matched);
}

TEST_F(TOrviGridMarkerControllerTest, a_far_first_row_grows_the_row_array)
{
    // Row 12100 has to exist so that the grid can scroll to row 12000, far past the 5000 entries
    // the array starts with.
    Sales.SetRow(12100, QStringLiteral("D9"), QStringLiteral("键盘"), 1);
    auto markers = Open(*Keys());
    EXPECT_EQ(markers->RowArrayLength(), 5000);

    Sales.Grid.SetTopRow(12000);
    markers->UpdateGridView();

    EXPECT_EQ(markers->RowArrayLength(), 13000);
}

TEST(TOrviKeyFieldList, an_empty_integer_key_matches_missing_null_and_empty_text)
{
    TMarkerGrid sales;
    sales.Fields[2]->SetFieldType(lftInteger);
    sales.Grid.SetRowCount(2);
    TOrviFieldList fields;
    fields.Add(sales.Fields[2].get());
    TOrviKeyFieldList keys;
    keys.InitGrid(&sales.Grid);
    bool isMatch = false;
    keys.Init(fields, isMatch);

    EXPECT_TRUE(isMatch);
    for (const char *stored : {"[]", "[null]", "[\"\"]"})
        EXPECT_TRUE(keys.IsSameRow(1, plat::TJsonNode::Parse(QString::fromLatin1(stored)))) << stored;
    // An empty cell is not the number 0, although both could read as 0 from an integer field.
    EXPECT_FALSE(keys.IsSameRow(1, plat::TJsonNode::Parse(QStringLiteral("[0]"))));
    sales.Grid.GetCells(3, 1).SetAsInteger(7);
    EXPECT_TRUE(keys.IsSameRow(1, plat::TJsonNode::Parse(QStringLiteral("[7]"))));
}

TEST(TOrviKeyFieldList, no_key_fields_match_every_row_and_a_key_without_column_matches_null)
{
    TMarkerGrid sales;
    sales.SetRow(1, QStringLiteral("D1"), QStringLiteral("笔记本"), 1);
    // Before Init the list has no key fields, so there is nothing to compare and the stored "x"
    // does not matter.
    TOrviKeyFieldList keys;
    keys.InitGrid(&sales.Grid);

    EXPECT_TRUE(keys.IsSameRow(1, plat::TJsonNode::Parse(QStringLiteral("[\"x\"]"))));

    // No column is named 客户, so the key has no cell to read and its value is null, which equals a
    // stored null but not a stored text.
    TOrviField unplaced;
    unplaced.SetCaption(QStringLiteral("客户"));
    TOrviFieldList fields;
    fields.Add(&unplaced);
    bool isMatch = false;
    keys.Init(fields, isMatch);
    EXPECT_EQ(keys.KeyValuesOf(1)->AsJson(), QStringLiteral("[null]"));
    EXPECT_TRUE(keys.IsSameRow(1, keys.KeyValuesOf(1)));
    EXPECT_FALSE(keys.IsSameRow(1, plat::TJsonNode::Parse(QStringLiteral("[\"D1\"]"))));
}
