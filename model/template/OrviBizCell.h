#pragma once
// The value of one field in one business record. The base class holds the
// protocol: typed reads and writes, null and emptiness, comparisons with
// values and other cells, observers told after each change, and the loading
// bracket inside which writes are stored without comparison and nobody is
// told. Subclasses keep the value (the key cell in its record's key data
// row, the grid cell in a cell of the form's grid) through the raw stores.
//
// Dates, times and date-times are day serials (30 December 1899 = 0, the
// time of day as the fraction); dates and times compare within one
// millisecond, floats within 1e-9. The business object that makes a cell
// frees it; the field and the observers are borrowed.

#include "OrviFieldType.h"
#include "OrviNotRefIntfObject.h"
#include "OrviUpdateController.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>
#include <vector>

struct TGxFormulaValue;
class TOrviDataRow;

namespace plat {
class JsonPtr;
}

// What a cell reads of its business field.
class IOrviBizCellField
{
public:
    virtual ~IOrviBizCellField() = default;
    // The field map is editable and the field is not locked.
    virtual bool CanEdit() const = 0;
    virtual QString FriendlyName() const = 0;
    virtual int FieldIndex() const = 0;
    virtual TOrviFieldType FieldType() const = 0;
    // The position of the field's value in a record's key data row.
    virtual int RelativeIndex() const = 0;
    virtual bool IsCtrlField() const = 0;
    virtual bool IsPrimaryKey() const = 0;
    virtual bool IsStateField() const = 0;
};

// Told after each change of a cell it registered with; it reads the new
// value from that cell.
class IOrviBizCellValueObserver
{
public:
    static constexpr QUuid IID{0xAF063354, 0xA72C, 0x4E22, 0x96, 0xDC, 0xD1, 0x17, 0x93, 0x04, 0xD8, 0x9F};
    virtual ~IOrviBizCellValueObserver() = default;
    virtual void BizCellValueChanged() = 0;
};

class TOrviBizCell : public TOrviNotRefIntfObject
{
public:
    explicit TOrviBizCell(IOrviBizCellField *AField);
    ~TOrviBizCell() override;

    IOrviBizCellField *Field() const { return FBizField; }

    virtual bool GetIsAllowEdit() const { return CanFieldEdit(); }
    // No effect in the base.
    virtual void SetIsAllowEdit(bool AValue) { (void)AValue; }

    // What a null cell answers is the subclass's rule.
    virtual QString AsString() const = 0;
    virtual bool AsBoolean() const = 0;
    virtual std::int64_t AsInteger() const = 0;
    virtual double AsFloat() const = 0;
    virtual QString AsDisplayText() const { return AsString(); }
    virtual double AsDate() const = 0;
    virtual double AsTime() const = 0;
    virtual double AsDateTime() const = 0;

    // Outside a loading bracket each setter stores and notifies only when
    // the value counts as changed: texts compared exactly (an empty text
    // leaves a null cell null), integers also when the cell was null, floats
    // within 1e-9, dates by day, times and date-times within a millisecond.
    virtual void SetAsDisplayText(const QString &AValue) { SetAsString(AValue); }
    virtual void SetAsString(const QString &AValue);
    virtual void SetAsBoolean(bool AValue);
    virtual void SetAsInteger(std::int64_t AValue);
    virtual void SetAsFloat(double AValue);
    virtual void SetAsDate(double AValue);
    virtual void SetAsTime(double AValue);
    virtual void SetAsDateTime(double AValue);

    // Empty for a null cell; dates "yyyy-MM-dd", times "HH:mm:ss" and
    // timestamps "yyyy-MM-dd HH:mm:ss"; any other type AsString.
    virtual QString Text() const;

    // The comparisons answer false for a null cell.
    virtual bool IsSameFloat(double AValue) const;
    virtual bool IsSameTime(double AValue) const;
    virtual bool IsSameDate(double AValue) const;
    virtual bool IsSameDateTime(double AValue) const;

    // Loading brackets nest; closing the last one notifies nothing.
    void BeginLoad() { FUpdateCtrl.BeginUpdate(); }
    void EndLoad() { FUpdateCtrl.EndUpdate(); }
    // Subclasses may also answer true while their record set loads.
    virtual bool IsLoading() const { return FUpdateCtrl.IsUpdating(); }

    virtual void Init() {}
    virtual void SetFormatString(const QString &AFormatString) { (void)AFormatString; }

    // Store a formula result or a data row's column, typed by the field
    // type; AIsSameValue tells whether the cell already held that value.
    virtual void SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue) = 0;
    virtual void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue) = 0;
    virtual void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex) = 0;
    virtual void AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const;
    // The base holds no formulas: the value counts as the same.
    virtual void SetFormula(const QString &AFormula, bool &AIsSameValue);
    // AIsSameValue is whether the cell was null already; a cell that was not
    // gets null and its observers are told. IsIngoreFormula serves cells
    // that hold formulas.
    virtual void SetNullValue(bool IsIngoreFormula, bool &AIsSameValue);
    void SetNullValue(bool IsIngoreFormula);

    virtual bool IsSameValue(const TGxFormulaValue &AValue) const = 0;
    virtual bool IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const = 0;
    // An empty cell is the same as another empty one; otherwise both are
    // read through the accessor of this cell's field type.
    bool IsSameValue(const TOrviBizCell &ACell) const;
    virtual bool IsValueEmpty(bool IsIngoreFormula) const = 0;
    virtual TGxFormulaValue GetValue() const = 0;
    // A member named by the field's caption, typed by the field type.
    virtual void SaveNameValueJo(const plat::JsonPtr &ASaveJo) const = 0;
    virtual bool IsNull() const = 0;

    bool CanFieldEdit() const;
    QString FieldFriendlyName() const;
    int GetFieldIndex() const;
    TOrviFieldType GetFieldType() const;
    int GetRelativeIndex() const;
    bool IsControl() const;
    bool IsPrimaryKey() const;
    bool IsStateField() const;

    // Observers are borrowed; the same one may be registered more than once
    // and is then told as often.
    void RegiesterDataObserver(IOrviBizCellValueObserver *AObserver);
    // Removes the first registration of AObserver.
    void FreeRegiesterDataObserver(IOrviBizCellValueObserver *AObserver);

protected:
    // Write the value with no comparison and no notification.
    virtual void StoreNull() = 0;
    virtual void StoreString(const QString &AValue) = 0;
    virtual void StoreBoolean(bool AValue) = 0;
    virtual void StoreInteger(std::int64_t AValue) = 0;
    virtual void StoreFloat(double AValue) = 0;
    virtual void StoreTime(double AValue) = 0;
    virtual void StoreDate(double AValue) = 0;
    virtual void StoreDateTime(double AValue) = 0;

    // Runs after the value observers were told.
    virtual void NotifyValueChanged() {}
    virtual void NotifyObservers();
    // Nothing while loading.
    void DoNotifyValueChanged();

private:
    template <class TIsChanged, class TStore>
    void Write(TIsChanged AIsChanged, TStore AStore);

    TOrviUpdateController FUpdateCtrl;
    std::vector<IOrviBizCellValueObserver *> FObservers;
    IOrviBizCellField *FBizField;
};
