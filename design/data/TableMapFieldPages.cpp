/*
 * Creates the five field pages and stands between them and the table map editor. Refreshes come
 * from the editor and fan out to the pages inside an update scope; edits come back through
 * Guarded, which finds the current field and hands it to the page's handler. For the
 * data-interface selection view, ShowSelectView records the purpose, and the later callbacks use
 * that record to choose the receiving page. The working copy, template and grids belong to the
 * editor and are read from it on each call, so nothing here goes stale when it replaces them.
 */
#include "TableMapFieldPages.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviDataSpecHelper.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "TableMapCtrlPage.h"
#include "TableMapExTypePage.h"
#include "TableMapInputPage.h"
#include "TableMapSpecPage.h"
#include "TableMapValidatePage.h"
#include "TableMapView.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QTabWidget>

// The pages receive this object before it is complete. Their constructors may keep the reference
// but must not call methods that reach a page not yet made. Members are built in the order the
// header declares them, which is therefore also the order in which the pages can add their tabs.
TTableMapFieldPages::TTableMapFieldPages(TTableMapView &AView, QTabWidget &APageControl)
    : FView(AView), FPageControl(APageControl), FSpecPage(std::make_unique<TTableMapSpecPage>(*this, APageControl)),
      FValidatePage(std::make_unique<TTableMapValidatePage>(*this, APageControl)),
      FCtrlPage(std::make_unique<TTableMapCtrlPage>(*this, APageControl)),
      FInputPage(std::make_unique<TTableMapInputPage>(*this, APageControl)),
      FExTypePage(std::make_unique<TTableMapExTypePage>(*this, APageControl))
{
    ShowExTypeTab(false);
    // The grid keeps a handler that captures this object, so the grid must not raise a button
    // click after this object is gone.
    FView.gridTableDesign->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) {
        if (ACol == FView.FRegulateCol)
            FView.Guarded([this] { PickDataSpec(); });
    };
}

// Defined here, where the page classes are complete, because unique_ptr cannot delete a type that
// is only declared.
TTableMapFieldPages::~TTableMapFieldPages() = default;

void TTableMapFieldPages::Refresh(TOrviFieldMap *AField)
{
    const TOrviUpdateScope update(FView);
    FSpecPage->Refresh(AField);
    FValidatePage->Refresh(AField);
    FCtrlPage->Refresh(AField);
    FInputPage->Refresh(AField);
    FExTypePage->Refresh(AField);
}

void TTableMapFieldPages::FieldTypeChanged(TOrviFieldMap &AField)
{
    const TOrviUpdateScope update(FView);
    FValidatePage->Refresh(&AField);
    FInputPage->Refresh(&AField);
    FCtrlPage->Refresh(&AField);
}

void TTableMapFieldPages::ExCellTypeChanged(TOrviFieldMap &AField)
{
    {
        // The inner block closes the update scope before the tab is switched, so handlers reacting
        // to the switch are not silenced as part of the refresh. A change to ctNone does not hide
        // the tab; that is left to ShowExTypeTab.
        const TOrviUpdateScope update(FView);
        FExTypePage->Refresh(&AField);
    }
    if (AField.ExCellType() != ctNone)
        ShowTab(FExTypePage->Page());
}

void TTableMapFieldPages::ColumnEntered(int ACol, const TOrviFieldMap &AField)
{
    if (ACol == FView.FExCellTypeCol) {
        if (AField.ExCellType() != ctNone)
            ShowTab(FExTypePage->Page());
        // Comes second on purpose of order: for a memo or image field that also has an extended
        // type, the input page ends up in front.
        if (AField.FieldType() == lftMemo || AField.FieldType() == lftImage)
            FPageControl.setCurrentWidget(&FInputPage->Page());
    } else if (ACol == FView.FRegulateCol) {
        FPageControl.setCurrentWidget(&FSpecPage->Page());
    }
}

void TTableMapFieldPages::ShowExTypeTab(bool AVisible)
{
    FPageControl.setTabVisible(FPageControl.indexOf(&FExTypePage->Page()), AVisible);
}

