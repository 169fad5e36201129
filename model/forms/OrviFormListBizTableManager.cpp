#include "OrviFormListBizTableManager.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "OrviBizField.h"
#include "OrviColumnFieldMap.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviGridFiller.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserFormListHabit.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"

namespace OrviFormListBizTableManagerImpl {

// The one sheet of the list; the copied table maps name it.
const QString ListSheetName = QStringLiteral("dataList");

// One fixed row, and no cell of it over a non-fixed column spans columns.
bool IsSimpleHeader(const TGxCustomDataGrid &AGrid)
{
    if (AGrid.FixedRowCount() != 1)
        return false;
    for (std::int32_t i = 0; i < AGrid.GetMergedCellCount(); ++i) {
        const QRect range = AGrid.GetMergedRange(i);
        if (range.top() == 0 && range.width() > 1 && range.right() >= AGrid.FixedColCount())
            return false;
    }
    return true;
}

// A copy of the field: a state field with its run-time state, any other
// (or every one, with IsDataOnly) as a data field; memo fields become text.
std::unique_ptr<TOrviFieldMap> CopyFieldMap(const TOrviTableMap &ATarget, const TOrviFieldMap &ASource,
                                            bool IsDataOnly)
{
    const auto *state = IsDataOnly ? nullptr : dynamic_cast<const TOrviStateFieldMap *>(&ASource);
    std::unique_ptr<TOrviFieldMap> copy = state ? ATarget.CreateStateField() : ATarget.CreateDataField();
    if (state)
        static_cast<TOrviStateFieldMap &>(*copy).AssignRunTimeStateProp(*state);
    copy->SetName(ASource.Name());
    copy->SetCaption(ASource.Caption());
    copy->SetFriendlyName(ASource.FriendlyName());
    copy->Col = ASource.Col;
    copy->SetFieldType(ASource.FieldType() == lftMemo ? lftString : ASource.FieldType());
    copy->Visible = ASource.Visible;
    copy->Editable = ASource.Editable;
    copy->SetGridName(ListSheetName);
    return copy;
}

} // namespace OrviFormListBizTableManagerImpl

bool TOrviFormListDetailTable::IsMostLeftGridColBizField(const TOrviBizField *ABizField) const
{
    const TOrviBizColGridMapItem *item = BizColMap().FindItem(ABizField);
    return item && item->GetSrcPos() == TableMap()->GridRange.Left;
}

TOrviFormListBizTableManager::TOrviFormListBizTableManager()
    : FTemplateWrapper(std::make_unique<TOrviUserTemplate>()),
      FTemplateStuct(std::make_unique<TOrviFormCustomTemplateStruct>()),
      FSheets(std::make_unique<TOrviSheetInfoList>())
{
    FTemplateStuct->InitTemplate(FTemplateWrapper.get());
}

TOrviFormListBizTableManager::~TOrviFormListBizTableManager()
{
    // The sets borrow the template and the sheets; the grid may outlive
    // the copies its columns show.
    Clear();
}

bool TOrviFormListBizTableManager::IsOnlyMapedOneTable(const TGxCustomGrid *) const
{
    return false;
}

bool TOrviFormListBizTableManager::IsHideSelection(const TGxCustomGrid *) const
{
    return false;
}

bool TOrviFormListBizTableManager::CanSortGrid(const TOrviTableMap *) const
{
    return false;
}

void TOrviFormListBizTableManager::Clear()
{
    TOrviGridMapedBizObjectSetList::Clear();
    FQueryGridRow = nullptr;
    FQueryRowObjectSet = nullptr;
    FDataListSet = nullptr;
    FActiveBizObjectSet = nullptr;
    FTemplateWrapper->GetMasterTableMap()->Clear();
    if (!FDataListTableMap)
        return;
    UnbindColumns();
    FDataListTableMap->Clear();
}

void TOrviFormListBizTableManager::UnbindColumns() const
{
    if (!FGrid)
        return;
    for (std::int32_t col = FGrid->FixedColCount(); col < FGrid->ColCount(); ++col)
        if (FDataListTableMap->IndexOf(OrviColumnFieldMap(FGrid->Columns(col))) >= 0)
            SetOrviColumnFieldMap(FGrid->Columns(col), nullptr);
}

TOrviBizObjectSet *TOrviFormListBizTableManager::GetMainBizObjectSet() const
{
    return FQueryRowObjectSet;
}

void TOrviFormListBizTableManager::FixedQueryGridRow() const
{
    if (FQueryGridRow)
        FQueryGridRow->Grid().SetViewLockRow(FQueryGridRow->RowIndex() + 1);
}

