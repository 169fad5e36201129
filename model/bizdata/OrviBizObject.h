#pragma once
// One record of a business object set, reachable from client expressions by
// field caption. Its cells are made on first access, one per field, and
// live as long as the record: a control field's cell is the record kind's
// own (a grid-bound record shows it in a grid cell), a key field's cell is a
// key cell whose value is element RelativeIndex of the record's key value
// row. The record owns its cells and its key value row; the field list and
// the delete observers are borrowed. Main thread only.

#include "OrviBizCell.h"
#include "OrviFieldType.h"
#include "OrviScriptObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOrviBizField;
class TOrviBizFieldList;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviDataRow;
enum TOrviAssignType : std::uint8_t;

// Told when a record is about to be freed.
class IOrviBizObjectDeleteObserver
{
public:
    virtual ~IOrviBizObjectDeleteObserver() = default;
    virtual void BizObjectDeleting(TOrviBizObject *ABizObject) = 0;
};

// A cell that keeps its value inside its record, in the record's key value
// row. Dates, times and date-times are day serials or texts as they came.
class TOrviBizKeyCell : public TOrviBizCell
{
public:
    TOrviBizKeyCell(TOrviBizField *AField, TOrviBizObject *ABizObject);

    TOrviBizObject *BizObject() const { return FBizObject; }
    virtual void InitBizObject(TOrviBizObject *ABizObject) { FBizObject = ABizObject; }

    QString AsString() const override;
    bool AsBoolean() const override;
    std::int64_t AsInteger() const override;
    double AsFloat() const override;
    // A stored number as it is, a text parsed; a text that does not parse,
    // a null and any other kind give the current date-time (AsTime: the
    // current time of day).
    double AsDate() const override;
    double AsTime() const override;
    double AsDateTime() const override;
    // A stored text as it is; numbers of the date kinds as their texts.
    QString Text() const override;

    // Stores, then tells (also when nothing changed).
    void SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue) override;
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue) override;
    // The source node as it is; only the record's set is told.
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex) override;
    // Null as null, the date kinds as their texts, anything else as stored.
    void AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const override;
    using TOrviBizCell::IsSameValue;
    bool IsSameValue(const TGxFormulaValue &AValue) const override;
    bool IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const override;
    bool IsValueEmpty(bool IsIngoreFormula) const override;
    TGxFormulaValue GetValue() const override;
    // A Boolean, an integer or a float for those kinds, else the text.
    void SaveNameValueJo(const plat::JsonPtr &ASaveJo) const override;
    // For the date kinds an empty text is null too.
    bool IsNull() const override;
    // The record's set is loading, or the cell's own bracket is open.
    bool IsLoading() const override;

protected:
    TOrviDataRow &Row() const;
    // Where the value sits in the key value row.
    virtual int ValueIndex() const { return GetRelativeIndex(); }
    // Tells the record's set.
    void NotifyValueChanged() override;

    void StoreNull() override;
    void StoreString(const QString &AValue) override;
    void StoreBoolean(bool AValue) override;
    void StoreInteger(std::int64_t AValue) override;
    void StoreFloat(double AValue) override;
    void StoreTime(double AValue) override { StoreFloat(AValue); }
    void StoreDate(double AValue) override { StoreFloat(AValue); }
    void StoreDateTime(double AValue) override { StoreFloat(AValue); }

private:
    double DateRead(bool (*ATryParse)(const QString &, double &), double (*ANow)()) const;

    TOrviBizObject *FBizObject;
};

class TOrviBizObject : public TOrviScriptObject
{
public:
    using TOrviBizObjectNotify = std::function<void(TOrviBizObject *ABizObject)>;
    using TCellProc = std::function<void(TOrviBizCell *ACell)>;

    explicit TOrviBizObject(TOrviBizFieldList *AFieldList);
    // Tells the delete observers (in registration order), then OnBeforeDele.
    ~TOrviBizObject() override;
    TOrviBizObject(const TOrviBizObject &) = delete;
    TOrviBizObject &operator=(const TOrviBizObject &) = delete;

    // Null is ignored.
    void RegiesterDeleteObserver(IOrviBizObjectDeleteObserver *AObserver);
    void FreeRegiesterDeleteObserver(IOrviBizObjectDeleteObserver *AObserver);

    TOrviBizFieldList &FieldList() const { return *FFieldList; }
    TOrviDataRow &KeyValueList() const { return *FKeyValueList; }
    TOrviDataRecState State() const { return FState; }

