#pragma once
// The category tree panel beside a list: groups of tree views stacked in a
// host control, one per group of the list's "sortTreeDefine" that has a data
// interface, each filled from its tree-select run. A group's chosen nodes
// (the current node, or the ticked ones in multi-select mode) become filter
// items of the list's category filter manager, marked with the group as
// their Data.
//
// Layout: pixel groups take their height first, scale groups share what is
// left by their parameters, and the lowest shown group takes the rest; the
// groups above it carry a 6-pixel splitter below their tree. Dragging a
// splitter turns the new heights back into parameters, so that the next
// layout keeps them. Main thread only.

#include "OrviBizClass.h"
#include "OrviFilterExecutor.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviList.h"
#include "OrviUpdateController.h"
#include "OrviTreeFormFiller.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TGxTreeNode;
class TOrviBindInfoCenter;
class TOrviField;
class TOrviFilterItem;
class TOrviFilterManager;
class TOrviSortTreeDefine;
class TOrviSortTreeGroupDefine;
class TOrviSortTreeSplitter;
class TOrviSortTreeViewHelper;
class TOrviTreeListSelectSpecResult;
class TOrviTreeNodeActionHelper;
class TVornTreeView;

// Marks a node whose children are not loaded yet by the row's column
// "supposeHasChildren", so that it shows an expand box and loads them when
// it opens.
class TOrviSortTreeFiller : public TOrviTreeFormFiller
{
public:
    TOrviSortTreeFiller() : TOrviTreeFormFiller(true) {}

protected:
    void InitFieldIndexes(const TOrviDataTable &ADataTable) override;
    TOrviBindRecInfo *InitTreeNode(TGxTreeNode &ATreeNode, const TOrviDataRow &ADataRow) override;

private:
    int FSupposeHasChildrenColIndex = -1;
};

class TOrviSortTreeGroup
{
public:
    // Tag values of the layout.
    static constexpr int HiddenTag = 0, ShownTag = 1, BottomTag = 2;

    TOrviSortTreeGroup(TOrviSortTreeViewHelper &AOwner, TOrviSortTreeGroupDefine &ADefine, bool HasSplitter);
    ~TOrviSortTreeGroup();
    TOrviSortTreeGroup(const TOrviSortTreeGroup &) = delete;
    TOrviSortTreeGroup &operator=(const TOrviSortTreeGroup &) = delete;

    // Runs the interface and fills the tree; a failed run raises.
    void BuildSortView();
    // Rebuilds, then chooses again the nodes of the same caption paths.
    void UpdateSortView();
    void AlignClient();
    void Hide();
    void Visible(bool AValue);
    // At most one data node besides the all node.
    bool CanHide() const;
    void UpdatePosition(int ATop, int AHeight, bool IsBottom);
    int GetHeight() const;
    int SplitterHeight() const;
    bool IsPixelSize() const;
    bool IsShown() const;

    double HeightParam;
    int Tag = HiddenTag;

    TOrviSortTreeGroupDefine &SortGroupDefine() const { return FSortGroupDefine; }
    TVornTreeView &SortTreeView() const;
    // Nil for a group made without one.
    QWidget *Splitter() const;
    TGxTreeNode *AllNode() const { return FAllNode; }
    const std::vector<TOrviFilterItem *> &FilterItemList() const { return FFilterItemList; }

private:
    void InitTreeView();
    void RestoreTreeColumn();
    void FitTreeColumn();
    void LoadTree(TOrviTreeListSelectSpecResult &ASpec, TGxTreeNode *ALoadRoot);
    void PrepareNodes(TGxTreeNode *AFrom);
    void ShowExpandLevel();
    bool IsCheckMode() const;
    void DelayLoad(TGxTreeNode *ANode);
    void NodeSelected(TGxTreeNode *ANode);
    void NodeCheckChanged(TGxTreeNode *ANode);
    void DoubleClicked(int X, int Y);
    void FilterByCheckedNodes();
    void RemoveFilters();
    void AddNodeFilters(const std::vector<TGxTreeNode *> &ANodes);
    void AddMultiFieldFilters(const std::vector<TGxTreeNode *> &ANodes);
    void AddFieldFilter(TOrviField *AField, TOrviFilterOperator AOperator, const QStringList &AValues);
    QString NodeValue(const TGxTreeNode &ANode, bool IsAssignKey) const;
    QStringList CascadeValues(const TGxTreeNode &ANode, bool IsAssignKey) const;
    int DataLevel(const TGxTreeNode &ANode) const;
    bool IsTopDataNode(const TGxTreeNode &ANode) const;
    std::vector<TGxTreeNode *> TopCheckedNodes() const;
    QStringList CaptionPaths() const;
    QString CaptionPath(const TGxTreeNode &ANode) const;
    TGxTreeNode *FindByCaptionPath(const QString &APath) const;
    void NotifyUpdate();
    // Not loading, the panel not updating, and a filter manager to fill.
    bool IsReady() const;

