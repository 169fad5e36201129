#pragma once
// The event trees of the client formula editor. A builder fills one tree
// grid: the fixed events of a form or a form list, the groups of objects
// that raise events (each object with its code blocks), the state and
// call-centre events, the register's groups and the script node. Every node
// carries a bind (the node's data points at it) that knows the node's
// caption and icon (indices of the business image list) and makes the
// node's property page. Fixed and state events are created in the working
// formula the first time their node is used (LoadInfo). Main thread.

#include <functional>
#include <memory>
#include <vector>

#include <QString>

class IOrviBizTemplate;
class TClientFormulaManageView;
class TGxTreeNode;
class TOrviClientCodeBlock;
class TOrviClientDefineBaseView;
class TOrviClientEventHandler;
class TOrviClientFormula;
class TOrviEventRegister;
class TOrviEventTreeBuilder;
class TOrviVornGridNaviTreeView;
struct TOrviEventTypeRegisterItem;

class TOrviNodeBind
{
public:
    TOrviNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ABindNode, TOrviClientEventHandler *AEvent);
    virtual ~TOrviNodeBind() = default;
    TOrviNodeBind(const TOrviNodeBind &) = delete;
    TOrviNodeBind &operator=(const TOrviNodeBind &) = delete;

    TGxTreeNode &BindNode() const { return FBindNode; }
    TOrviClientEventHandler *GetEventHandler() const { return FEvent; }
    // Creates the node's event in the working formula when it has none yet.
    virtual void LoadInfo() {}
    // Sets the node's text and icon and answers the text.
    virtual QString UpdateNodeCaption() = 0;
    // A new page for the node, handed the editor's context.
    virtual std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() = 0;

protected:
    QString SetNodeCaption(const QString &ACaption, int AImageIndex);
    // AView given the event, the page service and the editor's context.
    std::unique_ptr<TOrviClientDefineBaseView> InitPage(std::unique_ptr<TOrviClientDefineBaseView> AView) const;
    std::unique_ptr<TOrviClientDefineBaseView> EventPage(const QString &AEventName) const;
    std::unique_ptr<TOrviClientDefineBaseView> EventPage(const QString &ACaption, const QString &ADesc) const;

    TOrviEventTreeBuilder &FOwner;
    TGxTreeNode &FBindNode;
    TOrviClientEventHandler *FEvent;
};

class TOrviEventTreeBuilder
{
public:
    TOrviEventTreeBuilder(TOrviClientFormula &AFormula, IOrviBizTemplate *ABizTemplate,
                          TClientFormulaManageView &AFormulaManagerView, TOrviVornGridNaviTreeView &ATree,
                          bool IsFormList);
    ~TOrviEventTreeBuilder();

    void InitEventRegist(const TOrviEventRegister *AEventRegister) { FEventRegister = AEventRegister; }
    void BuildFormTree(bool IsHasStateNode);
    void BuildFormListTree(bool HasDbClickRowEvent);
    void BuildScriptTree(TOrviVornGridNaviTreeView &AScriptTree);
    // Every bind, in list order, sets its node's text and icon.
    void UpdateNodeCaption();

    TOrviClientFormula &Formula() const { return FFormula; }
    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    TClientFormulaManageView &FormulaManagerView() const { return FFormulaManagerView; }
    bool IsFormList() const { return FIsFormList; }
    // The bind of a node; none for a node without one.
    static TOrviNodeBind *BindOf(const TGxTreeNode *ANode);

private:
    template <class TBind, class... TArgs>
    TOrviNodeBind &Add(TGxTreeNode *AParent, TArgs &&...AArgs);
    using TEventCreator = std::function<TOrviClientEventHandler *(TOrviClientFormula &)>;
    void AddFixedEvent(const QString &AEventName, const QString &ACaption, int AImageIndex,
                       const TEventCreator &ACreator);
    // The group with one object node for every handler of the event, in formula order.
    void AddGroup(const QString &AEventName, const QString &ACaption, int AImageIndex, int AObjImageIndex);
    void AddRegisterGroups();
    void AddStateNodes();
    void AddVoipNodes();
    void BindRegisteredEvents();
    void BuildCodeBlockNodeList(TGxTreeNode &AParentNode, TOrviClientEventHandler &AEvent);

    TOrviClientFormula &FFormula;
    IOrviBizTemplate *FBizTemplate;
    TClientFormulaManageView &FFormulaManagerView;
    TOrviVornGridNaviTreeView &FTree;
    bool FIsFormList;
    const TOrviEventRegister *FEventRegister = nullptr;
    std::vector<std::unique_ptr<TOrviNodeBind>> FBinds;
    // The register's group nodes with their items, in register order.
    std::vector<std::pair<TGxTreeNode *, const TOrviEventTypeRegisterItem *>> FOutObjEventGroupList;
};
