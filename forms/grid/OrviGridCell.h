#pragma once
// The business cell of a field placed on a sheet form: it has no value of
// its own but reads and writes the grid cell that shows the field, so the
// sheet is the store of the form's values. It fixes how each field type
// maps to the grid cell's value (integers 64-bit), what counts as empty and
// as the same value, how a value is cleared and checked (a fault shows as
// the grid cell's note popup). Every write runs between BeforeSetValue and
// AfterSetValue; the concrete cells of sheet forms find the grid cell.

#include "OrviBizCell.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class QMenu;
class TGxCell;
class TOrviBizField;
class TOrviCellStyleDefine;
class TOrviFieldMap;

class TOrviGridCell : public TOrviBizCell
{
public:
    explicit TOrviGridCell(TOrviBizField *AField);

    TOrviFieldMap *FieldMap() const { return FFieldMap; }

    // Reads of the grid cell; without one, empty texts and zeros.
    QString AsString() const override;
    bool AsBoolean() const override;
    std::int64_t AsInteger() const override;
    double AsFloat() const override;
    QString AsDisplayText() const override;
    double AsDate() const override;
    double AsTime() const override;
    double AsDateTime() const override;

    // The grid cell's text, without the hooks.
    void SetAsDisplayText(const QString &AValue) override;
    // Typed writes between the hooks; times and dates as date-times.
    void SetAsString(const QString &AValue) override;
    void SetAsBoolean(bool AValue) override;
    void SetAsInteger(std::int64_t AValue) override;
    void SetAsFloat(double AValue) override;
    void SetAsDate(double AValue) override;
    void SetAsTime(double AValue) override;
    void SetAsDateTime(double AValue) override;
    void SetFormatString(const QString &AFormatString) override;

    // The comparing writes: AfterSetValue only when something was written;
    // the change notification always.
    void SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue) override;
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue) override;
    void SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex) override;
    // A button cell's text never reaches a row; empty cells leave it alone.
    void AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const override;
    // The same when equal ignoring case; notifies either way.
    void SetFormula(const QString &AFormula, bool &AIsSameValue) override;
    // A formula is removed unless ignored; pictures and files lose their
    // note. Notifies when something changed.
    void SetNullValue(bool IsIngoreFormula, bool &AIsSameValue) override;
    using TOrviBizCell::SetNullValue;

    bool IsSameValue(const TGxFormulaValue &AValue) const override;
    // Always true for a button cell.
    bool IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const override;
    using TOrviBizCell::IsSameValue;
    bool IsValueEmpty(bool IsIngoreFormula) const override;
    // Null for an empty cell; a type beyond lftFile raises
    // "数据项类型[<type>]在[CellField.GetValue]还不支持，请联系开发人员检查!".
    TGxFormulaValue GetValue() const override;
    // Integers and numbers of an empty cell are JSON null.
    void SaveNameValueJo(const plat::JsonPtr &ASaveJo) const override;
    bool IsNull() const override;

    virtual bool TryGetCell(TGxCell *&ACell) const = 0;
    virtual TGxCell &GetCell() const = 0;
    virtual void AfterSetValue(TGxCell &ACell) { (void)ACell; }
    virtual void BeforeSetValue() {}
    // Nothing without a style.
    virtual void ApplyStyle(const TOrviCellStyleDefine *AStyle);
    virtual QRect GetScreenRect() const;
    virtual void ShowPostil(const QString &AMsg);
    virtual void ShowHint(const QString &AHint);
    // While typing: an empty cell passes; a fault shows as the note popup.
    virtual bool CheckWhenFilling();
    // Before saving: must-fill, pictures, then the typed value.
    virtual bool CheckFill(QString &AMsg);
    virtual void Resize() {}
    // The grid cell's row fits its texts, at least 19 pixels high.
    virtual void AutoSize();
    virtual bool IsButton() const { return false; }
    bool HasMerged() const { return MergedCount() > 0; }
    virtual int MergedCount() const { return 0; }
    virtual void Click() {}
    virtual void Preview() {}
    virtual void Edit() {}
    virtual void FinishEdit() {}
    virtual void Active() {}
    virtual bool Select() { return false; }
    virtual void Locate(const QString &ALocationInfo) { (void)ALocationInfo; }
    void Locate() { Locate(QString()); }
    // A control field that is not a button.
    virtual bool IsCanMerge() const;
    virtual void UpdatePopupMenu(QMenu *APopupMenu, bool IsReadonly)
    {
        (void)APopupMenu;
        (void)IsReadonly;
    }

protected:
    void StoreNull() override;
    void StoreString(const QString &AValue) override;
    void StoreBoolean(bool AValue) override;
    void StoreInteger(std::int64_t AValue) override;
    void StoreFloat(double AValue) override;
    void StoreTime(double AValue) override;
    void StoreDate(double AValue) override;
    void StoreDateTime(double AValue) override;

private:
    // The grid cell, or null.
    TGxCell *FoundCell() const;
    bool IsButtonCell(const TGxCell &ACell) const;
    // Runs AWrite on the grid cell between the hooks; nothing without one.
    template <class TWrite>
    void WriteCell(TWrite AWrite);
    // Shows the check's verdict in the note popup; true when it passed.
    bool ShowCheck(bool AFaulty, const QString &AMsg);
    bool ClearForNull(TGxCell &ACell, bool IsIngoreFormula);

    TOrviFieldMap *FFieldMap;
};
