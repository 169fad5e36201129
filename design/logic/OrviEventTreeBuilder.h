#pragma once
// The event trees of the client formula editor. A builder fills one tree
// grid: the fixed events of a form or a form list, the groups of objects
// that raise events (each object with its code blocks), the state and
// call-centre events, the register's groups and the script node. Every node
// carries a bind (the node's data points at it) that knows the node's
// caption and icon (indices of the business image list) and makes the
// node's property page. Fixed and state events are created in the working
// formula the first time their node is used (LoadInfo). The binds also
// carry the editing operations of the editor's tool bar: each answers the
// buttons it offers (UpdateToolBar) and adds, deletes, moves, copies and
// pastes beneath its node, straight into the working formula. Main thread.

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

namespace OrviNodeBindsP {
class TOrviGroupNodeBind;
struct TOrviGroupInfo;
} // namespace OrviNodeBindsP

// The editor's event tool bar buttons, in their order.
enum TOrviEventToolBtn {
    etbAddEventObj,
    etbEditSysEventObj,
    etbEditEventObj,
    etbDeleEventObj,
    etbAddCodeBlock,
    etbRefCodeBlock,
    etbCopyCodeBlock,
    etbPasteCodeBlock,
    etbDeleCodeBlock,
    etbUp,
    etbDown,
};

// A button a node offers: its caption (empty: the default one) and whether it is enabled.
struct TOrviEventToolBtnState
{
    TOrviEventToolBtn Button;
    QString Caption;
    bool Enabled = true;
};
using TOrviEventToolBtnStates = std::vector<TOrviEventToolBtnState>;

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

    // The operations of the tool bar; an add answers the bind of the new
    // node (the editor shows it) or none.
    virtual TOrviNodeBind *AddEventNode() { return nullptr; }
    virtual TOrviNodeBind *AddSysEventNode() { return nullptr; }
    virtual bool EditEventObj() { return false; }
    // A new block (or, IsAddRefBlock, a referenced or copied one) appended to the node's event.
    virtual TOrviNodeBind *AddCodeBlock(bool IsAddRefBlock);
    // The design clipboard's client code block appended to the node's event.
    virtual TOrviNodeBind *PasteCodeBlock();
    virtual void CopyCodeBlock() {}
    // Whether the node was deleted; its bind and objects are freed only
    // after the editor shows another page.
    virtual bool DelNode() { return false; }
    virtual bool MoveTo(bool IsUp);
    // Shows the buttons the node offers and hides the others.
    virtual void UpdateToolBar();

protected:
    // Appends ABlock to the node's event with its node (a new block first
    // gets a caption no other block bears).
    TOrviNodeBind *AddBlockToEvent(TOrviClientCodeBlock &ABlock, bool IsRefBlock);
    // The node's sibling in that direction swapped with it; false without one.
    bool SwapWithSibling(bool IsUp);
    // The buttons of a node whose event holds blocks: add, reference, paste, AExtra.
    void ShowBlockButtons(TOrviEventToolBtnStates AExtra);
    // The up and down buttons, when the node has a sibling.
    void AddMoveButtons(TOrviEventToolBtnStates &AButtons) const;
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
    void SetChanged();
    // The node of a new object of the group, with its blocks and caption.
    TOrviNodeBind &BuildObjNode(OrviNodeBindsP::TOrviGroupNodeBind &AGroup, TOrviClientEventHandler &AHandler);
    TOrviNodeBind &BuildCodeBlockNode(TGxTreeNode &AParentNode, TOrviClientEventHandler &AEvent,
                                      TOrviClientCodeBlock &ACodeBlock);
    // Deletes the node with its children and drops their binds; the editor
    // frees them after it shows the next page.
    void DeleteNode(TGxTreeNode &ANode);
    // Block nodes of AOld now show ANew.
    void ReplaceBlock(const TOrviClientCodeBlock &AOld, TOrviClientCodeBlock &ANew);
    // The bind of a node; none for a node without one.
    static TOrviNodeBind *BindOf(const TGxTreeNode *ANode);

private:
    template <class TBind, class... TArgs>
    TBind &Add(TGxTreeNode *AParent, TArgs &&...AArgs);
    using TEventCreator = std::function<TOrviClientEventHandler *(TOrviClientFormula &)>;
    void AddFixedEvent(const QString &AEventName, const QString &ACaption, int AImageIndex,
                       const TEventCreator &ACreator);
    // The group with one object node for every handler of the event, in formula order.
    OrviNodeBindsP::TOrviGroupNodeBind &AddGroup(OrviNodeBindsP::TOrviGroupInfo AInfo);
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
    std::vector<OrviNodeBindsP::TOrviGroupNodeBind *> FOutObjEventGroupList;
};
