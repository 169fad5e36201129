/*
 * Registers extra formula functions with the engine and computes them. InitFuncs adds each name
 * with its parameter types and the code to call. The text and arc functions turn their parameters
 * straight into a result. Subtotal instead picks an aggregate from its code, feeds a TAccumulator
 * with direct values and with the cells of references and areas, and asks it for the result at the
 * end. Codes that leave hidden rows out differ only in how the cells are walked.
 */
#include "OrviGridCustomFormulaHelper.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaFunction.h"
#include "GxFormulaFunctionCaller.h"
#include "GxGridStyle.h"
#include "GxValue.h"

#include "FormatSettings.h"
#include "OrviException.h"
#include "OrviTextUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace OrviGridFuncs {

// The codes behind "#DIV/0!", "#NUM!" and "#PARAM!".
constexpr std::uint16_t ErrDiv0 = 2;
constexpr std::uint16_t ErrNum = 6;
constexpr std::uint16_t ErrParam = 8;

// The cells of a reference or an area, row by row, each row from its first
// to its last column; AVisit answers false to stop the walk.
void WalkCells(TGxFormulaFunctionCaller &ACaller, const TGxFormulaValue &AValue,
               const std::function<bool(TGxValue *)> &AVisit)
{
    // A reference has its position in VCol and VRow, an area in its four bounds. With a single
    // cell there is nothing left to stop, so the visitor's answer is not needed.
    if (AValue.ValueType == fvRef) {
        AVisit(ACaller.GetSheetValue(AValue.VSheet, AValue.VCol, AValue.VRow));
        return;
    }
    for (std::int32_t row = AValue.VTop; row <= AValue.VBottom; ++row) {
        for (std::int32_t col = AValue.VLeft; col <= AValue.VRight; ++col) {
            if (!AVisit(ACaller.GetSheetValue(AValue.VSheet, col, row)))
                return;
        }
    }
}

// A missing cell reads as empty text, which Concatenate2 then skips.
QString CellText(const TGxValue *ACell)
{
    return ACell ? ACell->GetText() : QString();
}

// The texts an argument of CONCATENATE2 contributes, in order.
void AppendArgumentTexts(TGxFormulaFunctionCaller &ACaller, const TGxFormulaValue &AValue, QStringList &ATexts)
{
    switch (AValue.ValueType) {
    case fvNumber:
        ATexts.append(plat::FormatGeneral(AValue.VNumber));
        break;
    case fvString:
        ATexts.append(AValue.VString);
        break;
    case fvBoolean:
        ATexts.append(AValue.VBoolean ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    case fvRef:
    case fvArea:
        WalkCells(ACaller, AValue, [&ATexts](TGxValue *ACell) {
            ATexts.append(CellText(ACell));
            return true;
        });
        break;
    // Kinds without a case above contribute no text, and so no separator either.
    default:
        break;
    }
}

// Joins the texts of the later parameters with the first one as separator. With "-" and the texts
// "a", " " and "b" the result is "a-b".
TGxFormulaValue Concatenate2(TGxFormulaFunctionCaller &ACaller, std::span<const TGxFormulaValue> AParams)
{
    // A separator without anything to join raises an exception instead of giving an error value.
    if (AParams.size() < 2)
        RaiseOrviError(QStringLiteral("参数个数不对"));
    QStringList texts;
    for (const TGxFormulaValue &param : AParams.subspan(1))
        AppendArgumentTexts(ACaller, param, texts);
    QString result;
    for (const QString &text : texts) {
        // Trimming serves only this test; a text that is kept goes in with its own blanks.
        if (TrimBlanks(text).isEmpty())
            continue;
        // Put in before a text, and only once something precedes it, the separator cannot end up
        // at the start or the end.
        if (!result.isEmpty())
            result += AParams[0].VString;
        result += text;
    }
    return TextValue(result);
}

// The parameter type of AFunction selects the long double overload of std::asin or std::acos.
TGxFormulaValue ArcFunction(long double AValue, long double (*AFunction)(long double))
{
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // gives the error.
    if (!(AValue >= -1 && AValue <= 1))
        return ErrorValue(ErrNum);
    return NumberValue(fvNumber, AFunction(AValue));
}

// The number in the grid's number format language; the colour a format may
// choose is dropped. The style is made on the first call (after the style
// store it lives in, so it also goes before it) and kept.
TGxFormulaValue Text(TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams)
{
    static TGxGridStyle style;
    // The style outlives the call, so the format is set anew each time before it is used.
    style.SetFormatString(AParams[1].VString);
    return TextValue(style.FormatNumber(double(AParams[0].VNumber)));
}

TGxFormulaValue Rmb(TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams)
{
    return TextValue(MoneyToChineseUpper(double(AParams[0].VNumber)));
}

} // namespace OrviGridFuncs

