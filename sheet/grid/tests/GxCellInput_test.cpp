/*
 * Checks how text typed into a cell becomes a typed value with a number format, and when it is
 * kept as text or dropped instead. The tests send the text through the fixture's Typed, which
 * calls SetEditText on a cell of a 6 by 6 grid. A date typed without a year takes it from the
 * static formula environment, so SetUp pins today before the grid is used.
 */
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaEnvironment.h"
#include "GxGridStyle.h"
#include "QuillTest.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

namespace {

// The fixture has no TearDown, so the pinned date stays set after a test; this callback is what
// puts the system environment back.
const quilltest::TRestoreBeforeEachTest gRestoreCellInputToday(
    [] { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); });

// Today is 1 June 2024 for the dates typed without a year.
void PinCellInputToday()
{
    // Dates count in days from 30 December 1899, so 1 June 2024 is 45444, and the added half makes
    // it noon.
    const double today = double(QDate(1899, 12, 30).daysTo(QDate(2024, 6, 1))) + 0.5;
    TGxFormulaEnvironment::Set({[today] { return today; }, [] { return 0.5L; }});
}

class TGxCellInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PinCellInputToday();
        Grid.SetColCount(6);
        Grid.SetRowCount(6);
    }

    TGxCell &Typed(const QString &AText, std::int32_t ACol = 1, std::int32_t ARow = 1)
    {
        TGxCell &cell = Grid.GetCells(ACol, ARow);
        cell.SetEditText(AText);
        return cell;
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxCellInputTest, typed_text_is_stored_as_its_value_with_the_format_it_was_typed_in)
{
    struct TCase
    {
        QString Text;
        TGxCellValueType Type;
        long double Value;
        QString Format;
    };
    // "3-5" is 5 March of the pinned year: 45292 for 1 January 2024 plus 64 days is 45356.
    const TCase cases[] = {
        {"42", zvtInteger, 42, ""},
        {"1,234", zvtInteger, 1234, "#,###"},
        {"12%", zvtNumber, 0.12L, "0%"},
        {"3-5", zvtNumber, 45356, "m月d日"},
        {"TRUE", zvtBoolean, 1, ""},
        {"abc", zvtString, 0, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TGxCell &cell = Typed(c.Text);

        EXPECT_EQ(cell.ValueType(), c.Type);
        if (c.Type != zvtString) {
            EXPECT_NEAR(double(cell.GetAsFloat()), double(c.Value), 1e-12);
        }
        EXPECT_EQ(cell.HasOwnStyle() ? cell.GetStyle().FormatString() : QString(), c.Format);
        // The cases share one cell and a format already set wins over the typed one, so "#,###"
        // left from "1,234" would spoil the "12%" case.
        Grid.GetCells(1, 1).Clear(false, true);
    }
}

TEST_F(TGxCellInputTest, a_format_already_set_is_kept)
{
    Grid.GetCells(1, 1).GetStyle().SetFormatString("0.00");

    TGxCell &cell = Typed("12%");

    EXPECT_NEAR(double(cell.GetAsFloat()), 0.12, 1e-12);
    EXPECT_EQ(cell.GetStyle().FormatString(), "0.00");
}

TEST_F(TGxCellInputTest, the_text_format_and_a_string_grid_keep_the_text)
{
    Grid.GetCells(1, 1).GetStyle().SetFormatIndex(49);
    EXPECT_EQ(Typed("0012").ValueType(), zvtString);

    // Cell (2, 2) has been given no text format, so here the string result comes from the grid
    // option.
    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxStringGrid});
    TGxCell &cell = Typed("0012", 2, 2);

    EXPECT_EQ(cell.ValueType(), zvtString);
    EXPECT_EQ(cell.GetAsString(), "0012");
}

TEST_F(TGxCellInputTest, a_grid_that_keeps_no_data_drops_client_input_but_not_header_input)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goCellNotMaintainData});
    // Row 1 is a client row and row 0 a header row; the option applies to the first alone.
    Typed("client");
    Grid.GetCells(1, 0).SetText("header");

    EXPECT_TRUE(Grid.GetCells(1, 1).IsEmpty());
    EXPECT_EQ(Grid.GetCells(1, 0).GetAsString(), "header");
}
