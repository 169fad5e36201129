#pragma once
// Function definitions and the lists the compiler finds functions in: the
// engine's built-ins (TGxStdFunctionList) and the user functions that other
// parts of the system contribute (TGxUserFunctionList, searched first).

#include "GxFormulaValue.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class TGxFormulaFunctionCaller;

enum TGxFuncParamType : std::uint8_t { ptVar, ptNumber, ptString, ptBoolean, ptRef, ptObject, ptDate, ptDateTime };

using TGxFormulaFunction =
    std::function<TGxFormulaValue(TGxFormulaFunctionCaller &ACaller, std::span<const TGxFormulaValue> AParams)>;

// A negative maximum argument count means "no limit".
constexpr std::int32_t GxUnlimitedParams = std::numeric_limits<std::int32_t>::max();

class TGxFormulaFunctionDefine
{
public:
    TGxFormulaFunctionDefine(std::int32_t AID, const QString &AName, std::vector<TGxFuncParamType> AParamTypes,
                             TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                             std::int32_t AMaxParamCount, TGxFormulaFunction AFunction);
    virtual ~TGxFormulaFunctionDefine() = default;

    const QString &Name() const { return FName; }
    std::int32_t ID() const { return FID; }
    TGxFuncParamType ResultType() const { return FResultType; }
    bool IsFixedParamCount() const { return FIsFixedParamCount; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &AText) { FDescription = AText; }
    std::int32_t MinParamCount() const { return FMinParamCount; }
    std::int32_t MaxParamCount() const { return FMaxParamCount; }
    std::int32_t ParamTypesCount() const { return std::int32_t(FParamTypes.size()); }
    // Positions beyond the declared ones take the last declared type.
    TGxFuncParamType ParamType(std::int32_t AIndex) const;
    bool IsDynamicCall() const { return !FFunction; }

    virtual TGxFormulaValue CallFunction(TGxFormulaFunctionCaller &ACaller) const;

private:
    std::int32_t FID;
    QString FName;
    std::vector<TGxFuncParamType> FParamTypes;
    TGxFuncParamType FResultType;
    bool FIsFixedParamCount;
    TGxFormulaFunction FFunction;
    QString FDescription;
    std::int32_t FMinParamCount;
    std::int32_t FMaxParamCount;
};

// Raises EGxError when fewer types than the minimum count are declared or
// the maximum is below the minimum.
void CheckFunctionDefine(const QString &AName, std::int32_t ATypeCount, std::int32_t AMaxParamCount,
                         std::int32_t AMinParamCount);

// Raises EGxError "无法识别的参数类型:" for anything but string, Number, Boolean.
TGxFuncParamType ParamTypeFromName(const QString &AName);

// A list may continue a base list: the base's functions come first, at their
// own positions, and the list's own ones follow them, so positions and
// lookups are those of one list filled in the same order. Engines share one
// base filled once this way and keep only their own additions.
class TGxFormulaFunctionList
{
public:
    virtual ~TGxFormulaFunctionList() = default;

    // First position whose name equals AName ignoring case; -1 when none.
    std::int32_t IndexOf(const QString &AName) const;
    bool FindIndex(const QString &AName, std::int32_t &AIndex) const;
    std::int32_t Count() const { return BaseCount() + std::int32_t(FList.size()); }
    // Null for an empty slot or a position outside the list.
    const TGxFormulaFunctionDefine *GetItem(std::int32_t AIndex) const;

protected:
    TGxFormulaFunctionList() = default;
    explicit TGxFormulaFunctionList(const TGxFormulaFunctionList *ABase) : FBase(ABase) {}
    std::int32_t BaseCount() const { return FBase ? FBase->Count() : 0; }

    // Holds empty slots where no define sits.
    std::vector<std::unique_ptr<TGxFormulaFunctionDefine>> FList;

private:
    // Borrowed; it must outlive this list and no longer change.
    const TGxFormulaFunctionList *FBase = nullptr;
};

class TGxUserFunctionList : public TGxFormulaFunctionList
{
public:
    TGxUserFunctionList() = default;
    // A list continuing ABase (see TGxFormulaFunctionList).
    explicit TGxUserFunctionList(const TGxUserFunctionList *ABase) : TGxFormulaFunctionList(ABase) {}

    TGxFormulaFunctionDefine &Add(const QString &AName, const std::vector<TGxFuncParamType> &AParamTypes,
                                  TGxFuncParamType AResultType, std::int32_t AMinParamCount,
                                  std::int32_t AMaxParamCount, TGxFormulaFunction AFunction = {});
    // The types as text, split at ",": "Number,string".
    TGxFormulaFunctionDefine &AddFunction(const QString &AName, const QString &AParamTypes,
                                          std::int32_t AMinParamCount, std::int32_t AMaxParamCount,
                                          const QString &AResultType, TGxFormulaFunction AFunction = {});
};