    virtual QString GetObjectID() const { return {}; }
    virtual double GetRecOrder() const { return 0; }
    virtual void SetObjectID(const QString &AValue) { (void)AValue; }
    virtual void SetRecOrder(double AValue) { (void)AValue; }
    // -1 when the record is in no set.
    virtual int GetObjectIndex() const;
    // A new record (no object id) in state ldsNew stays new.
    virtual void SetState(TOrviDataRecState AState);
    // The record's cell of the field, made on first access.
    virtual TOrviBizCell *GetCell(int AFieldIndex);
    TOrviBizCell *GetCellByField(const TOrviBizField *AField);
    virtual TOrviBizObjectSet *OwnerSet() const = 0;
    // The set's property hook first; then the field of that caption.
    virtual bool FindPropValue(const QString &ACaption, TGxFormulaValue &AValue);
    // Every cell of a field that is not a system key field is value-empty.
    virtual bool IsEmpty(bool IsIngoreFormula);
    // The object id is empty.
    virtual bool IsNew() const { return GetObjectID().isEmpty(); }
    virtual void Recreate() {}
    // Every cell null, formulas ignored.
    virtual void ClearValue();
    virtual QString GetPath() const = 0;
    virtual void ForAll(bool IsIncludeSysField, const TCellProc &AProc);
    void ForAll(const TCellProc &AProc) { ForAll(false, AProc); }
    // ldsModify, then the set is marked changed.
    virtual void DoChange();
    // Null at the first and the last record.
    virtual TOrviBizObject *Pre() const;
    virtual TOrviBizObject *Next() const;
    virtual TOrviBizObject *Parent() const { return nullptr; }

    // Fields.
    TOrviBizField *FindField(const QString &AName) const;
    TOrviBizField *FindFieldByCaption(const QString &ACaption) const;
    int FindFieldIndexByName(const QString &AName) const;
    int FindFieldIndexByCaption(const QString &ACaption) const;
    // Raises as the field list's Get.
    TOrviBizField *GetField(const QString &AName) const;

    // Raises "属性[<caption>]未找到!".
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    // The text of a text value, else empty.
    QString GetStrValue(const QString &ACaption);
    bool GetBoolValue(const QString &ACaption);
    QString SafeGetStrValue(const QString &ACaption, const QString &ADefault);
    QString SafeGetStrValueByName(const QString &AName, const QString &ADefault);
    bool GetBoolValueByName(const QString &AName);

    // A failure of the cell becomes the assignment error (see the .cpp).
    void SetValue(const QString &ACaption, const TGxFormulaValue &AValue);
    void SetValue(int AFieldIndex, const TGxFormulaValue &AValue, bool &AIsSameValue);
    // Nothing for an unknown name.
    void SetValue(const TOrviDataRow &ADataRow, int ADataColIndex, const QString &AFieldName, bool &AIsSameValue);
    void SetValue(const TOrviDataRow &ADataRow, int ADataColIndex, int AFieldIndex, bool &AIsSameValue);
    // As a fill configuration assigns: value, formula or format string.
    void SetValueTemp(int AFieldIndex, TOrviAssignType AAssignType, const TGxFormulaValue &AValue,
                      bool &AIsSameValue);
    void SetNullValue(int AFieldIndex, bool IsIngoreFormula);
    void SetNullValue(int AFieldIndex, bool IsIngoreFormula, bool &AIsSameValue);
    bool IsSameFieldValue(int AFieldIndex, const TOrviDataRow &ADataRow, int ADataColIndex);
    bool IsSameFieldValue(int AFieldIndex, const TGxFormulaValue &AValue);

    TOrviBizObjectNotify OnBeforeDele;
    // Free for the record's user (loaders keep the row it came from).
    void *Data = nullptr;

protected:
    virtual std::unique_ptr<TOrviBizCell> CreateBizKeyCell(TOrviBizField *AField);
    virtual std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *AField) = 0;
    // The owner set's property hook.
    virtual bool HookGetPropValue(const QString &ACaption, TGxFormulaValue &AValue);
    void StoreState(TOrviDataRecState AState) { FState = AState; }
    // Once: a record kind calls it first in its destructor, so that those
    // told still see the whole record.
    void NotifyDeleting();

private:
    [[noreturn]] void RaiseAssignError(const TOrviBizField &AField, const TGxFormulaValue &AValue,
                                       const std::exception &E) const;
    template <class TAssign>
    void AssignGuarded(int AFieldIndex, const TGxFormulaValue &AValue, TAssign AAssign);

    std::vector<IOrviBizObjectDeleteObserver *> FDeleteObserverList;
    std::vector<std::unique_ptr<TOrviBizCell>> FBizCellList;
    TOrviBizFieldList *FFieldList;
    std::unique_ptr<TOrviDataRow> FKeyValueList;
    TOrviDataRecState FState = ldsNew;
    bool FDeletingTold = false;
};
