#include "GxFormulaTestHost.h"

#include "GxFormulaFunction.h"
#include "GxRefName.h"

#include "FormatSettings.h"

namespace formulatest {

namespace {

QString CellWord(const TGxValue *ACell)
{
    if (!ACell)
        return QStringLiteral("nil");
    return ColRowToRefName(ACell->GetClientCol() + 1, ACell->GetClientRow() + 1);
}

QString AreaWord(const TGxArea *AArea)
{
    if (!AArea)
        return QStringLiteral("nil");
    return QStringLiteral("%1,%2:%3,%4")
        .arg(AArea->GetClientLeft())
        .arg(AArea->GetClientTop())
        .arg(AArea->GetClientRight())
        .arg(AArea->GetClientBottom());
}

QString OperatorWord(TGxTokenType AKind)
{
    static const std::map<TGxTokenType, const char *> words = {
        {ttComma, ","},  {ttUplus, "u+"}, {ttUminus, "u-"}, {ttPercent, "%"}, {ttLT, "<"},   {ttLE, "<="},
        {ttGT, ">"},     {ttGE, ">="},    {ttNE, "<>"},     {ttEQ, "="},      {ttAND, "and"}, {ttOR, "or"},
        {ttPlus, "+"},   {ttSub, "-"},    {ttConcat, "&"},  {ttMul, "*"},     {ttDiv, "/"},  {ttPower, "^"},
        {ttOpenPars, "()"}, {ttNull, "null"}, {ttObjGet, "."},
    };
    const auto found = words.find(AKind);
    return found == words.end() ? QStringLiteral("?%1").arg(int(AKind)) : QString::fromLatin1(found->second);
}

QString FunctionWord(const TGxGridCalcExpress &AEngine, std::int32_t ANumber)
{
    const TGxFormulaFunctionDefine *define = AEngine.FunctionOf(ANumber);
    return define ? define->Name() : QStringLiteral("fn?");
}

QString TokenWord(const TGxGridCalcExpress &AEngine, const TGxTokenQueue &AQueue)
{
    std::int32_t a = 0, b = 0;
    long double number = 0;
    QString text;
    bool flag = false;
    std::uint16_t code = 0;
    TGxValue *cell = nullptr;
    TGxArea *area = nullptr;
    TGxRefAbsFlags f1 = 0, f2 = 0;
    switch (AQueue.CurType()) {
    case ttFunc:
        AQueue.PeekInteger(a);
        return FunctionWord(AEngine, a);
    case ttFuncVar:
        AQueue.PeekFunction(a, b);
        return FunctionWord(AEngine, a) + u'/' + QString::number(b);
    case ttObjectFunc:
        AQueue.PeekFunction(a, b);
        return QStringLiteral("method:%1/%2").arg(a).arg(b);
    case ttVariable:
        AQueue.PeekInteger(a);
        return QStringLiteral("var:%1").arg(a);
    case ttRef:
    case tt3dRef:
        AQueue.PeekRef(cell, f1);
        return (AQueue.CurType() == tt3dRef && cell ? QStringLiteral("%1!").arg(cell->GetSheetIndex()) : QString())
             + CellWord(cell) + (f1 ? QStringLiteral("$%1").arg(f1) : QString());
    case ttArea:
    case tt3dArea:
        AQueue.PeekArea(area, f1, f2);
        return (AQueue.CurType() == tt3dArea && area ? QStringLiteral("%1!").arg(area->GetSheetIndex()) : QString())
             + QStringLiteral("area(%1)").arg(AreaWord(area));
    case ttNumber:
        AQueue.PeekNumber(number);
        return plat::FormatGeneralInvariant(number);
    case ttString:
        AQueue.PeekString(text);
        return u'"' + text + u'"';
    case ttIdentifier:
        AQueue.PeekString(text);
        return QStringLiteral("id:") + text;
    case ttBoolean:
        AQueue.PeekBoolean(flag);
        return flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ttError:
        AQueue.PeekError(code, text);
        return QStringLiteral("#%1:%2").arg(code).arg(text);
    default:
        return OperatorWord(AQueue.CurType());
    }
}

} // namespace

QString Dump(const TGxGridCalcExpress &AEngine, const TGxTokenQueue &AQueue)
{
    QStringList words;
    TGxTokenQueue queue = AQueue;
    for (queue.First(); !queue.Eof(); queue.Next())
        words.append(TokenWord(AEngine, queue));
    return words.join(u' ');
}

void ExpectCompiles(TTestHost &AHost, std::span<const TFormulaCase> ACases)
{
    for (const TFormulaCase &c : ACases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Dump(AHost.Engine, AHost.Compile(text)), QString::fromUtf16(c.Expected));
    }
}

void ExpectRenders(TTestHost &AHost, std::span<const TFormulaCase> ACases)
{
    for (const TFormulaCase &c : ACases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(AHost.Render(text), QString::fromUtf16(c.Expected));
    }
}

QString Show(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return QStringLiteral("null");
    case fvNumber:
        return plat::FormatGeneral(AValue.VNumber);
    case fvString:
        return u'"' + AValue.VString + u'"';
    case fvBoolean:
        return AValue.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case fvError:
        return GxErrorCodeStr(AValue.VErrorCode);
    case fvDate:
        return QStringLiteral("date:") + plat::FormatGeneral(AValue.VNumber);
    case fvDateTime:
        return QStringLiteral("datetime:") + plat::FormatGeneral(AValue.VNumber);
    case fvArea:
        return QStringLiteral("area:%1,%2:%3,%4").arg(AValue.VLeft).arg(AValue.VTop).arg(AValue.VRight).arg(AValue.VBottom);
    default:
        return QStringLiteral("object");
    }
}

QString Eval(TTestHost &AHost, const QString &AText)
{
    TGxFormulaValue result;
    AHost.Engine.Execute(AHost.Compile(AText), result, TGxSheetCellCoord{0, 1, 4}, false);
    return Show(result);
}

void ExpectEvals(TTestHost &AHost, std::span<const TFormulaCase> ACases)
{
    for (const TFormulaCase &item : ACases) {
        const QString text = QString::fromUtf16(item.Text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Eval(AHost, text), QString::fromUtf16(item.Expected));
    }
}

} // namespace formulatest
