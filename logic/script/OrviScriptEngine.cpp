/*
 * Compiles and runs expression texts against a table of bound names, and checks the kind of the
 * result for typed callers. Every evaluation goes through Evaluate, which runs a queue it is
 * given, a cached queue or a direct calculation, and adds the expression to any failure. Cached
 * queues depend on the name table, so AddObject and Clear empty the cache when names come or go.
 * Names should therefore be changed through these methods and not directly on the table.
 */
#include "OrviScriptEngine.h"

#include "GxFormulaEnvironment.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"

#include "Exception.h"
#include "OrviClientExpressionFuncs.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviGridCustomFormulaHelper.h"
#include "OrviSystemVarObject.h"

#include <cmath>
#include <limits>

namespace OrviScriptEngineNames {

// The library and grid functions every engine starts with, filled once.
const TGxUserFunctionList &SharedFunctions()
{
    // The initialiser of a function static runs once, on the first call. Engines receive the list
    // as const and build their own list on top of it.
    static const std::unique_ptr<TGxUserFunctionList> functions = [] {
        auto list = std::make_unique<TGxUserFunctionList>();
        TOrviClientExpressionFuncs::LoadFuncs(list.get());
        TOrviGridCustomFormulaHelper::LoadFuncs(list.get(), false);
        return list;
    }();
    return *functions;
}

// Holds a function and not an object, so that filling the table creates no instance; the functions
// are called in InitNames.
struct TBuiltInObject
{
    const char16_t *Name;
    TGxComObject &(*Object)();
};

// Gives the SingleInstance of different classes one common signature, so that their addresses fit
// into a single table.
template <class T>
TGxComObject &SingleInstanceOf()
{
    return T::SingleInstance();
}

// After "当前日期" and "当前时间", in tag order.
const TBuiltInObject BuiltInObjects[] = {
    {u"常量", SingleInstanceOf<TOrviConstObj>},
    {u"座席状态常量", SingleInstanceOf<TOrviAgentStateObj>},
    {u"通讯操作类型常量", SingleInstanceOf<TOrviCMCOperateTypeObj>},
    {u"系统变量", SingleInstanceOf<TOrviSystemVarObject>},
    {u"询问框结果常量", SingleInstanceOf<TOrviMessageDlgBtnConstObj>},
};

[[noreturn]] void RaiseWrongType(const QString &AExpression, const char16_t *ATypeWord)
{
    RaiseOrviErrorFmt(QStringLiteral("计算结果类型不正确, 请检查[%1]是不是%2结果表达式"), AExpression,
                      QString::fromUtf16(ATypeWord));
}

} // namespace OrviScriptEngineNames

TOrviTokenQueue *TOrviExpressionTokenBuffer::FindToken(const QString &AExpression) const
{
    const auto found = FTokenList.find(AExpression);
    return found == FTokenList.end() ? nullptr : found->second.get();
}

TOrviTokenQueue &TOrviExpressionTokenBuffer::AddToken(const QString &AExpression,
                                                      std::unique_ptr<TOrviTokenQueue> ATokenQuene)
{
    // Finds the slot or makes an empty one. Storing a text a second time destroys its earlier
    // queue, and with it any reference to that queue. Queues of other texts stay where they are
    // when the map grows, since the map holds only pointers to them.
    std::unique_ptr<TOrviTokenQueue> &slot = FTokenList[AExpression];
    slot = std::move(ATokenQuene);
    return *slot;
}

TOrviScriptEngine::TOrviScriptEngine(TOrviBufferExpression AIsBufferExpression)
    : FUserFunctionList(std::make_unique<TGxUserFunctionList>(&OrviScriptEngineNames::SharedFunctions())),
      FIsBufferExpression(AIsBufferExpression == TOrviBufferExpression::Yes)
{
    // Gives dates in results the client's own text formats; a kind other than date and date-time
    // yields an empty text.
    OnDateTimeToStr = [](TGxFormulaValueType AKind, double ASerial, QString &AText) {
        if (AKind == fvDate)
            AText = TOrviFormatDateTime::DateToStr(ASerial);
        else if (AKind == fvDateTime)
            AText = TOrviFormatDateTime::DateTimeToStr(ASerial);
        else
            AText.clear();
    };
    InitNames();
    SetUserFunctions(FUserFunctionList.get());
}

TOrviScriptEngine::~TOrviScriptEngine() = default;

// Expects an empty name table, as in the constructor or after Names().Clear(). The two times take
// tags 0 and 1, and Count() then gives the five objects the tags 2 to 6.
void TOrviScriptEngine::InitNames()
{
    Names().Add(QStringLiteral("当前日期"), 0, true).SetDateValue(TGxFormulaEnvironment::Current().Now());
    Names().Add(QStringLiteral("当前时间"), 1, true).SetDateTimeValue(TGxFormulaEnvironment::Current().Now());
    for (const auto &[name, object] : OrviScriptEngineNames::BuiltInObjects)
        Names().Add(QString::fromUtf16(name), Names().Count(), true).SetObjectValue(&object());
}

// Destroys the cached queues, so a reference from GetBufferedTokens must not be kept across a
// change of names. There is no cache before the first buffered evaluation.
void TOrviScriptEngine::NamesChanged()
{
    if (FExpressionTokenBuffer)
        FExpressionTokenBuffer->Clear();
}

