/*
 * Turns formula text into token queues, runs and edits those queues, and converts the resulting
 * values for hosts. Text goes through Compile into a queue, Execute hands the queue to an
 * evaluator, and Calc chains the two for a single expression. Compile stores its raise flag in the
 * engine, where ReportCompileError reads it. Function numbers share one signed scheme, which
 * FunctionOf and HasDateTimeFunc both decode. The four conversions first replace an object by its
 * default property value, then branch on the value type.
 */
#include "GxGridCalcExpress.h"

#include "GxArea.h"
#include "GxFormulaBuilder.h"
#include "GxFormulaCompiler.h"
#include "GxFormulaEvaluator.h"
#include "GxFormulaName.h"
#include "GxFormulaObjectPropAccess.h"
#include "GxRefRewriter.h"
#include "GxStdFunctionList.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include "Exception.h"
#include "FormatSettings.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

#include <cmath>

namespace {

// Built-in numbers of the date and time functions.
constexpr std::int32_t DateFunction = 65;
constexpr std::int32_t TimeFunction = 66;
constexpr std::int32_t NowFunction = 74;

} // namespace

TGxGridCalcExpress::TGxGridCalcExpress()
    : FStdFunctions(TGxStdFunctionList::Shared()), FNames(std::make_unique<TGxFormulaNameList>())
{
}

// Defined here because the header only forward-declares the name list, and unique_ptr needs the
// complete type to delete it.
TGxGridCalcExpress::~TGxGridCalcExpress() = default;

QString TGxGridCalcExpress::ErrorCodeStr(std::uint16_t ACode)
{
    return GxErrorCodeStr(ACode);
}

std::int32_t TGxGridCalcExpress::ObjectFunctionIndex(const QString &AName)
{
    // A linear, case-sensitive search. New names go at the end, so an index handed out earlier
    // keeps naming the same method.
    qsizetype index = FObjectFunctions.indexOf(AName);
    if (index < 0) {
        index = FObjectFunctions.size();
        FObjectFunctions.append(AName);
    }
    return std::int32_t(index);
}

const TGxFormulaFunctionDefine *TGxGridCalcExpress::FunctionOf(std::int32_t ANumber) const
{
    // Negative numbers map to built-ins without using zero twice: -1 is built-in 0 and -66 is
    // built-in 65. Zero and above are positions in the user list, which may be absent.
    if (ANumber < 0)
        return FStdFunctions.GetItem(-1 - ANumber);
    return FUserFunctions ? FUserFunctions->GetItem(ANumber) : nullptr;
}

void TGxGridCalcExpress::Compile(const QString &AFormula, TGxTokenQueue &ATokens, std::int32_t ASheetIndex,
                                 bool ARaiseError)
{
    // Has to be set before the compiler runs, since ReportCompileError decides by it. It keeps its
    // value afterwards, so RaiseCompileError tells the mode of the latest Compile.
    FRaiseCompileError = ARaiseError;
    ATokens.Clear();
    // Drops one equals sign at the very start, so "=A1+1" and "A1+1" compile alike, while "==A1"
    // still passes "=A1" on.
    const QString formula = AFormula.startsWith(u'=') ? AFormula.mid(1) : AFormula;
    TGxFormulaCompiler(*this, formula, ATokens, ASheetIndex).Run();
}

void TGxGridCalcExpress::ReportCompileError(const QString &AMessage) const
{
    if (FRaiseCompileError)
        throw EGxError(AMessage);
}

QString TGxGridCalcExpress::BuildFormula(const TGxTokenQueue &ATokens) const
{
    return TGxFormulaBuilder(*this).Build(ATokens);
}

void TGxGridCalcExpress::GetRefList(const TGxTokenQueue &ATokens, std::vector<TGxObject *> &AList) const
{
    // Walking moves the queue's current position, so the walk uses a copy and leaves the caller's
    // queue as it was. AList is not cleared and duplicates stay: A1+A1 appends the same cell
    // twice.
    TGxTokenQueue queue = ATokens;
    for (queue.First(); !queue.Eof(); queue.Next()) {
        TGxValue *cell = nullptr;
        TGxArea *area = nullptr;
        TGxRefAbsFlags flags = 0;
        switch (queue.CurType()) {
        case ttRef:
        case tt3dRef:
            queue.PeekRef(cell, flags);
            AList.push_back(cell);
            break;
        case ttArea:
        case tt3dArea:
            // Both corners write their flags to the same variable because neither result is used
            // here.
            queue.PeekArea(area, flags, flags);
            AList.push_back(area);
            break;
        default:
            break;
        }
    }
}

void TGxGridCalcExpress::ReplaceRef(TGxTokenQueue &ATokens, TGxValue *AOldRef, TGxValue *ANewRef) const
{
    // Walks the caller's own queue, since the replacement is made at the current token. Cells are
    // matched by pointer, and area tokens are left alone even when the old cell lies inside them.
    for (ATokens.First(); !ATokens.Eof(); ATokens.Next()) {
        TGxValue *cell = nullptr;
        TGxRefAbsFlags flags = 0;
        if ((ATokens.CurType() == ttRef || ATokens.CurType() == tt3dRef) && ATokens.PeekRef(cell, flags)
            && cell == AOldRef)
            ATokens.ReplaceRef(ANewRef);
    }
}

