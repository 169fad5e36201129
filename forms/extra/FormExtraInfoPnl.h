#pragma once
// "表单扩展信息": the panel under a form with its attachments (the page "附件"
// with a tool bar) above its workflow (the pages "流程状态" and "抄送列表").
// The grids show data only: no grid lines, no editing, no menu of their own.
// Each cell of the review grid may carry, as its data, the workflow step it
// shows (not owned). Main thread only.

#include <QtWidgets/QWidget>

#include <functional>

class QTabWidget;
class QToolBar;
class QToolButton;
class TVornDataGrid;

// (expanded, height change).
using TOrviExplandEvent = std::function<void(bool AIsExpland, int AIncSize)>;

class TFormExtraInfoPnl : public QWidget
{
public:
    explicit TFormExtraInfoPnl(QWidget *AOwner = nullptr);
    ~TFormExtraInfoPnl() override;

    // As high as the visible page controls together.
    void AdjustHeight();
    // The attachment rows from the first data row on (38, or 19 without the
    // header row, when there are none), the tool bar, the tab and 8.
    int GetAttachmentAreaCalcHeight() const;
    bool GetIsExpland() const { return FExplandImageIndex == 0; }
    int GetRealHeight() const;
    void InitExplandMode(bool AIsExpland);
    void UpdateAttachmentVisible(bool AVisible);
    void UpdateWorkflowVisible(bool AVisible);
    int WorkflowTopMargin() const { return FWorkflowTopMargin; }
    int ExplandImageIndex() const { return FExplandImageIndex; }

    // Opens the step of a review cell; a cell without one opens nothing.
    void gridReviewStateCellDblClick(int ACol, int ARow);
    // Left without action.
    void btnExtraFormInfoExplandClick() {}

    QTabWidget *pgcWorkflow = nullptr;
    QTabWidget *pgcAttachment = nullptr;
    TVornDataGrid *gridReviewState = nullptr;
    TVornDataGrid *gridCCState = nullptr;
    TVornDataGrid *gridAttachment = nullptr;
    QToolBar *toolbarAttachment = nullptr;
    QToolButton *btnAddAttachment = nullptr;
    QToolButton *btnExtraFormInfoExpland = nullptr;
    TOrviExplandEvent FOnExplandedEvent;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void PlacePages();

    int FExplandImageIndex = 0;
    int FWorkflowRememberedHeight = 0;
    int FWorkflowTopMargin = 0;
};
