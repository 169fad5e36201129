/*
 * Compiles formula text to postfix tokens with an operator stack. Run takes tokens from the lexer
 * one by one; operands go straight to FTokens, while operators, functions and open parentheses
 * wait on FStack until a weaker operator, a comma, a closing parenthesis or the end releases them.
 * Each ttOpenPars on the stack carries an argument counter, which CloseGroup passes to CloseCall.
 * FLastToken, the kind handled before the current one, is how omitted arguments, empty parentheses
 * and words after a dot are recognised.
 */
#include "GxFormulaCompiler.h"

#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxStdFunctionList.h"
#include "GxTokenQueue.h"

namespace {

int Precedence(TGxTokenType AKind)
{
    switch (AKind) {
    case ttComma:
        return 0;
    case ttAND:
    case ttOR:
        return 1;
    case ttLT:
    case ttLE:
    case ttGT:
    case ttGE:
    case ttNE:
    case ttEQ:
        return 2;
    case ttConcat:
        return 3;
    case ttPlus:
    case ttSub:
        return 4;
    // The signs bind more loosely than * and ^ but tighter than binary + and -: -2^2 compiles to 2
    // 2 ^ and then the minus, giving -4, while -1+2 negates the 1 first.
    case ttUplus:
    case ttUminus:
    case ttPercent:
        return 5;
    case ttMul:
    case ttDiv:
        return 6;
    case ttPower:
        return 7;
    case ttObjGet:
        return 20;
    default:
        return 10;
    }
}

// The tokens that may directly follow a unary sign. Areas are not among them, so a sign right
// before one is reported.
bool StartsOperand(TGxTokenType AKind)
{
    switch (AKind) {
    case ttUplus:
    case ttUminus:
    case ttOpenPars:
    case ttFunc:
    case ttIdentifier:
    case ttRef:
    case tt3dRef:
    case ttNull:
    case ttNumber:
    case ttString:
    case ttBoolean:
    case ttError:
        return true;
    default:
        return false;
    }
}

} // namespace

TGxFormulaCompiler::TGxFormulaCompiler(TGxGridCalcExpress &AEngine, const QString &AFormula,
                                       TGxTokenQueue &ATokens, std::int32_t ASheetIndex)
    : FEngine(AEngine), FLexer(AEngine, AFormula), FTokens(ATokens), FSheetIndex(ASheetIndex)
{
}

void TGxFormulaCompiler::Run()
{
    for (TGxTokenRecord token = ReadToken(); token.Typ != ttEof; token = ReadToken()) {
        CheckUnaryOperand(token);
        Handle(token);
    }
    Finish();
}

TGxTokenRecord TGxFormulaCompiler::ReadToken()
{
    // A token that HandleProperty read ahead must come out before the lexer is asked again, or it
    // would be lost.
    if (!FAhead)
        return FLexer.NextToken();
    TGxTokenRecord token = std::move(*FAhead);
    FAhead.reset();
    return token;
}

void TGxFormulaCompiler::CheckUnaryOperand(const TGxTokenRecord &AToken) const
{
    if ((FLastToken == ttUplus || FLastToken == ttUminus) && !StartsOperand(AToken.Typ)) {
        FEngine.ReportCompileError(
            QStringLiteral("在位置[%1]处有错误，单目运算符之后必须直接跟操作数").arg(FLexer.TextUpToPos()));
    }
}

void TGxFormulaCompiler::Handle(const TGxTokenRecord &AToken)
{
    // HandleProperty may change the kind to ttObjectFunc, which HandleOpenPars looks for when the
    // next token arrives.
    TGxTokenType handled = AToken.Typ;
    switch (AToken.Typ) {
    case ttComma:
        HandleComma();
        break;
    case ttUplus:
    case ttUminus:
        Push(AToken.Typ);
        break;
    case ttOpenPars:
        HandleOpenPars();
        break;
    case ttClosePars:
        HandleClosePars();
        break;
    case ttFunc:
        Push(ttFunc, AToken.Index);
        break;
    case ttRef:
    case tt3dRef:
        HandleRef(AToken);
        break;
    case ttArea:
    case tt3dArea:
        HandleArea(AToken);
        break;
    case ttNull:
    case ttNumber:
    case ttString:
    case ttBoolean:
    case ttError:
        HandleLiteral(AToken);
        break;
    case ttIdentifier:
        if (FLastToken == ttObjGet)
            handled = HandleProperty(AToken);
        else
            HandleIdentifier(AToken);
        break;
    default:
        HandleOperator(AToken.Typ);
        break;
    }
    // Set after the handler has run, since the handlers need the kind of the preceding token.
    FLastToken = handled;
}