void TGxGridCalcExpress::CopyTokens(const TGxTokenQueue &ASourceTokens, TGxTokenQueue &ADestTokens) const
{
    ADestTokens.SetBytes(ASourceTokens.Bytes());
    // The two function flags are kept beside the bytes, so they have to be carried over
    // separately.
    ADestTokens.FHasFunctionColumn = ASourceTokens.FHasFunctionColumn;
    ADestTokens.FHasFunctionRow = ASourceTokens.FHasFunctionRow;
}

void TGxGridCalcExpress::CopyTokens(const TGxValue &ASour, const TGxValue &ADest, const TGxTokenQueue &ASourceTokens,
                                    TGxTokenQueue &ADestTokens) const
{
    // The copy comes first because the rewriter works in place; this way the source queue stays
    // unchanged. The shift is destination minus source: from C2 to E5 it is 2 columns and 3 rows,
    // so a relative A1 becomes C4.
    CopyTokens(ASourceTokens, ADestTokens);
    TGxRefRewriter(*this, ADest.GetSheetIndex(), TGxOwnSheet::SheetIndex, ADest.GetClientCol() - ASour.GetClientCol(),
                   ADest.GetClientRow() - ASour.GetClientRow())
        .Rewrite(ADestTokens);
}

void TGxGridCalcExpress::OffsetRef(TGxTokenQueue &ATokens, std::int32_t ADestSheetIndex, std::int32_t AOffsetCol,
                                   std::int32_t AOffsetRow) const
{
    // Rewrites the caller's queue in place, with the offsets given directly instead of derived
    // from two cells.
    TGxRefRewriter(*this, ADestSheetIndex, TGxOwnSheet::GlobalSheetIndex, AOffsetCol, AOffsetRow).Rewrite(ATokens);
}

bool TGxGridCalcExpress::HasDateTimeFunc(const TGxTokenQueue &ATokens, bool &AHasDate, bool &AHasTime) const
{
    // Cleared before the search, so both are false when nothing is found.
    AHasDate = false;
    AHasTime = false;
    TGxTokenQueue queue = ATokens;
    for (queue.First(); !queue.Eof(); queue.Next()) {
        std::int32_t number = 0;
        // Skips tokens that are not calls, numbers that cannot be read, and user functions, whose
        // numbers are zero or more.
        if ((queue.CurType() != ttFunc && queue.CurType() != ttFuncVar) || !queue.PeekInteger(number) || number >= 0)
            continue;
        // The same mapping as in FunctionOf: -75 gives 74, which is NowFunction.
        const std::int32_t builtin = -1 - number;
        if (builtin == DateFunction || builtin == TimeFunction || builtin == NowFunction) {
            // Each test excludes the opposite function, so NOW sets both flags, DATE only the date
            // and TIME only the time.
            AHasDate = builtin != TimeFunction;
            AHasTime = builtin != DateFunction;
            return true;
        }
    }
    return false;
}

void TGxGridCalcExpress::Execute(const TGxTokenQueue &ATokens, TGxFormulaValue &AResult,
                                 const TGxSheetCellCoord &AOwnerCell, bool ARaiseError)
{
    // Starts from a fresh value so that nothing of an earlier result remains in AResult.
    AResult = TGxFormulaValue();
    try {
        TGxFormulaEvaluator(*this, AOwnerCell).Run(ATokens, AResult);
    } catch (const EFormulaCycleRef &) {
        // Handled ahead of the broader handlers, so a cycle is passed on whatever ARaiseError says
        // and is not turned into an error value.
        throw;
    } catch (const EGridFormula &error) {
        // Code and message are stored before the possible rethrow, so a caller that catches the
        // exception can still read them from AResult.
        SetFormulaError(AResult, error.ErrorCode());
        AResult.VString = error.ErrorMsg();
        if (ARaiseError)
            throw;
    } catch (const std::exception &) {
        // Other standard exceptions share code 7, and their text is not kept in the result.
        SetFormulaError(AResult, 7);
        AResult.VString.clear();
        if (ARaiseError)
            throw;
    }
}

TGxFormulaValue TGxGridCalcExpress::Calc(const QString &AExprs)
{
    // Goes through the virtual overload, so overriding that one changes this form too.
    return Calc(AExprs, 0, 0);
}

TGxFormulaValue TGxGridCalcExpress::Calc(const QString &AExprs, std::int32_t ACol, std::int32_t ARow)
{
    TGxTokenQueue queue;
    // A formula that fails to compile raises here and does not reach Execute.
    Compile(AExprs, queue, 0, true);
    TGxFormulaValue result;
    Execute(queue, result, TGxSheetCellCoord{0, ACol, ARow}, true);
    return result;
}

