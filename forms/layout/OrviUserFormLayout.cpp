/*
 * Fills a form's grids from the template's style file and prepares them for entry. LoadStyleFile
 * takes the style from the page's buffer when it is there and otherwise from the file loader, then
 * remembers the template's name. FixupLayout puts the entry settings on the loaded grids.
 * InitFixedupTableMapGrid then goes from table to field, works out the cells a field covers, and
 * sets their kind and number format; it finds grids by name, so the sheets have to be loaded
 * before it has an effect.
 */
#include "OrviUserFormLayout.h"

#include "FileLog.h"
#include "FormExtraInfoPnl.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviBizView.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviFormPersister.h"
#include "OrviPageService.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>

#include <optional>

namespace OrviUserFormLayoutParts {

// The class library's arrow cursor.
constexpr TCursor ArrowCursor = -2;

// A true answer also promises a page service, which LoadStyleFile dereferences without another
// check. A view of another class fails the cast and is served by the file loader.
bool ReadsThroughLocalBuffer(IOrviBizView &ABizView)
{
    const auto *view = dynamic_cast<const TOrviBizView *>(&ABizView);
    return view && view->IsUseLocalBuffer() && ABizView.GetPageService();
}

// Inclusive cell rectangle.
struct TFieldArea
{
    int Left, Top, Right, Bottom;
};

TFieldArea AreaOf(const plat::TRect &ARect)
{
    // The edges are taken over as they stand, so the range's right column and bottom row count as
    // covered cells.
    return {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom};
}

// The cells a field covers by its table's fill direction.
TFieldArea FieldAreaOf(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // A field in column 1 of a vertical table over rows 5 to 9 gives {1, 5, 1, 9}. A horizontal
    // table swaps the roles: the field's row, across the range's columns. A table without one of
    // these directions gets just the field's own cell.
    const plat::TRect &range = ATable.GridRange;
    switch (ATable.FillDirection) {
    case lfdVect:
        return {AField.Col, range.Top, AField.Col, range.Bottom};
    case lfdHorz:
        return {range.Left, AField.Row, range.Right, AField.Row};
    case lfdCross:
        return AreaOf(TOrviTableMapHelper::GetFieldArea(ATable, AField));
    default:
        return {AField.Col, AField.Row, AField.Col, AField.Row};
    }
}

// No kind means the cells keep theirs.
std::optional<TGxCellType> SpecCellKind(const TOrviQueryFuncDataSrc &ADataSrc)
{
    switch (ADataSrc.GetDataSpecType()) {
    case lrtDropList: {
        const auto *allowInput = dynamic_cast<const TOrviAllowInputDataSrc *>(&ADataSrc);
        return allowInput && allowInput->IsAllowInput ? cellComboBox : cellDropDownList;
    }
    case lrtListSelect: {
        const auto *listSelect = dynamic_cast<const TOrviListSelectSpecSrc *>(&ADataSrc);
        // A list select source of another class counts as dialog select and so gets the ellipsis
        // button.
        const TOrviInputMode mode = listSelect ? listSelect->InputMode : imDialogSelect;
        switch (mode) {
        case imKeyboard:
            return cellTextBox;
        case imDialogSelect:
        case imKeyboardAndDialogSelect:
            return cellEllipsisBtn;
        }
        // Reached only by a value outside the three modes, since each of them returns above.
        // FixupCellKinds catches the exception and adds the field and the source.
        throw EOrviNotHandleEnumException<TOrviInputMode>(QStringLiteral("输入方式"), mode, OrviInputModeNames);
    }
    case lrtTreeSelect:
        return cellEllipsisBtn;
    default:
        return std::nullopt;
    }
}

bool IsTextBoxField(const TOrviFieldMap &AField)
{
    return AField.ExCellType() != ctNone || AField.FieldType() == lftMemo;
}

void SetAreaKind(TGxCustomDataGrid &AGrid, const TFieldArea &AArea, TGxCellType AKind)
{
    // Both ends are included; an area whose bottom is above its top or whose right is before its
    // left changes nothing.
    for (int row = AArea.Top; row <= AArea.Bottom; ++row)
        for (int col = AArea.Left; col <= AArea.Right; ++col)
            AGrid.SetCellTypes(col, row, AKind);
}

void FixupCellKinds(TGxCustomDataGrid &AGrid, const TOrviFieldMap &AField, const TFieldArea &AArea)
{
    // Asked before the spec, so a memo field or one with an extended cell type becomes a text box
    // even when a drop list is bound to it.
    if (IsTextBoxField(AField))
        return SetAreaKind(AGrid, AArea, cellTextBox);
    if (!AField.HasSpec())
        return;
    // The cast yields null for a missing source as well as for one of another class; in both cases
    // the cells keep their kinds.
    const auto *dataSrc = dynamic_cast<const TOrviQueryFuncDataSrc *>(AField.SpecMap()->DataSrc());
    if (!dataSrc)
        return;
    try {
        if (const std::optional<TGxCellType> kind = SpecCellKind(*dataSrc))
            SetAreaKind(AGrid, AArea, *kind);
    } catch (std::exception &E) {
        // The error goes on to the caller and ends the whole fixup; fields handled earlier keep
        // their new kinds and formats.
        ReraiseWithContextFmt(QStringLiteral("调整数据项[%1]的填写规范[%2]到表单区域时出错"), E, TOrviAppend::NoAppend,
                              AField.Caption(), dataSrc->GetFullCaption());
    }
}

// A position inside another cell's merged region.
bool IsCoveredByMerge(const TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    // ReCalcCoord moves a covered position to the cell that owns the merge and leaves the owner
    // where it is. With (2,7) merged over (3,7), the position (3,7) becomes (2,7) and counts as
    // covered, while (2,7) itself does not.
    QPoint coord(ACol, ARow);
    AGrid.ReCalcCoord(coord);
    return coord != QPoint(ACol, ARow);
}

void CopyFormat(TGxCustomDataGrid &AGrid, const QString &AFormat, int ACol, int ARow)
{
    if (!IsCoveredByMerge(AGrid, ACol, ARow))
        AGrid.GetCells(ACol, ARow).GetStyle().SetFormatString(AFormat);
}

QString FormatAt(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    return AGrid.GetCells(ACol, ARow).GetStyle().FormatString();
}

void CopyAlongRow(TGxCustomDataGrid &AGrid, int ACol, int ARow, int ARight)
{
    // An empty format is copied like any other, so it clears the formats the following cells had.
    // Nothing is written when ARight is not beyond ACol.
    const QString format = FormatAt(AGrid, ACol, ARow);
    for (int col = ACol + 1; col <= ARight; ++col)
        CopyFormat(AGrid, format, col, ARow);
}

void CopyDownColumn(TGxCustomDataGrid &AGrid, int ACol, int ARow, int ABottom)
{
    const QString format = FormatAt(AGrid, ACol, ARow);
    for (int row = ARow + 1; row <= ABottom; ++row)
        CopyFormat(AGrid, format, ACol, row);
}

// The top-left cell's format to every column from the area's second row down.
void CopyOverDataArea(TGxCustomDataGrid &AGrid, const TFieldArea &AArea)
{
    // For an area over columns 2 to 4 starting at row 3, the format of (2,3) goes to row 4 and
    // below in all three columns, while (3,3) and (4,3) keep their own.
    const QString format = FormatAt(AGrid, AArea.Left, AArea.Top);
    for (int col = AArea.Left; col <= AArea.Right; ++col)
        for (int row = AArea.Top + 1; row <= AArea.Bottom; ++row)
            CopyFormat(AGrid, format, col, row);
}

void CopyFieldFormat(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATable, const TOrviFieldMap &AField,
                     const TFieldArea &AArea)
{
    switch (ATable.FillDirection) {
    case lfdVect:
        // The source is the field's own cell and the copy runs from there to the bottom of the
        // range, whereas the cell kind is set from the range's top row.
        return CopyDownColumn(AGrid, AField.Col, AField.Row, AArea.Bottom);
    case lfdHorz:
        return CopyAlongRow(AGrid, AField.Col, AField.Row, AArea.Right);
    case lfdCross:
        switch (TOrviTableMapHelper::GetFieldFillType(ATable, AField)) {
        case cftRow:
            return CopyAlongRow(AGrid, AArea.Left, AArea.Top, AArea.Right);
        case cftCol:
            return CopyDownColumn(AGrid, AArea.Left, AArea.Top, AArea.Bottom);
        case cftData:
            return CopyOverDataArea(AGrid, AArea);
        }
        return;
    default:
        return;
    }
}

} // namespace OrviUserFormLayoutParts