void TOrviGridCustomFormulaHelper::LoadFuncs(TGxUserFunctionList *AFuncList, bool IsUseInGrid)
{
    static TOrviGridCustomFormulaHelper instance;
    instance.InitFuncs(AFuncList, IsUseInGrid);
}

void TOrviGridCustomFormulaHelper::InitFuncs(TGxUserFunctionList *AFuncList, bool IsUseInGrid)
{
    if (!AFuncList)
        return;
    AFuncList->Add(QStringLiteral("RMB"), {ptNumber}, ptString, 1, 1, OrviGridFuncs::Rmb);
    AFuncList->Add(QStringLiteral("CONCATENATE2"), {ptString, ptVar}, ptString, 2, 99, OrviGridFuncs::Concatenate2);
    AFuncList->Add(QStringLiteral("ASIN"), {ptNumber}, ptNumber, 1, 1,
                   [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams) {
                       return OrviGridFuncs::ArcFunction(AParams[0].VNumber, std::asin);
                   });
    AFuncList->Add(QStringLiteral("ACOS"), {ptNumber}, ptNumber, 1, 1,
                   [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams) {
                       return OrviGridFuncs::ArcFunction(AParams[0].VNumber, std::acos);
                   });
    AFuncList->Add(QStringLiteral("TEXT"), {ptNumber, ptString}, ptString, 2, 2, OrviGridFuncs::Text);
    if (IsUseInGrid)
        AFuncList->Add(QStringLiteral("SUBTOTAL"), {ptNumber, ptVar}, ptNumber, 2, 1000, TOrviSubtotalFuns::Subtotal);
}

namespace OrviSubtotal {

// The order is part of the function's contract: each value equals its SUBTOTAL code, from Average
// at 1 to VarP at 11. Inserting or moving an entry would change what existing formulas compute.
enum class TAggregate { Average = 1, Count, CountA, Max, Min, Product, StDev, StDevP, Sum, Var, VarP };

// The values one aggregate takes from the arguments it visits.
class TAccumulator
{
public:
    // The kind is fixed for the whole run, because it decides which values are taken in as well as
    // how they are combined.
    explicit TAccumulator(TAggregate AKind) : FKind(AKind) {}

    // Direct arguments are read more generously than cells: text and Booleans can count here,
    // while TakeCell passes over cells that are not numeric unless the kind is CountA.
    void TakeArgument(const TGxFormulaValue &AValue);
    void TakeCell(const TGxValue *ACell);
    // A product that reached 0 takes nothing more.
    bool Done() const { return FKind == TAggregate::Product && !FValues.empty() && FProduct == 0; }
    TGxFormulaValue Result() const;

private:
    void Add(long double AValue);
    void TakeText(const QString &AText);
    long double Sum() const { return std::accumulate(FValues.begin(), FValues.end(), 0.0L); }
    // The sum of the squared deviations from the mean, over ADivisor.
    TGxFormulaValue Variance(std::size_t ADivisor) const;