namespace {

// Objects may hand out other objects as their default value; a chain this
// long is a cycle.
constexpr int MaxDefaultDepth = 64;

// The value with objects replaced by their default property value.
TGxFormulaValue Resolved(const TGxFormulaValue &AValue)
{
    TGxFormulaValue value = AValue;
    for (int depth = 0; value.ValueType == fvObject; ++depth) {
        // Up to 64 replacements are made; a value that is still an object after them raises. A
        // value that is no object skips the loop altogether.
        if (depth == MaxDefaultDepth)
            throw EGxError(QStringLiteral("无法转换的数据类型"));
        value = TGxGridCalcExpress::GetObjectDefaultPropValue(value.VObject);
    }
    return value;
}

[[noreturn]] void RaiseNotConvertible()
{
    throw EGxError(QStringLiteral("无法转换的数据类型"));
}

} // namespace

TGxFormulaValue TGxGridCalcExpress::GetObjectDefaultPropValue(TGxComObject *AObject)
{
    TGxFormulaValue value;
    // dynamic_cast gives null for a null AObject as well, so that case also ends in the error
    // value.
    if (auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(AObject))
        access->GetDefaultPropValue(value);
    else
        SetFormulaError(value, 5);
    return value;
}

long double TGxGridCalcExpress::ConvertToFloat(const TGxFormulaValue &AValue)
{
    const TGxFormulaValue value = Resolved(AValue);
    switch (value.ValueType) {
    case fvNull:
        return 0;
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return value.VNumber;
    case fvString: {
        // Empty text counts as 0, like a null value. Other text has to parse, or it raises
        // EConvertError, not a formula error.
        if (value.VString.isEmpty())
            return 0;
        const auto number = plat::TryStrToFloat(value.VString);
        if (!number)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value.VString));
        return *number;
    }
    case fvBoolean:
        return value.VBoolean ? 1 : 0;
    case fvError:
        RaiseGridFormulaError(value.VErrorCode, value.VString);
    default:
        RaiseGridFormulaError(3, {});
    }
}

QString TGxGridCalcExpress::ConvertToString(const TGxFormulaValue &AValue, bool ARaiseError)
{
    // Can raise even without ARaiseError, when a chain of default values is too long.
    const TGxFormulaValue value = Resolved(AValue);
    switch (value.ValueType) {
    case fvNull:
        return {};
    case fvNumber:
        return plat::FormatGeneral(value.VNumber);
    case fvString:
        return value.VString;
    case fvBoolean:
        return value.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case fvDate:
        return plat::DateToStr(double(value.VNumber));
    case fvDateTime:
        return plat::DateTimeToStr(double(value.VNumber));
    case fvError:
        if (ARaiseError)
            RaiseGridFormulaError(value.VErrorCode, value.VString);
        // The space is added only when there is a message, so a bare error is just its code text.
        return value.VString.isEmpty() ? GxErrorCodeStr(value.VErrorCode)
                                       : GxErrorCodeStr(value.VErrorCode) + u' ' + value.VString;
    default:
        if (ARaiseError)
            RaiseGridFormulaError(3, {});
        return GxErrorCodeStr(3);
    }
}

bool TGxGridCalcExpress::ConvertToBoolean(const TGxFormulaValue &AValue)
{
    const TGxFormulaValue value = Resolved(AValue);
    switch (value.ValueType) {
    case fvNull:
        return false;
    case fvNumber:
        // Only numbers above zero are true: 0.5 gives true, 0 and -1 give false.
        return value.VNumber > 0;
    case fvString:
        if (value.VString.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (value.VString.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
        // Any text other than the two words, in whatever case, ends here, including empty text.
        RaiseGridFormulaError(3, value.VString);
    case fvBoolean:
        return value.VBoolean;
    case fvError:
        RaiseGridFormulaError(value.VErrorCode, value.VString);
    default:
        // Date and date-time values have no case above, so they are refused here.
        RaiseNotConvertible();
    }
}

QVariant TGxGridCalcExpress::ConvertToVariant(const TGxFormulaValue &AValue)
{
    const TGxFormulaValue value = Resolved(AValue);
    switch (value.ValueType) {
    case fvNull:
        return {};
    case fvNumber:
        // Narrowed from long double, which QVariant has no constructor for.
        return double(value.VNumber);
    case fvString:
        return value.VString;
    case fvBoolean:
        return value.VBoolean;
    case fvDate:
    case fvDateTime:
        // The serial counts days from 30 December 1899, with the time as the fraction: 1.5 is
        // 129600000 ms, so 31 December 1899 at 12:00. Rounding keeps a fraction just below a whole
        // millisecond from losing it. A plain date also comes out as a QDateTime, at midnight when
        // the serial is whole.
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(value.VNumber * 86400000.0L)));
    case fvError:
        RaiseGridFormulaError(value.VErrorCode, value.VString);
    default:
        RaiseGridFormulaError(3, {});
    }
}