// FParent is a QPointer, so GetContentParent returns null once the parent widget has been
// destroyed.
TOrviUserFormLayout::TOrviUserFormLayout(QWidget *AParent) : TOrviFormLayout(AParent, false), FParent(AParent) {}

TOrviUserFormLayout::~TOrviUserFormLayout() = default;

void TOrviUserFormLayout::LoadStyleFile(IOrviBizView &ABizView, TOrviDataAccessType ADataAccessType)
{
    TOrviUserTemplate *templ = Template();
    const QStringList addresses = templ ? TOrviFileLoader::StyleFileAddresses(ABizView, *templ) : QStringList();
    if (addresses.isEmpty()) {
        // The warning is for grids that still show another template's style. An empty layout, a
        // missing template or the same template again returns without a word.
        if (templ && templ->GetName() != FLoadedTemplateName && GridManager().Count() > 0)
            WriteLog(QStringLiteral("UserFormLayout.LoadStyleFile: template %1 has no style file, the grids of %2 stay")
                         .arg(templ->GetName(), FLoadedTemplateName),
                     TLogLevel::Warn);
        return;
    }
    // The page keeps a style under the address it came from, so a file that
    // came by its id is found by the id's address.
    const bool buffered = OrviUserFormLayoutParts::ReadsThroughLocalBuffer(ABizView);
    QBuffer stream;
    if (buffered)
        for (const QString &url : addresses)
            if (ABizView.GetPageService()->GetPageViewBuffer().GetViewStyle(url, stream.buffer())) {
                stream.open(QIODevice::ReadOnly);
                LoadFromStream(stream);
                FLoadedTemplateName = templ->GetName();
                return;
            }
    // Opened both ways because the loader fills the stream and LoadFromStream reads it back.
    stream.open(QIODevice::ReadWrite);
    const QString loadedFrom = TOrviFileLoader::LoadStyleFile(ABizView, *templ, stream, ADataAccessType);
    LoadFromStream(stream);
    // Set only after the load has returned, so a load that throws leaves the earlier name in
    // place.
    FLoadedTemplateName = templ->GetName();
    // Stored last, so a style that makes LoadFromStream throw never enters the page's buffer.
    if (buffered)
        ABizView.GetPageService()->GetPageViewBuffer().SaveViewStyle(loadedFrom, stream.data());
}

