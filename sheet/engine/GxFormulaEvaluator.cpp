/*
 * Runs a formula's token queue, already in reverse-Polish order, on a typed stack and hands back
 * the one value left at the end. Operand tokens are pushed as they come; operators and calls pop
 * their operands, read them through the Read methods, which convert to the type wanted, and push
 * one result. Ordinary failures travel as error values on the stack, while a broken queue, a
 * non-finite number or an endless object chain ends the run with an exception. The right operand
 * or last argument lies on top, so operands are popped in the reverse of their written order.
 */
#include "GxFormulaEvaluator.h"

#include "GxArea.h"
#include "GxFormulaFunction.h"
#include "GxFormulaFunctionCaller.h"
#include "GxFormulaName.h"
#include "GxFormulaObjectPropAccess.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include "FormatSettings.h"

#include <cmath>

namespace {

// Codes carried in VErrorCode. Among other uses, ErrRef answers a null cell or area pointer,
// ErrValue an entry with no reading as the wanted type, and ErrName a name, property or method
// that nothing resolves.
constexpr std::uint16_t ErrDiv0 = 2;
constexpr std::uint16_t ErrValue = 3;
constexpr std::uint16_t ErrRef = 4;
constexpr std::uint16_t ErrName = 5;
constexpr std::uint16_t ErrParam = 8;

// Objects may hand out other objects as their default value; a chain this
// long is a cycle.
constexpr int MaxObjectDepth = 64;

// Date-times closer than one millisecond are equal.
constexpr long double OneMillisecond = 1.0L / 86400000.0L;

bool IsDateKind(TGxFormulaValueType AType)
{
    return AType == fvDate || AType == fvDateTime;
}

bool IsError(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvError;
}

TGxFormulaValueType KindOfResultType(TGxFuncParamType AType)
{
    // Indexed directly by the parameter type, so the order here has to follow the TGxFuncParamType
    // enumeration; a new type needs its entry at the matching position.
    static constexpr TGxFormulaValueType kinds[] = {fvNull, fvNumber, fvString, fvBoolean,
                                                    fvRef,  fvObject, fvDate,   fvDateTime};
    return kinds[AType];
}

// Ends the whole evaluation by exception, unlike an error value, which stays on the stack as an
// operand for the next operator.
[[noreturn]] void RaiseFloatFault()
{
    throw EGxError(QStringLiteral("Invalid floating point operation"));
}

} // namespace

TGxFormulaEvaluator::TGxFormulaEvaluator(TGxGridCalcExpress &AEngine, const TGxSheetCellCoord &AOwnerCell)
    : FEngine(AEngine), FOwnerCell(AOwnerCell)
{
}

// AResult must not come in as an error: it is tested after the loop, and during the loop it is
// written only for a ttError token.
void TGxFormulaEvaluator::Run(const TGxTokenQueue &ATokens, TGxFormulaValue &AResult)
{
    for (TGxTokenReader tokens(ATokens); !tokens.Eof(); tokens.Next())
        Step(tokens, AResult);
    // A ttError token writes AResult directly and pushes nothing, so its error outranks whatever
    // is left on the stack. With an empty stack AResult stays as the caller passed it.
    if (IsError(AResult) || FStack.IsEmpty())
        return;
    // A number, the usual result, is stored in place.
    if (FStack.TopTypeIs(ttNumber)) {
        AResult.ValueType = fvNumber;
        FStack.PopNumber(AResult.VNumber);
        return;
    }
    // An object left as the result is replaced by its default property value, one level deep; if
    // that value is again an object, the object itself is returned.
    AResult = PopGeneral(TObjects::ResolveOnce);
}

void TGxFormulaEvaluator::Step(const TGxTokenReader &ATokens, TGxFormulaValue &AResult)
{
    const TGxTokenType kind = ATokens.CurType();
    std::int32_t number = 0;
    std::int32_t count = 0;
    // Binary operators are taken out first, so the switch below handles operands, unary operators
    // and calls.
    if (IsBinaryOperator(kind)) {
        DoOperator(kind);
        return;
    }
    switch (kind) {
    case ttUplus:
    case ttUminus:
    case ttPercent:
        DoUnary(kind);
        break;
    case ttFunc:
        ATokens.PeekInteger(number);
        // This token carries no argument count; -1 says so, and CallFormulaFunction takes the
        // count from the function's definition.
        CallFormulaFunction(FEngine.FunctionOf(number), -1);
        break;
    case ttFuncVar:
        ATokens.PeekFunction(number, count);
        CallFormulaFunction(FEngine.FunctionOf(number), count);
        break;
    case ttObjectFunc:
        ATokens.PeekFunction(number, count);
        CallObjectMethod(number, count);
        break;
    case ttVariable:
        ATokens.PeekInteger(number);
        PushNameValue(number);
        break;
    case ttError: {
        QString text;
        // Goes to the formula's result, not to the stack; Run looks for it once the queue is
        // through.
        ATokens.PeekError(AResult.VErrorCode, text);
        AResult.ValueType = fvError;
        AResult.VString = text;
        break;
    }
    case ttObjGet:
        GetObjectProperty();
        break;
    default:
        PushToken(ATokens);
        break;
    }
}

