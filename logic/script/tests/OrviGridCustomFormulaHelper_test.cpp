#include "OrviGridCustomFormulaHelper.h"

#include "GxArea.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaFunction.h"
#include "GxGridCalcExpress.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

class TSubtotalTestArea : public TGxArea
{
public:
    explicit TSubtotalTestArea(const TGxAreaRecord &ARect) : FRect(ARect) {}
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &) const override { return false; }

private:
    TGxAreaRecord FRect;
};

// A headless grid whose client cells an engine with the grid functions
// reaches through its reference events; A1 is the first client cell. Cell
// reads during evaluation are counted.
class TGridFormulaHost
{
public:
    TGridFormulaHost()
    {
        TOrviGridCustomFormulaHelper::LoadFuncs(&Functions, true);
        Engine.SetUserFunctions(&Functions);
        Engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            ++Reads;
            AObj = &Grid.GetCells(ACol + Grid.FixedColCount(), ARow + Grid.FixedRowCount());
        };
        Engine.OnGetAreaObject = [this](std::int32_t, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            auto &area = Areas[{ARect.Left, ARect.Top, ARect.Right, ARect.Bottom}];
            if (!area)
                area = std::make_unique<TSubtotalTestArea>(ARect);
            AObj = area.get();
        };
    }

    TGxCell &Cell(std::int32_t AClientCol, std::int32_t AClientRow)
    {
        return Grid.GetCells(AClientCol + Grid.FixedColCount(), AClientRow + Grid.FixedRowCount());
    }
    void HideClientRow(std::int32_t AClientRow) { Grid.SetRowVisible(AClientRow + Grid.FixedRowCount(), false); }

    QString Text(const QString &AFormula)
    {
        Reads = 0;
        const TGxFormulaValue value = Engine.Calc(AFormula);
        switch (value.ValueType) {
        case fvError:
            return TGxGridCalcExpress::ErrorCodeStr(value.VErrorCode);
        case fvString:
            return value.VString;
        default:
            return TGxGridCalcExpress::ConvertToString(value, false);
        }
    }

    TGxCustomGrid Grid;
    TGxUserFunctionList Functions;
    TGxGridCalcExpress Engine;
    std::map<std::tuple<int, int, int, int>, std::unique_ptr<TSubtotalTestArea>> Areas;
    int Reads = 0;
};

struct TFormulaCase
{
    const char *Formula;
    const char *Expected;
};

void ExpectTexts(TGridFormulaHost &AHost, std::initializer_list<TFormulaCase> ACases)
{
    for (const TFormulaCase &c : ACases) {
        SCOPED_TRACE(c.Formula);
        EXPECT_EQ(AHost.Text(QString::fromUtf8(c.Formula)), QString::fromUtf8(c.Expected));
    }
}

// A1:A3 = 1, 2, 3 with row 2 hidden; B1:B2 texts; C1 empty.
class TOrviSubtotalFunsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int row = 0; row < 3; ++row)
            Host.Cell(0, row).SetAsInteger(row + 1);
        Host.Cell(1, 0).SetAsString(QStringLiteral("x"));
        Host.Cell(1, 1).SetAsString(QStringLiteral("y"));
        Host.HideClientRow(1);
    }

    TGridFormulaHost Host;
};

} // namespace