void TOrviScriptEngine::AddObject(const QString &AName, TGxComObject *AScriptObject)
{
    std::int32_t index = -1;
    if (Names().Find(AName, index)) {
        if (AScriptObject) {
            // Rebinding keeps the name at its position, so compiled queues remain valid and the
            // cache is kept.
            Names().GetItem(index)->SetObjectValue(AScriptObject);
            return;
        }
        Names().Delete(index);
    } else if (AScriptObject) {
        Names().Add(AName, Names().Count(), true).SetObjectValue(AScriptObject);
    } else {
        // Removing a name that does not exist changes nothing, so the cache survives this too.
        return;
    }
    NamesChanged();
}

void TOrviScriptEngine::Clear()
{
    Names().Clear();
    InitNames();
    NamesChanged();
}

std::unique_ptr<TOrviTokenQueue> TOrviScriptEngine::Compile(const QString &AExpression)
{
    auto queue = std::make_unique<TOrviTokenQueue>();
    try {
        // The four-argument overload of the base class, visible here through the
        // using-declaration; without that, the one-argument Compile would hide it.
        Compile(AExpression, *queue, 0, true);
    } catch (const Exception &E) {
        RaiseOrviError(E.Message());
    }
    return queue;
}

// A new cache is empty, so the first call goes straight to compiling. The text is compiled before
// AddToken is entered: if that raises, nothing is stored, and the next call compiles the same text
// again.
const TGxTokenQueue &TOrviScriptEngine::GetBufferedTokens(const QString &AExpression)
{
    if (!FExpressionTokenBuffer)
        FExpressionTokenBuffer = std::make_unique<TOrviExpressionTokenBuffer>();
    else if (TOrviTokenQueue *found = FExpressionTokenBuffer->FindToken(AExpression))
        return *found;
    return FExpressionTokenBuffer->AddToken(AExpression, Compile(AExpression));
}

TGxFormulaValue TOrviScriptEngine::Evaluate(const QString &AExpression, const TGxTokenQueue *ACode)
{
    try {
        TGxFormulaValue result;
        // A queue passed in takes precedence over the buffering setting; the expression text then
        // serves only the error message.
        if (ACode)
            Execute(*ACode, result, TGxSheetCellCoord{0, 0, 0}, true);
        else if (FIsBufferExpression)
            Execute(GetBufferedTokens(AExpression), result, TGxSheetCellCoord{0, 0, 0}, true);
        else
            result = Calc(AExpression);
        // Raised inside the try block on purpose, so that an error value gets the same context as
        // an exception. The value's own text is preferred to the general text of its code.
        if (result.ValueType == fvError) {
            const QString text = result.VString.isEmpty() ? ErrorCodeStr(result.VErrorCode) : result.VString;
            RaiseOrviErrorFmt(QStringLiteral("计算出错，原因:%1"), text);
        }
        return result;
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("解析赋值表达式[%1]时出错, "), E, TOrviAppend::NoAppend, AExpression);
    }
}

TGxFormulaValue TOrviScriptEngine::CalcExpression(const QString &AExpression)
{
    return Evaluate(AExpression, nullptr);
}

TGxFormulaValue TOrviScriptEngine::CalcExpression(const TGxTokenQueue &AExpressionCode, const QString &AExpression)
{
    return Evaluate(AExpression, &AExpressionCode);
}

bool TOrviScriptEngine::CalcBool(const QString &AExpression)
{
    return BoolOf(CalcExpression(AExpression), AExpression);
}

bool TOrviScriptEngine::CalcBool(const TGxTokenQueue &AExpressionCode, const QString &AExpression)
{
    return BoolOf(CalcExpression(AExpressionCode, AExpression), AExpression);
}

bool TOrviScriptEngine::BoolOf(const TGxFormulaValue &AValue, const QString &AExpression)
{
    // Null counts as false, but nothing is converted: a result of 1 raises instead of counting as
    // true.
    if (AValue.ValueType == fvNull)
        return false;
    if (AValue.ValueType != fvBoolean)
        OrviScriptEngineNames::RaiseWrongType(AExpression, u"是否");
    return AValue.VBoolean;
}

std::int32_t TOrviScriptEngine::CalcInt(const QString &AExpression)
{
    if (AExpression.isEmpty())
        return 0;
    const TGxFormulaValue value = CalcExpression(AExpression);
    if (value.ValueType == fvNull)
        return 0;
    if (value.ValueType != fvNumber)
        OrviScriptEngineNames::RaiseWrongType(AExpression, u"整数");
    // Truncation comes before the range check, so 2147483647.9 passes as 2147483647. The negated
    // test sends NaN to the overflow error as well.
    const long double truncated = std::trunc(value.VNumber);
    if (!(truncated >= std::numeric_limits<std::int32_t>::min() && truncated <= std::numeric_limits<std::int32_t>::max()))
        throw EIntOverflow();
    return std::int32_t(truncated);
}

QString TOrviScriptEngine::CalcString(const QString &AExpression)
{
    if (AExpression.isEmpty())
        return {};
    const TGxFormulaValue value = CalcExpression(AExpression);
    if (value.ValueType == fvNull)
        return {};
    if (value.ValueType != fvString)
        OrviScriptEngineNames::RaiseWrongType(AExpression, u"文本");
    return value.VString;
}

QString TOrviScriptEngine::GetTypeStr(TGxFormulaValueType APropType)
{
    // Indexed by the numeric value of the kind, so the order must follow the enumeration; a new
    // kind needs its word at the same position.
    static const char16_t *const names[] = {u"Null", u"数字", u"字符串", u"是否", u"引用",    u"区域",
                                            u"数组", u"Error", u"Object", u"日期", u"日期时间"};
    // The cast to an unsigned type makes a negative value large, so this one test covers both
    // ends.
    if (std::size_t(APropType) >= std::size(names))
        return QStringLiteral("未知");
    return QString::fromUtf16(names[APropType]);
}
