/*
 * Checks how a business field's cell reads, writes, compares and validates the grid cell behind
 * it. Each test picks a field type, which rebuilds the field and its cell over the same grid cell
 * (1,1), then works through the business cell and looks at the grid, a data row or JSON. The
 * counting hooks and the counting observer show which writes really happened and which of them
 * were announced.
 */
#include "OrviGridCell.h"

#include "CellClassManager.h"
#include "GxAttachmentCell.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "JsonNode.h"
#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviDataRowCellConverter.h"
#include "OrviFieldMap.h"
#include "OrviFormatDateTime.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// A field's business cell bound to cell (1, 1) of an offscreen data grid.
class TFixedGridCell : public TOrviGridCell
{
public:
    TFixedGridCell(TOrviBizField *AField, TGxCustomDataGrid &AGrid) : TOrviGridCell(AField), FGrid(AGrid) {}

    bool TryGetCell(TGxCell *&ACell) const override
    {
        ACell = &GetCell();
        return true;
    }
    TGxCell &GetCell() const override { return FGrid.GetCells(1, 1); }
    // Counting both hooks shows that they come in pairs around a write and stay silent when
    // nothing is written.
    void BeforeSetValue() override { ++Befores; }
    void AfterSetValue(TGxCell &) override { ++Afters; }

    int Befores = 0;
    int Afters = 0;

private:
    TGxCustomDataGrid &FGrid;
};

class TCountingObserver : public IOrviBizCellValueObserver
{
public:
    void BizCellValueChanged() override { ++Count; }
    int Count = 0;
};

class TOrviGridCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFieldMap.BareSetCaption(QStringLiteral("数量"));
        Type(lftString);
    }

    // A field takes its type when it is made: a new field and cell.
    void Type(TOrviFieldType AType)
    {
        FFieldMap.SetFieldType(AType);
        // The old cell was built on the old field's raw pointer, so it goes before that field is
        // replaced. The new cell's hook counters start at 0, while the grid cell's content and the
        // observer's count carry over.
        FCell.reset();
        FField = TOrviBizField::CreateCtrl(0, 0, &FFieldMap);
        FCell = std::make_unique<TFixedGridCell>(FField.get(), FGrid);
        FCell->RegiesterDataObserver(&FObserver);
    }
    TGxCell &Grid11() { return FGrid.GetCells(1, 1); }

    TVornDataGrid FGrid;
    TOrviDataFieldMap FFieldMap;
    std::unique_ptr<TOrviBizField> FField;
    std::unique_ptr<TFixedGridCell> FCell;
    TCountingObserver FObserver;
};

} // namespace

TEST_F(TOrviGridCellTest, an_empty_integer_cell_is_null_and_saves_as_json_null)
{
    Type(lftInteger);
    const plat::JsonPtr saved = plat::TJsonNode::Object();

    FCell->SaveNameValueJo(saved);

    EXPECT_EQ(FCell->GetValue().ValueType, fvNull);
    EXPECT_EQ(saved->AsJson(), R"({"数量":null})");
    // The value exceeds 32 bits, so a narrowing step on the way to JSON or back would show. The
    // second save replaces the null under the same caption key instead of adding an entry.
    FCell->SetAsInteger(5000000000);
    FCell->SaveNameValueJo(saved);
    EXPECT_EQ(saved->AsJson(), R"({"数量":5000000000})");
    EXPECT_EQ(FCell->AsInteger(), 5000000000);
    EXPECT_EQ(FCell->Befores, 1);
    EXPECT_EQ(FCell->Afters, 1);
}

TEST_F(TOrviGridCellTest, one_cell_reads_as_a_date_or_a_date_time_by_the_field_type)
{
    // The stored number stays the same through the type changes below; the field type alone
    // decides whether it reads as a date or a date-time.
    Grid11().SetAsDateTime(45000.5);

    Type(lftDate);
    EXPECT_EQ(FCell->GetValue().ValueType, fvDate);
    Type(lftTimestamp);
    EXPECT_EQ(FCell->GetValue().ValueType, fvDateTime);
    EXPECT_DOUBLE_EQ(double(FCell->GetValue().VNumber), 45000.5);
    Type(lftFile);
    // A file field reads its value from the cell's note and not from the number still stored
    // there.
    Grid11().SetNote(QStringLiteral("{}"));
    EXPECT_EQ(FCell->GetValue().VString, "{}");
    // A type without a reading rule raises an error that carries its number, instead of returning
    // null.
    Type(OrviFieldTypeOf(12));
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FCell->GetValue(); }),
              "数据项类型[12]在[CellField.GetValue]还不支持，请联系开发人员检查!");
}