// Also works for a page whose tab is hidden, as the extended-type tab is from the start.
void TTableMapFieldPages::ShowTab(QWidget &APage)
{
    FPageControl.setTabVisible(FPageControl.indexOf(&APage), true);
    FPageControl.setCurrentWidget(&APage);
}

void TTableMapFieldPages::PickDataSpec()
{
    TOrviFieldMap *field = CurrentField();
    if (!field)
        return;
    if (!FView.CheckTableName() || !FView.CheckFieldCaptions()) {
        ShowHintMsg(QStringLiteral("设置填写规范前，请确定数据项的正确性!"), QStringLiteral("提示"));
        return;
    }
    // The definition is saved before the view opens. The field found above is used again
    // afterwards, so saving must not replace the working copy's field objects.
    FView.SaveTableMapDefine();
    ShowSelectView(ltftDataSpec, field->InitSpecMap().DataSrc(), std::nullopt);
}

void TTableMapFieldPages::ShowSelectView(TOrviTemplateFuncSelectType APurpose, const TOrviQueryFuncDataSrc *ADataSrc,
                                         std::optional<TOrviDataSpecType> AKind)
{
    IOrviDataSpecSelectView *view = DataSpecHelper() ? DataSpecHelper()->GetSpecSelectView() : nullptr;
    if (!view)
        return;
    // Set before Execute, because a pick made while the view is open is routed by it. It keeps its
    // value afterwards and so also decides where a later DataSpecModified goes.
    FTempFuncSelectType = APurpose;
    view->FilterSpecType(AKind);
    TOrviUserTemplate *owner = view->OwnerTemplate();
    view->UpdateOwnerTemplate(Template());
    // The view is borrowed from the helper, so its former owner template is put back on every way
    // out, including an exception from Execute.
    const auto restoreOwner = qScopeGuard([view, owner] { view->UpdateOwnerTemplate(owner); });
    view->Execute(ADataSrc);
}

void TTableMapFieldPages::DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption)
{
    // An interface with an empty name reaches the pages as null, which stands for no interface.
    const IOrviTemplateFuncInfo *info = AFuncInfo.GetDataSpecName().isEmpty() ? nullptr : &AFuncInfo;
    if (FTempFuncSelectType == ltftFileInput) {
        FInputPage->FolderDataSrcSelected(info, ACaption);
        return;
    }
    FIsSelectNewDataSpec = true;
    // The guard clears the flag even if the page throws; otherwise IsSelectNewDataSpec would stay
    // true for later, unrelated changes. The folder route above and DataSpecModified never set it.
    const auto done = qScopeGuard([this] { FIsSelectNewDataSpec = false; });
    FSpecPage->DataSpecSelected(info, ACaption);
}

void TTableMapFieldPages::DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption)
{
    if (FTempFuncSelectType == ltftFileInput)
        FInputPage->FolderDataSrcSelected(&AFuncInfo, ACaption);
    else
        FSpecPage->DataSpecModified(AFuncInfo, ACaption);
}

bool TTableMapFieldPages::CheckTypeRanges()
{
    TGxCustomDataGrid &grid = *FView.gridTableDesign;
    // Field rows start at 1, and rows without a field are skipped. The check stops at the first
    // failure, so later rows are not examined.
    for (int row = 1; row < grid.RowCount(); ++row) {
        TOrviFieldMap *field = FView.RowField(row);
        // Handed to the validation page so that it can bring the row to front itself; the current
        // column is kept.
        const auto showField = [&] {
            grid.ChangeCurrent(QPoint(grid.CurCol(), row), true, true);
            FPageControl.setCurrentWidget(&FValidatePage->Page());
        };
        if (field && !FValidatePage->CheckTypeRange(*field, showField))
            return false;
    }
    return true;
}

TOrviTableMap &TTableMapFieldPages::Table() const
{
    // Needs a working copy to exist. CurrentField tests for one first, so code that has obtained a
    // field may call this.
    return *FView.FOperateTableMap;
}

TOrviUserTemplate *TTableMapFieldPages::Template() const
{
    return FView.FTemplate;
}

TOrviDataSpecHelper *TTableMapFieldPages::DataSpecHelper() const
{
    return FView.FDataSpecHelper;
}

