#pragma once
// "业务公式管理": the business formula of a template, a process task or a
// process, as its events in a tree and the code blocks of the selected
// event in a grid, where blocks are added, opened, deleted, copied,
// pasted, moved and disabled. The event tree controller decides which
// events exist, how a block opens and what OK saves. Main thread.

#include "OrviBaseDlg.h"
#include "OrviTreeNodeActionHelper.h"

#include <QtCore/QString>

class QAction;
class TGxTreeNode;
class TOrviBizCodeBlock;
class TOrviBizEventHandler;
class TOrviBizEventViewController;
class TOrviDataSpecHelper;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
class TOrviVornGridNaviTreeView;
class TVornDataGrid;
struct TOrviBizPageService;

class TBizFormulaManageView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    enum TBizCodeColumn { bcCaption = 1, bcTarget = 2, bcDisabled = 3 };

    explicit TBizFormulaManageView(QWidget *AOwner = nullptr);
    ~TBizFormulaManageView() override;

    // Shows the dialog over the controller; true when it closed with OK.
    static bool Execute(TOrviBizEventViewController &AController);
    // The template designer's command: the manager over the template's
    // formula through the template controller.
    static bool ExecuteForTemplate(TOrviUserTemplate &ATemplate, TOrviUserTemplateCommandHelper *ACmdHelper,
                                   const TOrviBizPageService &APageService, TOrviDataSpecHelper *ADataSpecHelper);

    // Fills the tree from the controller and shows the blocks of row 1.
    void LoadEventTree(TOrviBizEventViewController &AController);
    bool Save() override;

    TOrviVornGridNaviTreeView &EventTree() const { return *tvEvent; }
    TVornDataGrid &CodeGrid() const { return *gridBizCode; }
    TOrviBizEventHandler *CurEventHandler() const { return FCurHandler; }
    TOrviBizCodeBlock *RowBlock(int ARow) const;

    void AddCodeBlock();
    void OpenCurBlock();
    void DeleteSelectedBlocks();
    void CopyCurBlock();
    void PasteBlock();
    void MoveCurBlock(bool IsUp);

private:
    void BuildToolBar();
    void ShowEventCodeBlocks(TOrviBizEventHandler *AHandler);
    void FillRow(int ARow, TOrviBizCodeBlock &ABlock);
    void AppendBlock(std::unique_ptr<TOrviBizCodeBlock> ABlock);
    void DisabledChanged(int ARow);
    void UpdateCurEventNodeCaption();

    TOrviVornGridNaviTreeView *tvEvent = nullptr;
    TVornDataGrid *gridBizCode = nullptr;
    TOrviBizEventViewController *FEventViewController = nullptr;
    TOrviTreeNodeActionHelper FTreeNodeActionHelper;
    TOrviBizEventHandler *FCurHandler = nullptr;
};