TEST_F(TOrviGridCellTest, clearing_a_formula_cell_keeps_an_ignored_formula_and_removes_it_otherwise)
{
    Type(lftInteger);
    Grid11().SetFormula(QStringLiteral("=1+2"));
    bool same = false;

    // With true the formula is left alone: the result counts as the same, nobody is notified, and
    // the cell passes as empty despite its formula. With false the formula goes and one
    // notification follows.
    FCell->SetNullValue(true, same);
    EXPECT_TRUE(same);
    EXPECT_TRUE(Grid11().IsFormula());
    EXPECT_EQ(FObserver.Count, 0);
    EXPECT_TRUE(FCell->IsValueEmpty(true));

    FCell->SetNullValue(false, same);
    EXPECT_FALSE(same);
    EXPECT_FALSE(Grid11().IsFormula());
    EXPECT_EQ(FObserver.Count, 1);
}

TEST_F(TOrviGridCellTest, a_formula_differing_only_in_case_is_the_same_and_still_notifies)
{
    Grid11().SetFormula(QStringLiteral("=1+2"));
    const QString stored = Grid11().GetFormula();
    bool same = false;

    // The comparison uses the text read back from the grid, which may differ from the text that
    // was set. An equal formula reports same but still notifies, so the count rises to 1.
    FCell->SetFormula(stored.toLower(), same);

    EXPECT_TRUE(same);
    EXPECT_EQ(FObserver.Count, 1);
    FCell->SetFormula(QStringLiteral("=2+2"), same);
    EXPECT_FALSE(same);
    EXPECT_EQ(FObserver.Count, 2);
}

TEST_F(TOrviGridCellTest, a_null_picture_loses_its_note_and_a_comparing_write_hooks_only_when_it_writes)
{
    Type(lftImage);
    Grid11().SetNote(QStringLiteral("pic"));
    bool same = true;

    FCell->SetNullValue(false, same);
    EXPECT_FALSE(same);
    EXPECT_TRUE(Grid11().Note().isEmpty());
    EXPECT_TRUE(FCell->IsValueEmpty(false));

    Type(lftString);
    TOrviDataRow row;
    row.SetAsString(0, QStringLiteral("abc"));
    // The first write finds an empty cell and stores "abc"; the second finds it equal and skips
    // the write, so the after hook has run once.
    FCell->SetValue(row, 0, same);
    EXPECT_FALSE(same);
    FCell->SetValue(row, 0, same);
    EXPECT_TRUE(same);
    EXPECT_EQ(FCell->Afters, 1);
    EXPECT_TRUE(FCell->IsSameValue(row, 0));
    // Text is compared without regard to case, so "ABC" equals the stored "abc".
    EXPECT_TRUE(FCell->IsSameValue(TextValue(QStringLiteral("ABC"))));
}

TEST_F(TOrviGridCellTest, a_button_cell_is_always_the_same_and_never_reaches_a_row)
{
    Type(lftString);
    FGrid.SetCellTypes(1, 1, cellButton);
    Grid11().SetText(QStringLiteral("按钮"));
    TOrviDataRow row;
    row.SetAsString(0, QStringLiteral("other"));

    // The row holds "other" and the button shows a different text, yet the row is left alone and
    // the comparison reports them as the same.
    FCell->AssignTo(row, 0);

    EXPECT_TRUE(FCell->IsSameValue(row, 0));
    EXPECT_EQ(row.GetAsString(0), "other");
}

