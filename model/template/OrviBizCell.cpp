/*
 * Turns typed writes into compare, store and notify, while the value itself stays behind the
 * virtual accessors and stores of the subclass. The setters share one path, Write, which takes the
 * comparison and the store as lambdas; setting null follows the same order by itself. A changed
 * value reaches the observers first and then the NotifyValueChanged hook. Questions about type,
 * position and role go to the borrowed field, which must therefore outlive the cell.
 */
#include "OrviBizCell.h"

#include "OrviFormatDateTime.h"
#include "OrviTextUtils.h"

#include <algorithm>

TOrviBizCell::TOrviBizCell(IOrviBizCellField *AField) : FBizField(AField) {}

TOrviBizCell::~TOrviBizCell() = default;

template <class TIsChanged, class TStore>
void TOrviBizCell::Write(TIsChanged AIsChanged, TStore AStore)
{
    // Loading skips the comparison as well as the notification, so even an equal value is stored
    // again.
    if (IsLoading()) {
        AStore();
        return;
    }
    if (!AIsChanged())
        return;
    // The store comes before the notification because observers read the new value back from the
    // cell.
    AStore();
    DoNotifyValueChanged();
}

void TOrviBizCell::SetAsString(const QString &AValue)
{
    Write([&] { return AsString() != AValue; }, [&] { StoreString(AValue); });
}

void TOrviBizCell::SetAsBoolean(bool AValue)
{
    // There is no null test here: if a null cell reads as false, writing false leaves it null and
    // writing true stores.
    Write([&] { return AsBoolean() != AValue; }, [&] { StoreBoolean(AValue); });
}

void TOrviBizCell::SetAsInteger(std::int64_t AValue)
{
    // Without the null test, writing 0 to a null cell that reads as 0 would be dropped and the
    // cell would stay null.
    Write([&] { return IsNull() || AsInteger() != AValue; }, [&] { StoreInteger(AValue); });
}

void TOrviBizCell::SetAsFloat(double AValue)
{
    // A null cell is never the same, so any number is stored in it. A cell holding 2.5 keeps it
    // when 2.5000000001 is written, since the difference is below 1e-9.
    Write([&] { return !IsSameFloat(AValue); }, [&] { StoreFloat(AValue); });
}

void TOrviBizCell::SetAsDate(double AValue)
{
    Write([&] { return !IsSameDate(AValue); }, [&] { StoreDate(AValue); });
}

void TOrviBizCell::SetAsTime(double AValue)
{
    Write([&] { return !IsSameTime(AValue); }, [&] { StoreTime(AValue); });
}

void TOrviBizCell::SetAsDateTime(double AValue)
{
    Write([&] { return !IsSameDateTime(AValue); }, [&] { StoreDateTime(AValue); });
}

QString TOrviBizCell::Text() const
{
    // Tested before the type, since a null date read as serial 0 would print as 1899-12-30.
    if (IsNull())
        return {};
    switch (GetFieldType()) {
    case lftTime:
        return TOrviFormatDateTime::TimeToStr(AsTime());
    case lftDate:
        return TOrviFormatDateTime::DateToStr(AsDate());
    case lftTimestamp:
        return TOrviFormatDateTime::DateTimeToStr(AsDateTime());
    default:
        return AsString();
    }
}

bool TOrviBizCell::IsSameFloat(double AValue) const
{
    return !IsNull() && SameFloat(AsFloat(), AValue);
}

bool TOrviBizCell::IsSameTime(double AValue) const
{
    return !IsNull() && TOrviFormatDateTime::SameTimeValue(AsTime(), AValue);
}

bool TOrviBizCell::IsSameDate(double AValue) const
{
    return !IsNull() && TOrviFormatDateTime::SameDateValue(AsDate(), AValue);
}

bool TOrviBizCell::IsSameDateTime(double AValue) const
{
    return !IsNull() && TOrviFormatDateTime::SameDateTimeValue(AsDateTime(), AValue);
}

