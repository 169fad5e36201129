#pragma once
// The formula engine: compiles formula text into token queues, renders
// queues back to text and rewrites their references. It knows nothing about
// grids: cells, areas and sheets reach it only through the events its host
// assigns. One engine compiles one formula at a time, on one thread.

#include "GxFormulaValue.h"
#include "GxTokenRecord.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QVariant;
class TGxArea;
class TGxComObject;
class TGxFormulaFunctionCaller;
class TGxFormulaFunctionDefine;
class TGxFormulaName;
class TGxFormulaNameList;
class TGxObject;
class TGxStdFunctionList;
class TGxTokenQueue;
class TGxUserFunctionList;
class TGxValue;

// The cell that owns a formula; every function call is told about it.
struct TGxSheetCellCoord
{
    std::int32_t SheetIndex = 0;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
};

class TGxGridCalcExpress
{
public:
    // AIndex comes in as -1 and stays so for an unknown sheet.
    using TGetSheetIndexEvent = std::function<void(const QString &AName, std::int32_t &AIndex)>;
    using TGetSheetNameEvent = std::function<void(std::int32_t AIndex, QString &AName)>;
    // The cell at that place, created on demand; none outside the sheet.
    using TGetRefObjectEvent =
        std::function<void(std::int32_t ASheetIndex, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj)>;
    using TGetAreaObjectEvent =
        std::function<void(std::int32_t ASheetIndex, const TGxAreaRecord &AArea, TGxArea *&AObj)>;
    // AKind is fvDate or fvDateTime.
    using TDateTimeToStrEvent = std::function<void(TGxFormulaValueType AKind, double ASerial, QString &AText)>;
    // Fills the value of a name that is not constant.
    using TGetNameValueEvent = std::function<void(TGxFormulaName &AName)>;
    // AProp's Name is the property (empty for the default); fill its value.
    using TGetObjectPropValueEvent = std::function<void(TGxComObject *AObject, TGxFormulaName &AProp)>;
    // A walk over the existing cells of an area, row by row; hosts answer
    // it, though the evaluator walks areas through the area objects.
    using TForAreaEvent = std::function<void(std::int32_t ASheetIndex, std::int32_t ALeft, std::int32_t ATop,
                                             std::int32_t ARight, std::int32_t ABottom,
                                             const std::function<void(TGxValue &)> &AFunc)>;
    using TCallDynamicFunctionEvent = std::function<void(TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult)>;

    TGxGridCalcExpress();
    virtual ~TGxGridCalcExpress();
    TGxGridCalcExpress(const TGxGridCalcExpress &) = delete;
    TGxGridCalcExpress &operator=(const TGxGridCalcExpress &) = delete;

    static QString ErrorCodeStr(std::uint16_t ACode);

    // Conversions for hosts: they raise where the evaluator gives error
    // values (EGridFormula with the value's code, EGxError for kinds that do
    // not convert); objects convert their default property value.
    static long double ConvertToFloat(const TGxFormulaValue &AValue);
    // Without ARaiseError an error gives its text, a space and the message.
    static QString ConvertToString(const TGxFormulaValue &AValue, bool ARaiseError);
    static bool ConvertToBoolean(const TGxFormulaValue &AValue);
    static QVariant ConvertToVariant(const TGxFormulaValue &AValue);
    // #NAME? when the object offers no property access.
    static TGxFormulaValue GetObjectDefaultPropValue(TGxComObject *AObject);

    // The built-ins, one immutable list that every engine shares.
    const TGxStdFunctionList &Functions() const { return FStdFunctions; }
    TGxUserFunctionList *UserFunctions() const { return FUserFunctions; }
    // The list is borrowed and searched before the built-ins; null removes it.
    void SetUserFunctions(TGxUserFunctionList *AFunctions) { FUserFunctions = AFunctions; }
    TGxFormulaNameList &Names() const { return *FNames; }
    const QStringList &ObjectFunctions() const { return FObjectFunctions; }
    // Position of the upper-case method name, appended when new.
    std::int32_t ObjectFunctionIndex(const QString &AName);
    // A built-in for a negative number (-1 - built-in number), else a user
    // function position; null when there is none.
    const TGxFormulaFunctionDefine *FunctionOf(std::int32_t ANumber) const;

    // Clears ATokens and fills it with the compiled formula. References
    // without a sheet use ASheetIndex. Without ARaiseError compile errors
    // are skipped; a number text that does not convert and a formula nested
    // too deeply raise EGxError either way.
    void Compile(const QString &AFormula, TGxTokenQueue &ATokens, std::int32_t ASheetIndex, bool ARaiseError);
    // Raises EGxError with AMessage while compiling with ARaiseError.
    void ReportCompileError(const QString &AMessage) const;

    // The formula text of a queue, without a leading equals sign.
    QString BuildFormula(const TGxTokenQueue &ATokens) const;
    // Appends the cell or area of every reference token, in queue order.
    void GetRefList(const TGxTokenQueue &ATokens, std::vector<TGxObject *> &AList) const;
    void ReplaceRef(TGxTokenQueue &ATokens, TGxValue *AOldRef, TGxValue *ANewRef) const;
    void CopyTokens(const TGxTokenQueue &ASourceTokens, TGxTokenQueue &ADestTokens) const;
    // Copies the formula of cell ASour to cell ADest, shifting relative references.
    void CopyTokens(const TGxValue &ASour, const TGxValue &ADest, const TGxTokenQueue &ASourceTokens,
                    TGxTokenQueue &ADestTokens) const;
    void OffsetRef(TGxTokenQueue &ATokens, std::int32_t ADestSheetIndex, std::int32_t AOffsetCol,
                   std::int32_t AOffsetRow) const;
    // Runs a compiled queue. AResult is the value, or the error value of the
    // failure; with ARaiseError the failure is raised as well. A circular
    // reference (EFormulaCycleRef) always escapes.
    void Execute(const TGxTokenQueue &ATokens, TGxFormulaValue &AResult, const TGxSheetCellCoord &AOwnerCell,
                 bool ARaiseError);
    // Compiles and runs AExprs on sheet 0 for the cell (ACol, ARow), raising failures.
    virtual TGxFormulaValue Calc(const QString &AExprs);
    virtual TGxFormulaValue Calc(const QString &AExprs, std::int32_t ACol, std::int32_t ARow);
    bool RaiseCompileError() const { return FRaiseCompileError; }

    // Whether a call of DATE, TIME or NOW is found; the first one found sets its flags.
    bool HasDateTimeFunc(const TGxTokenQueue &ATokens, bool &AHasDate, bool &AHasTime) const;

    TGetSheetIndexEvent OnGetSheetIndex;
    TGetSheetNameEvent OnGetSheetName;
    TGetRefObjectEvent OnGetRefObject;
    TGetAreaObjectEvent OnGetAreaObject;
    TDateTimeToStrEvent OnDateTimeToStr;
    TGetNameValueEvent OnGetNameValue;
    TGetObjectPropValueEvent OnGetObjectPropValue;
    TForAreaEvent OnForArea;
    TCallDynamicFunctionEvent OnCallDynamicFunction;

private:
    bool FRaiseCompileError = false;
    const TGxStdFunctionList &FStdFunctions;
    TGxUserFunctionList *FUserFunctions = nullptr;
    QStringList FObjectFunctions;
    std::unique_ptr<TGxFormulaNameList> FNames;
};
