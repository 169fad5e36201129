/*
 * Implements edits of a single cell as pairs of Exec and Undo. The value commands capture the cell
 * in a holder when they are constructed, so a command has to be built while the cell still has the
 * state that undo should restore. Exec then writes the new content and Undo writes the holder
 * back. The style commands differ: they copy the style at each Exec, just before changing it.
 * Checking a cell needs no holder and keeps two booleans.
 */
#include "GxGridCellCommands.h"

#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCellValueHolder.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"

namespace GxGridCellCommands {

// The style a holder keeps of ACell: its own, or the default one it would
// start from, so that applying it also resets a styled target.
const TGxGridStyle *StyleOf(TGxCell &ACell)
{
    return ACell.HasOwnStyle() ? &ACell.GetStyle() : &DefaultGridStyle();
}

} // namespace GxGridCellCommands



TGxGridInputCellValueCommand::TGxGridInputCellValueCommand(TGxCell &ACell, const QString &AValue)
    : TGxGridCellBaseCommand(ACell), FOldValue(TGxCellValueHolder::CreateHolder(ACell, true)), FValue(AValue)
{
}

// Looks the cell up once and delegates, so the capture of the old value happens in one place.
TGxGridInputCellValueCommand::TGxGridInputCellValueCommand(TGxCustomGrid &AGrid, std::int32_t ACol,
                                                           std::int32_t ARow, const QString &AValue)
    : TGxGridInputCellValueCommand(AGrid.GetCells(ACol, ARow), AValue)
{
}

// Defined here because the header only forward-declares the holder type that unique_ptr must
// delete.
TGxGridInputCellValueCommand::~TGxGridInputCellValueCommand() = default;

QString TGxGridInputCellValueCommand::GetDescription() const
{
    return QStringLiteral("在") + RefName() + QStringLiteral("中键入 \"") + FValue + u'"';
}

void TGxGridInputCellValueCommand::Exec()
{
    // Redo passes the same text again, so it is parsed anew each time.
    Cell().SetEditText(FValue);
}

void TGxGridInputCellValueCommand::Undo()
{
    FOldValue->SetCell(Cell());
}

TGxGridCellValueCommand::~TGxGridCellValueCommand() = default;

void TGxGridCellValueCommand::Exec()
{
    // The same holder serves the first run and every redo. A derived class therefore has to fill
    // FNewValue in its constructor or override Exec.
    FNewValue->SetCell(Cell());
}

void TGxGridCellValueCommand::Undo()
{
    FOldValue->SetCell(Cell());
}

TGxGridCopyCellCommand::TGxGridCopyCellCommand(TGxCell &ACell, TGxCell &ANewValue, TGxGridPasteMode APasteMode)
    : TGxGridCellValueCommand(ACell)
{
    FOldValue = TGxCellValueHolder::CreateHolder(ACell, true);
    // Both holders get a style under the same paste mode, so undo covers the same aspects that the
    // paste applies.
    FOldValue->HoldStyle(APasteMode, GxGridCellCommands::StyleOf(ACell));
    // The source cell itself decides the flag through CanCopyValue, whereas the target's old value
    // is held with true.
    FNewValue = TGxCellValueHolder::CreateHolder(ANewValue, ANewValue.CanCopyValue());
    FNewValue->HoldStyle(APasteMode, GxGridCellCommands::StyleOf(ANewValue));
}

QString TGxGridCopyCellCommand::GetDescription() const
{
    return QStringLiteral("编辑 ") + RefName();
}

TGxGridFillCellCommand::TGxGridFillCellCommand(TGxCell &ACell, const QString &ANewValue, TGxGridPasteMode AMode,
                                               const TGxGridStyle *ANewStyle)
    : TGxGridCellValueCommand(ACell)
{
    Hold(ACell, TGxCellValueHolder::CreateHolder(ANewValue), AMode, ANewStyle);
}

TGxGridFillCellCommand::TGxGridFillCellCommand(TGxCell &ACell, long double ANewValue, TGxGridPasteMode AMode,
                                               const TGxGridStyle *ANewStyle)
    : TGxGridCellValueCommand(ACell)
{
    Hold(ACell, TGxCellValueHolder::CreateHolder(ANewValue), AMode, ANewStyle);
}

TGxGridFillCellCommand::TGxGridFillCellCommand(TGxCell &ACell, TGxGridPasteMode AMode, const TGxGridStyle *ANewStyle)
    : TGxGridCellValueCommand(ACell)
{
    // Clearing is a fill with a null value, so it shares capture, style handling and undo with the
    // other forms.
    Hold(ACell, std::make_unique<TGxCellNullValueHolder>(), AMode, ANewStyle);
}

