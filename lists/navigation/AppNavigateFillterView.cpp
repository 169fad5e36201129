/*
 * Shows a drop-down list of navigation entries that match a typed text and opens the chosen one.
 * Filter picks a source: the client filter searches a tree already in memory, and the server
 * filter runs a query when the current field has a list-select source. Either one refills the
 * shared grid, storing in each row a pointer to its origin, and then shows or hides the popup. A
 * click or the Return key hands the current row back to the filter that filled the grid, which
 * reads the address and passes it through the view to OnAppNavigateEvent.
 */
#include "AppNavigateFillterView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizViewIntf.h"
#include "OrviCatalogTree.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"
#include "OrviPageInfo.h"
#include "OrviParamValueList.h"
#include "OrviPinyinInitials.h"
#include "OrviPopupMenuView.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviVornGridNaviTreeView.h"

#include <VclKeys.h>

#include <algorithm>

namespace {

// The popup is as wide as its owner but not narrower than this: an owner 180 wide gets 300, one
// 420 wide keeps 420. The height is only capped.
constexpr int FillterViewMinWidth = 300;
constexpr int FillterViewMaxHeight = 540;
constexpr int FillterQueryPageSize = 18;

// Inside a begin/end-update bracket of the grid: its rows go first.
class TFillterGridUpdate
{
public:
    explicit TFillterGridUpdate(TOrviVornGridNaviTreeView &AGrid) : FGrid(AGrid)
    {
        FGrid.BeginUpdate();
        FGrid.Tree().Clear();
    }
    // Ending the update in the destructor keeps the bracket balanced on an early return or an
    // exception.
    ~TFillterGridUpdate() { FGrid.EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    TFillterGridUpdate(const TFillterGridUpdate &) = delete;
    TFillterGridUpdate &operator=(const TFillterGridUpdate &) = delete;

private:
    TOrviVornGridNaviTreeView &FGrid;
};

// AData is untyped and only borrowed. The filter that adds the row must cast it back to the same
// type in its Navigate, and the object must live as long as the row.
TGxTreeNode *AddFillterRow(TOrviVornGridNaviTreeView &AGrid, const QString &ACaption, int AImageIndex, void *AData)
{
    TGxTreeNode *row = AGrid.Tree().AddNode(nullptr);
    row->SetCaption(ACaption);
    row->SetImageIndex(AImageIndex);
    row->SetData(AData);
    return row;
}

// Null means no field, no spec or another kind of source; the view takes each of these as a sign
// to filter on the client.
const TOrviListSelectDataSrc *ListSelectSourceOf(const TOrviFieldMap *AField)
{
    if (!AField || !AField->HasSpec())
        return nullptr;
    return dynamic_cast<const TOrviListSelectDataSrc *>(AField->SpecMap()->DataSrc());
}

} // namespace

TOrviNavigateFilter::TOrviNavigateFilter(TAppNavigateFillterView &AOwnerView)
    : FOwnerView(AOwnerView), FDataGrid(AOwnerView.DataGrid())
{
}

void TOrviNavigateFilter::DoNavigate(const QString &AUrl, const QString &ATarget)
{
    FOwnerView.Navigate(AUrl, ATarget);
}

// The client filter.

TOrviClientSrcNavigateFilter::TOrviClientSrcNavigateFilter(TAppNavigateFillterView &AOwnerView, TGxTree &ASrcTree)
    : TOrviNavigateFilter(AOwnerView), FSrcTree(ASrcTree)
{
}

// ALowerText must already be in lower case, since only the caption is converted here. The initials
// let a Chinese caption be found from Latin keys, as 帮助 by "bz".
bool TOrviClientSrcNavigateFilter::IsMatch(const QString &ACaption, const QString &ALowerText)
{
    return ACaption.toLower().contains(ALowerText) || GetPinyinInitials(ACaption, pcLower).contains(ALowerText);
}

void TOrviClientSrcNavigateFilter::Filter(const QString &AFilterText)
{
    {
        // The inner block closes the update before the rows are counted and the current row is
        // set. With an empty text nothing is added, so the view is hidden below.
        const TFillterGridUpdate update(FDataGrid);
        if (!AFilterText.isEmpty())
            Search(FFilterParentNode ? *FFilterParentNode : *FSrcTree.VirtualRoot(), AFilterText.toLower());
    }
    if (FDataGrid.Tree().Count() == 0) {
        FOwnerView.HideView();
        return;
    }
    // Selecting the first row gives the Return key a target without a prior arrow key.
    FDataGrid.SetCurRow(FDataGrid.TreeRow());
    FOwnerView.PopupView();
}

void TOrviClientSrcNavigateFilter::Search(const TGxTreeNode &AParent, const QString &ALowerText)
{
    for (int i = 0; i < AParent.ChildCount(); ++i) {
        TGxTreeNode *node = AParent.Items(i);
        if (IsMatch(node->Caption(), ALowerText))
            AddFillterRow(FDataGrid, node->Caption(), node->ImageIndex(), node);
        // Children are searched even when their parent does not match, and a match comes before
        // its own descendants. The node where the search starts is not tested itself.
        Search(*node, ALowerText);
    }
}

void TOrviClientSrcNavigateFilter::Navigate(TGxTreeNode *ADataGridNode)
{
    // The row's data is the source node itself. A missing row or an empty Href is ignored.
    const auto *node = ADataGridNode ? static_cast<const TOrviCatalogNode *>(ADataGridNode->Data()) : nullptr;
    if (node && !node->Href.isEmpty())
        DoNavigate(node->Href, node->Target);
}

// The server filter.

// The query and its results: rows of every result live in the buffer, so
// that the grid's rows stay valid whatever the query does with its results.
class TOrviServerNavigateFilter::TData
{
public:
    TData() : QueryInfo(true)
    {
        QueryInfo.GetPageInfo()->PageSize = FillterQueryPageSize;
    }

