#pragma once
// The style grids of the field cell style views: one row per field, its
// style column showing a sample ("栖格Quillgrid" drawn with the field's
// style) with an ellipsis button that edits the style in the cell style
// dialog. A row whose field has a style item is bound to it through the
// grid controller; the view says which field a row shows and how a new item
// is added for it. Copy puts the one selected row's style on the design
// clipboard; paste styles every field row of the selection's current range;
// delete drops the selected rows' items after asking. The items stay in the
// procedure's list, which owns them; the grid and the view are borrowed.

#include "CellStyleDefineView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviBizViewClipboard.h"
#include "OrviCellStyleDefine.h"
#include "OrviClientProcedureView.h"
#include "OrviFieldCellStyleConfig.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"

#include <functional>
#include <memory>

namespace OrviFieldStyleRows {

inline TOrviCellStyleDefine &StyleOf(TOrviFieldStyleItem &AItem)
{
    return AItem.Style();
}

inline TOrviCellStyleDefine &StyleOf(TOrviGridCellStyleItem &AItem)
{
    return *AItem.Style;
}

inline const QString SampleText = QStringLiteral("栖格Quillgrid");

template <class TItem>
class TOrviFieldStyleRows
{
public:
    // The field a grid row shows; none for other rows.
    using TFieldOfRow = std::function<TOrviField *(int ARow)>;
    // A new item of the row's field with the style, added to the list.
    using TAddItem = std::function<TItem &(int ARow, std::unique_ptr<TOrviCellStyleDefine> AStyle)>;

    TOrviFieldStyleRows(TParamProcedureView &AOwner, TGxCustomDataGrid &AGrid, int AStyleCol)
        : FOwner(AOwner), FGrid(AGrid), FStyleCol(AStyleCol), FController(&AGrid, false)
    {
        FController.OnRemoveRowData = [this](int ARow) { ResetSample(ARow); };
        FController.OnChanged = [this] { FOwner.HelperChanged(); };
    }

    TFieldOfRow FieldOfRow;
    TAddItem AddItem;

    TOrviGridController<TItem> &Controller() { return FController; }

    void BindRow(int ARow, TItem &AItem)
    {
        FController.BindObjItem(ARow, &AItem);
        PaintSample(ARow, StyleOf(AItem));
    }
    // The sample button: the row's style (or an empty one) in the dialog;
    // confirmed, the row's item takes it.
    void EditRowStyle(int ARow)
    {
        if (!FieldOfRow(ARow))
            return;
        TItem *item = FController.FindBindData(ARow);
        auto style = std::make_unique<TOrviCellStyleDefine>();
        style->Assign(item ? &StyleOf(*item) : nullptr);
        if (!TCellStyleDefineView::Execute(*style))
            return;
        SetRowStyle(ARow, *style);
        FOwner.HelperChanged();
    }
    void CopyStyle()
    {
        TGxGridSelection &selection = FGrid.Selection();
        const QRect range = selection.Bounds();
        if (selection.RangeCount() != 1 || range.top() != range.bottom()) {
            ShowHintMsg(QStringLiteral("复制源只能选择一行"), QStringLiteral("提示"));
            return;
        }
        if (TItem *item = FController.FindBindData(range.top()))
            TOrviBizViewClipboard::SaveCellStyle(StyleOf(*item));
        else
            ShowHintMsg(QStringLiteral("目标行上没有样式可以复制"), QStringLiteral("提示"));
    }
    void PasteStyle()
    {
        TOrviCellStyleDefine style;
        if (!TOrviBizViewClipboard::LoadCellStyle(style)) {
            ShowHintMsg(QStringLiteral("没有样式源可供粘贴，请先复制!"), QStringLiteral("提示"));
            return;
        }
        const QRect range = FGrid.Selection().Bounds();
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (FieldOfRow(row))
                SetRowStyle(row, style);
        FOwner.HelperChanged();
    }
    void DeleteSelectedStyles() { FController.RemoveSelectRowData(false); }

private:
    void SetRowStyle(int ARow, const TOrviCellStyleDefine &AStyle)
    {
        TItem *item = FController.FindBindData(ARow);
        if (item)
            StyleOf(*item).Assign(&AStyle);
        else
            item = &AddItem(ARow, AStyle.Clone());
        BindRow(ARow, *item);
    }
    void PaintSample(int ARow, const TOrviCellStyleDefine &AStyle)
    {
        TGxCell &cell = FGrid.GetCells(FStyleCol, ARow);
        cell.GetStyle().SetFontColor(clNone);
        cell.GetStyle().SetBgColor(clNone);
        AStyle.Apply(cell);
        cell.SetText(SampleText);
    }
    void ResetSample(int ARow)
    {
        TGxCell &cell = FGrid.GetCells(FStyleCol, ARow);
        cell.SetStyle(TGxGridStyle());
        cell.SetText(QString());
    }

    TParamProcedureView &FOwner;
    TGxCustomDataGrid &FGrid;
    int FStyleCol;
    TOrviGridController<TItem> FController;
};

} // namespace OrviFieldStyleRows
