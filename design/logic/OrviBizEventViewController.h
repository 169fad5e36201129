#pragma once
// The event tree controller of the business formula manager: which events
// the manager's tree shows, how one code block of an event is opened and
// what a confirmed manager saves. The template designer uses
// TOrviUserTemplateBizEventViewController; the process and API designers
// derive their own and fill the virtual operations. The controller
// outlives the dialog (its caller frees it) and keeps its table picker
// across code blocks. Main thread only.

#include "GxSet.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TGxTreeNode;
class TOrviBizCodeBlock;
class TOrviBizEventHandler;
class TOrviBizFormula;
class TOrviDataSpecHelper;
class TOrviTemplateBizFormula;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
class TOrviVornGridNaviTreeView;
class TTableSelectView;

// The form's own records a code block may act on.
enum TOrviSelfDataSrcAction { sdaNew, sdaModify, sdaDelete };
using TOrviSelfDataSrcActions = TGxSet<TOrviSelfDataSrcAction>;
// Templates every expression editor of a code block also offers (borrowed).
using TOrviBizDefSrcList = std::vector<TOrviUserTemplate *>;

// What the code block editor edits one block with.
struct TOrviBizCodeBlockEditArgs
{
    TOrviBizPageService BizPageService;
    TOrviUserTemplate *SelfTemplate = nullptr;
    TOrviDataSpecHelper *DataSpecHelper = nullptr;
    TTableSelectView *TableSelectView = nullptr;
    TOrviBizCodeBlock *CodeBlock = nullptr;
    const TOrviBizDefSrcList *DefSrcList = nullptr;
    bool IsSelfFormDeltaData = true;
    TOrviSelfDataSrcActions SelfFormDeltaDataLimitActions;
};

class TOrviBizEventViewController
{
public:
    explicit TOrviBizEventViewController(TOrviBizFormula *ABizFormula);
    virtual ~TOrviBizEventViewController();
    TOrviBizEventViewController(const TOrviBizEventViewController &) = delete;
    TOrviBizEventViewController &operator=(const TOrviBizEventViewController &) = delete;

    // Fired when the controller changed the edited formula by itself.
    std::function<void()> OnChagned;

    TOrviBizFormula *OpearteBizFormula() const { return FOpearteBizFormula; }
    // Keeps a copy of the page service and the three references.
    void InitParam(TOrviUserTemplate *ATemplate, const TOrviBizPageService &ABizPageService,
                   TOrviDataSpecHelper *ADataSpecHelper, const TOrviBizDefSrcList *ADefSrcList);

    virtual void DoInit() {}
    virtual bool IsSelfFormDeltaData() const { return true; }
    virtual TOrviSelfDataSrcActions GetSelfFormDeltaDataLimitActions() const { return {}; }
    virtual void UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView) = 0;
    virtual bool SaveFormula() { return true; }
    // The handler ANode stands for; none for no node.
    virtual TOrviBizEventHandler *GetFixedNodeEvent(TGxTreeNode *AEventNode);

    // Runs the code block editor on the block; true when it was confirmed.
    bool OpenBizCodeBlock(TOrviBizCodeBlock &ABizCodeBlock);
    // The node's note with the handler's block count, for a node with a handler.
    static void UpdateEventNodeCaption(TGxTreeNode &AEventNode);
    static TOrviBizEventHandler *NodeHandler(const TGxTreeNode *ANode);

    TOrviUserTemplate *Template() const { return FTemplate; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    TTableSelectView *TableSelectView() const { return FTableSelectView.get(); }

protected:
    static void InitEventNode(TGxTreeNode &ANode, const QString &ACaption, int AID, TOrviBizEventHandler *AHandler);
    void NotifyChanged() const;
    void SetOpearteBizFormula(TOrviBizFormula *AValue) { FOpearteBizFormula = AValue; }

private:
    TTableSelectView &EnsureTableSelectView();

    TOrviBizFormula *FOpearteBizFormula = nullptr;
    std::unique_ptr<TTableSelectView> FTableSelectView;
    const TOrviBizDefSrcList *FDefSrcList = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviBizPageService FBizPageService;
};

// The template designer's controller: it edits a clone of the template's
// formula, so nothing reaches the template before SaveFormula, which
// stores the clone through the command helper as one undo step.
class TOrviUserTemplateBizEventViewController : public TOrviBizEventViewController
{
public:
    TOrviUserTemplateBizEventViewController(TOrviTemplateBizFormula &ABizFormula,
                                            TOrviUserTemplateCommandHelper *ACommandHelper);
    ~TOrviUserTemplateBizEventViewController() override;

    void UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView) override;
    bool SaveFormula() override;
    TOrviBizEventHandler *GetFixedNodeEvent(TGxTreeNode *AEventNode) override;

    TOrviTemplateBizFormula &CloneFormula() const { return *FCloneFormula; }

private:
    // Rebinds every state handler bound to nothing, with its message.
    void MigrateOldStateEvents();

    std::unique_ptr<TOrviTemplateBizFormula> FCloneFormula;
    TOrviUserTemplateCommandHelper *FTemplateCommandHelper = nullptr;
    TOrviVornGridNaviTreeView *FTreeView = nullptr;
    TGxTreeNode *FSetFormOptionNode = nullptr;
};