void TGxFormulaEvaluator::PushToken(const TGxTokenReader &ATokens)
{
    const TGxTokenType kind = ATokens.CurType();
    // The peek calls hand out flags along with the pointer; evaluation needs just the cell or
    // area, so they are dropped, and one variable can serve both area corners.
    TGxRefAbsFlags flags = 0;
    switch (kind) {
    case ttRef:
    case tt3dRef: {
        TGxValue *cell = nullptr;
        ATokens.PeekRef(cell, flags);
        FStack.PushRef(kind, cell);
        break;
    }
    case ttArea:
    case tt3dArea: {
        TGxArea *area = nullptr;
        ATokens.PeekArea(area, flags, flags);
        FStack.PushArea(kind, area);
        break;
    }
    case ttNull:
        FStack.Push(ttNull);
        break;
    case ttNumber:
    case ttDate:
    case ttDateTime: {
        long double number = 0;
        ATokens.PeekNumber(number);
        FStack.PushNumber(kind, number);
        break;
    }
    case ttString:
    case ttIdentifier: {
        QString text;
        ATokens.PeekString(text);
        // An identifier is pushed as plain text, which lets ttObjGet read it as a property name
        // the same way as a computed string.
        FStack.PushString(text);
        break;
    }
    case ttBoolean: {
        bool boolean = false;
        ATokens.PeekBoolean(boolean);
        FStack.PushBoolean(boolean);
        break;
    }
    default:
        break; // separators and kinds never stored
    }
}

// Takes the top entry off in its stored form, without conversion. Value kinds fill Value,
// references fill Cell and areas fill Area; either pointer may be null, and the Read methods turn
// that into ErrRef when they need the target.
TGxFormulaEvaluator::TEntry TGxFormulaEvaluator::PopEntry()
{
    if (FStack.IsEmpty())
        throw EGxError(QStringLiteral("公式运算栈为空"));
    TEntry entry;
    entry.Kind = FStack.TopType();
    TGxFormulaValue &value = entry.Value;
    switch (entry.Kind) {
    case ttNumber:
    case ttDate:
    case ttDateTime:
        value.ValueType = entry.Kind == ttNumber ? fvNumber : entry.Kind == ttDate ? fvDate : fvDateTime;
        FStack.PopNumber(value.VNumber);
        break;
    case ttString:
        value.ValueType = fvString;
        FStack.PopString(value.VString);
        break;
    case ttBoolean:
        value.ValueType = fvBoolean;
        FStack.PopBoolean(value.VBoolean);
        break;
    case ttError:
        value.ValueType = fvError;
        FStack.PopError(value.VErrorCode, value.VString);
        break;
    case ttObject:
        value.ValueType = fvObject;
        FStack.PopObject(value.VObject);
        break;
    case ttRef:
    case tt3dRef:
        FStack.PopRef(entry.Cell);
        break;
    case ttArea:
    case tt3dArea:
        FStack.PopArea(entry.Area);
        break;
    default:
        // Any other kind is dropped from the stack and counts as null from here on, so readers
        // need no case for it.
        entry.Kind = ttNull;
        FStack.Pop();
        break;
    }
    return entry;
}

// Replaces an object entry by its default property value, retyped as a stack entry so the Read
// methods can start over with it. ADepth is the number of objects already resolved in this chain:
// 0 to 63 pass, 64 throws, which stops objects that name each other as their default.
TGxFormulaEvaluator::TEntry TGxFormulaEvaluator::ResolveObject(const TEntry &AEntry, int ADepth) const
{
    if (ADepth >= MaxObjectDepth)
        throw EGxError(QStringLiteral("对象默认属性嵌套过深"));
    const TGxFormulaValue value = ObjectPropValue(FEngine, AEntry.Value.VObject, {});
    TEntry entry;
    entry.Value = value;
    // Indexed by the value type, so the order must match TGxFormulaValueType. A shifted entry
    // would make readers look at the wrong field of the value.
    static constexpr TGxTokenType kinds[] = {ttNull,  ttNumber, ttString, ttBoolean, ttRef,     ttArea,
                                             ttArray, ttError,  ttObject, ttDate,    ttDateTime};
    entry.Kind = kinds[value.ValueType];
    // A default value has to be a plain value or another object. An entry made here has no cell or
    // area pointer to go with a reference kind, so these kinds are refused.
    if (entry.Kind == ttRef || entry.Kind == ttArea || entry.Kind == ttArray)
        throw EGxError(QStringLiteral("类型错误"));
    return entry;
}

TGxFormulaValue TGxFormulaEvaluator::ReadNumber(TNumberRead AMode)
{
    return ReadNumber(PopEntry(), AMode);
}