void TGxFormulaCompiler::Push(TGxTokenType AKind, std::optional<std::int32_t> AValue)
{
    // Bounds the stack, and with it how deeply a formula can nest.
    if (FStack.Count() >= MaxDepth)
        throw EGxError(QStringLiteral("公式嵌套层数太多"));
    if (AValue)
        FStack.Push(AKind, *AValue);
    else
        FStack.Push(AKind);
}

void TGxFormulaCompiler::HandleComma()
{
    // An argument omitted before this comma, as in F(,1) or F(1,,2), becomes ttNull, so that the
    // comma finds both its operands.
    if (FLastToken == ttComma || FLastToken == ttOpenPars)
        FTokens.Add(ttNull);
    // Finishes the argument before the comma and adds one to the counter of the enclosing
    // parenthesis. A comma outside parentheses has no counter and is just an operator.
    if (MoveToOpenPars()) {
        std::int32_t counter = 0;
        FStack.PopInteger(counter);
        FStack.Push(ttOpenPars, counter + 1);
    }
    Push(ttComma);
}

void TGxFormulaCompiler::HandleOpenPars()
{
    // An object method counts its object as the first argument.
    Push(ttOpenPars, FLastToken == ttObjectFunc ? 1 : 0);
}

void TGxFormulaCompiler::HandleClosePars()
{
    // An omitted last argument, as in F(1,), also becomes ttNull.
    if (FLastToken == ttComma)
        FTokens.Add(ttNull);
    if (!MoveToOpenPars()) {
        FEngine.ReportCompileError(QStringLiteral("括号不匹配"));
        return;
    }
    CloseGroup();
}

bool TGxFormulaCompiler::MoveToOpenPars()
{
    // Moves the waiting operators to the output down to the nearest open parenthesis, which stays
    // on the stack. False means there was none, and the stack is then empty.
    while (!FStack.IsEmpty() && !FStack.TopTypeIs(ttOpenPars))
        FStack.Pop(FTokens);
    return !FStack.IsEmpty();
}

void TGxFormulaCompiler::CloseGroup()
{
    // Expects the ttOpenPars on top, as MoveToOpenPars leaves it. Its token goes out after the
    // contents and before the function, the order in which TGxFormulaBuilder recognises a call.
    std::int32_t counter = 0;
    FStack.PopInteger(counter);
    FTokens.Add(ttOpenPars);
    // The counter holds commas, so F(1,2) has 1 and passes 2. With F() it is also 0 commas, but
    // the last token is the open parenthesis, and the count is 0.
    CloseCall(FLastToken == ttOpenPars ? 0 : counter + 1);
}

void TGxFormulaCompiler::CloseCall(std::int32_t ACount)
{
    std::int32_t number = 0;
    if (FStack.TopTypeIs(ttObjectFunc)) {
        FStack.PopInteger(number);
        FTokens.Add(ttObjectFunc, number);
        // The object counts even when the parentheses are empty: a count of 0 is stored as 1.
        FTokens.AddInteger(std::max(ACount, 1));
        return;
    }
    // No function below the parenthesis: it was a plain group and needs no further token.
    if (!FStack.TopTypeIs(ttFunc))
        return;
    FStack.PopInteger(number);
    // An unknown number gives no definition: the limits are not checked, and the call goes out as
    // ttFuncVar with its actual count.
    const TGxFormulaFunctionDefine *define = FEngine.FunctionOf(number);
    if (define && ACount < define->MinParamCount())
        FEngine.ReportCompileError(QStringLiteral("方法[%1]参数太少了").arg(define->Name()));
    if (define && ACount > define->MaxParamCount())
        FEngine.ReportCompileError(QStringLiteral("方法[%1]参数太多了").arg(define->Name()));
    if (define && number < 0)
        MarkPositionFunction(*define);
    // With a fixed count the definition supplies the number of arguments, so the token leaves it
    // out. A reader must treat the two kinds differently, as ttFuncVar is followed by one more
    // integer.
    if (define && define->IsFixedParamCount()) {
        FTokens.Add(ttFunc, number);
    } else {
        FTokens.Add(ttFuncVar, number);
        FTokens.AddInteger(ACount);
    }
}

void TGxFormulaCompiler::MarkPositionFunction(const TGxFormulaFunctionDefine &ADefine)
{
    if (ADefine.ID() == GxColumnFunctionID)
        FTokens.FHasFunctionColumn = true;
    else if (ADefine.ID() == GxRowFunctionID)
        FTokens.FHasFunctionRow = true;
}

