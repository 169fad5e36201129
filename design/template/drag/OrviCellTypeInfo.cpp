/*
 * Records what a cell is and holds, and writes that record onto another cell. TOrviCellTypeInfo
 * covers the cell type and the settings special to it; TOrviCellStyleHolder adds style and either
 * formula or value. Writing goes type first, then style, then content, since a change of type can
 * replace the cell object. That is why both UpdateToCell methods take the cell pointer by
 * reference and callers must go on with the updated one.
 */
#include "OrviCellTypeInfo.h"

#include "Exception.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxImageCell.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"

#include <QtCore/QRect>

namespace {

QStringList CellItems(const TGxCell &ACell)
{
    QStringList items;
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i)
        items << ACell.GetItem(i);
    return items;
}

std::optional<QStringList> CellItemsIfAny(const TGxCell &ACell)
{
    // A cell without items is recorded as no list at all; WriteItems then leaves the target's list
    // empty.
    if (ACell.GetItemCount() == 0)
        return std::nullopt;
    return CellItems(ACell);
}

bool HasBorder(const TGxGridStyle &AStyle, TGxGridBorderSide ASide)
{
    return AStyle.GetBorderStyle(ASide) != gbsNone;
}

} // namespace

TOrviCellTypeInfo::TOrviCellTypeInfo(TGxCell &ACell)
    : CellType(TGxCellType(ACell.GetCellType()))
{
    // One branch at most applies, and settings of the other kinds keep their defaults. A kind
    // without a branch is recorded by its type alone.
    if (auto *check = dynamic_cast<TGxCheckBoxCell *>(&ACell))
        Caption = check->Caption();
    else if (auto *radio = dynamic_cast<TGxRadioBoxCell *>(&ACell)) {
        RadioActiveItem = radio->ActiveItem();
        RadioColmunCount = radio->ColumnCount();
        ItemList = CellItemsIfAny(ACell);
    } else if (auto *multi = dynamic_cast<TGxMultiCheckBoxCell *>(&ACell)) {
        RadioColmunCount = multi->ColumnCount();
        ItemList = CellItemsIfAny(ACell);
    } else if (dynamic_cast<TGxComboBoxCell *>(&ACell))
        ItemList = CellItemsIfAny(ACell);
    else if (auto *spin = dynamic_cast<TGxNumberSpinCell *>(&ACell)) {
        SpinMinValue = spin->MinValue();
        SpinMaxValue = spin->MaxValue();
        SpinStep = spin->Step();
    } else if (dynamic_cast<TGxImageCell *>(&ACell))
        ImageIndex = ACell.GetImageIndex();
}

void TOrviCellTypeInfo::UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const
{
    const auto present = TGxCellType(ACell->GetCellType());
    // Relies on the order of the enum: two different types that both lie at or below cellTextBox
    // are left as they are, and the type is changed only if one of the two lies above it.
    if (present != CellType && (present > cellTextBox || CellType > cellTextBox)) {
        // Read before the change, because the old cell must not be touched after SetCellTypes; the
        // pointer is then fetched anew from these coordinates.
        const QPoint coord = ACell->Coord();
        AGrid.SetCellTypes(coord.x(), coord.y(), CellType);
        ACell = &AGrid.GetCells(coord.x(), coord.y());
    }
    // Goes by the cell as it now is, not by CellType, so settings are written only to a cell that
    // can take them.
    if (auto *check = dynamic_cast<TGxCheckBoxCell *>(ACell))
        check->SetCaption(Caption);
    else if (auto *columns = dynamic_cast<TGxBaseMultiColumnCell *>(ACell)) {
        // Radio and multi-check cells share this base class, so one branch serves both.
        columns->SetColumnCount(RadioColmunCount);
        WriteItems(*ACell);
        // The recorded choice, not whatever the new items leave chosen.
        if (auto *radio = dynamic_cast<TGxRadioBoxCell *>(ACell))
            radio->SetActiveItem(RadioActiveItem);
    } else if (dynamic_cast<TGxComboBoxCell *>(ACell))
        WriteItems(*ACell);
    else if (auto *spin = dynamic_cast<TGxNumberSpinCell *>(ACell)) {
        spin->SetMinValue(SpinMinValue);
        spin->SetMaxValue(SpinMaxValue);
        spin->SetStep(SpinStep);
    } else if (dynamic_cast<TGxImageCell *>(ACell))
        ACell->SetImageIndex(ImageIndex);
}

void TOrviCellTypeInfo::WriteItems(TGxCell &ACell) const
{
    // Without clearing, the recorded items would be added behind those the target already has.
    ACell.ClearItems();
    if (ItemList)
        for (const QString &item : *ItemList)
            ACell.AddItem(item);
}

TOrviCellStyleHolder::TOrviCellStyleHolder(TGxCell &ACell)
    : TOrviCellTypeInfo(ACell),
      Style(std::make_unique<TGxGridStyle>(ACell.GetStyle())),
      IsFormula(ACell.IsFormula())
{
    // Only one of Formula and CellValue is filled, and IsFormula tells which one to write back.
    if (IsFormula)
        Formula = ACell.GetFormula();
    else
        CellValue = ACell.GetValue();
    // Needs Style to exist already, and alters that copy, not the cell.
    TakeMergedBorders(ACell);
}

// Defined where TGxGridStyle is complete, as unique_ptr needs in order to delete it.
TOrviCellStyleHolder::~TOrviCellStyleHolder() = default;

void TOrviCellStyleHolder::TakeMergedBorders(TGxCell &ACell)
{
    TGxCustomGrid &grid = ACell.Grid();
    const QRect bounds = grid.GetCellBounds(ACell);
    // The right edge of a merged cell is drawn from its last column. QRect::right() is left +
    // width - 1, so left 2 and width 3 give column 4, the last one covered.
    if (bounds.width() > 1) {
        const TGxGridStyle &last = grid.GetCells(bounds.right(), bounds.top()).GetStyle();
        // With no border there, the copy keeps the right border it took from the cell itself.
        if (HasBorder(last, gbRight))
            Style->SetBorder(gbRight, last.GetBorderStyle(gbRight), last.GetBorderColor(gbRight));
    }
    if (bounds.height() > 1) {
        const TGxGridStyle &last = grid.GetCells(bounds.left(), bounds.bottom()).GetStyle();
        if (HasBorder(last, gbBottom))
            Style->SetBorder(gbBottom, last.GetBorderStyle(gbBottom), last.GetBorderColor(gbBottom));
    }
}

void TOrviCellStyleHolder::UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const
{
    // Must come first: it may replace the cell, and a style or value set earlier would go to the
    // old one.
    TOrviCellTypeInfo::UpdateToCell(AGrid, ACell);
    ACell->SetStyle(*Style);
    if (!IsFormula) {
        ACell->SetValue(CellValue);
        return;
    }
    // Type and style are already applied by now, so they stay even if the formula is rejected.
    try {
        ACell->SetFormula(Formula);
    } catch (const Exception &) {
        // A formula that no longer compiles where the cell now is stays unset.
    }
}