// Reads an entry as a number or returns an error value. Strict refuses dates, for operators where
// a date makes no sense such as multiplication; Lenient returns them with their date kind, which
// subtraction and unary plus rely on.
TGxFormulaValue TGxFormulaEvaluator::ReadNumber(const TEntry &AEntry, TNumberRead AMode, int ADepth) const
{
    const TGxFormulaValue &value = AEntry.Value;
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        // A cell is read as a plain number whatever it holds, so the Strict refusal of dates below
        // applies to date values on the stack and not to references.
        return AEntry.Cell ? NumberValue(fvNumber, AEntry.Cell->GetAsFloat()) : ErrorValue(ErrRef);
    case ttNull:
        return NumberValue(fvNumber, 0);
    case ttNumber:
    case ttError:
        return value;
    case ttDate:
    case ttDateTime:
        return AMode == TNumberRead::Strict ? ErrorValue(ErrValue) : value;
    case ttString:
        // Blank text counts as 0, so "  " gives 0, "12" gives 12 and "abc" gives ErrValue.
        if (value.VString.trimmed().isEmpty())
            return NumberValue(fvNumber, 0);
        if (const auto number = plat::TryStrToFloat(value.VString))
            return NumberValue(fvNumber, *number);
        return ErrorValue(ErrValue);
    case ttBoolean:
        return NumberValue(fvNumber, value.VBoolean ? 1 : 0);
    case ttObject:
        // The default value may be of any plain kind, so it goes through the same conversions; the
        // depth grows with each object passed.
        return ReadNumber(ResolveObject(AEntry, ADepth), AMode, ADepth + 1);
    default:
        return ErrorValue(ErrValue);
    }
}

// Reads an entry as text for concatenation, string parameters and property names. Null becomes the
// empty string and Booleans the fixed words TRUE and FALSE; areas have no text form and give
// ErrValue.
TGxFormulaValue TGxFormulaEvaluator::ReadText(const TEntry &AEntry, int ADepth) const
{
    const TGxFormulaValue &value = AEntry.Value;
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        return AEntry.Cell ? TextValue(AEntry.Cell->GetText()) : ErrorValue(ErrRef);
    case ttNull:
        return TextValue({});
    case ttNumber:
        return TextValue(plat::FormatGeneral(value.VNumber));
    case ttString:
    case ttError:
        return value;
    case ttBoolean:
        return TextValue(value.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case ttDate:
    case ttDateTime:
        return TextValue(DateToText(FEngine, value));
    case ttObject:
        return ReadText(ResolveObject(AEntry, ADepth), ADepth + 1);
    default:
        return ErrorValue(ErrValue);
    }
}

TGxFormulaValue TGxFormulaEvaluator::ReadBoolean(const TEntry &AEntry, int ADepth) const
{
    const TGxFormulaValue &value = AEntry.Value;
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        return AEntry.Cell ? BooleanValue(AEntry.Cell->GetAsBoolean()) : ErrorValue(ErrRef);
    case ttNull:
        return BooleanValue(false);
    case ttNumber:
        return BooleanValue(value.VNumber != 0);
    case ttString:
        // Only the two words, in any letter case, and the empty string are accepted. The text is
        // not trimmed and not read as a number, so " " and "1" both give ErrValue.
        if (value.VString.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return BooleanValue(true);
        if (value.VString.compare(u"FALSE", Qt::CaseInsensitive) == 0 || value.VString.isEmpty())
            return BooleanValue(false);
        return ErrorValue(ErrValue);
    case ttBoolean:
    case ttError:
        return value;
    case ttObject:
        return ReadBoolean(ResolveObject(AEntry, ADepth), ADepth + 1);
    // Dates and areas end here: unlike numbers, a date has no truth value.
    default:
        return ErrorValue(ErrValue);
    }
}

// Reads an entry in its own type, without conversion. AObjects decides what happens to an object:
// Keep returns it as it is, ResolveOnce takes its default value once, and Resolve repeats until
// something other than an object comes out.
TGxFormulaValue TGxFormulaEvaluator::ReadGeneral(const TEntry &AEntry, TObjects AObjects) const
{
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        return AEntry.Cell ? AEntry.Cell->AsFormulaValue() : ErrorValue(ErrRef);
    case ttArea:
    case tt3dArea: {
        if (!AEntry.Area)
            return ErrorValue(ErrRef);
        TGxFormulaValue value;
        value.ValueType = fvArea;
        // An area from a ttArea token is marked with sheet -1; the tt3dArea kind alone gives a
        // real index. The corners are client coordinates, and the cells themselves are not read
        // here.
        value.VSheet = AEntry.Kind == ttArea ? -1 : AEntry.Area->GetGlobalSheetIndex();
        value.VLeft = AEntry.Area->GetClientLeft();
        value.VTop = AEntry.Area->GetClientTop();
        value.VRight = AEntry.Area->GetClientRight();
        value.VBottom = AEntry.Area->GetClientBottom();
        return value;
    }
    case ttObject: {
        if (AObjects == TObjects::Keep)
            return AEntry.Value;
        if (AObjects == TObjects::ResolveOnce)
            return ResolveObject(AEntry, 0).Value;
        TEntry entry = AEntry;
        // Ends at the first value that is not an object; a cycle is stopped by the depth check in
        // ResolveObject.
        for (int depth = 0; entry.Kind == ttObject; ++depth)
            entry = ResolveObject(entry, depth);
        return entry.Value;
    }
    default:
        return AEntry.Value;
    }
}

// Numbers and references, the usual operands, are read straight off the stack.
TGxFormulaValue TGxFormulaEvaluator::PopGeneral(TObjects AObjects)
{
    // The short paths must return exactly what PopEntry followed by ReadGeneral would. AObjects
    // plays no part in them, since neither kind of entry is an object.
    switch (const TGxTokenType kind = FStack.TopType()) {
    case ttNumber:
    case ttDate:
    case ttDateTime: {
        TGxFormulaValue value;
        value.ValueType = kind == ttNumber ? fvNumber : kind == ttDate ? fvDate : fvDateTime;
        FStack.PopNumber(value.VNumber);
        return value;
    }
    case ttRef:
    case tt3dRef: {
        TGxValue *cell = nullptr;
        FStack.PopRef(cell);
        return cell ? cell->AsFormulaValue() : ErrorValue(ErrRef);
    }
    default:
        return ReadGeneral(PopEntry(), AObjects);
    }
}

