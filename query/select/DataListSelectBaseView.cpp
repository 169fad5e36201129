#include "DataListSelectBaseView.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "GxDataGridColumn.h"
#include "GxGridSelection.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFormListBizTableManager.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviGridHelper.h"
#include "OrviListSelectFiller.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviSession.h"
#include "OrviQueryInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviUpdateController.h"
#include "OrviVertExBizTable.h"
#include "WidgetKit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <set>

namespace DataListSelectBaseViewP {

QLabel *BarLabel(QToolBar &ABar, const char *AName, const QString &AText)
{
    return WidgetKit::Laid(ABar, WidgetKit::Captioned<QLabel>(ABar, AName, AText));
}

QAction *BarButton(QToolBar &ABar, const char *AName, const QString &ACaption)
{
    QAction *action = ABar.addAction(ACaption);
    action->setObjectName(QString::fromLatin1(AName));
    return action;
}

QComboBox *BarCombo(QToolBar &ABar, const char *AName, const QStringList &AItems)
{
    auto *box = WidgetKit::Named<QComboBox>(ABar, AName);
    box->setEditable(true);
    box->addItems(AItems);
    ABar.addWidget(box);
    return box;
}

void SetBold(QLabel &ALabel)
{
    QFont font = ALabel.font();
    font.setBold(true);
    ALabel.setFont(font);
}

// The set's update bracket, also for what its handlers do meanwhile.
class TSetUpdate
{
public:
    explicit TSetUpdate(TOrviBizObjectSet &ASet) : FSet(ASet) { FSet.BeginUpdate(); }
    ~TSetUpdate() { FSet.EndUpdate(); }
    TSetUpdate(const TSetUpdate &) = delete;
    TSetUpdate &operator=(const TSetUpdate &) = delete;

private:
    TOrviBizObjectSet &FSet;
};

// Window messages run every this many records of a long selection; user
// input waits, so that no click frees the dialog under the loop.
constexpr int SelectAllEventStep = 200;

void ProcessPaintEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace DataListSelectBaseViewP


TDataListSelectBaseView::TDataListSelectBaseView(QWidget *AOwner)
    : TOrviListFuncResultView(AOwner), FListFiller(std::make_unique<TOrviListSelectFiller>()),
      FUpdateCtrl(std::make_unique<TOrviUpdateController>()),
      FPageInfoToolBarControl(std::make_unique<TOrviPageInfoTBXToolBarControl>()),
      FOwnQueryInfo(std::make_unique<TOrviListSelectQueryInfo>(false)),
      FIdlePageInfo(std::make_unique<TOrviPageInfo>())
{
    SetIsDlg(true);
    setWindowTitle(QStringLiteral("从列表中选择值"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(844, 526);
    CreateControls();
    BindPageInfoControl();
    lblStatInfo->clear();
    gridListValue->SetDefaultPasteMode(pmPasteValue);
}

TDataListSelectBaseView::~TDataListSelectBaseView() = default;

void TDataListSelectBaseView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBarFunc = new QToolBar(this);
    toolBarFunc->setObjectName(QStringLiteral("toolBarFunc"));
    toolBarFunc->hide();
    layout->addWidget(toolBarFunc);
    splitterMain = new QSplitter(Qt::Horizontal, this);
    splitterMain->setObjectName(QStringLiteral("splitterMain"));
    splitterMain->setHandleWidth(3);
    pnlSortTree = WidgetKit::Named<QWidget>(*splitterMain, "pnlSortTree");
    pnlSortTree->setMinimumWidth(10);
    splitterMain->addWidget(pnlSortTree);
    splitterSelected = new QSplitter(Qt::Vertical, splitterMain);
    splitterSelected->setObjectName(QStringLiteral("splitterSelected"));
    splitterSelected->setHandleWidth(2);
    pnlClient = WidgetKit::Named<QWidget>(*splitterSelected, "pnlClient");
    auto *clientLayout = new QVBoxLayout(pnlClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    gridListValue = new TOrviDataGrid(pnlClient);
    gridListValue->setObjectName(QStringLiteral("gridListValue"));
    clientLayout->addWidget(gridListValue);
    splitterSelected->addWidget(pnlClient);
    splitterSelected->addWidget(CreateSelectedPanel());
    splitterSelected->setSizes({400, 113});
    splitterMain->addWidget(splitterSelected);
    splitterMain->setSizes({185, 659});
    splitterMain->setStretchFactor(1, 1);
    layout->addWidget(splitterMain, 1);
    CreatePageToolBar();
    layout->addWidget(toolBarPage);
    layout->addWidget(CreateBottomPanel());
    actResetCol = new QAction(QStringLiteral("恢复列默认设置"), this);
    actResetCol->setObjectName(QStringLiteral("actResetCol"));
    connect(actResetCol, &QAction::triggered, this, [this] { ResetListHabit(); });
    gridSelected->OnSelectionChange = [this](TGxCustomGrid *, const QRect &) { ShowStatInfo(*gridSelected); };
}

QWidget *TDataListSelectBaseView::CreateSelectedPanel()
{
    pnlSelected = WidgetKit::Named<QWidget>(*this, "pnlSelected");
    pnlSelected->setMinimumHeight(113);
    auto *column = new QVBoxLayout(pnlSelected);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout();
    auto *title = new QLabel(QStringLiteral("已选择的项目:"), pnlSelected);
    title->setObjectName(QStringLiteral("lbl1"));
    DataListSelectBaseViewP::SetBold(*title);
    bar->addWidget(title);
    btnUp = WidgetKit::Laid(*bar, WidgetKit::Captioned<QPushButton>(*pnlSelected, "btnUp", QStringLiteral("上移")));
    btnDown = WidgetKit::Laid(*bar, WidgetKit::Captioned<QPushButton>(*pnlSelected, "btnDown", QStringLiteral("下移")));
    btnDel = WidgetKit::Laid(*bar, WidgetKit::Captioned<QPushButton>(*pnlSelected, "btnDel", QStringLiteral("删除")));
    bar->addStretch();
    lblSelectedHint = new QLabel(pnlSelected);
    lblSelectedHint->setObjectName(QStringLiteral("lblSelectedHint"));
    lblSelectedHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSelectedHint->setStyleSheet(QStringLiteral("color: green"));
    bar->addWidget(lblSelectedHint);
    column->addLayout(bar);
    gridSelected = new TVornDataGrid(pnlSelected);
    gridSelected->setObjectName(QStringLiteral("gridSelected"));
    gridSelected->SetOptions(gridSelected->Options() + TGridOptions{goRowMoving});
    gridSelected->SetAllowEdit(false);
    gridSelected->SetRowCount(1);
    gridSelected->SetFixedRowCount(1);
    column->addWidget(gridSelected, 1);
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveSelectedRow(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveSelectedRow(1); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteSelectedRows(); });
    return pnlSelected;
}

void TDataListSelectBaseView::CreatePageToolBar()
{
    toolBarPage = new QToolBar(this);
    toolBarPage->setObjectName(QStringLiteral("toolBarPage"));
    QToolBar &bar = *toolBarPage;
    QLabel *title = DataListSelectBaseViewP::BarLabel(bar, "lblSelect", QStringLiteral("请选择:"));
    DataListSelectBaseViewP::SetBold(*title);
    DataListSelectBaseViewP::BarLabel(bar, "lblTotal", QStringLiteral("共"));
    lblRecCount1 = DataListSelectBaseViewP::BarLabel(bar, "lblRecCount1", QStringLiteral("0"));
    DataListSelectBaseViewP::BarLabel(bar, "lblRecords", QStringLiteral("条记录"));
    lblPageCount = DataListSelectBaseViewP::BarLabel(bar, "lblPageCount", QStringLiteral("1"));
    DataListSelectBaseViewP::BarLabel(bar, "lblPages", QStringLiteral("页"));
    btnShowType = DataListSelectBaseViewP::BarButton(bar, "btnShowType", QStringLiteral("显示全部"));
    btnSelectAll = DataListSelectBaseViewP::BarButton(bar, "btnSelectAll", QStringLiteral("全选"));
    btnInverseSelect = DataListSelectBaseViewP::BarButton(bar, "btnInverseSelect", QStringLiteral("反选"));
    sepratorSelect = bar.addSeparator();
    btnFirstPage = DataListSelectBaseViewP::BarButton(bar, "btnFirstPage", QStringLiteral("首页"));
    btnPrePage = DataListSelectBaseViewP::BarButton(bar, "btnPrePage", QStringLiteral("上页"));
    btnNextPage = DataListSelectBaseViewP::BarButton(bar, "btnNextPage", QStringLiteral("下页"));
    btnEndPage = DataListSelectBaseViewP::BarButton(bar, "btnEndPage", QStringLiteral("尾页"));
    DataListSelectBaseViewP::BarLabel(bar, "lblCurPage", QStringLiteral("当前页"));
    comboPageIndex = DataListSelectBaseViewP::BarCombo(bar, "comboPageIndex", {QStringLiteral("1")});
    DataListSelectBaseViewP::BarLabel(bar, "lblPageSize", QStringLiteral("每页"));
    comboPageSize = DataListSelectBaseViewP::BarCombo(bar, "comboPageSize",
                             {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"),
                              QStringLiteral("70"), QStringLiteral("100")});
    auto *spacer = new QWidget(&bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar.addWidget(spacer);
    lblCurRecCount = DataListSelectBaseViewP::BarLabel(bar, "lblCurRecCount", QString());
    lblCurRecCount->setStyleSheet(QStringLiteral("color: green"));
    connect(btnSelectAll, &QAction::triggered, this, [this] { SelectAll(true); });
    connect(btnInverseSelect, &QAction::triggered, this, [this] { InverseSelect(); });
}

QWidget *TDataListSelectBaseView::CreateBottomPanel()
{
    pnlBottom = WidgetKit::Named<QWidget>(*this, "pnlBottom");
    pnlBottom->setFixedHeight(36);
    auto *row = new QHBoxLayout(pnlBottom);
    lblStatInfo = new QLabel(QStringLiteral("-"), pnlBottom);
    lblStatInfo->setObjectName(QStringLiteral("lblStatInfo"));
    lblStatInfo->setStyleSheet(QStringLiteral("color: grey"));
    row->addWidget(lblStatInfo);
    row->addStretch();
    btnOK = WidgetKit::Laid(*row, WidgetKit::Captioned<QPushButton>(*pnlBottom, "btnOK", QStringLiteral("确定")));
    btnCancel = WidgetKit::Laid(*row, WidgetKit::Captioned<QPushButton>(*pnlBottom, "btnCancel", QStringLiteral("取消")));
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
    return pnlBottom;
}

void TDataListSelectBaseView::BindPageInfoControl()
{
    FPageInfoToolBarControl->InitToolBar(toolBarPage);
    FPageInfoToolBarControl->InitToolBarControls(lblRecCount1, lblPageCount, btnShowType, btnFirstPage, btnEndPage,
                                                 btnPrePage, btnNextPage, comboPageIndex, comboPageSize);
    FPageInfoToolBarControl->InitSelectedBtns(btnSelectAll, btnInverseSelect);
    FPageInfoToolBarControl->Init(FUpdateCtrl.get(), this, [this](TOrviPageInfo &) { RunQueryAgain(); });
}

// Layout by mode.

void TDataListSelectBaseView::ShowPageBar(bool AVisible)
{
    toolBarPage->setVisible(AVisible);
    const int top = AVisible ? 0 : 3;
    pnlClient->setContentsMargins(0, top, 0, 0);
    pnlSortTree->setContentsMargins(0, top, 0, 0);
}

void TDataListSelectBaseView::LayOutSelectMode()
{
    if (FMultiSelect)
        return;
    btnSelectAll->setVisible(false);
    btnInverseSelect->setVisible(false);
    sepratorSelect->setVisible(false);
    lblCurRecCount->setParent(pnlBottom);
    auto *row = static_cast<QHBoxLayout *>(pnlBottom->layout());
    row->insertWidget(0, lblCurRecCount);
    row->insertSpacing(1, 115 - lblCurRecCount->sizeHint().width());
    lblCurRecCount->show();
}

void TDataListSelectBaseView::SetupSelectedPanel(const TOrviTableMap &ATableMap)
{
    pnlSelected->setVisible(FMultiSelect);
    splitterSelected->handle(1)->setVisible(FMultiSelect);
    if (!FMultiSelect)
        return;
    FSelectedTableMap = std::make_unique<TOrviTableMap>();
    FSelectedTableMap->SetCaption(ATableMap.Caption());
    FSelectedTableMap->SetName(ATableMap.Name());
    FSelectedTableMap->FillDirection = ATableMap.FillDirection;
    FSelectedTableMap->GridRange = ATableMap.GridRange;
    for (const auto &field : ATableMap)
        FSelectedTableMap->Add(field->SimpleClone());
    UpdateSelectedHint();
    if (const TspRef<IOrviSessionInfo> session = GetSessionInfo())
        FListFiller->InitGridColmuns(*session, BuildListKey(), *FSelectedTableMap, *gridSelected, false);
}

void TDataListSelectBaseView::SetupSortTree()
{
    pnlSortTree->hide();
}

void TDataListSelectBaseView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviListFuncResultView::resizeEvent(AEvent);
    if (FSortTreeHelper)
        FSortTreeHelper->Resize();
}

// Showing and querying.

void TDataListSelectBaseView::ShowResult(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable)
{
    if (!FHasBuiltList) {
        LoadBizTable(ATableMap);
        FHasBuiltList = true;
    }
    FRecordRows.clear();
    UpdateListView(ADataTable);
    if (FMultiSelect)
        ShowCheckBoxColumn();
    lblCurRecCount->setText(QStringLiteral("(当前页有%1条记录)").arg(ADataTable.GetDataRowCount()));
}

TOrviPageInfo *TDataListSelectBaseView::GetPageInfoOrNull()
{
    return FQueryInfo ? FQueryInfo->GetPageInfo() : nullptr;
}

TOrviPageInfo &TDataListSelectBaseView::GetPageInfo()
{
    if (TOrviPageInfo *pageInfo = GetPageInfoOrNull())
        return *pageInfo;
    return *FIdlePageInfo;
}

QString TDataListSelectBaseView::BuildListKey()
{
    const QString kind = FSpec ? QString::number(int(FSpec->GetDataSpecType())) : QStringLiteral("3");
    const QString name = FSpec ? FSpec->DataSpecName() : QString();
    const QString owner = FQueryHelper ? FQueryHelper->GetDataSpecSrcOwnerTemplateName() : QString();
    if (owner.isEmpty())
        return kind + u'.' + name;
    return owner + u'.' + kind + u'.' + name;
}

TOrviListSelectSpecResult *TDataListSelectBaseView::ExecuteQuery()
{
    if (!FQueryHelper)
        return nullptr;
    TOrviListSelectSpecResult *result = FQueryHelper->Execute(true);
    if (result)
        FSpec = result;
    return result;
}

void TDataListSelectBaseView::RunQueryAgain()
{
    if (gridListValue->Editing())
        gridListValue->HideEditor(true);
    Refresh();
}

void TDataListSelectBaseView::Refresh()
{
    try {
        TOrviListSelectSpecResult *result = ExecuteQuery();
        if (result && result->TableMap() && result->DataTable())
            ShowResult(*result->TableMap(), *result->DataTable());
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TDataListSelectBaseView::RefreshDataList()
{
    if (FQueryInfo && FQueryInfo->HasPageInfo())
        FQueryInfo->GetPageInfo()->PageIndex = 0;
    Refresh();
}

void TDataListSelectBaseView::UpdatePageInfoCtrl()
{
    TOrviPageInfo *pageInfo = GetPageInfoOrNull();
    if (!pageInfo || !FSpec || !toolBarPage->isVisibleTo(this))
        return;
    pageInfo->AssignKeyInfo(FSpec->PageInfo());
    FPageInfoToolBarControl->UpdateView();
}

// The list-view hooks.

TGxCustomDataGrid *TDataListSelectBaseView::GetListGrid()
{
    return gridListValue;
}

TOrviQueryInfo &TDataListSelectBaseView::GetQueryInfo()
{
    if (FQueryInfo)
        return *FQueryInfo;
    return *FOwnQueryInfo;
}

QWidget *TDataListSelectBaseView::GetThumbnailParent()
{
    return pnlClient;
}

void TDataListSelectBaseView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &)
{
    throw EOrviErrorInvokeMethodException(QStringLiteral("TDataListSelectBaseView"), QStringLiteral("InitBizView"));
}

void TDataListSelectBaseView::FixedupTableMap(TOrviTableMap &ATableMap) const
{
    if (!FMultiSelect || ATableMap.FindFieldMap(SelectBoxFieldName))
        return;
    for (const auto &field : ATableMap)
        field->Col += 1;
    TOrviDataFieldMap *box =
        TOrviSystemTemplate::AddDataField(&ATableMap, SelectBoxFieldName, lftBoolean, QStringLiteral("client_select"));
    box->SetFriendlyName(QStringLiteral("选中"));
    box->Col = 1;
    box->Row = ATableMap.GridRange.Top;
    ATableMap.MoveField(ATableMap.Count() - 1, 0);
    ATableMap.GridRange.Left = 1;
    ATableMap.GridRange.Right += 1;
}

void TDataListSelectBaseView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                                  TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                                  const QString &AQueryRowTitle)
{
    FixedupTableMap(ATableMap);
    TOrviListFuncResultView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    // After the list's own handlers.
    auto listSelectionChange = std::move(AGrid.OnSelectionChange);
    AGrid.OnSelectionChange = [this, listSelectionChange](TGxCustomGrid *AList, const QRect &ARange) {
        if (listSelectionChange)
            listSelectionChange(AList, ARange);
        ShowStatInfo(*AList);
    };
    auto listColMoved = std::move(AGrid.OnColMoved);
    AGrid.OnColMoved = [this, listColMoved](TGxCustomGrid *AList, std::int32_t AFrom, std::int32_t ATo) {
        if (listColMoved)
            listColMoved(AList, AFrom, ATo);
        SelectedColMoved(AFrom, ATo);
    };
    if (!FMultiSelect)
        return;
    TOrviVertExBizTable &list = *GetDataListSet();
    list.SetAllowEdit(true);
    list.SetOnCellCanEdit([](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField, bool &AllowEdit) {
        AllowEdit = AField && AField->FieldName() == SelectBoxFieldName;
    });
    FSelelctBoxField = list.GetBizFieldByName(SelectBoxFieldName);
    TOrviFormlistQueryRowController *queryRow = QueryRowController();
    if (!queryRow || !queryRow->QueryBizSet())
        return;
    FQueryRowSelectBoxField = queryRow->QueryBizSet()->FindBizFieldByName(SelectBoxFieldName);
    queryRow->OnHandleBizCellValueChanged = [this](TOrviBizObjectSet *, TOrviBizObject *ARow, TOrviBizField *AField,
                                                   bool &IsHandle) {
        if (!FQueryRowSelectBoxField || AField != FQueryRowSelectBoxField || !ARow)
            return;
        IsHandle = true;
        // One change of the box may be told more than once.
        const bool value = ARow->GetCellByField(AField)->AsBoolean();
        if (value == FQueryRowSelected)
            return;
        FQueryRowSelected = value;
        QueryRowSelectChanged(value);
    };
}

// The list's layout leaves the column's cells plain; every record's cell
// becomes a check box.
void TDataListSelectBaseView::ShowCheckBoxColumn()
{
    TGxCustomDataGrid &grid = *gridListValue;
    TOrviVertExBizTable &list = *GetDataListSet();
    for (std::int32_t col = grid.FixedColCount(); col < grid.ColCount(); ++col) {
        TOrviFieldMap *field = OrviColumnFieldMap(grid.Columns(col));
        if (!field || field->Name() != SelectBoxFieldName)
            continue;
        TOrviFieldTypeToCellStyle::ConvertColumn(*field, grid.Columns(col), TOrviColumnCellType::Convert);
        for (std::int32_t row = grid.FixedRowCount(); row < grid.RowCount(); ++row)
            if (list.GetCellBizObject(&grid, col, row) && grid.GetCells(col, row).GetCellType() != cellCheckBox)
                grid.SetCellTypes(col, row, cellCheckBox);
        return;
    }
}

void TDataListSelectBaseView::DoRowLoaded(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow)
{
    if (ABizObject)
        FRecordRows[ABizObject] = ADataRow;
}

TOrviDataRow *TDataListSelectBaseView::RecordDataRow(TOrviBizObject &ARecord) const
{
    const auto found = FRecordRows.find(&ARecord);
    return found == FRecordRows.end() ? nullptr : found->second;
}

void TDataListSelectBaseView::DoValueChanged(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    if (!FMultiSelect || !ABizObject || !AField || AField != FSelelctBoxField)
        return;
    SelectChanged(*ABizObject, IsRecordSelected(*ABizObject));
    UpdateSelectedHint();
}

void TDataListSelectBaseView::DoBizObjectDblClick(TOrviBizObjectSet *, TOrviBizObject *ABizObject,
                                                  TOrviBizField *AField)
{
    if (FMultiSelect && ABizObject) {
        if (AField == FSelelctBoxField)
            return;
        SetRecordSelected(*ABizObject, true);
    }
    OkClick();
}

void TDataListSelectBaseView::DoMenuPopup(TOrviBizObjectSet *, const QString &, QMenu *APopupMenu)
{
    if (!APopupMenu)
        return;
    APopupMenu->addSeparator();
    APopupMenu->addAction(actResetCol);
}

void TDataListSelectBaseView::DoQueryRowPopupMenu(TOrviBizObjectSet *AQueryRowSet, QMenu &APopupMenu)
{
    DoMenuPopup(AQueryRowSet, QString(), &APopupMenu);
}

// Ticks.

bool TDataListSelectBaseView::IsRecordSelected(TOrviBizObject &ARecord) const
{
    TOrviBizCell *cell = FSelelctBoxField ? ARecord.GetCellByField(FSelelctBoxField) : nullptr;
    return cell && cell->AsBoolean();
}

void TDataListSelectBaseView::SetRecordSelected(TOrviBizObject &ARecord, bool AValue)
{
    TOrviBizCell *cell = FSelelctBoxField ? ARecord.GetCellByField(FSelelctBoxField) : nullptr;
    if (!cell || cell->AsBoolean() == AValue)
        return;
    bool same = false;
    {
        const DataListSelectBaseViewP::TSetUpdate update(*GetDataListSet());
        cell->SetValue(BooleanValue(AValue), same);
    }
    SelectChanged(ARecord, AValue);
    UpdateSelectedHint();
}

void TDataListSelectBaseView::SelectAll(bool AValue)
{
    if (!FMultiSelect)
        return;
    TOrviFormlistQueryRowController *queryRow = QueryRowController();
    if (FQueryRowSelectBoxField && queryRow && queryRow->QueryRow()) {
        const DataListSelectBaseViewP::TSetUpdate update(*queryRow->QueryBizSet());
        bool same = false;
        queryRow->QueryRow()->GetCellByField(FQueryRowSelectBoxField)->SetValue(BooleanValue(AValue), same);
        FQueryRowSelected = AValue;
    }
    QueryRowSelectChanged(AValue);
}

void TDataListSelectBaseView::QueryRowSelectChanged(bool AValue)
{
    TOrviVertExBizTable &list = *GetDataListSet();
    if (list.ObjectCount() > SelectAllAskLimit
        && !QueryYesNoMsg(QStringLiteral("目标记录超过200条，【全选】操作将会花费大量时间，确定继续操作吗?"),
                          QStringLiteral("询问")))
        return;
    SetRecordsSelected(AValue);
    UpdateSelectedHint();
}

void TDataListSelectBaseView::SetRecordsSelected(bool AValue)
{
    TOrviVertExBizTable &list = *GetDataListSet();
    const DataListSelectBaseViewP::TSetUpdate update(list);
    for (int index = 0; index < list.ObjectCount(); ++index) {
        TOrviBizObject &record = *list.GetBizObject(index);
        if (IsRecordSelected(record) != AValue) {
            bool same = false;
            record.GetCellByField(FSelelctBoxField)->SetValue(BooleanValue(AValue), same);
            SelectChanged(record, AValue);
        }
        if (index % DataListSelectBaseViewP::SelectAllEventStep == 0)
            DataListSelectBaseViewP::ProcessPaintEvents();
    }
}

void TDataListSelectBaseView::InverseSelect()
{
    if (!FMultiSelect)
        return;
    TOrviVertExBizTable &list = *GetDataListSet();
    {
        const DataListSelectBaseViewP::TSetUpdate update(list);
        for (int index = 0; index < list.ObjectCount(); ++index) {
            TOrviBizObject &record = *list.GetBizObject(index);
            const bool value = !IsRecordSelected(record);
            bool same = false;
            record.GetCellByField(FSelelctBoxField)->SetValue(BooleanValue(value), same);
            SelectChanged(record, value);
        }
    }
    UpdateSelectedHint();
}

// The selected grid.

int TDataListSelectBaseView::SelectedCount() const
{
    return gridSelected->RowCount() - gridSelected->FixedRowCount();
}

void TDataListSelectBaseView::UpdateSelectedHint()
{
    lblSelectedHint->setText(QStringLiteral("(已选择%1条记录)").arg(SelectedCount()));
}

TOrviDataRow *TDataListSelectBaseView::SelectedDataRow(int AGridRow) const
{
    return TOrviListSelectFiller::GetGridRowData(*gridSelected, AGridRow);
}

void TDataListSelectBaseView::AppendSelected(TOrviDataTable &ADataTable, TOrviDataRow &ADataRow)
{
    if (FSelectedTableMap)
        FListFiller->AppendRenderData(*FSelectedTableMap, ADataTable, &ADataRow, *gridSelected);
}

// The rows of every selected range go, in runs from the bottom up so that
// the rows still to delete keep their indexes.
void TDataListSelectBaseView::DeleteSelectedRows()
{
    TGxGridSelection &selection = gridSelected->Selection();
    std::set<int> rows;
    for (std::int32_t i = 0; i < selection.RangeCount(); ++i) {
        const TGxGridRange &range = selection.Ranges(i);
        const int top = std::max(range.GetTop(), gridSelected->FixedRowCount());
        const int bottom = std::min(range.GetBottom(), gridSelected->RowCount() - 1);
        for (int row = top; row <= bottom; ++row)
            rows.insert(row);
    }
    for (auto row = rows.rbegin(); row != rows.rend();) {
        const int bottom = *row;
        int top = bottom;
        while (++row != rows.rend() && *row == top - 1)
            --top;
        gridSelected->DeleteRow(top, bottom - top + 1);
    }
    UpdateSelectedHint();
}

void TDataListSelectBaseView::MoveSelectedRow(int AOffset)
{
    TGxGridSelection &selection = gridSelected->Selection();
    if (selection.RangeCount() > 1) {
        ShowHintMsg(QStringLiteral("你选择了多个区域，请检查!"), QStringLiteral("提示"));
        return;
    }
    const int row = selection.Current().y();
    const int target = row + AOffset;
    if (gridSelected->RowCount() <= 2 || row < gridSelected->FixedRowCount() || target < gridSelected->FixedRowCount()
        || target >= gridSelected->RowCount())
        return;
    gridSelected->MoveRow(row, target);
    gridSelected->ChangeCurrent(QPoint(selection.Current().x(), target), true, true);
}

void TDataListSelectBaseView::SelectedColMoved(int AFrom, int ATo)
{
    if (FMultiSelect && AFrom > 1 && ATo > 1)
        gridSelected->MoveCol(AFrom - 1, ATo - 1);
}

void TDataListSelectBaseView::ShowStatInfo(TGxCustomGrid &AGrid)
{
    lblStatInfo->setText(TOrviGridHelper::StatSelectInfo(AGrid, false));
}

void TDataListSelectBaseView::OkClick()
{
    if (FMultiSelect && SelectedCount() <= 0) {
        ShowHintMsg(QStringLiteral("未有选择项，请选择一条以上的数据!"), QStringLiteral("提示"));
        return;
    }
    CloseDlg(mrOk);
}
