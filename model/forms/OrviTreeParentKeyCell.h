#pragma once
// The parent-key cell of a tree table's record. It holds no value of its
// own: it reads the parent record's tree-key cell, so a record's parent key
// always follows where its node sits. It cannot be edited: a write while
// the table loads is ignored, any other write raises. It tells no
// observers.

#include "OrviBizObject.h"

class TOrviVertExBizObject;

class TOrviTreeParentKeyCell : public TOrviBizKeyCell
{
public:
    TOrviTreeParentKeyCell(TOrviBizField *AField, TOrviBizField *AKeyBizField, TOrviVertExBizObject *ANodeBizObject);

    bool GetIsAllowEdit() const override { return false; }

    // Without a parent: an empty text, false, 0, the current date-time
    // (time of day from AsTime) and a null value.
    QString AsString() const override;
    bool AsBoolean() const override;
    std::int64_t AsInteger() const override;
    double AsFloat() const override;
    double AsDate() const override;
    double AsTime() const override;
    double AsDateTime() const override;
    QString Text() const override;
    TGxFormulaValue GetValue() const override;

    void SetAsString(const QString &AValue) override;
    void SetAsBoolean(bool AValue) override;
    void SetAsInteger(std::int64_t AValue) override;
    void SetAsFloat(double AValue) override;
    void SetAsDate(double AValue) override;
    void SetAsTime(double AValue) override;
    void SetAsDateTime(double AValue) override;
    void SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue) override;
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue) override;
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex) override;
    void SetFormula(const QString &AFormula, bool &AIsSameValue) override;
    void SetNullValue(bool IsIngoreFormula, bool &AIsSameValue) override;

    // The parent's key, or null (an empty text for the date kinds).
    void AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const override;
    using TOrviBizKeyCell::IsSameValue;
    // Without a parent the cell equals a null value, and for the text kinds
    // an empty text too.
    bool IsSameValue(const TGxFormulaValue &AValue) const override;
    bool IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const override;
    bool IsValueEmpty(bool IsIngoreFormula) const override;
    // Under this field's caption; null without a parent.
    void SaveNameValueJo(const plat::JsonPtr &ASaveJo) const override;
    bool IsNull() const override;

protected:
    void NotifyValueChanged() override {}
    void NotifyObservers() override {}

private:
    // The parent record's tree-key cell; null at top level.
    TOrviBizCell *ParentKeyCell() const;
    // False while loading (the write is then ignored); raises otherwise.
    void RefuseWrite() const;
    bool IsTextKind() const;

    TOrviBizField *FKeyBizField;
    TOrviVertExBizObject *FNodeBizObject;
};