// Gives a reference parameter the position of the cell instead of its content, so the function can
// work on the address. Plain values have no position and give ErrValue.
TGxFormulaValue TGxFormulaEvaluator::ReadRef(const TEntry &AEntry) const
{
    TGxFormulaValue value;
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        if (!AEntry.Cell)
            return ErrorValue(ErrRef);
        value.ValueType = fvRef;
        value.VSheet = AEntry.Kind == ttRef ? -1 : AEntry.Cell->GetSheetIndex();
        value.VCol = AEntry.Cell->GetClientCol();
        value.VRow = AEntry.Cell->GetClientRow();
        return value;
    case ttArea:
    case tt3dArea:
        value = ReadGeneral(AEntry, TObjects::Keep);
        if (AEntry.Area && AEntry.Kind == tt3dArea)
            value.VSheet = AEntry.Area->GetSheetIndex();
        return value;
    case ttError:
        return AEntry.Value;
    default:
        return ErrorValue(ErrValue);
    }
}

TGxFormulaValue TGxFormulaEvaluator::ReadObject(const TEntry &AEntry) const
{
    if (AEntry.Kind == ttObject || AEntry.Kind == ttError)
        return AEntry.Value;
    return ErrorValue(ErrValue);
}

// Reads an entry as a serial marked with the wanted kind. Marking does not round: a number
// 45000.75 read as fvDate keeps its fraction, and it is the comparison of two dates that ignores
// it.
TGxFormulaValue TGxFormulaEvaluator::ReadDate(const TEntry &AEntry, TGxFormulaValueType AKind, int ADepth) const
{
    const TGxFormulaValue &value = AEntry.Value;
    switch (AEntry.Kind) {
    case ttRef:
    case tt3dRef:
        return AEntry.Cell ? NumberValue(AKind, AEntry.Cell->GetAsFloat()) : ErrorValue(ErrRef);
    case ttNumber:
    case ttDate:
    case ttDateTime:
        return NumberValue(AKind, value.VNumber);
    case ttString: {
        // Blank text yields a default-constructed value, neither an error nor day 0.
        if (value.VString.trimmed().isEmpty())
            return {};
        const auto serial =
            AKind == fvDate ? plat::TryStrToDate(value.VString) : plat::TryStrToDateTime(value.VString);
        return serial ? NumberValue(AKind, *serial) : ErrorValue(ErrValue);
    }
    case ttError:
        return value;
    case ttObject:
        return ReadDate(ResolveObject(AEntry, ADepth), AKind, ADepth + 1);
    // Null and Boolean entries end here as well, although ReadNumber accepts both.
    default:
        return ErrorValue(ErrValue);
    }
}

QString TGxFormulaEvaluator::DateToText(const TGxGridCalcExpress &AEngine, const TGxFormulaValue &AValue)
{
    const double serial = double(AValue.VNumber);
    QString text;
    // An installed handler replaces the built-in formatting altogether. Whatever it leaves in text
    // is the result, so a handler that writes nothing yields an empty string.
    if (AEngine.OnDateTimeToStr)
        AEngine.OnDateTimeToStr(AValue.ValueType, serial, text);
    else
        text = AValue.ValueType == fvDate ? plat::DateToStr(serial) : plat::DateTimeToStr(serial);
    return text;
}

TGxFormulaValue TGxFormulaEvaluator::ObjectPropValue(const TGxGridCalcExpress &AEngine, TGxComObject *AObject,
                                                     const QString &AName)
{
    TGxFormulaValue value;
    // The object's own interface comes first, the engine's handler second, and ErrName is the
    // answer when neither exists. An empty name asks for the default property. A null object fails
    // the cast, so it goes the handler's way too.
    if (auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(AObject)) {
        if (AName.isEmpty())
            access->GetDefaultPropValue(value);
        else
            access->GetPropValue(AName, value);
    } else if (AEngine.OnGetObjectPropValue) {
        TGxFormulaName prop(AName);
        // The handler answers by setting the value of the temporary name, which is then copied
        // out.
        AEngine.OnGetObjectPropValue(AObject, prop);
        value = prop.Value();
    } else {
        SetFormulaError(value, ErrName);
    }
    return value;
}

// The operands are made where they are read, never copied: a binary
// operator runs once per formula and more in a recalculation.
template <typename Reader, typename Apply> void TGxFormulaEvaluator::WithOperands(Reader AReadTop, Apply AApply)
{
    // AReadTop must pop exactly one entry. The right operand is on top and is read first, so when
    // both operands are errors the right one's is reported.
    const TGxFormulaValue right = AReadTop();
    if (IsError(right)) {
        // The left operand is still on the stack; it is dropped unread so that the operator leaves
        // one entry in place of two.
        PopEntry();
        FStack.PushError(right.VErrorCode, right.VString);
        return;
    }
    const TGxFormulaValue left = AReadTop();
    if (IsError(left)) {
        FStack.PushError(left.VErrorCode, left.VString);
        return;
    }
    AApply(left, right);
}

