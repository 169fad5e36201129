/*
 * Shows and edits a clone of a graph code block. InitCodeBlock makes the clone and finds its start
 * step, InitParam builds the data-source controller over that step, LoadView checks the graph and
 * fills the controls, and SaveCodeBlock writes them back before it hands the clone on. FTabs pairs
 * each following step with its tab page; the procedure view on a page is made when the tab is
 * first opened, so a null View means a step the user has not looked at. One condition row serves
 * all tabs and moves to the page that is opened.
 */
#include "GraphCodeBlockView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviClientProcedureView.h"
#include "OrviDataSrcConfigViewManager.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviException.h"
#include "OrviGraphCodeBlock.h"
#include "OrviImageComboBox.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviSystemCodeBlockList.h"
#include "WidgetKit.h"

#include <QtCore/QTimer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// ---- data source of the start step ----------------------------------------

TOrviDataSrcDefine *TOrviBizDataSrcDefineProxy::GetDataSrc() const
{
    // A dynamic_cast of a null pointer gives null, so a step without procedure and a step with
    // another kind of procedure both end in "no source".
    const auto *procedure = dynamic_cast<const TOrviDataSrcProcedure *>(FDataSrcExecute.ExecuteProcedure());
    return procedure ? &procedure->BaseDataSrcDefine() : nullptr;
}

void TOrviBizDataSrcDefineProxy::SetDataSrc(std::unique_ptr<TOrviDataSrcDefine> AValue)
{
    // AValue is only read and is freed when this call ends, so a caller must not go on using a raw
    // pointer to it.
    AssignDataSrc(AValue.get());
}

void TOrviBizDataSrcDefineProxy::AssignDataSrc(const TOrviDataSrcDefine *ADataSrc)
{
    // The new procedure is built before the old one is replaced, because ADataSrc may itself be
    // the source held by the old procedure.
    std::unique_ptr<TOrviDataSrcProcedure> procedure = TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(ADataSrc);
    // The steps after the start reach its rows by its variable name.
    if (const auto *previous = dynamic_cast<const TOrviDataSrcProcedure *>(FDataSrcExecute.ExecuteProcedure());
        previous && procedure)
        procedure->VarName = previous->VarName;
    // From here on the step has its new procedure, so "previous" must be read before this line.
    FDataSrcExecute.SetExcuteProcedure(std::move(procedure));
}

// ---- page -------------------------------------------------------------------

