/*
 * Turns a postfix token queue back into infix text. Build walks the tokens; Step lets operands
 * push their text on FTexts, while operators, groups and calls pop what they need and push the
 * combined text, so the finished formula is the last text left. Parentheses are tokens of their
 * own that follow their contents, which is why no precedence is worked out here. A call is a
 * ttOpenPars followed by its function token, and OpenPars consumes both.
 */
#include "GxFormulaBuilder.h"

#include "GxArea.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxRefName.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include "FormatSettings.h"

namespace {

// An empty result means the kind is no binary operator; Binary relies on that to hand the token on
// to Operand. The comma counts as an operator, so the arguments of a call merge into one text.
QString BinaryText(TGxTokenType AKind)
{
    switch (AKind) {
    case ttComma: return QStringLiteral(",");
    case ttLT: return QStringLiteral("<");
    case ttLE: return QStringLiteral("<=");
    case ttGT: return QStringLiteral(">");
    case ttGE: return QStringLiteral(">=");
    case ttNE: return QStringLiteral("<>");
    case ttEQ: return QStringLiteral("=");
    case ttPlus: return QStringLiteral("+");
    case ttSub: return QStringLiteral("-");
    case ttConcat: return QStringLiteral("&");
    case ttMul: return QStringLiteral("*");
    case ttDiv: return QStringLiteral("/");
    case ttPower: return QStringLiteral("^");
    case ttAND: return QStringLiteral(" and ");
    case ttOR: return QStringLiteral(" or ");
    default: return {};
    }
}

QString ColText(std::int32_t ACol, TGxRefAbsFlags AFlags)
{
    // Columns and rows are zero-based in the cells and one-based in the text: row 0 with absRow
    // gives "$1".
    return (AFlags & absCol ? QStringLiteral("$") : QString()) + ColNumberToName(ACol + 1);
}

QString RowText(std::int32_t ARow, TGxRefAbsFlags AFlags)
{
    return (AFlags & absRow ? QStringLiteral("$") : QString()) + QString::number(ARow + 1);
}

QString CellText(std::int32_t ACol, std::int32_t ARow, TGxRefAbsFlags AFlags)
{
    // A negative coordinate is left out, along with its "$".
    return (ACol >= 0 ? ColText(ACol, AFlags) : QString()) + (ARow >= 0 ? RowText(ARow, AFlags) : QString());
}

QString AreaRefText(const TGxArea &AArea, TGxRefAbsFlags ALeftTop, TGxRefAbsFlags ARightBottom)
{
    // Whole columns are tested first, so an area that is full both ways is written as columns.
    if (AArea.IsFullCol())
        return ColText(AArea.GetClientLeft(), ALeftTop) + u':' + ColText(AArea.GetClientRight(), ARightBottom);
    if (AArea.IsFullRow())
        return RowText(AArea.GetClientTop(), ALeftTop) + u':' + RowText(AArea.GetClientBottom(), ARightBottom);
    return CellText(AArea.GetClientLeft(), AArea.GetClientTop(), ALeftTop) + u':'
         + CellText(AArea.GetClientRight(), AArea.GetClientBottom(), ARightBottom);
}

QString QuotedString(QString AText)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    return u'"' + AText.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString TGxFormulaBuilder::Build(const TGxTokenQueue &ATokens)
{
    // The walk moves the queue's position, and OpenPars may skip a token, so it runs on a copy.
    TGxTokenQueue queue = ATokens;
    queue.First();
    FTexts.clear();
    while (!queue.Eof() && queue.CurType() != ttEof) {
        Step(queue);
        queue.Next();
    }
    return FTexts.isEmpty() ? QString() : FTexts.back();
}

QString TGxFormulaBuilder::PopText()
{
    // A missing operand becomes empty text instead of a failure.
    return FTexts.isEmpty() ? QString() : FTexts.takeLast();
}

void TGxFormulaBuilder::Step(TGxTokenQueue &AQueue)
{
    const TGxTokenType kind = AQueue.CurType();
    switch (kind) {
    // A unary plus leaves its operand's text as it is, so +5 comes back as 5.
    case ttUplus:
        return;
    case ttUminus:
        FTexts.append(u'-' + PopText());
        return;
    case ttPercent:
        FTexts.append(PopText() + u'%');
        return;
    case ttOpenPars:
        return OpenPars(AQueue);
    case ttFunc:
    case ttFuncVar:
        return Function(AQueue);
    default:
        if (!Binary(kind))
            Operand(AQueue);
        return;
    }
}

bool TGxFormulaBuilder::Binary(TGxTokenType AKind)
{
    const QString op = BinaryText(AKind);
    if (op.isEmpty())
        return false;
    // The right operand was pushed last and comes off first: the tokens 1 2 - give "1-2".
    const QString right = PopText();
    const QString left = PopText();
    FTexts.append(left + op + right);
    return true;
}

// Closes a call when a function token follows, else wraps a group.
void TGxFormulaBuilder::OpenPars(TGxTokenQueue &AQueue)
{
    // Looks at the next token on a second copy, so that a plain group leaves AQueue where it is.
    TGxTokenQueue ahead = AQueue;
    ahead.Next();
    const TGxTokenType next = ahead.CurType();
    if (next != ttFunc && next != ttFuncVar) {
        FTexts.append(u'(' + PopText() + u')');
        return;
    }
    std::int32_t number = 0;
    std::int32_t count = 0;
    // ttFuncVar carries its argument count; ttFunc carries just the number, and the count comes
    // from the definition. The compiler writes ttFunc for defined functions with a fixed count.
    if (next == ttFuncVar) {
        ahead.PeekFunction(number, count);
    } else {
        ahead.PeekInteger(number);
        const TGxFormulaFunctionDefine *define = FEngine.FunctionOf(number);
        count = define ? define->MinParamCount() : 0;
    }
    // One pop takes all arguments, since the commas have joined them. With no arguments nothing
    // may be popped: in 1+F() the top text is the "1" that the plus still needs.
    const QString arguments = count > 0 ? PopText() : QString();
    FTexts.append(FunctionName(number) + u'(' + arguments + u')');
    // Steps over the function token just rendered; otherwise Build would pass it to Step a second
    // time.
    AQueue.Next();
}

void TGxFormulaBuilder::Function(const TGxTokenQueue &AQueue)
{
    // Reached for a function token that no ttOpenPars precedes: the name goes in front of the top
    // text without adding parentheses.
    std::int32_t number = 0;
    AQueue.PeekInteger(number);
    FTexts.append(FunctionName(number) + PopText());
}

void TGxFormulaBuilder::Operand(const TGxTokenQueue &AQueue)
{
    const TGxTokenType kind = AQueue.CurType();
    switch (kind) {
    case ttVariable: {
        std::int32_t index = -1;
        AQueue.PeekInteger(index);
        const TGxFormulaName *name = FEngine.Names().GetItem(index);
        // An index without a name, like a reference without its cell or area below, is shown as an
        // error text, so the rest of the formula still renders.
        FTexts.append(name ? name->Name() : GxErrorCodeStr(5));
        return;
    }
    case ttRef:
    case tt3dRef: {
        TGxValue *cell = nullptr;
        TGxRefAbsFlags flags = 0;
        AQueue.PeekRef(cell, flags);
        if (!cell)
            FTexts.append(GxErrorCodeStr(4));
        else
            FTexts.append((kind == tt3dRef ? SheetPrefix(cell->GetGlobalSheetIndex()) : QString())
                          + CellText(cell->GetClientCol(), cell->GetClientRow(), flags));
        return;
    }
    case ttArea:
    case tt3dArea: {
        TGxArea *area = nullptr;
        TGxRefAbsFlags leftTop = 0;
        TGxRefAbsFlags rightBottom = 0;
        AQueue.PeekArea(area, leftTop, rightBottom);
        if (!area)
            FTexts.append(GxErrorCodeStr(4));
        else
            FTexts.append((kind == tt3dArea ? SheetPrefix(area->GetGlobalSheetIndex()) : QString())
                          + AreaRefText(*area, leftTop, rightBottom));
        return;
    }
    case ttNull:
        // The empty text holds the place of an omitted argument: in F(1,,2) the first comma gives
        // "1," and the second "1,,2".
        FTexts.append(QString());
        return;
    case ttNumber: {
        long double number = 0;
        AQueue.PeekNumber(number);
        FTexts.append(plat::FormatGeneralInvariant(number));
        return;
    }
    case ttString: {
        QString text;
        AQueue.PeekString(text);
        FTexts.append(QuotedString(text));
        return;
    }
    case ttBoolean: {
        bool value = false;
        AQueue.PeekBoolean(value);
        FTexts.append(value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        return;
    }
    case ttError: {
        std::uint16_t code = 0;
        QString text;
        AQueue.PeekError(code, text);
        // The stored text wins over the code, so a name the compiler did not know reads back as it
        // was typed.
        FTexts.append(text.isEmpty() ? GxErrorCodeStr(code) : text);
        return;
    }
    default:
        return;
    }
}

QString TGxFormulaBuilder::SheetPrefix(std::int32_t AGlobalSheetIndex) const
{
    QString name;
    if (FEngine.OnGetSheetName)
        FEngine.OnGetSheetName(AGlobalSheetIndex, name);
    // A leading digit puts the name in quotes, with inner quotes doubled: 1's becomes '1''s'!.
    if (!name.isEmpty() && name[0] >= u'0' && name[0] <= u'9')
        name = u'\'' + name.replace(u'\'', QStringLiteral("''")) + u'\'';
    return name + u'!';
}

QString TGxFormulaBuilder::FunctionName(std::int32_t ANumber) const
{
    const TGxFormulaFunctionDefine *define = FEngine.FunctionOf(ANumber);
    return define ? define->Name() : GxErrorCodeStr(5);
}