void TGxGridFillCellCommand::Hold(TGxCell &ACell, std::unique_ptr<TGxCellValueHolder> ANewValue,
                                  TGxGridPasteMode AMode, const TGxGridStyle *ANewStyle)
{
    // Taken in the constructor, before any Exec has touched the cell.
    FOldValue = TGxCellValueHolder::CreateHolder(ACell, true);
    FNewValue = std::move(ANewValue);
    // Without a new style neither holder gets one, and AMode has no effect.
    if (!ANewStyle)
        return;
    FOldValue->HoldStyle(AMode, GxGridCellCommands::StyleOf(ACell));
    FNewValue->HoldStyle(AMode, ANewStyle);
}

QString TGxGridFillCellCommand::GetDescription() const
{
    return QStringLiteral("填充 ") + RefName();
}

TGxGridCellDateTimeCommand::TGxGridCellDateTimeCommand(TGxCell &ACell, double ADataTime)
    : TGxGridCellValueCommand(ACell), FDateTime(ADataTime)
{
    // FNewValue stays null in this command, which is why Exec is overridden; the inherited Undo
    // needs only FOldValue.
    FOldValue = TGxCellValueHolder::CreateHolder(ACell, true);
    FOldValue->HoldStyle(pmPasteNormal, GxGridCellCommands::StyleOf(ACell));
}

QString TGxGridCellDateTimeCommand::GetDescription() const
{
    return QStringLiteral("输入 ") + plat::DateTimeToStr(FDateTime);
}

void TGxGridCellDateTimeCommand::Exec()
{
    Cell().SetAsDateTime(FDateTime);
}

TGxGridClearCellCommand::TGxGridClearCellCommand(TGxCell &ACell, bool AClearStyle)
    : TGxGridCellBaseCommand(ACell), FOldValue(TGxCellValueHolder::CreateHolder(ACell, true)),
      FClearStyle(AClearStyle)
{
    // The style is held only when Exec is going to clear it; otherwise undo deals with the value
    // alone.
    if (AClearStyle)
        FOldValue->HoldStyle(pmPasteNormal, GxGridCellCommands::StyleOf(ACell));
}

TGxGridClearCellCommand::~TGxGridClearCellCommand() = default;

void TGxGridClearCellCommand::Exec()
{
    TGxCell &cell = Cell();
    // Empty text goes in through the same entry point as typed input.
    cell.SetEditText(QString());
    if (FClearStyle)
        cell.GetStyle().Clear();
}

void TGxGridClearCellCommand::Undo()
{
    FOldValue->SetCell(Cell());
}

// The old state is read as a boolean at construction, and Undo writes that boolean back.
TGxGridCheckCellCommand::TGxGridCheckCellCommand(TGxCell &ACell, bool AChecked)
    : TGxGridCellBaseCommand(ACell), FOldValue(ACell.GetAsBoolean()), FNewValue(AChecked)
{
}

QString TGxGridCheckCellCommand::GetDescription() const
{
    return QStringLiteral("在 ") + Cell().RefName() +
           (FNewValue ? QStringLiteral(" 中勾选") : QStringLiteral(" 中取消勾选"));
}

void TGxGridCheckCellCommand::Exec()
{
    Cell().SetAsBoolean(FNewValue);
}

void TGxGridCheckCellCommand::Undo()
{
    Cell().SetAsBoolean(FOldValue);
}

TGxGridCellStyleBaseCommand::~TGxGridCellStyleBaseCommand() = default;

void TGxGridCellStyleBaseCommand::Exec()
{
    TGxGridStyle &style = Cell().GetStyle();
    // The copy has to come before ApplyStyle, because style refers to the cell's own style and is
    // changed in place. It is taken again on each redo.
    FStyle = std::make_unique<TGxGridStyle>(style);
    ApplyStyle(style);
}

void TGxGridCellStyleBaseCommand::Undo()
{
    // Needs an earlier Exec, since FStyle is null until then.
    Cell().SetStyle(*FStyle);
}

TGxGridSetCellBorderCommand::TGxGridSetCellBorderCommand(TGxCell &ACell, TGxGridBorderSides ASides,
                                                         TGxGridBorderStyle AStyle, TColor AColor)
    : TGxGridCellStyleBaseCommand(ACell), FBorderSides(ASides), FBorderStyle(AStyle), FBorderColor(AColor)
{
}

void TGxGridSetCellBorderCommand::ApplyStyle(TGxGridStyle &AStyle)
{
    // Changes the cell's live style directly; the base class has already saved the earlier one.
    AStyle.SetBorder(FBorderSides, FBorderStyle, FBorderColor);
}

TGxGridSetCellBgColorCommand::TGxGridSetCellBgColorCommand(TGxCell &ACell, TColor ABgColor)
    : TGxGridCellStyleBaseCommand(ACell), FBgColor(ABgColor)
{
}

void TGxGridSetCellBgColorCommand::ApplyStyle(TGxGridStyle &AStyle)
{
    AStyle.SetBgColor(FBgColor);
}
