#pragma once
// The search popup of the navigation page: while the user types, the
// matches drop down under the search box as flat rows, and choosing one
// (click, Enter) hides the popup and hands its address and target to
// OnAppNavigateEvent.
//
// Two filters stand behind the one popup, picked at each search: the
// server filter when the filter field binds a list-select data interface
// (the interface is asked for 18 rows whose "名称" captions the rows and
// whose "URL" and "Target" are opened), the client filter otherwise (the
// catalogue in memory, by caption and by the initials of the captions'
// Chinese readings). Rows of the client filter carry their catalogue
// node, those of the server filter their data row; the server filter keeps
// the rows of every search until it goes. Main thread only.

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class IOrviBizView;
class TAppNavigateFillterView;
class TGxTree;
class TGxTreeNode;
class TOrviFieldMap;
class TOrviListSelectDataSrc;
class TOrviFormPopuper;
class TOrviTreeNodeActionHelper;
class TOrviVornGridNaviTreeView;

class TOrviNavigateFilter
{
public:
    explicit TOrviNavigateFilter(TAppNavigateFillterView &AOwnerView);
    virtual ~TOrviNavigateFilter() = default;
    TOrviNavigateFilter(const TOrviNavigateFilter &) = delete;
    TOrviNavigateFilter &operator=(const TOrviNavigateFilter &) = delete;

    // The owner's navigate step.
    void DoNavigate(const QString &AUrl, const QString &ATarget);
    virtual void Filter(const QString &AFilterText) = 0;
    // Opens what the row of the popup's grid stands for.
    virtual void Navigate(TGxTreeNode *ADataGridNode) = 0;

protected:
    TAppNavigateFillterView &FOwnerView;
    TOrviVornGridNaviTreeView &FDataGrid;
};

// Searches a catalogue tree below one node (the whole tree without one),
// depth first in pre-order, into every node's children whether it matched
// or not. An empty text matches nothing.
class TOrviClientSrcNavigateFilter : public TOrviNavigateFilter
{
public:
    TOrviClientSrcNavigateFilter(TAppNavigateFillterView &AOwnerView, TGxTree &ASrcTree);

    void SetFilterParentNode(TGxTreeNode *AValue) { FFilterParentNode = AValue; }
    // Lower-cased, AFilterText occurs in the lower-cased caption or in the
    // caption whose Chinese characters became their lower-case initials.
    static bool IsMatch(const QString &ACaption, const QString &ALowerText);

    void Filter(const QString &AFilterText) override;
    // A catalogue node with an address opens it with its target.
    void Navigate(TGxTreeNode *ADataGridNode) override;

private:
    void Search(const TGxTreeNode &AParent, const QString &ALowerText);

    TGxTree &FSrcTree;
    TGxTreeNode *FFilterParentNode = nullptr;
};

class TOrviServerNavigateFilter : public TOrviNavigateFilter
{
public:
    TOrviServerNavigateFilter(TAppNavigateFillterView &AOwnerView, IOrviBizView &ABizView);
    ~TOrviServerNavigateFilter() override;

    // The filter field's list-select data interface (borrowed), or none;
    // each call starts a new query.
    void SetDataSrc(const TOrviListSelectDataSrc *ADataSrc);
    // The text goes as the parameter "过滤值" of a query for 18 rows.
    void Filter(const QString &AFilterText) override;
    // "URL" of the row's data row with its "Target" (none without the column).
    void Navigate(TGxTreeNode *ADataGridNode) override;

private:
    class TData;

    void ShowResult();

    IOrviBizView &FBizView;
    std::unique_ptr<TData> FData;
};

class TAppNavigateFillterView : public QWidget
{
public:
    using TOnAppNavigateEvent = std::function<void(const QString &AUrl, const QString &ATarget)>;

    // The client filter searches AClientSrcTree; the server filter runs its
    // data interface for ABizView.
    TAppNavigateFillterView(TGxTree &AClientSrcTree, IOrviBizView &ABizView);
    ~TAppNavigateFillterView() override;

    // The filter field (the master field "过滤" of the catalogue's class
    // template), or none.
    void UpdateFillerInfo(const TOrviFieldMap *AFiterField);
    // Clicks in AControl leave the popup open; kept until the popup exists.
    void RegisterLinkCtrl(QWidget *AControl);
    // Searches below AStartFilterRootNode (everything without one) and drops
    // the popup below APopupOwnerScreenRect.
    void Filter(TGxTreeNode *AStartFilterRootNode, const QRect &APopupOwnerScreenRect, const QString &AFilterText);
    // Max(owner width, 300) wide, min(own height, 540) high.
    void PopupView();
    void HideView();
    // Hides the view, then raises OnAppNavigateEvent.
    void Navigate(const QString &AUrl, const QString &ATarget);

    TOrviVornGridNaviTreeView &DataGrid() const { return *FDataGrid; }
    // None before the first popup.
    TOrviFormPopuper *Popuper() const { return FPopuper.get(); }
    bool IsServerFilter() const;

    TOnAppNavigateEvent OnAppNavigateEvent;

private:
    TOrviNavigateFilter &ChooseFilter();
    // Enter opens the current row, Escape hides (and passes the key on), Up
    // and Down move the current row within the rows.
    bool HandleKeyDown(std::uint16_t AKey);
    void MoveCurrent(int AStep);
    void CreatePopuper();

    TOrviVornGridNaviTreeView *FDataGrid;
    std::vector<QPointer<QWidget>> FLinkCtrlList;
    const TOrviFieldMap *FFiterField = nullptr;
    IOrviBizView &FBizView;
    std::unique_ptr<TOrviFormPopuper> FPopuper;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    std::unique_ptr<TOrviClientSrcNavigateFilter> FClientFilter;
    std::unique_ptr<TOrviServerNavigateFilter> FServerFilter;
    TOrviNavigateFilter *FCurFilter = nullptr;
    QRect FPopupOwnerScreenRect;
};