    const TOrviListSelectDataSrc *DataSrc = nullptr;
    TOrviListSelectQueryInfo QueryInfo;
    std::unique_ptr<IOrviListSelectSpecQuery> DataSpecQueryHelper;
    // Points to a result that belongs to the query helper, so it must be cleared before the helper
    // is released.
    TOrviListSelectSpecResult *Spec = nullptr;
    TOrviDataTable DataRowBuffer;
};

TOrviServerNavigateFilter::TOrviServerNavigateFilter(TAppNavigateFillterView &AOwnerView, IOrviBizView &ABizView)
    : TOrviNavigateFilter(AOwnerView), FBizView(ABizView), FData(std::make_unique<TData>())
{
}

// Defined here because the unique_ptr can destroy TData only where that type is complete.
TOrviServerNavigateFilter::~TOrviServerNavigateFilter() = default;

// ADataSrc may be null when the field has no list source. Filter must then not be given a text, as
// it dereferences the source; the view chooses this filter only while there is one.
void TOrviServerNavigateFilter::SetDataSrc(const TOrviListSelectDataSrc *ADataSrc)
{
    // The old query's results go with it; their rows are in the buffer.
    FData->Spec = nullptr;
    FData->DataSpecQueryHelper.reset();
    FData->DataSrc = ADataSrc;
}

void TOrviServerNavigateFilter::Filter(const QString &AFilterText)
{
    // An empty text clears the rows without asking the server, but the popup still opens, unlike
    // with the client filter.
    if (AFilterText.isEmpty()) {
        const TFillterGridUpdate update(FDataGrid);
    } else {
        FData->QueryInfo.ParamValueList().SetValue(QStringLiteral("过滤值"), AFilterText);
        // The helper is made on first use and kept for further texts until SetDataSrc drops it.
        if (!FData->DataSpecQueryHelper)
            FData->DataSpecQueryHelper = MakeListSelectSpecQuery(FBizView, FData->QueryInfo, *FData->DataSrc);
        // Without a result the rows of the previous query stay in the grid.
        if (TOrviListSelectSpecResult *result = FData->DataSpecQueryHelper->Execute()) {
            FData->Spec = result;
            ShowResult();
        }
    }
    FOwnerView.PopupView();
}

void TOrviServerNavigateFilter::ShowResult()
{
    TOrviDataTable &buffer = FData->DataRowBuffer;
    // The buffer keeps the rows of earlier queries, so the new ones begin at the old count. With
    // 18 rows held and 5 taken over, the loop below shows rows 18 to 22.
    const int first = buffer.GetDataRowCount();
    if (TOrviFormDataTable *table = FData->Spec->DataTable())
        buffer.TakeOverRows(*table);
    FData->QueryInfo.GetPageInfo()->Total = FData->Spec->PageInfo().Total;
    const int caption = buffer.FindDataColumnIndex(QStringLiteral("名称"));
    const int image = buffer.FindDataColumnIndex(QStringLiteral("ImageIndex"));
    const TFillterGridUpdate update(FDataGrid);
    for (int i = first; i < buffer.GetDataRowCount(); ++i) {
        TOrviDataRow *row = buffer.DataRows(i);
        AddFillterRow(FDataGrid, row->GetAsString(caption), int(row->GetAsInt64(image)), row);
    }
}

void TOrviServerNavigateFilter::Navigate(TGxTreeNode *ADataGridNode)
{
    const auto *row = ADataGridNode ? static_cast<const TOrviDataRow *>(ADataGridNode->Data()) : nullptr;
    if (!row)
        return;
    const TOrviDataTable &buffer = FData->DataRowBuffer;
    // The Target column is optional; an index below 0 gives an empty target.
    const int target = buffer.FindDataColumnIndex(QStringLiteral("Target"));
    DoNavigate(row->GetAsString(buffer.FindDataColumnIndex(QStringLiteral("URL"))),
               target < 0 ? QString() : row->GetAsString(target));
}

// The view.

TAppNavigateFillterView::TAppNavigateFillterView(TGxTree &AClientSrcTree, IOrviBizView &ABizView)
    : FDataGrid(new TOrviVornGridNaviTreeView(this)), FBizView(ABizView),
      FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>()),
      FClientFilter(std::make_unique<TOrviClientSrcNavigateFilter>(*this, AClientSrcTree))
{
    hide();
    TOrviVornGridNaviTreeView &grid = *FDataGrid;
    InitNaviDropList(*this, grid);
    grid.SetDefaultFixedRowHeight(0);
    grid.SetDefaultFixedColWidth(0);
    grid.SetFixedRowFirstNo(-1);
    grid.SetFixedColFirstNo(-1);
    grid.SetRowCount(1);
    grid.SetColCount(2);
    // The filter is looked up at the moment of the click, not bound here, because it can change
    // between two calls of Filter.
    FTreeNodeActionHelper->Init(
        grid, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { ChooseFilter().Navigate(ANode); }, false, false,
        false);
}

