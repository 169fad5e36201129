#include "GxGridCalcExpress.h"

#include "GxArea.h"
#include "GxFormulaBuilder.h"
#include "GxFormulaCompiler.h"
#include "GxFormulaName.h"
#include "GxRefRewriter.h"
#include "GxStdFunctionList.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

namespace {

// Built-in numbers of the date and time functions.
constexpr std::int32_t DateFunction = 65;
constexpr std::int32_t TimeFunction = 66;
constexpr std::int32_t NowFunction = 74;

} // namespace

TGxGridCalcExpress::TGxGridCalcExpress()
    : FStdFunctions(std::make_unique<TGxStdFunctionList>(this)), FNames(std::make_unique<TGxFormulaNameList>())
{
}

TGxGridCalcExpress::~TGxGridCalcExpress() = default;

QString TGxGridCalcExpress::ErrorCodeStr(std::uint16_t ACode)
{
    return GxErrorCodeStr(ACode);
}

std::int32_t TGxGridCalcExpress::ObjectFunctionIndex(const QString &AName)
{
    qsizetype index = FObjectFunctions.indexOf(AName);
    if (index < 0) {
        index = FObjectFunctions.size();
        FObjectFunctions.append(AName);
    }
    return std::int32_t(index);
}

const TGxFormulaFunctionDefine *TGxGridCalcExpress::FunctionOf(std::int32_t ANumber) const
{
    if (ANumber < 0)
        return FStdFunctions->GetItem(-1 - ANumber);
    return FUserFunctions ? FUserFunctions->GetItem(ANumber) : nullptr;
}

void TGxGridCalcExpress::Compile(const QString &AFormula, TGxTokenQueue &ATokens, std::int32_t ASheetIndex,
                                 bool ARaiseError)
{
    FRaiseCompileError = ARaiseError;
    ATokens.Clear();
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
}

void TGxGridCalcExpress::CopyTokens(const TGxValue &ASour, const TGxValue &ADest, const TGxTokenQueue &ASourceTokens,
                                    TGxTokenQueue &ADestTokens) const
{
    CopyTokens(ASourceTokens, ADestTokens);
    TGxRefRewriter(*this, ADest.GetSheetIndex(), TGxOwnSheet::SheetIndex, ADest.GetClientCol() - ASour.GetClientCol(),
                   ADest.GetClientRow() - ASour.GetClientRow())
        .Rewrite(ADestTokens);
}

void TGxGridCalcExpress::OffsetRef(TGxTokenQueue &ATokens, std::int32_t ADestSheetIndex, std::int32_t AOffsetCol,
                                   std::int32_t AOffsetRow) const
{
    TGxRefRewriter(*this, ADestSheetIndex, TGxOwnSheet::GlobalSheetIndex, AOffsetCol, AOffsetRow).Rewrite(ATokens);
}

bool TGxGridCalcExpress::HasDateTimeFunc(const TGxTokenQueue &ATokens, bool &AHasDate, bool &AHasTime) const
{
    AHasDate = false;
    AHasTime = false;
    TGxTokenQueue queue = ATokens;
    for (queue.First(); !queue.Eof(); queue.Next()) {
        std::int32_t number = 0;
        if ((queue.CurType() != ttFunc && queue.CurType() != ttFuncVar) || !queue.PeekInteger(number) || number >= 0)
            continue;
        const std::int32_t builtin = -1 - number;
        if (builtin == DateFunction || builtin == TimeFunction || builtin == NowFunction) {
            AHasDate = builtin != TimeFunction;
            AHasTime = builtin != DateFunction;
            return true;
        }
    }
    return false;
}
