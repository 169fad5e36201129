#pragma once
// The typed value a grid cell holds: null, an extended number, a text, a
// formula, an integer or a Boolean, converted on request, with the values
// whose formulas depend on it and a keyed list of text notes. A bare value
// has no place (every position is -1) and cannot hold a formula: the cell
// supplies the formula code through CreateFormulaCode.
//
// Layout: the payload is one pointer-sized union (an owned number block, an
// owned holder of the shared text, the borrowed formula code, or the integer
// or Boolean in place); the dependents and the notes are one pointer each
// until first used. A value is 48 bytes, of which the last 7 are free for
// the fields of a subclass.

#include "GxFormulaObjectPropAccess.h"
#include "GxObject.h"
#include "GxValueNotifyList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class TGxFormulaCode;

enum TGxCellValueType : std::uint8_t { zvtNull, zvtNumber, zvtString, zvtFormula, zvtInteger, zvtBoolean };

class TGxValue : public TGxObject, public IGxFormulaObjectPropAccess
{
public:
    TGxValue();
    // Frees a number or a text; a formula must have been handed back through
    // FreeValue by the subclass, which alone knows where its code goes.
    ~TGxValue() override;
    TGxValue(const TGxValue &) = delete;
    TGxValue &operator=(const TGxValue &) = delete;

    TGxCellValueType ValueType() const { return FValueType; }

    // Reading a text that is no number as a float or integer raises
    // EGridFormula code 3 with the text as message. A formula reads through
    // its code.
    virtual long double GetAsFloat() const;
    virtual std::int32_t GetAsInteger() const;
    virtual QString GetAsString() const;
    virtual bool GetAsBoolean() const;
    virtual double GetAsDateTime() const;
    virtual QString GetFormula() const;
    virtual void SetAsFloat(long double AValue);
    virtual void SetAsInteger(std::int32_t AValue);
    virtual void SetAsString(const QString &AValue);
    virtual void SetAsBoolean(bool AValue);
    virtual void SetAsDateTime(double AValue);
    virtual void SetFormula(const QString &AValue) { AssignFormula(AValue, -1, -1, true); }
    virtual QString GetText() const { return GetAsString(); }
    virtual void SetText(const QString &AValue) { SetAsString(AValue); }
    TGxFormulaCode *GetFormulaCode() const { return FValueType == zvtFormula ? FCode : nullptr; }

    virtual TGxFormulaValue AsFormulaValue() const;
    void GetFormulaValue(TGxFormulaValue &AValue) const { AValue = AsFormulaValue(); }
    // fvNull clears; numbers, dates and texts are stored; objects store their
    // default property value; anything else raises "无法识别的数据格式".
    void SetAsFormulaValue(const TGxFormulaValue &AValue);

    void IncValue(std::int32_t AAmount) { SetAsInteger(GetAsInteger() + AAmount); }
    void IncValue(long double AAmount) { SetAsFloat(GetAsFloat() + AAmount); }

    // A formula written for the cell (ASourceCol, ASourceRow) has its
    // relative references moved onto this one when both are 0 or more;
    // ATryCalc checks it for circular references. An empty text leaves the
    // value null without notifying anyone. On failure the value is null and
    // the error passes on.
    void AssignFormula(const QString &AFormula, std::int32_t ASourceCol, std::int32_t ASourceRow, bool ATryCalc);
    void AssignFormula(const TGxFormulaCode &AFormulaCode, std::int32_t ASourceCol, std::int32_t ASourceRow,
                       bool ATryCalc);
    void OffsetFormulaRef(std::int32_t AColOffset, std::int32_t ARowOffset);
    // Registers the value with (or unregisters it from) everything its
    // formula references: values directly, areas through IGxValueNotify.
    void RegisterFormulaRefs(bool ARegister);
    // Raises the circular-reference error when the formula reaches itself.
    // Iterative: a long chain never nests deep, and a value already walked
    // without finding a cycle is not walked again.
    void CheckCircular() const;
    // The values among AValues, and those their formulas read, that lie on
    // a circular chain of formula references (a formula reading itself
    // included). One walk over all of them, however many share their
    // precedents.
    static std::vector<const TGxValue *> CircularValues(std::span<const TGxValue *const> AValues);
    // Store a formula's result without calculating; ignored unless a formula.
    void SetFourmulaValue(long double AValue);
    void SetFourmulaValue(double AValue) { SetFourmulaValue(static_cast<long double>(AValue)); }
    void SetFourmulaValue(bool AValue);
    void SetFourmulaValue(const QString &AValue);
    static bool IsStringValue(const TGxValue &AValue);

