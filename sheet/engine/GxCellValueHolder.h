#pragma once
// What a command keeps of a cell to put it back: the value by its type and,
// by paste mode, a copy of the style. A holder is applied to a cell with
// SetCell; the style goes first, then the value unless the mode is a style
// mode.

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGxCell;
class TGxGridStyle;
enum TGxGridPasteMode : std::uint8_t;

class TGxCellValueHolder
{
public:
    TGxCellValueHolder();
    virtual ~TGxCellValueHolder();
    TGxCellValueHolder(const TGxCellValueHolder &) = delete;
    TGxCellValueHolder &operator=(const TGxCellValueHolder &) = delete;

    // A holder of ACell's value by its type (AHoldValue false: none, the
    // holder then carries only a style); the source is the cell.
    static std::unique_ptr<TGxCellValueHolder> CreateHolder(TGxCell &ACell, bool AHoldValue);
    // A text or number holder without a source cell.
    static std::unique_ptr<TGxCellValueHolder> CreateHolder(const QString &AValue);
    static std::unique_ptr<TGxCellValueHolder> CreateHolder(long double AValue);
    // A holder only for a cell worth saving: not empty, a style of its own
    // or its own font; it keeps a style that is not the default.
    static bool CheckCreateHolder(TGxCell &ACell, TGxGridPasteMode APasteMode,
                                  std::unique_ptr<TGxCellValueHolder> &AHolder);

    // Keeps a copy of AStyle unless the mode is pmPasteValue or AStyle is null.
    void HoldStyle(TGxGridPasteMode APasteMode, const TGxGridStyle *AStyle);
    TGxGridPasteMode PasteMode() const { return FPasteMode; }
    const TGxGridStyle *Style() const { return FStyle.get(); }
    std::int32_t SourceCol() const { return FSourceCol; }
    std::int32_t SourceRow() const { return FSourceRow; }

    virtual void SetCell(TGxCell &ACell) const;

protected:
    // The value is applied in pmPasteNormal and pmPasteValue.
    bool HoldsValueFor() const;
    void SetSource(std::int32_t ACol, std::int32_t ARow);

private:
    std::unique_ptr<TGxGridStyle> FStyle;
    TGxGridPasteMode FPasteMode;
    std::int32_t FSourceCol = -1;
    std::int32_t FSourceRow = -1;
};

class TGxCellStringValueHolder : public TGxCellValueHolder
{
public:
    explicit TGxCellStringValueHolder(const QString &AValue) : FValue(AValue) {}
    void SetCell(TGxCell &ACell) const override;

private:
    QString FValue;
};

class TGxCellNumberValueHolder : public TGxCellValueHolder
{
public:
    explicit TGxCellNumberValueHolder(long double AValue) : FValue(AValue) {}
    void SetCell(TGxCell &ACell) const override;

private:
    long double FValue;
};

class TGxCellIntegerValueHolder : public TGxCellValueHolder
{
public:
    explicit TGxCellIntegerValueHolder(std::int32_t AValue) : FValue(AValue) {}
    void SetCell(TGxCell &ACell) const override;

private:
    std::int32_t FValue;
};

class TGxCellBooleanValueHolder : public TGxCellValueHolder
{
public:
    explicit TGxCellBooleanValueHolder(bool AValue) : FValue(AValue) {}
    void SetCell(TGxCell &ACell) const override;

private:
    bool FValue;
};

// Applying it clears the cell as an empty edit text does.
class TGxCellNullValueHolder : public TGxCellValueHolder
{
public:
    void SetCell(TGxCell &ACell) const override;
};

// The formula is written for its source cell: applied elsewhere, its
// relative references move by the distance between the two cells.
class TGxCellFormulaValueHolder : public TGxCellValueHolder
{
public:
    TGxCellFormulaValueHolder(const QString &AFormula, std::int32_t ASourceCol, std::int32_t ASourceRow);
    void SetCell(TGxCell &ACell) const override;

private:
    QString FFormula;
};

// The saved state of one deleted row or column.
struct TGxGridColRowHolder
{
    std::unique_ptr<TGxGridStyle> Style; // null: no own style
    std::vector<std::unique_ptr<TGxCellValueHolder>> CellHolderList;
    std::int32_t Size = 0; // before hiding
    bool Visible = true;
    QString Name; // columns only
    QString Tag;

    TGxGridColRowHolder();
    ~TGxGridColRowHolder();
    TGxGridColRowHolder(TGxGridColRowHolder &&) noexcept;
    TGxGridColRowHolder &operator=(TGxGridColRowHolder &&) noexcept;
};