// Inlined into the operators: a long double handed to a call goes through
// memory, and the call would wait for it there.
[[gnu::always_inline]] inline void TGxFormulaEvaluator::PushNumber(TGxFormulaValueType AKind, long double AValue)
{
    // Infinity and NaN must not reach the stack, so they raise an exception here: (-1)^0.5, for
    // instance, gives NaN and ends the evaluation.
    if (!std::isfinite(AValue))
        RaiseFloatFault();
    if (AKind == fvNumber)
        FStack.PushNumber(ttNumber, AValue); // the usual kind, pushed inline
    else
        FStack.PushNumber(AKind, AValue);
}

void TGxFormulaEvaluator::DoUnary(TGxTokenType AKind)
{
    // Unary plus keeps a date a date, while minus and percent read strictly and answer a date with
    // ErrValue. Percent divides by 100, so 50% becomes 0.5.
    const TGxFormulaValue value = ReadNumber(AKind == ttUplus ? TNumberRead::Lenient : TNumberRead::Strict);
    if (IsError(value))
        FStack.PushError(value.VErrorCode, value.VString);
    else if (AKind == ttUplus)
        PushNumber(value.ValueType, value.VNumber);
    else
        PushNumber(fvNumber, AKind == ttUminus ? -value.VNumber : value.VNumber / 100);
}

void TGxFormulaEvaluator::DoOperator(TGxTokenType AKind)
{
    switch (AKind) {
    case ttLT:
    case ttLE:
    case ttGT:
    case ttGE:
        DoCompare(AKind);
        break;
    case ttEQ:
    case ttNE:
        DoEquality(AKind);
        break;
    case ttAND:
    case ttOR:
        DoLogic(AKind);
        break;
    case ttPlus:
        DoAddition();
        break;
    case ttSub:
        DoSubtraction();
        break;
    case ttConcat:
        DoConcat();
        break;
    default:
        // Takes every binary operator not named above, and DoArithmetic treats what is neither
        // ttMul nor ttDiv as a power. A new operator therefore needs its own case here.
        DoArithmetic(AKind);
        break;
    }
}

void TGxFormulaEvaluator::DoCompare(TGxTokenType AKind)
{
    // Ordering works on numbers alone: the text "10" compares as 10, and text that is no number
    // gives ErrValue. Dates compare by serial, with numbers as well.
    WithOperands([this] { return ReadNumber(PopEntry(), TNumberRead::Lenient); },
                 [&](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     const long double l = ALeft.VNumber;
                     const long double r = ARight.VNumber;
                     const bool results[] = {l < r, l <= r, !(l <= r), !(l < r)};
                     // Relies on ttLT, ttLE, ttGT and ttGE being consecutive in this order, since
                     // the distance from ttLT selects the result.
                     FStack.PushBoolean(results[AKind - ttLT]);
                 });
}

void TGxFormulaEvaluator::DoEquality(TGxTokenType AKind)
{
    WithOperands([this] { return PopGeneral(TObjects::Resolve); },
                 [&](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     TGxFormulaValue result = CompareValues(ALeft, ARight);
                     // The comparison can also return an error, which passes through unchanged;
                     // only a true or false answer is inverted.
                     if (AKind == ttNE && result.ValueType == fvBoolean)
                         result.VBoolean = !result.VBoolean;
                     FStack.Push(result);
                 });
}

void TGxFormulaEvaluator::DoLogic(TGxTokenType AKind)
{
    // Both operands were evaluated before this operator runs, so there is no short circuit: FALSE
    // AND an error is that error, not FALSE.
    WithOperands([this] { return ReadBoolean(PopEntry()); },
                 [&](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     FStack.PushBoolean(AKind == ttAND ? ALeft.VBoolean && ARight.VBoolean
                                                       : ALeft.VBoolean || ARight.VBoolean);
                 });
}

void TGxFormulaEvaluator::DoArithmetic(TGxTokenType AKind)
{
    WithOperands([this] { return ReadNumber(PopEntry(), TNumberRead::Strict); },
                 [&](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     // Tested before dividing so that it becomes an error value; the infinity from
                     // 1/0 would make PushNumber throw. A null or blank text divisor reads as 0
                     // and ends here too.
                     if (AKind == ttDiv && ARight.VNumber == 0) {
                         FStack.PushError(ErrDiv0);
                         return;
                     }
                     const long double l = ALeft.VNumber;
                     const long double r = ARight.VNumber;
                     PushNumber(fvNumber, AKind == ttMul ? l * r : AKind == ttDiv ? l / r : std::pow(l, r));
                 });
}

void TGxFormulaEvaluator::DoConcat()
{
    // Both sides are turned into text first, so 1 joined with TRUE gives "1TRUE" and a null adds
    // nothing.
    WithOperands([this] { return ReadText(PopEntry()); },
                 [this](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     FStack.PushString(ALeft.VString + ARight.VString);
                 });
}

void TGxFormulaEvaluator::DoAddition()
{
    // A number on top takes the shorter path. Every other right operand goes through Add, because
    // what a sum means depends on the types of both sides.
    if (FStack.TopTypeIs(ttNumber))
        return AddToNumber();
    WithOperands([this] { return PopGeneral(TObjects::Keep); },
                 [this](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) { PushSum(Add(ALeft, ARight)); });
}

