#pragma once
// The item list cells: every item shown at once with a mark in front of
// its text, laid out in columns (items fill the first column top to
// bottom, then the next). The radio box cell's value is the index of its
// one chosen item; the multiple check box cell's value is the texts of its
// checked items joined by ",". A click on a mark (or within its margin) or
// a digit key 1 to 9 on the current cell chooses, when the cell can be
// edited and the grid's complete-edit check accepts the index.

#include "GxCellStringItems.h"
#include "GxStdCells.h"

class TGxBaseItemsCell : public TGxDataCell
{
public:
    std::int32_t GetItemCount() const override { return FList.Count(); }
    QString GetItem(std::int32_t AIndex) const override { return FList.Get(AIndex); }
    void SetItem(std::int32_t AIndex, const QString &AText) override;
    void InsertItem(std::int32_t AIndex, const QString &AText) override;
    std::int32_t AddItem(const QString &AText) override;
    void ClearItems() override;
    // The first own item whose text is AText exactly; -1 when none.
    std::int32_t FindItem(const QString &AText) const { return FList.IndexOf(AText); }
    bool GetChecked(std::int32_t AIndex) const { return FList.Checked(AIndex); }
    void SetChecked(std::int32_t AIndex, bool AValue);

    // The items shown: the own ones, else those of the data grid's column.
    std::int32_t SourceCount() const;
    QString SourceItem(std::int32_t AIndex) const;
    // The item the integer value names; empty when out of range.
    QString ActiveItem() const;
    // The first item equal to the trimmed text, ignoring case, becomes the
    // value; no equal item clears the cell.
    void SetActiveItem(const QString &AValue);

protected:
    virtual void ItemCheckChanged(std::int32_t) {}
    virtual void ItemsChanged(std::int32_t) {}
    // The value as an index; -1 when empty or not a number.
    std::int32_t ValueIndex() const;

private:
    TGxCellStringItems FList;
};

class TGxBaseMultiColumnCell : public TGxBaseItemsCell
{
public:
    static constexpr int MarkSize = 13;
    static constexpr int MarkMargin = 5;
    static constexpr int MarkSpacing = 5;

    std::int32_t ColumnCount() const { return FColumnCount; }
    // Below 1 raises "单选框列数必须大于0".
    void SetColumnCount(std::int32_t AValue);
    // The rows of each column.
    std::int32_t ColumnItemCount() const;

    virtual int GetMarkSize() const { return GxCellPixels(*this, MarkSize); }
    virtual int GetMarkMargin() const { return GxCellPixels(*this, MarkMargin); }
    virtual int GetMarkSpacing() const { return GxCellPixels(*this, MarkSpacing); }
    virtual void DrawMark(TGxCanvas &ACanvas, const QRect &ARect, std::int32_t AIndex) = 0;
    // The mark of item AIndex in a cell rectangle.
    QRect MarkRect(const QRect &ACellRect, std::int32_t AIndex) const;
    // The item whose mark (grown by the margin) holds the point; -1 for none.
    std::int32_t ItemAt(const QRect &ACellRect, int X, int Y) const;

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void KeyPress(QChar &AKey) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

protected:
    virtual void ItemClick(std::int32_t) {}

private:
    struct TLayout
    {
        std::int32_t Count, Rows, ColWidth, RowHeight;
    };
    TLayout Layout(const QRect &ACellRect) const;
    bool Accepts(std::int32_t AIndex) const;

    std::int32_t FColumnCount = 1;
};

class TGxMultiColumnCell : public TGxBaseMultiColumnCell
{
};

class TGxRadioBoxCell : public TGxMultiColumnCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 3; }
    void DrawMark(TGxCanvas &ACanvas, const QRect &ARect, std::int32_t AIndex) override;
    // The stored number, -1 when the value is no number.
    long double GetAsFloat() const override;
    std::int32_t GetAsInteger() const override { return ValueIndex(); }
    QString GetAsString() const override { return ActiveItem(); }
    void SetAsString(const QString &AValue) override { SetActiveItem(AValue); }

protected:
    void ItemClick(std::int32_t AIndex) override { SetAsInteger(AIndex); }
};

class TGxMultiCheckBoxCell : public TGxMultiColumnCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 15; }
    void DrawMark(TGxCanvas &ACanvas, const QRect &ARect, std::int32_t AIndex) override;
    // Checks the items the comma-separated text names and stores their
    // texts in item order; while loading the text is stored as it is.
    void SetAsString(const QString &AValue) override;
    void SetAsBoolean(bool AValue) override;
    void SetAsDateTime(double AValue) override;
    void SetAsFloat(long double AValue) override;
    void SetAsInteger(std::int32_t AValue) override;
    // Checks the items the stored text names, the text left as it is: a
    // cell read from a file gets its marks back once its items are there.
    void LoadCheckedItems();

protected:
    void ItemClick(std::int32_t AIndex) override;
    void ItemCheckChanged(std::int32_t) override { StoreCheckedText(); }
    void ItemsChanged(std::int32_t) override { StoreCheckedText(); }

private:
    void StoreCheckedText();
    QString CheckedText() const;
    void CheckNamedItems(const QString &AValue);

    bool FIsUpdateItems = false;
};