    TOrviSortTreeViewHelper &FOwner;
    TOrviSortTreeGroupDefine &FSortGroupDefine;
    // Children of the host: Qt frees them with it, the group when it goes first.
    QPointer<TVornTreeView> FSortTreeView;
    QPointer<TOrviSortTreeSplitter> FSplitter;
    std::unique_ptr<TOrviBindInfoCenter> FBindRecInfoCenter;
    TOrviSortTreeFiller FListFiller;
    std::vector<TOrviFilterItem *> FFilterItemList;
    TGxTreeNode *FAllNode = nullptr;
    bool FIsLoading = false;
};

// What the panel's definition reads its fields through: each name or
// caption asked for becomes a string field of that name, kept by the panel.
class TOrviSortTreeBaseViewHelper : public IOrviSortTreeView, public IOrviFindFieldByNameCaption
{
public:
    TOrviSortTreeBaseViewHelper();
    ~TOrviSortTreeBaseViewHelper() override;

    void InitMasterTable(TOrviTableMap *ATableMap) override { FTableMap = ATableMap; }
    void InitSortFilterManager(TOrviFilterManager *ASortFilterManager) override
    {
        FSortFilterManager = ASortFilterManager;
    }
    void InitRunSpecManager(TOrviRunSpecManager *ARunSpecManager) override { FRunSpecManager = ARunSpecManager; }

    TOrviField *FindFieldByName(const QString &AName) const override;
    TOrviField *FindFieldByCaption(const QString &ACaption) const override;

    TOrviFilterManager *SortFilterManager() const { return FSortFilterManager; }
    TOrviRunSpecManager *RunSpecManager() const { return FRunSpecManager; }
    TOrviSortTreeDefine &SortTreeDefine() const { return *FSortTreeDefine; }
    TOrviUpdateController &UpdateCtrler() { return FUpdateCtrler; }

private:
    TOrviField *AddBindField(const QString &AName, const QString &ACaption) const;

    TOrviUpdateController FUpdateCtrler;
    TOrviFilterManager *FSortFilterManager = nullptr;
    TOrviTableMap *FTableMap = nullptr;
    mutable TOrviList<TOrviField> FSortTreeBindFieldList;
    std::unique_ptr<TOrviSortTreeDefine> FSortTreeDefine;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
};

class TOrviSortTreeViewHelper : public TOrviSortTreeBaseViewHelper
{
public:
    TOrviSortTreeViewHelper();
    ~TOrviSortTreeViewHelper() override;

    static std::unique_ptr<IOrviSortTreeView> Make();

    void SetNodeImageIndex(int AImageIndex) override { FNodeImageIndex = AImageIndex; }
    bool InitSortTree(const plat::JsonPtr &ASortInfoJo, QWidget *AParent, int AWidth) override;
    bool CanHideView() override;
    void Resize() override;
    void GetNewFormParams(TOrviParamValueList &AParamList) override;
    void UpdateSortView();
    void ClearSortView();

    int NodeImageIndex() const { return FNodeImageIndex; }
    int AllNodeImageIndex() const { return FAllNodeImageIndex; }
    void SetAllNodeImageIndex(int AValue) { FAllNodeImageIndex = AValue; }
    QWidget *BgCtrl() const { return FBgCtrl; }
    TOrviTreeNodeActionHelper &TreeNodeActionHelper() const { return *FTreeNodeActionHelper; }
    const std::vector<std::unique_ptr<TOrviSortTreeGroup>> &GroupViewList() const { return FGroupViewList; }
    TOrviSortTreeGroup *LastSizeGroup() const { return FLastSizeGroup; }
    int DisplayViewCount() const { return FDisplayViewCount; }

    // The splitter below AGroup was dragged by ADelta pixels: the group's
    // tree and the bottom group trade the height, the parameters follow and
    // the groups are laid out again.
    void SplitterMoved(TOrviSortTreeGroup &AGroup, int ADelta);

private:
    void SetHostWidth(int AWidth);
    void CreateGroups();
    void BuildGroups();
    bool PlacePixelGroups(int &AHeight);
    double MarkScaleGroups(int AHeight);
    void MarkBottomGroup();
    void PlaceGroups(double AFactor);
    void RescaleParams(TOrviSortTreeGroup &AMoved);
    TOrviSortTreeGroup *OtherScaleGroup(const TOrviSortTreeGroup &AMoved) const;
    static void Rescale(TOrviSortTreeGroup &AGroup, const TOrviSortTreeGroup &AAgainst);

    QPointer<QWidget> FBgCtrl;
    std::vector<std::unique_ptr<TOrviSortTreeGroup>> FGroupViewList;
    int FNodeImageIndex = 147;
    int FAllNodeImageIndex = 146;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    TOrviSortTreeGroup *FLastSizeGroup = nullptr;
    int FDisplayViewCount = 0;
    std::unique_ptr<QObject> FHostResizeWatcher;
};

// Installs the panel as the lists' category tree.
void RegisterSortTreeView();