void TGxFormulaCompiler::HandleRef(const TGxTokenRecord &AToken)
{
    TGxValue *cell = nullptr;
    // A 3D reference brings its own sheet index; a plain one belongs to the sheet the formula is
    // compiled for.
    const std::int32_t sheet = AToken.Typ == tt3dRef ? AToken.Index : FSheetIndex;
    FEngine.OnGetRefObject(sheet, AToken.VRef.Col, AToken.VRef.Row, cell);
    FTokens.AddRef(AToken.Typ, cell, AToken.VRef.AbsFlags);
}

void TGxFormulaCompiler::HandleArea(const TGxTokenRecord &AToken)
{
    TGxArea *area = nullptr;
    const std::int32_t sheet = AToken.Typ == tt3dArea ? AToken.Index : FSheetIndex;
    // Without a handler the area stays null and is stored that way; the builder shows it as an
    // error text.
    if (FEngine.OnGetAreaObject)
        FEngine.OnGetAreaObject(sheet, AToken.VArea, area);
    FTokens.AddArea(AToken.Typ, area, AToken.VArea.AbsLeftTopFlags, AToken.VArea.AbsRightBottomFlags);
}

void TGxFormulaCompiler::HandleLiteral(const TGxTokenRecord &AToken)
{
    switch (AToken.Typ) {
    case ttNumber:
        return FTokens.AddNumber(ttNumber, AToken.VNumber);
    case ttString:
        return FTokens.AddString(ttString, AToken.Content);
    case ttBoolean:
        return FTokens.AddBoolean(ttBoolean, AToken.Content == u"TRUE");
    case ttError:
        return FTokens.AddError(AToken.VErrorCode, AToken.Content);
    default:
        return FTokens.Add(AToken.Typ);
    }
}

void TGxFormulaCompiler::HandleIdentifier(const TGxTokenRecord &AToken)
{
    const std::int32_t index = FEngine.Names().IndexOf(AToken.Content);
    if (index >= 0)
        FTokens.Add(ttVariable, index);
    else
        FTokens.AddError(5, AToken.Content);
}

// A word after "." is part of a dotted name, an object method or a property.
TGxTokenType TGxFormulaCompiler::HandleProperty(const TGxTokenRecord &AToken)
{
    std::int32_t last = -1;
    // With names A and A.B defined, A has already gone out as a variable when B arrives. Its index
    // is replaced by that of A.B, and the waiting ttObjGet is dropped, as no member access
    // remains.
    if (FTokens.LastCurType() == ttVariable && FTokens.PeekAtLast(last)) {
        const TGxFormulaName *name = FEngine.Names().GetItem(last);
        const std::int32_t dotted = name ? FEngine.Names().IndexOf(name->Name() + u'.' + AToken.Content) : -1;
        if (dotted >= 0) {
            FTokens.ReplaceAtLast(dotted);
            FStack.Pop();
            return ttIdentifier;
        }
    }
    // The next token decides between method and property, and stays in FAhead for ReadToken.
    FAhead = FLexer.NextToken();
    if (FAhead->Typ == ttOpenPars) {
        const std::int32_t method = FEngine.ObjectFunctionIndex(AToken.Content.toUpper());
        // The method takes the place of the ttObjGet on the stack, where CloseCall finds it once
        // its parentheses close.
        FStack.Pop();
        Push(ttObjectFunc, method);
        return ttObjectFunc;
    }
    // A property name goes out as an operand; the ttObjGet still on the stack follows it later as
    // the operator.
    FTokens.AddString(ttIdentifier, AToken.Content);
    return ttIdentifier;
}

void TGxFormulaCompiler::HandleOperator(TGxTokenType AKind)
{
    // Equal precedence releases the waiting operator too, which makes operators group from the
    // left: 8-3-2 gives 8 3 - 2 -, and 2^3^2 is (2^3)^2.
    while (!FStack.IsEmpty() && !FStack.TopTypeIs(ttOpenPars)
           && Precedence(FStack.TopType()) >= Precedence(AKind))
        FStack.Pop(FTokens);
    Push(AKind);
}

void TGxFormulaCompiler::Finish()
{
    if (FLastToken == ttComma)
        FTokens.Add(ttNull);
    // Parentheses still open at the end are closed here, innermost first, so F(1 compiles like
    // F(1). In F(G( the inner call gets 0 arguments; the changed FLastToken then makes F count 1
    // instead of 0. The MoveToOpenPars call that finds no parenthesis has flushed the last
    // operators.
    while (!FStack.IsEmpty()) {
        if (!MoveToOpenPars())
            break;
        CloseGroup();
        // An enclosing call counts the group just closed as an argument.
        FLastToken = ttComma;
    }
}