void TOrviUserFormLayout::FixupLayout()
{
    TOrviFormLayout::FixupLayout();
    ForAllGrid([this](TGxCustomDataGrid &AGrid) { InitGridSettings(AGrid); });
    if (ContentLayout())
        ContentLayout()->FixupPosition();
}

void TOrviUserFormLayout::InitGridSettings(TGxCustomDataGrid &AGrid)
{
    AGrid.SetShowHeaderMenu(false);
    AGrid.SetShowDefaultPopupMenu(false);
    AGrid.SetIsDesignMode(false);
    AGrid.SetDefaultPasteFormat(pfText);
    AGrid.SetGridCursor(OrviUserFormLayoutParts::ArrowCursor);
    AGrid.SetDefaultPasteMode(pmPasteValue);
    AGrid.CurrentMoveDir = gdRight;
    AGrid.SetViewModel(vmNormal);
    // The options are read, changed and written back, so the other flags that came with the sheet
    // survive.
    TGridOptionsEx options = AGrid.OptionsEx();
    options -= TGridOptionsEx{goxCanSelectLocked};
    AGrid.SetOptionsEx(options);
    AGrid.CurrentCycleMove = true;
    // The handler runs after the settings, so it can override them, and before Calculate, so its
    // changes are part of the calculation.
    if (OnInitGrid)
        OnInitGrid(&AGrid);
    AGrid.Calculate();
}

void TOrviUserFormLayout::Clear()
{
    TOrviFormLayout::Clear();
    // The panel pointer itself is kept; with the flag down, the next content receives the same
    // panel when ExtraInfoLayout is called.
    FAddedExtraInfoPnl = false;
}