TGraphCodeBlockView::TGraphCodeBlockView(QWidget *AOwner) : TOrviClientCodeBlockView(AOwner)
{
    setWindowTitle(QStringLiteral("条件代码块"));
    auto *layout = new QVBoxLayout(this);
    lblSystemPreset = CreateSystemPresetLabel();
    layout->addWidget(CreateNameRow({lblSystemPreset}));
    layout->addWidget(CreateConditionRow("pnlBlockCondition", "mmoBlockCondition", mmoBlockCondition,
                                         "btnEditBlockCondition", [this] { EditBlockCondition(); }));
    auto *scroll = WidgetKit::Named<QScrollArea>(*this, "sbContent");
    scroll->setWidgetResizable(true);
    sbContent = scroll;
    auto *content = new QWidget(scroll);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    CreateDataSrcPanel(*content);
    contentLayout->addWidget(pnlDataSrcTitle);
    auto *splitter = WidgetKit::Named<QSplitter>(*content, "spDataSrc");
    splitter->setOrientation(Qt::Vertical);
    splitter->addWidget(pnlDataSrcView);
    pgcExecute = WidgetKit::Named<QTabWidget>(*splitter, "pgcExecute");
    splitter->addWidget(pgcExecute);
    contentLayout->addWidget(splitter, 1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    pnlExecuteCondition = CreateConditionRow("pnlExecuteCondition", "mmoExecuteConidtion", mmoExecuteConidtion,
                                             "btnEditExecuteCondition", [this] { EditExecuteCondition(); });
    // The row belongs to no tab page yet; OpenTab inserts it into one and shows it.
    pnlExecuteCondition->hide();
    tmrShow = WidgetKit::Named<QTimer>(*this, "tmrShow");
    // Starting a running QTimer restarts it, so a burst of resizes leads to a single tick, 200 ms
    // after the last one.
    tmrShow->setSingleShot(true);
    tmrShow->setInterval(200);
    connect(tmrShow, &QTimer::timeout, this, [this] { ShowTimerTick(); });
    // Index changes during an update are ignored, which is why LoadView opens the first tab
    // itself.
    connect(pgcExecute, &QTabWidget::currentChanged, this, [this](int AIndex) {
        if (!UpdateCtrl().IsUpdating())
            ShowingException([this, AIndex] { OpenTab(AIndex); });
    });
}

// Defined here rather than in the header, since the unique_ptr members need the complete types
// that the header only declares.
TGraphCodeBlockView::~TGraphCodeBlockView() = default;

// Builds just the empty title row and view panel; InitParam hands them to the controller, which
// works with them from then on.
void TGraphCodeBlockView::CreateDataSrcPanel(QWidget &AParent)
{
    pnlDataSrcTitle = WidgetKit::Named<QWidget>(AParent, "pnlDataSrcTitle");
    btnCollapse = WidgetKit::Named<QToolButton>(*pnlDataSrcTitle, "btnCollapse");
    btnCollapse->setArrowType(Qt::UpArrow);
    btnCollapse->setToolTip(QStringLiteral("收拢"));
    cbbDataSrc = WidgetKit::Named<TOrviImageComboBox>(*pnlDataSrcTitle, "cbbDataSrc");
    cbbDataSrc->setMinimumWidth(130);
    auto *title = new QHBoxLayout(pnlDataSrcTitle);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(WidgetKit::Label(*pnlDataSrcTitle, QStringLiteral("数据源1")));
    title->addWidget(btnCollapse);
    title->addWidget(cbbDataSrc);
    title->addStretch();
    pnlDataSrcView = WidgetKit::Named<QWidget>(AParent, "pnlDataSrcView");
}

void TGraphCodeBlockView::InitCodeBlock(TOrviClientCodeBlock &ACodeBlock)
{
    lblSystemPreset->setVisible(TOrviSystemCodeBlockList::IsSystem(&ACodeBlock));
    // The cast to a reference throws std::bad_cast if the clone is no graph block, so
    // FOperateCodeBlock is not null once this line is passed.
    FOperateCodeBlock = &dynamic_cast<TOrviGraphCodeBlock &>(CloneCodeBlock(ACodeBlock));
    FDataSrcExecute = FOperateCodeBlock->ExecuteList().Find(QStringLiteral("dataSrc1"));
    if (!FDataSrcExecute)
        RaiseOrviError(QStringLiteral("没有找到数据源操作！"));
    // The proxy keeps a reference to the step, so the step has to outlive it.
    FDataSrcDefineProxy = std::make_unique<TOrviBizDataSrcDefineProxy>(*FDataSrcExecute);
}

void TGraphCodeBlockView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                    TOrviClientFormula *AClientFormula, TOrviTemplatePrivilegeList *APrivilegeManager,
                                    IOrviBizTemplate *ATemplate)
{
    TOrviClientCodeBlockView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    // A repeated call reaches the base but keeps the existing controller; without a proxy,
    // InitCodeBlock has not run and there is no step to edit.
    if (FDataSrcConfigViewController || !FDataSrcDefineProxy)
        return;
    FDataSrcConfigViewController = std::make_unique<TOrviDataSrcConfigViewManager>(*FDataSrcDefineProxy, *this);
    FDataSrcConfigViewController->InitCtrl(*cbbDataSrc, *btnCollapse, *pnlDataSrcView, *pnlDataSrcTitle,
                                           [this](bool AVisible) { SetDataSrcViewVisible(AVisible); });
    FDataSrcConfigViewController->OnChanged = [this] {
        UpdateCollapseBtn();
        DoChanged();
    };
}

void TGraphCodeBlockView::LoadView()
{
    // The graph is dropped when this method returns. Keeping addresses of its steps in FTabs works
    // because the steps live in the block's execute list and the graph merely refers to them.
    const std::unique_ptr<TOrviCodeGraph> graph = FOperateCodeBlock->BuildGraph();
    if (!graph->Root)
        RaiseOrviError(QStringLiteral("公式中没有操作，请重新创建公式!"));
    // Compares addresses, so the root must be the very step found as "dataSrc1", not just one that
    // looks alike.
    if (&graph->Root->Execute() != FDataSrcExecute)
        RaiseOrviError(QStringLiteral("数据源不是公式中的起始操作，请重新创建公式!"));
    edtCaption->setText(FOperateCodeBlock->Caption);
    mmoBlockCondition->setPlainText(FOperateCodeBlock->PreConidition);
    // The source is loaded before the tabs, so that its table is there when an expression editor
    // of a tab asks for it.
    if (FDataSrcConfigViewController)
        FDataSrcConfigViewController->InitView();
    UpdateCollapseBtn();
    // Takes the direct successors of the root; steps further down get no tab. A step without
    // procedure is skipped, as AddExecuteTab and OpenTab both dereference the procedure.
    for (int i = 0; i < graph->Root->SubCount(); ++i)
        if (TOrviExecute &execute = graph->Root->GetSubItem(i).Execute(); execute.ExecuteProcedure())
            AddExecuteTab(execute);
    if (FTabs.empty())
        return;
    pgcExecute->setCurrentIndex(0);
    // The first tab added is already the current one, so setCurrentIndex(0) emits no signal and
    // the tab has to be opened by hand. A second opening would do no harm, since the view is made
    // once.
    OpenTab(0);
}

