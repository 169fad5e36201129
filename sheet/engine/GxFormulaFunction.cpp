/*
 * Holds the function definitions and the lists that map a name to a position and a position back
 * to a define. TGxUserFunctionList::AddFunction turns type names into kinds and passes them to
 * Add, which checks the counts and appends. Lookup runs through IndexOf, and the position it
 * returns is what GetItem takes; both count the base list's entries first. At call time ParamType
 * gives the kind for an argument and CallFunction runs the stored function.
 */
#include "GxFormulaFunction.h"

#include "GxFormulaFunctionCaller.h"

// Stores the counts unchecked; TGxUserFunctionList::Add runs CheckFunctionDefine before it builds
// a define.
TGxFormulaFunctionDefine::TGxFormulaFunctionDefine(std::int32_t AID, const QString &AName,
                                                   std::vector<TGxFuncParamType> AParamTypes,
                                                   TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                                                   std::int32_t AMaxParamCount, TGxFormulaFunction AFunction)
    : FID(AID), FName(AName), FParamTypes(std::move(AParamTypes)), FResultType(AResultType),
      FIsFixedParamCount(AMinParamCount == AMaxParamCount), FFunction(std::move(AFunction)),
      FMinParamCount(AMinParamCount), FMaxParamCount(AMaxParamCount)
{
}

TGxFuncParamType TGxFormulaFunctionDefine::ParamType(std::int32_t AIndex) const
{
    // Without this test the size minus one below would wrap around. With types Number and string,
    // index 5 is cut to 1 and gives ptString; a negative index gives the first type.
    if (FParamTypes.empty())
        return ptVar;
    return FParamTypes[std::min<std::size_t>(std::size_t(std::max(AIndex, 0)), FParamTypes.size() - 1)];
}

TGxFormulaValue TGxFormulaFunctionDefine::CallFunction(TGxFormulaFunctionCaller &ACaller) const
{
    // Needs a stored function: calling an empty std::function raises std::bad_function_call, and
    // IsDynamicCall tells the two cases apart. The span views the caller's own arguments.
    return FFunction(ACaller, ACaller.Params());
}

void CheckFunctionDefine(const QString &AName, std::int32_t ATypeCount, std::int32_t AMaxParamCount,
                         std::int32_t AMinParamCount)
{
    // Only the minimum needs types, since later arguments repeat the last one: one type with
    // minimum 1 and no limit passes, one type with minimum 2 is refused.
    if (ATypeCount < AMinParamCount)
        throw EGxError(QStringLiteral("函数[%1]定义错误：参数类型个数必须不少于最小参数个数").arg(AName));
    if (AMaxParamCount < AMinParamCount)
        throw EGxError(QStringLiteral("函数[%1]定义错误：最小参数个数大于最大参数个数了").arg(AName));
}

TGxFuncParamType ParamTypeFromName(const QString &AName)
{
    const QString name = AName.trimmed();
    if (name.compare(u"string", Qt::CaseInsensitive) == 0)
        return ptString;
    if (name.compare(u"Number", Qt::CaseInsensitive) == 0)
        return ptNumber;
    if (name.compare(u"Boolean", Qt::CaseInsensitive) == 0)
        return ptBoolean;
    throw EGxError(QStringLiteral("无法识别的参数类型:") + AName);
}

std::int32_t TGxFormulaFunctionList::IndexOf(const QString &AName) const
{
    // The base is asked first, so its function wins over one of the same name added here.
    if (FBase) {
        const std::int32_t index = FBase->IndexOf(AName);
        if (index >= 0)
            return index;
    }
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (FList[i] && FList[i]->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return BaseCount() + std::int32_t(i);
    }
    return -1;
}

bool TGxFormulaFunctionList::FindIndex(const QString &AName, std::int32_t &AIndex) const
{
    AIndex = IndexOf(AName);
    return AIndex >= 0;
}

const TGxFormulaFunctionDefine *TGxFormulaFunctionList::GetItem(std::int32_t AIndex) const
{
    const std::int32_t baseCount = BaseCount();
    // Negative positions also end here, as the base count is at least 0.
    if (AIndex < baseCount)
        return FBase && AIndex >= 0 ? FBase->GetItem(AIndex) : nullptr;
    if (AIndex >= Count())
        return nullptr;
    return FList[std::size_t(AIndex - baseCount)].get();
}

TGxFormulaFunctionDefine &TGxUserFunctionList::Add(const QString &AName,
                                                   const std::vector<TGxFuncParamType> &AParamTypes,
                                                   TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                                                   std::int32_t AMaxParamCount, TGxFormulaFunction AFunction)
{
    // Must come before the check, where a raw -1 would lie below the minimum.
    const std::int32_t maxCount = AMaxParamCount < 0 ? GxUnlimitedParams : AMaxParamCount;
    CheckFunctionDefine(AName, std::int32_t(AParamTypes.size()), maxCount, AMinParamCount);
    // Count() is read before the append, so the ID equals the new define's position. The define
    // sits on the heap, so the returned reference stays valid while the list grows.
    FList.push_back(std::make_unique<TGxFormulaFunctionDefine>(Count(), AName, AParamTypes, AResultType,
                                                               AMinParamCount, maxCount, std::move(AFunction)));
    return *FList.back();
}

TGxFormulaFunctionDefine &TGxUserFunctionList::AddFunction(const QString &AName, const QString &AParamTypes,
                                                           std::int32_t AMinParamCount,
                                                           std::int32_t AMaxParamCount,
                                                           const QString &AResultType, TGxFormulaFunction AFunction)
{
    std::vector<TGxFuncParamType> types;
    // Splitting an empty text would give one empty piece, which ParamTypeFromName refuses.
    if (!AParamTypes.isEmpty()) {
        const QStringList pieces = AParamTypes.split(u',');
        // A trailing comma adds nothing.
        const qsizetype count = pieces.back().isEmpty() ? pieces.size() - 1 : pieces.size();
        for (qsizetype i = 0; i < count; ++i)
            types.push_back(ParamTypeFromName(pieces[i]));
    }
    return Add(AName, types, ParamTypeFromName(AResultType), AMinParamCount, AMaxParamCount, std::move(AFunction));
}