// The popup holds this form as its child: the form leaves it before it goes.
TAppNavigateFillterView::~TAppNavigateFillterView()
{
    // The FPopuper member is destroyed after this body, and a QWidget deletes its children, so
    // remaining in it would delete this object twice.
    if (FPopuper)
        setParent(nullptr);
}

bool TAppNavigateFillterView::IsServerFilter() const
{
    return ListSelectSourceOf(FFiterField) != nullptr;
}

void TAppNavigateFillterView::UpdateFillerInfo(const TOrviFieldMap *AFiterField)
{
    // Only the pointer is kept, so the field map must stay alive while it is set. A server filter
    // not yet created gets its source later, in Filter.
    FFiterField = AFiterField;
    if (FServerFilter)
        FServerFilter->SetDataSrc(ListSelectSourceOf(AFiterField));
}

void TAppNavigateFillterView::RegisterLinkCtrl(QWidget *AControl)
{
    // Until the first popup there is nothing to register with, so the controls wait in a list that
    // CreatePopuper hands over.
    if (FPopuper)
        FPopuper->RegisterLinkCtrl(AControl);
    else
        FLinkCtrlList.emplace_back(AControl);
}

TOrviNavigateFilter &TAppNavigateFillterView::ChooseFilter()
{
    // Before the first call of Filter no filter is current, and the client filter answers.
    if (FCurFilter)
        return *FCurFilter;
    return *FClientFilter;
}