TEST_F(TOrviGridCellTest, assign_to_reads_the_cell_and_ignores_an_empty_one)
{
    Type(lftBigInt);
    TOrviDataRow row;
    row.SetAsInt64(0, 7);

    // An empty cell must not overwrite the row with null or 0, so the 7 survives.
    FCell->AssignTo(row, 0);
    EXPECT_EQ(row.GetAsInt64(0), 7);
    FCell->SetAsInteger(5000000000);
    FCell->AssignTo(row, 0);
    EXPECT_EQ(row.GetAsInt64(0), 5000000000);
}

TEST_F(TOrviGridCellTest, a_failed_check_while_typing_shows_as_the_note_popup_until_corrected)
{
    Type(lftInteger);

    Grid11().SetText(QStringLiteral("12a"));
    EXPECT_FALSE(FCell->CheckWhenFilling());
    EXPECT_EQ(Grid11().Postil(), "请输入有效的整数!");

    Grid11().SetText(QStringLiteral("12"));
    // A passing check has to remove the popup text that the failed one left, or the old error
    // would stay on the cell.
    EXPECT_TRUE(FCell->CheckWhenFilling());
    EXPECT_TRUE(Grid11().Postil().isEmpty());
}

TEST_F(TOrviGridCellTest, a_check_before_saving_gives_its_message)
{
    Type(lftString);
    FFieldMap.MustFill = true;
    QString message;

    // The message goes to the caller and also onto the cell as its popup. The name in brackets is
    // the field map's caption.
    EXPECT_FALSE(FCell->CheckFill(message));
    EXPECT_EQ(message, "[数量]不能为空值");
    EXPECT_EQ(Grid11().Postil(), "[数量]不能为空值");
    FCell->SetAsString(QStringLiteral("x"));
    EXPECT_TRUE(FCell->CheckFill(message));
    EXPECT_TRUE(Grid11().Postil().isEmpty());
}

TEST_F(TOrviGridCellTest, auto_size_fits_the_row_to_at_least_19_pixels)
{
    FGrid.SetRowHeights(1, 5);

    // The row starts at 5 pixels and must grow to the minimum even with no text; four lines of
    // text then push it beyond 19.
    FCell->AutoSize();
    EXPECT_GE(FGrid.GetRowHeights(1), 19);

    Grid11().SetText(QStringLiteral("一\n二\n三\n四"));
    FCell->AutoSize();
    EXPECT_GT(FGrid.GetRowHeights(1), 19);
}

TEST_F(TOrviGridCellTest, a_business_cell_stores_its_moment_as_the_field_types_text)
{
    Type(lftDate);

    EXPECT_EQ(TOrviDataRowCellConverter::GetDataTimeOrviValue(lftDate, *FCell), "");
    FCell->SetAsDateTime(TOrviFormatDateTime::GetTheDateTime(2024, 3, 5, 8, 9, 10));
    EXPECT_EQ(TOrviDataRowCellConverter::GetDataTimeOrviValue(lftDate, *FCell), "2024-03-05");
    // The type passed in decides the format, not the cell's own field type: the field is a date,
    // but its stored moment keeps the time and yields it here.
    EXPECT_EQ(TOrviDataRowCellConverter::GetDataTimeOrviValue(lftTimestamp, *FCell), "2024-03-05 08:09:10");
}

TEST_F(TOrviGridCellTest, a_null_file_ends_the_attachment_cells_shown_file)
{
    Type(lftFile);
    // The cell class is set before the cell is fetched, since the dynamic_cast to a reference
    // below throws if (1,1) is not an attachment cell.
    FGrid.CellClass().SetCellClass(1, 1, TGxAttachmentCell::Class());
    auto &attachment = dynamic_cast<TGxAttachmentCell &>(Grid11());
    attachment.UpdateData(QStringLiteral(R"({"fileId":"f1","fileName":"a.txt"})"));
    bool same = true;

    // Clearing has to end the attachment's own state as well as its note, or the cell would go on
    // showing a file that the field no longer has.
    FCell->SetNullValue(false, same);

    EXPECT_FALSE(same);
    EXPECT_FALSE(attachment.IsAttachmentEditMode());
    EXPECT_TRUE(attachment.Note().isEmpty());
    EXPECT_TRUE(FCell->IsValueEmpty(false));
}