    TAggregate FKind;
    // For CountA the entries are mere zeros that stand for items; only their number matters.
    std::vector<long double> FValues;
    // Kept up to date by Add so that Done can see a zero without multiplying again.
    long double FProduct = 1;
};

void TAccumulator::Add(long double AValue)
{
    FValues.push_back(AValue);
    FProduct *= AValue;
}

// Average and Sum take text that is no number as 0, so the average of 4 and "x" is 2. Count and
// Product take numeric text only, CountA takes any text, and the other kinds ignore even "5".
void TAccumulator::TakeText(const QString &AText)
{
    const std::optional<long double> number = plat::TryStrToFloat(AText);
    switch (FKind) {
    case TAggregate::Average:
    case TAggregate::Sum:
        Add(number.value_or(0));
        break;
    case TAggregate::Count:
    case TAggregate::Product:
        if (number)
            Add(*number);
        break;
    case TAggregate::CountA:
        Add(0);
        break;
    default:
        break;
    }
}

void TAccumulator::TakeArgument(const TGxFormulaValue &AValue)
{
    const bool counts = FKind == TAggregate::Count || FKind == TAggregate::CountA;
    switch (AValue.ValueType) {
    case fvNumber:
    case fvDate:
    case fvDateTime:
        Add(AValue.VNumber);
        break;
    case fvString:
        TakeText(AValue.VString);
        break;
    case fvBoolean:
        // Maximum, minimum, product, deviations and variances pass over Booleans.
        if (counts || FKind == TAggregate::Average || FKind == TAggregate::Sum)
            Add(AValue.VBoolean ? 1 : 0);
        break;
    case fvError:
        // An error value counts as an item for CountA; the other kinds leave it out and still give
        // their result.
        if (FKind == TAggregate::CountA)
            Add(0);
        break;
    default:
        break;
    }
}

void TAccumulator::TakeCell(const TGxValue *ACell)
{
    if (!ACell)
        return;
    // CountA asks only whether the cell holds something, so this test has to come before the
    // numeric one.
    if (FKind == TAggregate::CountA) {
        if (!ACell->IsEmpty())
            Add(0);
    } else if (ACell->IsNumberValue()) {
        Add(ACell->GetAsFloat());
    }
}

// For 2, 4 and 6 the mean is 4 and the squares add up to 8: the sample variance is 8 / 2 = 4, the
// population variance 8 / 3.
TGxFormulaValue TAccumulator::Variance(std::size_t ADivisor) const
{
    // Without values both possible divisors are 0, so this test also guards the division by
    // FValues.size() below.
    if (ADivisor == 0)
        return ErrorValue(OrviGridFuncs::ErrDiv0);
    const long double mean = Sum() / FValues.size();
    long double squares = 0;
    for (const long double value : FValues)
        squares += (value - mean) * (value - mean);
    return NumberValue(fvNumber, squares / ADivisor);
}

TGxFormulaValue TAccumulator::Result() const
{
    const std::size_t n = FValues.size();
    // The size is unsigned, so n - 1 would wrap round to a huge number for n = 0. One value gives
    // 0 as well, which Variance answers with an error.
    const std::size_t sampleDivisor = n > 1 ? n - 1 : 0;
    // Takes the root of a number and hands an error from Variance on unchanged.
    const auto root = [](TGxFormulaValue AValue) {
        if (AValue.ValueType == fvNumber)
            AValue.VNumber = std::sqrt(AValue.VNumber);
        return AValue;
    };
    switch (FKind) {
    case TAggregate::Average:
        return n == 0 ? ErrorValue(OrviGridFuncs::ErrDiv0) : NumberValue(fvNumber, Sum() / n);
    case TAggregate::Count:
    case TAggregate::CountA:
        return NumberValue(fvNumber, n);
    case TAggregate::Max:
        return NumberValue(fvNumber, n == 0 ? 0 : *std::max_element(FValues.begin(), FValues.end()));
    case TAggregate::Min:
        return NumberValue(fvNumber, n == 0 ? 0 : *std::min_element(FValues.begin(), FValues.end()));
    case TAggregate::Product:
        // Without values FProduct is still 1, hence the explicit 0.
        return NumberValue(fvNumber, n == 0 ? 0 : FProduct);
    case TAggregate::StDev:
        return root(Variance(sampleDivisor));
    case TAggregate::StDevP:
        return root(Variance(n));
    case TAggregate::Var:
        return Variance(sampleDivisor);
    case TAggregate::VarP:
        return Variance(n);
    case TAggregate::Sum:
        break;
    }
    return NumberValue(fvNumber, Sum());
}

// The grid a value belongs to, when it is a grid cell.
const TGxCustomGrid *GridOf(const TGxValue *AValue)
{
    // The cast gives null for a null pointer too, so callers may pass a missing cell.
    const auto *cell = dynamic_cast<const TGxCell *>(AValue);
    return cell ? &cell->Grid() : nullptr;
}

bool RowVisible(const TGxValue *ACell)
{
    const TGxCustomGrid *grid = GridOf(ACell);
    // A value outside a grid counts as visible. Testing the grid first also keeps a null cell from
    // being asked for its row.
    return !grid || grid->GetRowVisible(ACell->GetRow());
}

// The cells of a reference or an area without the hidden rows: the grid of
// the area's top-left cell decides for each row by the row's first cell.
void TakeVisibleCells(TGxFormulaFunctionCaller &ACaller, const TGxFormulaValue &AValue, TAccumulator &AAccumulator)
{
    if (AValue.ValueType == fvRef) {
        const TGxValue *cell = ACaller.GetSheetValue(AValue.VSheet, AValue.VCol, AValue.VRow);
        if (RowVisible(cell))
            AAccumulator.TakeCell(cell);
        return;
    }
    // When the top-left value is no grid cell this is null, and the rows below are taken without a
    // visibility test.
    const TGxCustomGrid *grid = GridOf(ACaller.GetSheetValue(AValue.VSheet, AValue.VLeft, AValue.VTop));
    for (std::int32_t row = AValue.VTop; row <= AValue.VBottom && !AAccumulator.Done(); ++row) {
        // The row asked about is the cell's own, not the loop's; a row without a first cell is not
        // tested and its other cells are still taken.
        const TGxValue *first = ACaller.GetSheetValue(AValue.VSheet, AValue.VLeft, row);
        if (grid && first && !grid->GetRowVisible(first->GetRow()))
            continue;
        for (std::int32_t col = AValue.VLeft; col <= AValue.VRight && !AAccumulator.Done(); ++col)
            AAccumulator.TakeCell(ACaller.GetSheetValue(AValue.VSheet, col, row));
    }
}

} // namespace OrviSubtotal