void TAppNavigateFillterView::Filter(TGxTreeNode *AStartFilterRootNode, const QRect &APopupOwnerScreenRect,
                                     const QString &AFilterText)
{
    // Stored first because the filter calls PopupView before it returns, and that reads the
    // rectangle.
    FPopupOwnerScreenRect = APopupOwnerScreenRect;
    if (IsServerFilter()) {
        if (!FServerFilter) {
            FServerFilter = std::make_unique<TOrviServerNavigateFilter>(*this, FBizView);
            FServerFilter->SetDataSrc(ListSelectSourceOf(FFiterField));
        }
        FCurFilter = FServerFilter.get();
    } else {
        FCurFilter = FClientFilter.get();
    }
    // The start node matters only to the client filter, where null means the whole tree.
    FClientFilter->SetFilterParentNode(AStartFilterRootNode);
    FCurFilter->Filter(AFilterText);
}

void TAppNavigateFillterView::CreatePopuper()
{
    FPopuper = std::make_unique<TOrviFormPopuper>();
    QPalette colours = FPopuper->palette();
    colours.setColor(QPalette::Window, Qt::white);
    FPopuper->setPalette(colours);
    FPopuper->setAutoFillBackground(true);
    FPopuper->SetOnHandleKeyDown([this](std::uint16_t AKey, plat::TShiftState) { return HandleKeyDown(AKey); });
    FPopuper->SetChildView(this);
    // A waiting control may have been destroyed in the meantime; its QPointer is then null and is
    // skipped.
    for (const QPointer<QWidget> &control : FLinkCtrlList)
        if (control)
            FPopuper->RegisterLinkCtrl(control);
    FLinkCtrlList.clear();
}

void TAppNavigateFillterView::PopupView()
{
    const int width = std::max(FPopupOwnerScreenRect.width(), FillterViewMinWidth);
    const int height = std::min(this->height(), FillterViewMaxHeight);
    // QRect's right and bottom are the last pixels inside, while this rectangle ends one past
    // them: left 100 and width 200 give right() 299, hence 300.
    const plat::TRect owner{FPopupOwnerScreenRect.left(), FPopupOwnerScreenRect.top(),
                            FPopupOwnerScreenRect.right() + 1, FPopupOwnerScreenRect.bottom() + 1};
    // The first showing creates the popup and places it through the callback; later ones move the
    // existing popup and bring it to the front.
    if (!FPopuper) {
        CreatePopuper();
        FPopuper->Popup([&](TOrviPopupMenuView &APopup) { APopup.UpdatePopition(owner, width, height); });
        return;
    }
    FPopuper->UpdatePopition(owner, width, height);
    FPopuper->show();
    FPopuper->raise();
}

void TAppNavigateFillterView::HideView()
{
    if (FPopuper)
        FPopuper->CloseUp();
    else
        hide();
}

void TAppNavigateFillterView::Navigate(const QString &AUrl, const QString &ATarget)
{
    // The popup is closed before the event handler runs, and also when no handler is set.
    HideView();
    if (OnAppNavigateEvent)
        OnAppNavigateEvent(AUrl, ATarget);
}

bool TAppNavigateFillterView::HandleKeyDown(std::uint16_t AKey)
{
    switch (AKey) {
    case plat::VK_RETURN:
        // The current node may be null, which both filters accept.
        ChooseFilter().Navigate(FDataGrid->CurNode());
        return true;
    // Escape closes the list but is reported as not handled, unlike the other keys dealt with
    // here.
    case plat::VK_ESCAPE: HideView(); return false;
    case plat::VK_UP: MoveCurrent(-1); return true;
    case plat::VK_DOWN: MoveCurrent(1); return true;
    default: return false;
    }
}

void TAppNavigateFillterView::MoveCurrent(int AStep)
{
    TOrviVornGridNaviTreeView &grid = *FDataGrid;
    const int row = grid.CurRow() + AStep;
    // A step beyond the first or last tree row is dropped, so the selection stops at the ends and
    // does not wrap.
    if (grid.RowCount() < 2 || row < grid.TreeRow() || row >= grid.RowCount())
        return;
    if (AStep < 0)
        grid.setFocus();
    grid.SetCurRow(row);
    grid.InvalidateRow(row, 1);
}