// A number on the right (A1+1, the usual sum): a numeric left operand adds
// to it at once, anything else as Add says. A number is never an error, so
// the left operand is read either way.
void TGxFormulaEvaluator::AddToNumber()
{
    long double right = 0;
    FStack.PopNumber(right);
    const TGxFormulaValue left = PopGeneral(TObjects::Keep);
    // Must agree with what Add does for two numbers; other left operands are handed to Add with
    // the right number wrapped up again.
    if (left.ValueType == fvNumber)
        PushNumber(fvNumber, left.VNumber + right);
    else if (IsError(left))
        FStack.PushError(left.VErrorCode, left.VString);
    else
        PushSum(Add(left, NumberValue(fvNumber, right)));
}

void TGxFormulaEvaluator::PushSum(const TGxFormulaValue &ASum)
{
    // Numeric and date sums pass through PushNumber for its check on infinity and NaN; text, null
    // and errors are pushed as they are.
    if (IsNumericValueType(ASum.ValueType) || IsDateKind(ASum.ValueType))
        PushNumber(ASum.ValueType, ASum.VNumber);
    else
        FStack.Push(ASum);
}

// Chooses the sum by the types of both sides, and the left one decides between adding and joining.
// The operands must not be errors; the callers have filtered those out.
TGxFormulaValue TGxFormulaEvaluator::Add(const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) const
{
    const TGxFormulaValueType l = ALeft.ValueType;
    const TGxFormulaValueType r = ARight.ValueType;
    // Null is neutral: the other operand comes back unchanged with its type, so null plus a text
    // is that text.
    if (l == fvNull)
        return ARight;
    if (r == fvNull)
        return ALeft;
    // Text on the right of a number or date is converted: 1+"3" is 4, while "3"+1 falls to the
    // joining rules below and gives "31". Empty text leaves the left side as it was, and
    // unreadable text is ErrValue.
    if (r == fvString && (l == fvNumber || IsDateKind(l))) {
        if (ARight.VString.isEmpty())
            return ALeft;
        const auto number = plat::TryStrToFloat(ARight.VString);
        return number ? NumberValue(l, ALeft.VNumber + *number) : ErrorValue(ErrValue);
    }
    // A date on either side of a number keeps its kind: date 45000 plus 1 is date 45001, in both
    // orders.
    if (l == fvNumber && (r == fvNumber || IsDateKind(r)))
        return NumberValue(r, ALeft.VNumber + ARight.VNumber);
    if (IsDateKind(l) && r == fvNumber)
        return NumberValue(l, ALeft.VNumber + ARight.VNumber);
    if (l == fvString && r == fvString)
        return TextValue(ALeft.VString + ARight.VString);
    if (l == fvString && r == fvNumber)
        return TextValue(ALeft.VString + plat::FormatGeneral(ARight.VNumber));
    if (l == fvString && IsDateKind(r))
        return TextValue(ALeft.VString + DateToText(FEngine, ARight));
    // Pairs without a rule above end here, two dates for example.
    return ErrorValue(ErrValue);
}

void TGxFormulaEvaluator::DoSubtraction()
{
    WithOperands([this] { return ReadNumber(PopEntry(), TNumberRead::Lenient); },
                 [this](const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight) {
                     const bool leftDate = IsDateKind(ALeft.ValueType);
                     const bool rightDate = IsDateKind(ARight.ValueType);
                     // A date cannot be taken away from a plain number. Two dates give a plain
                     // number of days, 45010 - 45000 = 10, and a date less a number stays a date
                     // of the same kind.
                     if (!leftDate && rightDate) {
                         FStack.PushError(ErrValue);
                         return;
                     }
                     PushNumber(leftDate && !rightDate ? ALeft.ValueType : fvNumber, ALeft.VNumber - ARight.VNumber);
                 });
}

// Throws only when the engine is set to raise compile errors. Otherwise it returns, and the caller
// must go on with a result of its own.
void TGxFormulaEvaluator::ReportUnsupported() const
{
    if (FEngine.RaiseCompileError())
        throw EGxError(QStringLiteral("不支持这种运算操作"));
}

// Empty means null or a string of length zero. Zero and FALSE are not empty themselves;
// CompareValues handles them before it asks about the other side.
bool TGxFormulaEvaluator::IsEmptyValue(const TGxFormulaValue &AValue) const
{
    switch (AValue.ValueType) {
    case fvNull:
        return true;
    case fvString:
        return AValue.VString.isEmpty();
    case fvNumber:
    case fvBoolean:
    case fvDate:
    case fvDateTime:
        return false;
    default:
        ReportUnsupported();
        return false;
    }
}