void TOrviUserFormLayout::InitContentLayout(TOrviFormContent *ALayout)
{
    TOrviFormLayout::InitContentLayout(ALayout);
    ALayout->SetIsDlgMode(FIsDlgMode);
}

void TOrviUserFormLayout::InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate)
{
    // The base binds first because FixupTable looks the grids up by the names that are in the
    // table maps by then.
    TOrviFormLayout::InitFixedupTableMapGrid(ATemplate);
    if (!ATemplate)
        return;
    for (TOrviTableMap *table : ATemplate->TableMaps())
        if (!ATemplate->IsAttachmentTable(table))
            FixupTable(*table);
}

void TOrviUserFormLayout::FixupTable(TOrviTableMap &ATable)
{
    // The comparison relies on lfdCross being the highest valid direction. It stands before any
    // cell is touched, since FieldAreaOf would quietly take an unknown direction as a single cell.
    if (ATable.FillDirection > lfdCross) {
        WriteLog(QStringLiteral("UserFormLayout: table %1 has the fill direction %2")
                     .arg(ATable.Caption())
                     .arg(int(ATable.FillDirection)),
                 TLogLevel::Warn);
        RaiseOrviError(QStringLiteral("Error Message"));
    }
    // The fields of a single-data table may sit on different grids, so each is looked up by its
    // own grid name below; any other table has one grid for all its fields, and without it the
    // table is skipped.
    TGxCustomDataGrid *tableGrid = ATable.IsSingleData() ? nullptr : FindGrid(ATable.GridName);
    if (!ATable.IsSingleData() && !tableGrid)
        return;
    for (const auto &field : ATable) {
        TGxCustomDataGrid *grid = tableGrid ? tableGrid : FindGrid(field->GridName());
        // A field without a grid or with a negative position is passed over alone; the table's
        // other fields are still handled.
        if (!grid || field->Col < 0 || field->Row < 0)
            continue;
        const OrviUserFormLayoutParts::TFieldArea area = OrviUserFormLayoutParts::FieldAreaOf(ATable, *field);
        OrviUserFormLayoutParts::FixupCellKinds(*grid, *field, area);
        OrviUserFormLayoutParts::CopyFieldFormat(*grid, ATable, *field, area);
    }
}

TGxCustomDataGrid *TOrviUserFormLayout::TopGrid() const
{
    return TOrviGridSheetHelper::GetTopGrid(&ContentSheetInfoList());
}

void TOrviUserFormLayout::AddExtraInfoPnl(TFormExtraInfoPnl *AExtraInfoPnl)
{
    FExtraInfoPnl = AExtraInfoPnl;
}

TOrviFormExtraInfoLayout *TOrviUserFormLayout::ExtraInfoLayout()
{
    // The panel is held by a QPointer, so a destroyed panel counts as none.
    if (!FExtraInfoPnl || !ContentLayout())
        return nullptr;
    if (!FAddedExtraInfoPnl) {
        // The flag goes up before the call, so a nested call during the hand-over does not pass
        // the panel a second time.
        FAddedExtraInfoPnl = true;
        ContentLayout()->AddFormExtrInfoPnl(FExtraInfoPnl);
    }
    return ContentLayout()->ExtraInfoLayout();
}

void TOrviUserFormLayout::UpdateFormExtraInfoVisible(bool AVisible)
{
    // The test does work too: it hands over a waiting panel, and a result that is not null proves
    // that ContentLayout exists.
    if (ExtraInfoLayout())
        ContentLayout()->UpdateFormExtraInfoVisible(AVisible);
}

bool TOrviUserFormLayout::DlgSizeIsClientRect() const
{
    return ContentLayout() && ContentLayout()->DlgSizeIsClientRect();
}

void TOrviUserFormLayout::InitDlgStyle()
{
    TOrviFormContent *content = ContentLayout();
    if (!content)
        return;
    // OnContentSizeChanged is looked up when the event fires, so it may be assigned or replaced
    // later. The hook is set before InitDlgStyle, so size changes reported during that call get
    // through.
    content->OnUpdateSize = [this](int AWidth, int AHeight) {
        if (OnContentSizeChanged)
            OnContentSizeChanged(AWidth, AHeight);
    };
    content->InitDlgStyle();
}
