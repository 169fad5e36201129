#pragma once
// A business field and a cell for tests: the cell keeps its value in one
// element of a data row's JSON array, as the key cell does in its record's
// key data row (dates, times and date-times as floats).

#include "GxFormulaValue.h"
#include "JsonNode.h"
#include "OrviBizCell.h"
#include "OrviDataRow.h"

#include <memory>

namespace modeltest {

class TTestBizField : public IOrviBizCellField
{
public:
    explicit TTestBizField(TOrviFieldType AType = lftString) : Type(AType) {}

    TOrviFieldType Type;
    QString Caption = QStringLiteral("数据项");

    bool CanEdit() const override { return true; }
    QString FriendlyName() const override { return Caption; }
    int FieldIndex() const override { return 0; }
    TOrviFieldType FieldType() const override { return Type; }
    int RelativeIndex() const override { return 0; }
    bool IsCtrlField() const override { return false; }
    bool IsPrimaryKey() const override { return false; }
    bool IsStateField() const override { return false; }
};

class TTestBizCell : public TOrviBizCell
{
public:
    explicit TTestBizCell(TTestBizField &AField) : TOrviBizCell(&AField) {}

    QString AsString() const override { return FRow.GetAsString(Index()); }
    bool AsBoolean() const override { return FRow.GetAsBoolean(Index()); }
    std::int64_t AsInteger() const override { return FRow.GetAsInt64(Index()); }
    double AsFloat() const override { return FRow.GetAsFloat(Index()); }
    double AsDate() const override { return AsFloat(); }
    double AsTime() const override { return AsFloat(); }
    double AsDateTime() const override { return AsFloat(); }

    void SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue) override
    {
        FRow.SetValue(Index(), GetFieldType(), AValue, AIsSameValue);
    }
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue) override
    {
        FRow.SetValue(Index(), GetFieldType(), ADataRow, ADataColumnIndex, AIsSameValue);
    }
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex) override
    {
        bool same = false;
        SetValue(ADataRow, ADataColumnIndex, same);
    }
    bool IsSameValue(const TGxFormulaValue &AValue) const override
    {
        return FRow.IsSameValue(Index(), GetFieldType(), AValue);
    }
    bool IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const override
    {
        return FRow.IsSameValue(Index(), GetFieldType(), ADataRow, ADataColIndex);
    }
    using TOrviBizCell::IsSameValue;
    bool IsValueEmpty(bool IsIngoreFormula) const override
    {
        (void)IsIngoreFormula;
        return FRow.IsEmpty(Index());
    }
    TGxFormulaValue GetValue() const override { return TextValue(AsString()); }
    void SaveNameValueJo(const plat::JsonPtr &ASaveJo) const override
    {
        ASaveJo->SetString(FieldFriendlyName(), AsString());
    }
    bool IsNull() const override { return FRow.IsNull(Index()); }

protected:
    void StoreNull() override { FRow.SetNull(Index()); }
    void StoreString(const QString &AValue) override { FRow.SetAsString(Index(), AValue); }
    void StoreBoolean(bool AValue) override { FRow.SetAsBoolean(Index(), AValue); }
    void StoreInteger(std::int64_t AValue) override { FRow.SetAsInt64(Index(), AValue); }
    void StoreFloat(double AValue) override { FRow.SetAsFloat(Index(), AValue); }
    void StoreTime(double AValue) override { StoreFloat(AValue); }
    void StoreDate(double AValue) override { StoreFloat(AValue); }
    void StoreDateTime(double AValue) override { StoreFloat(AValue); }

private:
    int Index() const { return GetRelativeIndex(); }

    TOrviDataRow FRow{plat::TJsonNode::Array()};
};

// A field of one type with one cell; Make gives further cells of the field.
struct TTestCellOf
{
    explicit TTestCellOf(TOrviFieldType AType) : Field(AType), Cell(Field) {}
    std::unique_ptr<TTestBizCell> Make() { return std::make_unique<TTestBizCell>(Field); }

    TTestBizField Field;
    TTestBizCell Cell;
};

// Counts the changes it is told of.
class TCountingObserver : public IOrviBizCellValueObserver
{
public:
    void BizCellValueChanged() override { ++Count; }
    int Count = 0;
};

} // namespace modeltest
