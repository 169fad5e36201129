/*
 * Captures a cell's content in an object whose class matches the value type, so that one virtual
 * SetCell call can write it back later, to the same cell or another. The factory functions choose
 * the class; HoldStyle then fixes the paste mode and may add a style copy. Each override of
 * SetCell runs the base version first and then asks HoldsValueFor whether its value may be
 * written. The mode therefore has to be set before SetCell; without a HoldStyle call it stays
 * pmPasteNormal.
 */
#include "GxCellValueHolder.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"

TGxCellValueHolder::TGxCellValueHolder() : FPasteMode(pmPasteNormal) {}

// Out of line because deleting FStyle needs the complete TGxGridStyle, which the header only
// forward declares.
TGxCellValueHolder::~TGxCellValueHolder() = default;

std::unique_ptr<TGxCellValueHolder> TGxCellValueHolder::CreateHolder(TGxCell &ACell, bool AHoldValue)
{
    std::unique_ptr<TGxCellValueHolder> holder;
    if (!AHoldValue) {
        holder = std::make_unique<TGxCellValueHolder>();
    } else {
        // CheckLoad comes before ValueType, because the type read here fixes the holder's class
        // for good.
        ACell.CheckLoad();
        switch (ACell.ValueType()) {
        case zvtNull: holder = std::make_unique<TGxCellNullValueHolder>(); break;
        case zvtNumber: holder = std::make_unique<TGxCellNumberValueHolder>(ACell.GetAsFloat()); break;
        case zvtString: holder = std::make_unique<TGxCellStringValueHolder>(ACell.GetAsString()); break;
        case zvtFormula:
            holder = std::make_unique<TGxCellFormulaValueHolder>(ACell.GetFormula(), ACell.GetCol(), ACell.GetRow());
            break;
        case zvtInteger: holder = std::make_unique<TGxCellIntegerValueHolder>(ACell.GetAsInteger()); break;
        case zvtBoolean: holder = std::make_unique<TGxCellBooleanValueHolder>(ACell.GetAsBoolean()); break;
        // A type without a case raises an error instead of yielding a holder that would lose the
        // value.
        default: throw EPlainError(QStringLiteral("not support ValueType"));
        }
    }
    // For the formula holder this repeats the position its constructor has set; for the other
    // classes it is what replaces the initial -1, -1.
    holder->SetSource(ACell.GetCol(), ACell.GetRow());
    return holder;
}

std::unique_ptr<TGxCellValueHolder> TGxCellValueHolder::CreateHolder(const QString &AValue)
{
    return std::make_unique<TGxCellStringValueHolder>(AValue);
}

std::unique_ptr<TGxCellValueHolder> TGxCellValueHolder::CreateHolder(long double AValue)
{
    return std::make_unique<TGxCellNumberValueHolder>(AValue);
}

bool TGxCellValueHolder::CheckCreateHolder(TGxCell &ACell, TGxGridPasteMode APasteMode,
                                           std::unique_ptr<TGxCellValueHolder> &AHolder)
{
    AHolder.reset();
    const bool defaultStyle = ACell.IsDefaultStyle();
    if (ACell.IsEmpty() && defaultStyle && ACell.PropStates().Contains(cpsParentFont))
        return false;
    AHolder = CreateHolder(ACell, true);
    if (!defaultStyle)
        AHolder->HoldStyle(APasteMode, &ACell.GetStyle());
    return true;
}

void TGxCellValueHolder::HoldStyle(TGxGridPasteMode APasteMode, const TGxGridStyle *AStyle)
{
    FPasteMode = APasteMode;
    // A later call can turn a styled holder into a bare one: the earlier copy is dropped, and
    // SetCell then leaves the cell's style alone.
    if (APasteMode == pmPasteValue || !AStyle) {
        FStyle.reset();
        return;
    }
    // An existing copy is overwritten in place, so a pointer taken from Style() stays valid when a
    // second style is held.
    if (FStyle)
        FStyle->Assign(*AStyle);
    else
        FStyle = std::make_unique<TGxGridStyle>(*AStyle);
}

bool TGxCellValueHolder::HoldsValueFor() const
{
    return FPasteMode == pmPasteNormal || FPasteMode == pmPasteValue;
}

void TGxCellValueHolder::SetSource(std::int32_t ACol, std::int32_t ARow)
{
    FSourceCol = ACol;
    FSourceRow = ARow;
}

void TGxCellValueHolder::SetCell(TGxCell &ACell) const
{
    if (FStyle)
        ACell.SetStyle(*FStyle);
}

void TGxCellStringValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.SetAsString(FValue);
}

void TGxCellNumberValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.SetAsFloat(FValue);
}

void TGxCellIntegerValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.SetAsInteger(FValue);
}

void TGxCellBooleanValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.SetAsBoolean(FValue);
}

void TGxCellNullValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.SetEditText(QString());
}

TGxCellFormulaValueHolder::TGxCellFormulaValueHolder(const QString &AFormula, std::int32_t ASourceCol,
                                                     std::int32_t ASourceRow)
    : FFormula(AFormula)
{
    // AssignFormula later receives this position with the text. A formula taken at column 2, row 3
    // and applied at column 5, row 3 thus has its relative references moved three columns.
    SetSource(ASourceCol, ASourceRow);
}

void TGxCellFormulaValueHolder::SetCell(TGxCell &ACell) const
{
    TGxCellValueHolder::SetCell(ACell);
    if (HoldsValueFor())
        ACell.AssignFormula(FFormula, SourceCol(), SourceRow(), !ACell.Grid().IsUpdating());
}

// Defined here because destroying the Style member needs the complete TGxGridStyle. A move hands
// over the style and the cell holders, which have one owner each.
TGxGridColRowHolder::TGxGridColRowHolder() = default;
TGxGridColRowHolder::~TGxGridColRowHolder() = default;
TGxGridColRowHolder::TGxGridColRowHolder(TGxGridColRowHolder &&) noexcept = default;
TGxGridColRowHolder &TGxGridColRowHolder::operator=(TGxGridColRowHolder &&) noexcept = default;