TOrviFormGridManager *TTableMapFieldPages::GridList() const
{
    return FView.FGridList;
}

const TOrviBizPageService &TTableMapFieldPages::BizPageService() const
{
    return FView.BizPageService();
}

QWidget &TTableMapFieldPages::Owner() const
{
    return FView;
}

TOrviFieldMap *TTableMapFieldPages::CurrentField() const
{
    return FView.FOperateTableMap ? FView.RowField(FView.gridTableDesign->CurRow()) : nullptr;
}

bool TTableMapFieldPages::IsUpdating() const
{
    return FView.IsUpdating();
}

void TTableMapFieldPages::BeginUpdate()
{
    FView.BeginUpdate();
}

void TTableMapFieldPages::EndUpdate()
{
    FView.EndUpdate();
}

void TTableMapFieldPages::Changed()
{
    FView.SetIsChagned(true);
}

// The field is looked up inside the editor's guard, not before it, so a blocked handler does not
// touch the grid. AHandler is captured by reference and must therefore run before this returns.
void TTableMapFieldPages::Guarded(const std::function<void(TOrviFieldMap &AField)> &AHandler)
{
    FView.Guarded([this, &AHandler] {
        if (TOrviFieldMap *field = CurrentField())
            AHandler(*field);
    });
}

// Null when the builder reports failure, so callers must test the result. The callback and the
// table data are set again on each call, which brings an editor made earlier up to date with the
// present template and source table.
TExpressView *TTableMapFieldPages::ExpressView()
{
    if (!TOrviExpressViewBuilder::BuildExpressView(&FView, BizPageService(), false, FExpressView))
        return nullptr;
    // True tells the expression editor to show the replacement. Table() is evaluated when the
    // callback runs, so it yields the working copy of that moment.
    FExpressView->OnAdjustShowTable = [this](const IOrviBizClass &ATable, const IOrviBizClass *&AReplacement) {
        if (!IsEditedTable(ATable))
            return false;
        AReplacement = &Table();
        return true;
    };
    UpdateExpressViewData();
    return FExpressView;
}

void TTableMapFieldPages::UpdateExpressViewData()
{
    TOrviUserTemplate *templ = Template();
    if (!templ)
        return;
    FExpressView->SetSelfTemplate(templ);
    FExpressView->UpdateSelectData(*templ, *templ->GetMasterTableMap());
    const TOrviTableMap *source = FView.FSrcTableMap;
    // The master table was passed just above, so it is not passed a second time when it is also
    // the source. A single-data source is left out as well.
    if (source && !source->IsSingleData() && source != templ->GetMasterTableMap())
        FExpressView->UpdateSelectData(*templ, *source);
}

// The working copy stands in for the table it edits.
bool TTableMapFieldPages::IsEditedTable(const IOrviBizClass &ATable) const
{
    const TOrviTableMap *source = FView.FSrcTableMap;
    if (!source)
        return false;
    // A single-data source is matched by fill direction alone: each table with lfdNone counts as
    // the edited one, whichever definition it has. Other sources are matched by their property
    // definition.
    if (source->IsSingleData())
        return ATable.GetFillDirection() == lfdNone;
    return ATable.GetBizClassPropDefine() == source->GetBizClassPropDefine();
}

TOrviDataSpecDefine *TTableMapFieldPages::SpecDefine(TOrviFieldMap &AField)
{
    return FView.GetDataSpecDefine(AField);
}

QString TTableMapFieldPages::SpecCaption(const TOrviFieldMap &AField) const
{
    const int row = FView.RowOf(&AField);
    // Row 0 or below means the field has no row in the grid, which gives an empty caption here and
    // makes ShowSpecCaption do nothing.
    return row > 0 ? FView.gridTableDesign->GetCells(FView.FRegulateCol, row).GetAsString() : QString();
}

void TTableMapFieldPages::ShowSpecCaption(const TOrviFieldMap &AField, const QString &ACaption)
{
    const int row = FView.RowOf(&AField);
    if (row < 1)
        return;
    const TOrviUpdateScope update(FView);
    FView.gridTableDesign->GetCells(FView.FRegulateCol, row).SetAsString(ACaption);
}
