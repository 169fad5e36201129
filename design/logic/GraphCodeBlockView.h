#pragma once
// "条件代码块" of a graph block: the block's name and condition, the data
// source of its start step "dataSrc1" in the data-source panel, and one
// tab per step that follows the start, each with its condition and the
// view of its procedure. The steps' expression editors know the chosen
// source's table as "数据源1".
//
// The page edits a clone (see OrviClientCodeBlockView.h); a block without
// "dataSrc1" cannot get a page ("没有找到数据源操作！"), and loading fails
// for a block without start step or whose start is another step. Each
// show and resize starts tmrShow, whose tick (ShowTimerTick) sizes the
// tabs to the room below them, at least to what their views need.

#include "OrviAssignValueProcedure.h"
#include "OrviClientCodeBlockView.h"

#include <memory>
#include <vector>

class QTabWidget;
class QTimer;
class QToolButton;
class TOrviDataSrcConfigViewManager;
class TOrviExecute;
class TOrviGraphCodeBlock;
class TOrviImageComboBox;

// The start step's procedure seen as the data source it yields: setting a
// source puts a new data-source procedure of that source into the step.
class TOrviBizDataSrcDefineProxy : public IOrviDataSrcDefineConfig
{
public:
    explicit TOrviBizDataSrcDefineProxy(TOrviExecute &ADataSrcExecute) : FDataSrcExecute(ADataSrcExecute) {}

    // The step's procedure's source; none without a data-source procedure.
    TOrviDataSrcDefine *GetDataSrc() const override;
    // None leaves the step without procedure.
    void SetDataSrc(std::unique_ptr<TOrviDataSrcDefine> AValue) override;
    void AssignDataSrc(const TOrviDataSrcDefine *ADataSrc) override;

private:
    TOrviExecute &FDataSrcExecute;
};

class TGraphCodeBlockView : public TOrviClientCodeBlockView
{
public:
    explicit TGraphCodeBlockView(QWidget *AOwner = nullptr);
    ~TGraphCodeBlockView() override;

    // Raises "没有找到数据源操作！" for a block without "dataSrc1".
    void InitCodeBlock(TOrviClientCodeBlock &ACodeBlock) override;
    // The base's, then the data-source panel, once; the event must be set already.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    // The name check, then every tab's view that reports edits.
    bool CheckSave() override;
    TOrviClientCodeBlock &SaveCodeBlock() override;
    void ShowTimerTick();

    TOrviGraphCodeBlock &OperateCodeBlock() const { return *FOperateCodeBlock; }

protected:
    // Raises "公式中没有操作，请重新创建公式!" or "数据源不是公式中的起始操作，请重新创建公式!".
    void LoadView() override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    struct TExecuteTab
    {
        TOrviExecute *Execute;
        QWidget *Page;
        std::unique_ptr<TOrviClientProcedureView> View;
    };

    void CreateDataSrcPanel(QWidget &AParent);
    void AddExecuteTab(TOrviExecute &AExecute);
    void OpenTab(int AIndex);
    void EditBlockCondition();
    void EditExecuteCondition();
    void UpdateDataSrcToExpressView(TExpressView &AView);
    void SetDataSrcViewVisible(bool AVisible);
    void UpdateCollapseBtn();

    QLabel *lblSystemPreset;
    QPlainTextEdit *mmoBlockCondition;
    QWidget *sbContent;
    QWidget *pnlDataSrcTitle;
    QToolButton *btnCollapse;
    TOrviImageComboBox *cbbDataSrc;
    QWidget *pnlDataSrcView;
    QTabWidget *pgcExecute;
    QWidget *pnlExecuteCondition;
    QPlainTextEdit *mmoExecuteConidtion;
    QTimer *tmrShow;

    // The clone (FOperateBlock).
    TOrviGraphCodeBlock *FOperateCodeBlock = nullptr;
    TOrviExecute *FDataSrcExecute = nullptr;
    std::unique_ptr<TOrviBizDataSrcDefineProxy> FDataSrcDefineProxy;
    std::unique_ptr<TOrviDataSrcConfigViewManager> FDataSrcConfigViewController;
    TOrviExecute *FCurExecute = nullptr;
    std::vector<TExecuteTab> FTabs;
};