void TOrviFormListBizTableManager::VisibleQueryRow(bool AVisible) const
{
    if (FQueryGridRow)
        FQueryGridRow->Grid().SetRowVisible(FQueryGridRow->RowIndex(), AVisible);
}

void TOrviFormListBizTableManager::Init(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid,
                                        bool AIsGridLoadedStyle, const QString &ATemplateName,
                                        TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                        const QString &AQueryRowTitle)
{
    Clear();
    FGrid = &AGrid;
    FTemplateWrapper->SetName(ATableMap.Caption());
    try {
        {
            const TOrviUpdateScope update(AGrid);
            PrepareGrid(ASessionInfo, AGrid, AIsGridLoadedStyle, ATemplateName, ATableMap, IsHasQueryRow,
                        AQueryRowTitle);
        }
        BuildDataListTableMap(AGrid, ATableMap);
        BuildDataList();
        if (IsHasQueryRow)
            BuildQueryRowSet(ATableMap);
        RebindColumns(AGrid, *FDataListTableMap);
    } catch (...) {
        Clear();
        throw;
    }
}

void TOrviFormListBizTableManager::PrepareGrid(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid,
                                               bool AIsGridLoadedStyle, const QString &ATemplateName,
                                               TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                               const QString &AQueryRowTitle)
{
    const TOrviUpdateScope update(AGrid);
    GridEvents().InitGrid(AGrid);
    if (auto *tree = dynamic_cast<TGxCustomTreeGrid *>(&AGrid)) {
        tree->SetShowTreeLine(true);
        tree->Tree().Clear();
    } else {
        AGrid.SetRowCount(AGrid.FixedRowCount());
        AGrid.SetCurRow(1);
    }
    BuildColumns(ASessionInfo, AGrid, AIsGridLoadedStyle, ATemplateName, ATableMap);
    PlaceTreeColumn(AGrid, ATableMap);
    TOrviFillerGridHelper::HideNoFilterColumn(AGrid, ATableMap);
    if (IsHasQueryRow)
        BuildQueryRow(AGrid, AQueryRowTitle);
    else
        AGrid.SetFixedColFirstNo(1);
    AGrid.SetViewLockRow(AGrid.RowCount());
}

void TOrviFormListBizTableManager::BuildColumns(IOrviSessionInfo &ASessionInfo, TGxCustomDataGrid &AGrid,
                                                bool AIsGridLoadedStyle, const QString &ATemplateName,
                                                TOrviTableMap &ATableMap)
{
    if (OrviFormListBizTableManagerImpl::IsSimpleHeader(AGrid)) {
        TOrviUserFormListHabit::LoadFormListHabit(ASessionInfo, ATemplateName, false, fhtFormList, AGrid, &ATableMap);
    } else if (AIsGridLoadedStyle) {
        for (const auto &field : ATableMap)
            if (field->Col != -1 && field->Col < AGrid.ColCount())
                SetOrviColumnFieldMap(AGrid.Columns(field->Col), field.get());
    } else {
        TOrviFieldTypeToCellStyle::TableMapToGridColumn(ATableMap, AGrid);
    }
}

// The tree sits in the column of the tree column field, else in column 1,
// which then takes back its own field's cells.
void TOrviFormListBizTableManager::PlaceTreeColumn(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap)
{
    auto *tree = dynamic_cast<TGxCustomTreeGrid *>(&AGrid);
    if (!tree || !ATableMap.TreeColumnField)
        return;
    std::int32_t treeCol = 1;
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        if (OrviColumnFieldMap(AGrid.Columns(col)) == ATableMap.TreeColumnField) {
            treeCol = col;
            break;
        }
    tree->SetTreeColumn(treeCol);
    if (treeCol == 1 || AGrid.ColCount() <= 2)
        return;
    if (TOrviFieldMap *own = OrviColumnFieldMap(AGrid.Columns(1)))
        TOrviFieldTypeToCellStyle::ConvertColumn(*own, AGrid.Columns(1), TOrviColumnCellType::Convert);
}

void TOrviFormListBizTableManager::BuildQueryRow(TGxCustomDataGrid &AGrid, const QString &AQueryRowTitle)
{
    AGrid.SetFixedColFirstNo(0);
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        if (!OrviColumnFieldMap(AGrid.Columns(col)))
            throw EOrviException(
                QStringLiteral("构建数据列表时，第%1列没有绑定数据项，请联系开发人员检查！").arg(col));
    const std::int32_t row = AGrid.FixedRowCount();
    AGrid.SetRowCount(row + 1);
    AGrid.SetRowHeights(row, 19);
    AGrid.GetCells(0, row).SetText(AQueryRowTitle);
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        const bool isSelection = OrviColumnFieldMap(AGrid.Columns(col))->Name() == u"m_c_selected";
        AGrid.SetCellTypes(col, row, isSelection ? cellCheckBox : cellEllipsisBtn);
    }
    FQueryGridRow = &AGrid.GetRowObject(row);
}