// Leaves the row untouched; a cell whose value belongs in a data row has to override this.
void TOrviBizCell::AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const
{
    (void)ADataRow;
    (void)ADataColumnIndex;
}

void TOrviBizCell::SetFormula(const QString &AFormula, bool &AIsSameValue)
{
    (void)AFormula;
    // Reports no change, as the formula text is dropped and the value stays as it was.
    AIsSameValue = true;
}

void TOrviBizCell::SetNullValue(bool IsIngoreFormula, bool &AIsSameValue)
{
    (void)IsIngoreFormula;
    // On this path AIsSameValue is not assigned, so the caller must initialise it.
    if (IsLoading()) {
        StoreNull();
        return;
    }
    AIsSameValue = IsNull();
    if (AIsSameValue)
        return;
    StoreNull();
    DoNotifyValueChanged();
}

void TOrviBizCell::SetNullValue(bool IsIngoreFormula)
{
    bool same = false;
    SetNullValue(IsIngoreFormula, same);
}

bool TOrviBizCell::IsSameValue(const TOrviBizCell &ACell) const
{
    // Two empty cells match here without their accessors being read.
    if (IsValueEmpty(false))
        return ACell.IsValueEmpty(false);
    // This cell's type decides for both: an integer cell compared with a text cell asks the other
    // for AsInteger.
    switch (GetFieldType()) {
    case lftInteger:
    case lftBigInt:
        return AsInteger() == ACell.AsInteger();
    case lftFloat:
    case lftDouble:
        return SameFloat(AsFloat(), ACell.AsFloat());
    case lftBoolean:
        return AsBoolean() == ACell.AsBoolean();
    case lftDate:
        return TOrviFormatDateTime::SameDateValue(AsDate(), ACell.AsDate());
    case lftTime:
        return TOrviFormatDateTime::SameTimeValue(AsTime(), ACell.AsTime());
    case lftTimestamp:
        return TOrviFormatDateTime::SameDateTimeValue(AsDateTime(), ACell.AsDateTime());
    default:
        return AsString() == ACell.AsString();
    }
}

bool TOrviBizCell::CanFieldEdit() const
{
    return FBizField->CanEdit();
}

QString TOrviBizCell::FieldFriendlyName() const
{
    return FBizField->FriendlyName();
}

int TOrviBizCell::GetFieldIndex() const
{
    return FBizField->FieldIndex();
}

TOrviFieldType TOrviBizCell::GetFieldType() const
{
    return FBizField->FieldType();
}

int TOrviBizCell::GetRelativeIndex() const
{
    return FBizField->RelativeIndex();
}

bool TOrviBizCell::IsControl() const
{
    return FBizField->IsCtrlField();
}

bool TOrviBizCell::IsPrimaryKey() const
{
    return FBizField->IsPrimaryKey();
}

bool TOrviBizCell::IsStateField() const
{
    return FBizField->IsStateField();
}

void TOrviBizCell::RegiesterDataObserver(IOrviBizCellValueObserver *AObserver)
{
    FObservers.push_back(AObserver);
}

void TOrviBizCell::FreeRegiesterDataObserver(IOrviBizCellValueObserver *AObserver)
{
    const auto found = std::find(FObservers.begin(), FObservers.end(), AObserver);
    // An observer that was never registered leaves the list unchanged.
    if (found != FObservers.end())
        FObservers.erase(found);
}

void TOrviBizCell::NotifyObservers()
{
    // A copy: an observer may unregister while it is told.
    const std::vector<IOrviBizCellValueObserver *> observers = FObservers;
    // The round follows the copied list: an observer added meanwhile is first told at the next
    // change, and one removed meanwhile is still called in this round.
    for (IOrviBizCellValueObserver *observer : observers)
        observer->BizCellValueChanged();
}

void TOrviBizCell::DoNotifyValueChanged()
{
    // Write and SetNullValue have already handled loading; this test covers subclasses that call
    // the method directly.
    if (IsLoading())
        return;
    NotifyObservers();
    NotifyValueChanged();
}