TGxFormulaValue TOrviSubtotalFuns::Subtotal(TGxFormulaFunctionCaller &ACaller,
                                            std::span<const TGxFormulaValue> AParams)
{
    using namespace OrviSubtotal;
    // Fractions are cut off, so 9.7 selects code 9, while 0.5 becomes 0 and is refused.
    const long double code = std::trunc(AParams[0].VNumber);
    const bool hiddenLeftOut = code >= 101 && code <= 111;
    if (!(code >= 1 && code <= 11) && !hiddenLeftOut)
        return ErrorValue(OrviGridFuncs::ErrParam);
    // Both ranges meet here: 9 and 109 each leave 9, which is Sum. The range check above ensures
    // that the cast yields a declared aggregate.
    TAccumulator accumulator(TAggregate(int(code) % 100));
    for (const TGxFormulaValue &param : AParams.subspan(1)) {
        // Once a product is 0, the remaining arguments and their cells are not read at all.
        if (accumulator.Done())
            break;
        if (param.ValueType != fvRef && param.ValueType != fvArea)
            accumulator.TakeArgument(param);
        else if (hiddenLeftOut)
            TakeVisibleCells(ACaller, param, accumulator);
        else
            OrviGridFuncs::WalkCells(ACaller, param, [&accumulator](TGxValue *ACell) {
                accumulator.TakeCell(ACell);
                return !accumulator.Done();
            });
    }
    return accumulator.Result();
}