void TOrviFormListBizTableManager::BuildDataListTableMap(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATableMap)
{
    if (!FDataListTableMap) {
        std::unique_ptr<TOrviTableMap> table = FTemplateWrapper->TableMaps().CreateTableMap();
        table->SetName(ATableMap.Caption());
        table->SetCaption(ATableMap.Caption());
        table->FillDirection = lfdVect;
        table->SetIsAllowExtendData(false);
        FDataListTableMap = table.get();
        FTemplateWrapper->TableMaps().Add(std::move(table));
    }
    const std::int32_t firstRow = AGrid.RowCount();
    FDataListTableMap->GridRange = ATableMap.GridRange;
    FDataListTableMap->GridRange.Top = firstRow;
    FDataListTableMap->GridRange.Bottom = firstRow;
    FDataListTableMap->GridName = OrviFormListBizTableManagerImpl::ListSheetName;
    for (const auto &source : ATableMap) {
        std::unique_ptr<TOrviFieldMap> copy =
            OrviFormListBizTableManagerImpl::CopyFieldMap(*FDataListTableMap, *source, false);
        copy->Row = firstRow;
        FDataListTableMap->Add(std::move(copy));
    }
    FDataListTableMap->AssignKeyFieldsName(ATableMap);
    FSheets->Clear();
    static_cast<TOrviGridExInfo *>(FSheets->AddSheetExInfo(QStringLiteral("dataGrid"),
                                                           OrviFormListBizTableManagerImpl::ListSheetName,
                                                           OrviFormListBizTableManagerImpl::ListSheetName))
        ->SetGrid(&AGrid);
}

void TOrviFormListBizTableManager::BuildDataList()
{
    FActiveBizObjectSet = nullptr;
    auto list = std::make_unique<TOrviFormListDetailTable>();
    list->SetOptions(0);
    list->InitSheetInfoList(FSheets.get());
    list->Init(FBizPageService, FTemplateStuct.get(), FDataListTableMap, {}, this);
    if (OnInitDataListSetField)
        OnInitDataListSetField(list.get());
    list->InitObjects();
    list->SetAllowEdit(false);
    FDataListSet = list.get();
    AddSet(std::move(list));
}

void TOrviFormListBizTableManager::BuildQueryRowSet(const TOrviTableMap &ATableMap)
{
    TOrviTableMap &master = *FTemplateWrapper->GetMasterTableMap();
    master.GridName = OrviFormListBizTableManagerImpl::ListSheetName;
    for (const auto &source : ATableMap) {
        std::unique_ptr<TOrviFieldMap> copy = OrviFormListBizTableManagerImpl::CopyFieldMap(master, *source, true);
        copy->Editable = true;
        copy->Row = FQueryGridRow->RowIndex();
        master.Add(std::move(copy));
    }
    auto set = std::make_unique<TOrviSingleBizObjectSet>();
    set->SetOptions(0);
    set->InitSheetInfoList(FSheets.get());
    set->Init(FBizPageService, FTemplateStuct.get(), &master, {}, this);
    set->InitObjects();
    set->SetAllowEdit(true);
    FQueryRowObjectSet = set.get();
    AddSet(std::move(set));
}

void TOrviFormListBizTableManager::AddSet(std::unique_ptr<TOrviUserFormBizObjectSet> ASet)
{
    ASet->InitGridEventManager(GridEvents());
    ASet->SetOnActive([this](TOrviUserFormBizObjectSet *AActive) { SetActiveBizObjectSet(AActive); });
    Add(std::move(ASet));
}

void TOrviFormListBizTableManager::SetActiveBizObjectSet(TOrviUserFormBizObjectSet *ASet)
{
    if (FActiveBizObjectSet && FActiveBizObjectSet != ASet)
        FActiveBizObjectSet->SetSelected(false);
    FActiveBizObjectSet = ASet;
}

void TOrviFormListBizTableManager::RebindColumns(TGxCustomDataGrid &AGrid, const TOrviTableMap &ADataListTableMap)
{
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        if (const TOrviFieldMap *field = OrviColumnFieldMap(AGrid.Columns(col)))
            SetOrviColumnFieldMap(AGrid.Columns(col), ADataListTableMap.FindFieldMap(field->Name()));
}
