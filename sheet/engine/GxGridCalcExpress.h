#pragma once
// The formula engine: compiles formula text into token queues, renders
// queues back to text and rewrites their references. It knows nothing about
// grids: cells, areas and sheets reach it only through the events its host
// assigns. One engine compiles one formula at a time, on one thread.

#include "GxTokenRecord.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGxArea;
class TGxFormulaFunctionDefine;
class TGxFormulaNameList;
class TGxObject;
class TGxStdFunctionList;
class TGxTokenQueue;
class TGxUserFunctionList;
class TGxValue;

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

    TGxGridCalcExpress();
    ~TGxGridCalcExpress();
    TGxGridCalcExpress(const TGxGridCalcExpress &) = delete;
    TGxGridCalcExpress &operator=(const TGxGridCalcExpress &) = delete;

    static QString ErrorCodeStr(std::uint16_t ACode);

    TGxStdFunctionList &Functions() const { return *FStdFunctions; }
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
    // Whether a call of DATE, TIME or NOW is found; the first one found sets its flags.
    bool HasDateTimeFunc(const TGxTokenQueue &ATokens, bool &AHasDate, bool &AHasTime) const;

    TGetSheetIndexEvent OnGetSheetIndex;
    TGetSheetNameEvent OnGetSheetName;
    TGetRefObjectEvent OnGetRefObject;
    TGetAreaObjectEvent OnGetAreaObject;

private:
    bool FRaiseCompileError = false;
    std::unique_ptr<TGxStdFunctionList> FStdFunctions;
    TGxUserFunctionList *FUserFunctions = nullptr;
    QStringList FObjectFunctions;
    std::unique_ptr<TGxFormulaNameList> FNames;
};