TEST(TOrviGridCustomFormulaHelper, functions_beside_the_built_ins)
{
    TGridFormulaHost host;
    host.Cell(0, 0).SetAsString(QStringLiteral("c"));
    host.Cell(1, 0).SetAsString(QStringLiteral(" "));
    host.Cell(0, 1).SetAsInteger(5);

    ExpectTexts(host, {
                          {R"(CONCATENATE2("-","a",""," ","b"))", "a-b"},
                          {R"(CONCATENATE2("/",1.5,TRUE,A1:B2))", "1.5/True/c/5"},
                          {R"(CONCATENATE2(","," a ","b"))", " a ,b"},
                          {"RMB(16)", "壹拾陆元整"},
                          {R"(TEXT(0.1,"0.00%"))", "10.00%"},
                          {R"(TEXT(1234.5,"#,##0.0"))", "1,234.5"},
                          {"ASIN(2)", "#NUM!"},
                          {"ACOS(-1.5)", "#NUM!"},
                          {"ASIN(1)*2", "3.14159265358979"},
                          {"ACOS(1)", "0"},
                      });
}

TEST(TOrviGridCustomFormulaHelper, subtotal_is_for_grids_only)
{
    TGxUserFunctionList script;
    TGxUserFunctionList grid;

    TOrviGridCustomFormulaHelper::LoadFuncs(&script, false);
    TOrviGridCustomFormulaHelper::LoadFuncs(&grid, true);
    TOrviGridCustomFormulaHelper::LoadFuncs(nullptr, true);

    EXPECT_EQ(script.Count(), 5);
    EXPECT_EQ(script.IndexOf(QStringLiteral("SUBTOTAL")), -1);
    EXPECT_EQ(grid.IndexOf(QStringLiteral("SUBTOTAL")), 5);
    EXPECT_EQ(grid.GetItem(5)->MaxParamCount(), 1000);
}

TEST_F(TOrviSubtotalFunsTest, hidden_rows_count_unless_the_code_leaves_them_out)
{
    ExpectTexts(Host, {
                          {"SUBTOTAL(9,A1:A3)", "6"},
                          {"SUBTOTAL(109,A1:A3)", "4"},
                          {"SUBTOTAL(101,A1:A3)", "2"},
                          {"SUBTOTAL(102,A1:B3)", "2"},
                          {"SUBTOTAL(103,A1:B3)", "3"},
                          {"SUBTOTAL(3,A1:C3)", "5"},
                          {"SUBTOTAL(109.9,A1:A3,10)", "14"},
                      });
}

TEST_F(TOrviSubtotalFunsTest, aggregates_take_what_their_table_says)
{
    ExpectTexts(Host, {
                          {"SUBTOTAL(1,A1:A3)", "2"},
                          {R"(SUBTOTAL(1,"4","x",TRUE))", "1.66666666666667"},
                          {R"(SUBTOTAL(2,A1:B3,"7","x",TRUE))", "5"},
                          {"SUBTOTAL(4,A1:A3,-1)", "3"},
                          {"SUBTOTAL(5,A1:A3,-1)", "-1"},
                          {R"(SUBTOTAL(6,A1:A3,"2","x",TRUE))", "12"},
                          {"SUBTOTAL(7,A1:A3)", "1"},
                          {"SUBTOTAL(8,A1:A3)", "0.816496580927726"},
                          {R"(SUBTOTAL(9,A1:A3,"1.5","x",TRUE))", "8.5"},
                          {"SUBTOTAL(10,A1:A3)", "1"},
                          {"SUBTOTAL(11,A1:A3)", "0.666666666666667"},
                      });
}

TEST_F(TOrviSubtotalFunsTest, degenerate_aggregates_give_error_values_or_zero)
{
    ExpectTexts(Host, {
                          {"SUBTOTAL(1,B1:B2)", "#DIV/0!"},
                          {"SUBTOTAL(4,B1:B2)", "0"},
                          {"SUBTOTAL(6,B1:B2)", "0"},
                          {"SUBTOTAL(12,A1)", "#PARAM!"},
                          {"SUBTOTAL(0,A1)", "#PARAM!"},
                          {"SUBTOTAL(7,5)", "#DIV/0!"},
                          {"SUBTOTAL(8,B1:B2)", "#DIV/0!"},
                          {"SUBTOTAL(10,5)", "#DIV/0!"},
                          {"SUBTOTAL(11,5)", "0"},
                      });
}

TEST_F(TOrviSubtotalFunsTest, a_product_of_zero_reads_no_further)
{
    EXPECT_EQ(Host.Text(QStringLiteral("SUBTOTAL(6,2,0,A1:A3)")), QStringLiteral("0"));
    EXPECT_EQ(Host.Reads, 0);
    EXPECT_EQ(Host.Text(QStringLiteral("SUBTOTAL(6,A1:A3)")), QStringLiteral("6"));
    EXPECT_GT(Host.Reads, 0);
}