void TGraphCodeBlockView::AddExecuteTab(TOrviExecute &AExecute)
{
    auto *page = new QWidget(pgcExecute);
    (new QVBoxLayout(page))->setContentsMargins(0, 0, 0, 0);
    pgcExecute->addTab(page, AExecute.ExecuteProcedure()->Caption);
    // Pages and FTabs entries are added in step, because OpenTab uses the tab index as the index
    // into FTabs.
    FTabs.push_back({&AExecute, page, nullptr});
}

void TGraphCodeBlockView::OpenTab(int AIndex)
{
    // QTabWidget reports -1 when it has no tab, and that must be caught before the conversion to
    // size_t. The upper bound matters too: adding the first page can signal index 0 while FTabs is
    // still empty.
    if (AIndex < 0 || std::size_t(AIndex) >= FTabs.size())
        return;
    TExecuteTab &tab = FTabs[std::size_t(AIndex)];
    FCurExecute = tab.Execute;
    // Inserting takes the row out of the page it was on and puts it above the procedure view. The
    // cast relies on the QVBoxLayout that AddExecuteTab gives each page.
    static_cast<QVBoxLayout *>(tab.Page->layout())->insertWidget(0, pnlExecuteCondition);
    pnlExecuteCondition->show();
    mmoExecuteConidtion->setPlainText(FCurExecute->Condition);
    // Later openings reuse the view, so what was typed there survives switching tabs.
    if (!tab.View)
        tab.View = EmbedProcedureView(*FCurExecute->ExecuteProcedure(), *tab.Page, QStringLiteral("CondtionBlock"),
                                      [this](TExpressView &AView) { UpdateDataSrcToExpressView(AView); });
}

void TGraphCodeBlockView::UpdateDataSrcToExpressView(TExpressView &AView)
{
    // Without a controller or a chosen source the editor gets no table. The name has to match the
    // caption that SaveCodeBlock gives the source's procedure.
    if (IOrviBizClass *dataSrcClass =
            FDataSrcConfigViewController ? FDataSrcConfigViewController->GetDataSrcClass() : nullptr)
        AView.UpdateSelectData(*dataSrcClass, QStringLiteral("数据源1"));
}

void TGraphCodeBlockView::EditBlockCondition()
{
    // No callback is passed, so unlike the condition of a step, the block's condition is edited
    // without the source's table.
    EditCondition(FOperateCodeBlock->PreConidition, *mmoBlockCondition);
}

void TGraphCodeBlockView::EditExecuteCondition()
{
    if (FCurExecute)
        EditCondition(FCurExecute->Condition, *mmoExecuteConidtion,
                      [this](TExpressView &AView) { UpdateDataSrcToExpressView(AView); });
}

void TGraphCodeBlockView::SetDataSrcViewVisible(bool AVisible)
{
    OrviProcedureViewControls::SetFoldAreaVisible(*pnlDataSrcView, *btnCollapse, AVisible);
}

void TGraphCodeBlockView::UpdateCollapseBtn()
{
    btnCollapse->setEnabled(FDataSrcExecute->ExecuteProcedure() != nullptr);
}

void TGraphCodeBlockView::ShowTimerTick()
{
    int viewHeight = 0;
    for (const TExecuteTab &tab : FTabs)
        if (tab.View)
            viewHeight = std::max(viewHeight, tab.View->GetMinHeight());
    // The distance from the top of the tabs to the bottom of the scroll area: with a height of 600
    // and the tabs at 220, room is 380. A view needing 450 then raises the minimum to 450 and the
    // area scrolls; with no view open, the 200 gives way to the 380.
    const int room = sbContent->height() - pgcExecute->mapTo(sbContent, QPoint(0, 0)).y();
    pgcExecute->setMinimumHeight(std::max(room, viewHeight ? viewHeight : 200));
}

void TGraphCodeBlockView::showEvent(QShowEvent *AEvent)
{
    TOrviClientCodeBlockView::showEvent(AEvent);
    tmrShow->start();
}

void TGraphCodeBlockView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviClientCodeBlockView::resizeEvent(AEvent);
    tmrShow->start();
}

bool TGraphCodeBlockView::CheckSave()
{
    if (!TOrviClientCodeBlockView::CheckSave())
        return false;
    // Stops at the first view that refuses, so the tabs after it are not asked.
    return std::all_of(FTabs.begin(), FTabs.end(),
                       [](const TExecuteTab &ATab) { return CheckProcedureView(ATab.View.get()); });
}

TOrviClientCodeBlock &TGraphCodeBlockView::SaveCodeBlock()
{
    FOperateCodeBlock->Caption = edtCaption->text().trimmed();
    if (FDataSrcConfigViewController)
        FDataSrcConfigViewController->Save();
    // The procedure is fetched after the controller has saved, as setting a source replaces the
    // procedure in the step.
    if (TOrviClientProcedure *dataSrc = FDataSrcExecute->ExecuteProcedure())
        dataSrc->Caption = QStringLiteral("数据源1");
    // A tab that was never opened has no view, and its step stays in the clone as it was.
    for (const TExecuteTab &tab : FTabs)
        if (tab.View)
            tab.View->Save();
    return SaveClone(TPresetScope::AllEvents);
}