    // Releases the payload; a formula first unregisters its references
    // unless ASkipUnregister, then goes back through FreeFormulaCode.
    // Dependents are not told.
    virtual void FreeValue(bool ASkipUnregister);
    virtual void Clear();
    // Tells the dependents, last registered first: a constant has them
    // calculated at once, a formula queues them; a dependent that is no
    // longer a formula is dropped.
    virtual void ValueChanged();
    virtual bool IsNumberValue() const;
    virtual bool IsFormula() const { return FValueType == zvtFormula; }
    virtual bool IsEmpty() const { return FValueType == zvtNull; }
    virtual void CheckLoad() const {}

    virtual std::int32_t GetCol() const { return -1; }
    virtual std::int32_t GetRow() const { return -1; }
    virtual std::int32_t GetClientCol() const { return -1; }
    virtual std::int32_t GetClientRow() const { return -1; }
    virtual std::int32_t GetSheetIndex() const { return -1; }
    virtual std::int32_t GetGlobalSheetIndex() const { return -1; }

    // Dependents: the values whose formulas reference this one. Adding
    // returns the value's index, the existing one when it is already there.
    std::int32_t AddValueNotify(TGxValue *AValue) { return FValueNotifies.Add(AValue); }
    void RemoveValueNotify(TGxValue *AValue) { FValueNotifies.Remove(AValue); }
    std::vector<TGxValue *> ValueNotifies() const { return FValueNotifies.Items(); }
    // Rewrites the references to AOldRef in every dependent's formula.
    void ReplaceDependentsRef(TGxValue *AOldRef, TGxValue *ANewRef);
    // Queues every dependent that is still a formula and drops the others.
    void QueueDependents();

    // Notes by name, compared ignoring case ("@Tag", "@Hint", "@Postil").
    QString GetNoteValue(const QString &AName) const;
    // An empty text removes the note.
    void SetNoteValue(const QString &AName, const QString &AValue);
    void ClearNotes() { FNotes.reset(); }

    // A value answers no property and no method ("#NAME?").
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;

protected:
    // Takes over AFrom's notes and dependents; AFrom keeps none.
    void TakeNotesAndDependents(TGxValue &AFrom);
    // The formula code's change handler.
    virtual void FormulaChanged() {}
    // The code object for a formula text, possibly reusing AOldCode; nil
    // when there is none. A bare value has no formulas and raises.
    virtual TGxFormulaCode *CreateFormulaCode(const QString &AFormula, TGxFormulaCode *AOldCode);
    // Hands a code object back to its owner; a bare value raises.
    virtual void FreeFormulaCode(TGxFormulaCode *ACode);

private:
    using TNotes = std::vector<std::pair<QString, QString>>; // name and text, newest first

    // Queues a dependent that is still a formula, drops one that is not.
    void QueueDependent(TGxValue *ADependent);
    static void FetchNextLinks(const TGxValue &ADependent);
    void StoreNumber(long double AValue);
    void BecomeFormula(TGxFormulaCode *ACode);
    void FinishFormula(std::int32_t ASourceCol, std::int32_t ASourceRow, bool ATryCalc);
    void KeepOrFreeFormula(TGxFormulaCode *&AOldCode);

    union {
        std::unique_ptr<long double> FNumber;
        std::unique_ptr<QString> FText;
        std::int32_t FInteger;
        bool FBoolean;
        TGxFormulaCode *FCode;
    };
    TGxValueNotifyList FValueNotifies;
    std::unique_ptr<TNotes> FNotes;
    TGxCellValueType FValueType = zvtNull;
};

static_assert(sizeof(TGxValue) == 48, "a value is two interface pointers and three payload pointers");