// Decides equality for any pair of types and returns a Boolean or an error value. The order of the
// tests matters: equal types first, then mixed numeric kinds, then the rules for FALSE, zero and
// empty values, and conversions last.
TGxFormulaValue TGxFormulaEvaluator::CompareValues(const TGxFormulaValue &ALeft, const TGxFormulaValue &ARight,
                                                   int ADepth) const
{
    if (ADepth >= MaxObjectDepth)
        throw EGxError(QStringLiteral("对象默认属性嵌套过深"));
    const TGxFormulaValueType l = ALeft.ValueType;
    const TGxFormulaValueType r = ARight.ValueType;
    const auto defaultOf = [this](const TGxFormulaValue &AValue) {
        return ObjectPropValue(FEngine, AValue.VObject, {});
    };
    if (l == r) {
        switch (l) {
        case fvNull:
            return BooleanValue(true);
        case fvNumber:
            return BooleanValue(ALeft.VNumber == ARight.VNumber);
        case fvString:
            return BooleanValue(ALeft.VString == ARight.VString);
        case fvBoolean:
            return BooleanValue(ALeft.VBoolean == ARight.VBoolean);
        case fvObject:
            // Two objects are equal when their default values are; whether they are the same
            // object is not looked at.
            return CompareValues(defaultOf(ALeft), defaultOf(ARight), ADepth + 1);
        case fvDate:
            // Two dates are equal when they fall on the same day, so 45000.25 equals 45000.75.
            return BooleanValue(std::trunc(ALeft.VNumber) == std::trunc(ARight.VNumber));
        case fvDateTime:
            return BooleanValue(std::fabs(ALeft.VNumber - ARight.VNumber) < OneMillisecond);
        default:
            ReportUnsupported();
            return BooleanValue(false);
        }
    }
    const auto numeric = [](TGxFormulaValueType AType) { return AType == fvNumber || IsDateKind(AType); };
    // Mixed numeric kinds compare exactly, without the day or millisecond tolerance: date 45000
    // differs from date-time 45000.5.
    if (numeric(l) && numeric(r))
        return BooleanValue(ALeft.VNumber == ARight.VNumber);
    // FALSE equals null and empty text and no other kind of value; the number 0 is not empty, so
    // FALSE = 0 is false.
    if (l == fvBoolean && !ALeft.VBoolean)
        return BooleanValue(IsEmptyValue(ARight));
    if (r == fvBoolean && !ARight.VBoolean)
        return BooleanValue(IsEmptyValue(ALeft));
    // Zero likewise matches null and empty text.
    if (l == fvNumber && ALeft.VNumber == 0)
        return BooleanValue(IsEmptyValue(ARight));
    if (r == fvNumber && ARight.VNumber == 0)
        return BooleanValue(IsEmptyValue(ALeft));
    if (IsEmptyValue(ALeft) && IsEmptyValue(ARight))
        return BooleanValue(true);
    if (l == fvError)
        return ALeft;
    if (r == fvError)
        return ARight;
    if (l == fvObject)
        return CompareValues(defaultOf(ALeft), ARight, ADepth + 1);
    if (r == fvObject)
        return CompareValues(ALeft, defaultOf(ARight), ADepth + 1);
    // A number and a text match when the number's general format is exactly that text, so "05"
    // does not equal 5.
    if (l == fvString && r == fvNumber)
        return BooleanValue(ALeft.VString == plat::FormatGeneral(ARight.VNumber));
    // The only pair still open is a number on the left with text on the right. A date is not
    // formatted for comparison, so it does not equal any non-empty text.
    if (r != fvString)
        return BooleanValue(false);
    if (l == fvNumber)
        return BooleanValue(ARight.VString == plat::FormatGeneral(ALeft.VNumber));
    return BooleanValue(false);
}

bool TGxFormulaEvaluator::ArgumentIsTyped(const TGxFormulaFunctionDefine &ADefine, std::int32_t APosition) const
{
    // Looks at the top of the stack, so it must be asked before the argument is popped. An area
    // counts as untyped whatever the parameter declares, which lets the function receive the whole
    // range.
    const bool isArea = FStack.TopTypeIs(ttArea) || FStack.TopTypeIs(tt3dArea);
    return !isArea && ADefine.ParamTypesCount() > 0 && ADefine.ParamType(APosition) != ptVar;
}

// Pops one argument and converts it to the declared type; conversion trouble comes back as an
// error value, which the caller has to test. Untyped arguments keep their own type, objects
// included.
TGxFormulaValue TGxFormulaEvaluator::ReadArgument(TGxFuncParamType AType)
{
    const TEntry entry = PopEntry();
    switch (AType) {
    case ptNumber:
        return ReadNumber(entry, TNumberRead::Lenient);
    case ptString:
        return ReadText(entry);
    case ptBoolean:
        return ReadBoolean(entry);
    case ptRef:
        return ReadRef(entry);
    case ptObject:
        return ReadObject(entry);
    case ptDate:
        return ReadDate(entry, fvDate);
    case ptDateTime:
        return ReadDate(entry, fvDateTime);
    default:
        return ReadGeneral(entry, TObjects::Keep);
    }
}

void TGxFormulaEvaluator::CallFormulaFunction(const TGxFormulaFunctionDefine *ADefine, std::int32_t ACount)
{
    if (!ADefine)
        throw EGxError(QStringLiteral("函数不存在"));
    // A fixed parameter count in the definition takes precedence over the count carried by the
    // token.
    const std::int32_t count = ADefine->IsFixedParamCount() ? ADefine->MinParamCount() : ACount;
    // No argument has been popped at this point; the call answers with the error alone.
    if (count < 0) {
        FStack.PushError(7);
        return;
    }
    std::vector<TGxFormulaValue> params(static_cast<std::size_t>(count));
    // The last argument is on top, so the list is filled from the back and the function sees its
    // arguments in written order.
    for (std::int32_t position = count - 1; position >= 0; --position) {
        const bool typed = ArgumentIsTyped(*ADefine, position);
        // A range whose sheet is gone stops the call as a typed argument's
        // error does: a sum over it is #REF!, not the sum of nothing.
        const bool area = FStack.TopTypeIs(ttArea) || FStack.TopTypeIs(tt3dArea);
        TGxFormulaValue &param = params[std::size_t(position)];
        param = ReadArgument(typed ? ADefine->ParamType(position) : ptVar);
        // An error in an untyped argument that is not an area is passed on, so the function itself
        // can examine it.
        if ((typed || area) && IsError(param)) {
            // Entries 0 to position - 1 are still on the stack. With three arguments and an error
            // at position 1, one entry is left to drop before the error takes the call's place.
            for (std::int32_t rest = 0; rest < position; ++rest)
                PopEntry();
            FStack.PushError(param.VErrorCode, param.VString);
            return;
        }
    }
    // The owner cell's position goes along, so a function can depend on where its formula stands.
    TGxFormulaFunctionCaller caller(FEngine, *ADefine, FOwnerCell.SheetIndex, FOwnerCell.Col, FOwnerCell.Row,
                                    std::move(params));
    FStack.Push(CheckedResult(*ADefine, CallFunction(caller)));
}

TGxFormulaValue TGxFormulaEvaluator::CallFunction(TGxFormulaFunctionCaller &ACaller) const
{
    const TGxFormulaFunctionDefine &define = ACaller.FunctionDefine();
    TGxFormulaValue result;
    // Dynamic functions have no body of their own here and are run by the engine's handler.
    // Without a handler the result is ErrName with the function's name as its text.
    if (!define.IsDynamicCall())
        result = define.CallFunction(ACaller);
    else if (FEngine.OnCallDynamicFunction)
        FEngine.OnCallDynamicFunction(ACaller, result);
    else {
        SetFormulaError(result, ErrName);
        result.VString = define.Name();
    }
    return result;
}

TGxFormulaValue TGxFormulaEvaluator::CheckedResult(const TGxFormulaFunctionDefine &ADefine,
                                                   const TGxFormulaValue &AResult)
{
    // A declared result type is enforced, not converted: a function declared as number that
    // returns a date raises an error. Error values pass under any declaration, and ptVar accepts
    // every type.
    if (ADefine.ResultType() != ptVar && !IsError(AResult)
        && AResult.ValueType != KindOfResultType(ADefine.ResultType()))
        RaiseGridFormulaError(ErrParam, QStringLiteral("函数[%1]返回值类型不正确").arg(ADefine.Name()));
    // The result is pushed without going through PushNumber, so its check for finite numbers is
    // repeated here.
    if ((AResult.ValueType == fvNumber || IsDateKind(AResult.ValueType)) && !std::isfinite(AResult.VNumber))
        RaiseFloatFault();
    return AResult;
}

void TGxFormulaEvaluator::CallObjectMethod(std::int32_t AMethod, std::int32_t ACount)
{
    const QString method = FEngine.ObjectFunctions().value(AMethod);
    // ACount includes the object itself: a count of 3 means the object and two arguments. The
    // lower bound keeps a count of 0 from becoming a huge size.
    std::vector<TGxFormulaValue> args(std::size_t(std::max(ACount - 1, 0)));
    // Filled from the back, since the last argument is on top; the object lies below them all and
    // can only be popped afterwards. Error arguments are handed to the method as values.
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg)
        *arg = PopGeneral(TObjects::Resolve);
    const TEntry object = PopEntry();
    if (object.Kind != ttObject)
        throw EGxError(QStringLiteral("对象方法的第一个参数不是对象"));
    TGxFormulaValue result;
    // Methods are called through the object's interface alone; there is no engine handler to fall
    // back on as there is for properties.
    if (auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(object.Value.VObject))
        access->Invoke(method, args, result);
    else
        SetFormulaError(result, ErrName);
    FStack.Push(result);
}

void TGxFormulaEvaluator::PushNameValue(std::int32_t APosition)
{
    TGxFormulaName *name = FEngine.Names().GetItem(APosition);
    if (!name) {
        FStack.PushError(ErrName);
        return;
    }
    // A constant name already holds its value. Any other is refreshed by the handler each time it
    // is evaluated; the handler writes into the name object, which is read right after.
    if (!name->IsConst()) {
        if (!FEngine.OnGetNameValue) {
            FStack.PushError(ErrName);
            return;
        }
        FEngine.OnGetNameValue(*name);
    }
    FStack.Push(name->Value());
}

void TGxFormulaEvaluator::GetObjectProperty()
{
    // The property name was pushed last, so it comes off before the object.
    const TGxFormulaValue prop = ReadText(PopEntry());
    const TGxFormulaValue object = ReadObject(PopEntry());
    // If both are errors the object's is reported, which is the left one, unlike the binary
    // operators. Nothing is looked up in either case, so VObject is used only when ReadObject
    // returned an object.
    if (IsError(object) || IsError(prop))
        FStack.Push(IsError(object) ? object : prop);
    else
        FStack.Push(ObjectPropValue(FEngine, object.VObject, prop.VString));
}
