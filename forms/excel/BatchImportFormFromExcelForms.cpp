// The batch import's form step: one new-form tab per worksheet, filled from
// it, and the saves of the tabs.

#include "BatchImportFormFromExcelView.h"

#include "BatchImportFormFromExcel_p.h"
#include "GxCustomDataGrid.h"
#include "OrviBizContentType.h"
#include "OrviBizViewUrl.h"
#include "OrviDataTable.h"
#include "OrviExcelSheet.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFieldMap.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPersister.h"
#include "OrviImportExcelHelper.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviSheetPosException.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "UserFormView.h"
#include "XlsBook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace BatchImportFormFromExcelImpl {

// The grid of the first master field on a grid the form knows.
TGxCustomDataGrid *MasterGrid(const TOrviTableMapManager &AMaps, const TOrviSheetInfoList &AGrids)
{
    const TOrviTableMap *master = AMaps.MasterTableMap();
    // The null test sits in the loop condition, so a template without a master table ends in
    // nullptr. Otherwise the first field whose grid is in the list wins, and fields on unknown
    // grids are passed over.
    for (int i = 0; master && i < master->Count(); ++i) {
        const QString gridName = master->Items(i)->GridName();
        if (gridName.isEmpty())
            continue;
        if (TGxCustomDataGrid *grid = TOrviGridSheetHelper::FindGrid(&AGrids, gridName))
            return grid;
    }
    return nullptr;
}

} // namespace BatchImportFormFromExcelImpl

using namespace BatchImportFormFromExcelImpl;

// While a loop over the forms runs: its progress shows, the buttons are
// disabled and closing is refused; a close asked for meanwhile (the last
// tab went) comes at the end, when still no tab is left.
class TBatchImportFormFromExcelView::TRunningScope
{
public:
    TRunningScope(TBatchImportFormFromExcelView &AView, int ACount) : FView(AView)
    {
        // BatchSave reads this flag to refuse a second run, and FormClosed reads it to put off
        // closing the view.
        FView.FIsRunning = true;
        FView.SetButtonsEnabled(false);
        FView.StartProgress(ACount);
    }
    // Also runs when an exception leaves the loop, so the buttons do not stay disabled.
    ~TRunningScope()
    {
        FView.EndProgress();
        FView.SetButtonsEnabled(true);
        FView.FIsRunning = false;
        // The flag has to be off by now, or this close would be refused as well. The exchange
        // clears the request so that it counts once, even if a tab is left and the view stays
        // open.
        if (std::exchange(FView.FCloseWhenDone, false) && FView.pgcForm->count() == 0)
            FView.close();
    }
    // A copy would end the same run twice.
    TRunningScope(const TRunningScope &) = delete;
    TRunningScope &operator=(const TRunningScope &) = delete;

    // One form done: the bar moves on and pending window messages run.
    void Step() const
    {
        FView.StepProgress();
        QCoreApplication::processEvents();
    }

private:
    TBatchImportFormFromExcelView &FView;
};

// A view waiting for the server lets window messages run, and may close
// itself meanwhile: its tab must outlive the call.
template <class TCall>
auto TBatchImportFormFromExcelView::CallView(TOrviFormTab &ATab, const TCall &ACall)
{
    // Turns null if the tab is destroyed during the call, so the guard below can test it before
    // reading IsClosed.
    const QPointer<TOrviFormTab> tab(&ATab);
    // Keeps the tab of an outer call and puts it back later. If a call for tab B starts inside one
    // for tab A, A is marked again once B is done.
    TOrviFormTab *const outer = std::exchange(FCallingTab, &ATab);
    // Runs after the call has returned or thrown. The delete makes up for the one FormClosed
    // leaves out for the tab being called, so a caller must test its own QPointer before it
    // touches the tab again.
    const auto done = qScopeGuard([&] {
        FCallingTab = outer;
        if (tab && tab->IsClosed)
            delete tab.data();
    });
    return ACall();
}

void TBatchImportFormFromExcelView::FormStep(const std::vector<TImportItem> &AItems)
{
    setWindowTitle(FOriginCaption + QStringLiteral("- 提交表单"));
    while (pgcForm->count() > 0) {
        QWidget *page = pgcForm->widget(0);
        // removeTab takes the page out but does not delete it, so the old pages are deleted by
        // hand. The template map page is left alive.
        pgcForm->removeTab(0);
        if (page != tabTemplateMap)
            page->deleteLater();
    }
    pgcForm->tabBar()->show();
    gridLog->show();
    btnBatchSave->show();
    btnNextStep->hide();
    {
        // The inner block ends the run before a tab is selected below: by then the buttons are
        // back and a close that was put off has been asked for.
        const TRunningScope running(*this, int(AItems.size()));
        for (const TImportItem &item : AItems) {
            // Caught per worksheet, so one that fails does not keep the following ones from being
            // loaded.
            try {
                OpenFormTab(item.Template, *item.Sheet);
            } catch (const std::exception &E) {
                AddLog(lmtError, ltNone, nullptr, QStringLiteral("加载表单出错:") + ExceptionMessage(E), item.Template);
            }
            running.Step();
        }
    }
    // No tab may be left, either because none was made or because the views closed themselves.
    if (pgcForm->count() > 0)
        pgcForm->setCurrentIndex(0);
}

// A blank form of a template is fetched once and kept in the page's view
// buffer: every further worksheet of that template is built from it.
void TBatchImportFormFromExcelView::OpenFormTab(const QString &ATemplate, const TOrviExcelSheet &ASheet)
{
    // The full address with its parameters is the key in the buffer, so the same template with
    // other parameters is fetched anew.
    const QString url = FBizView->GetFullUrl(TOrviProtocol::AppendUrlParams(NewFormUrl(ATemplate), FNewFormUrlParams));
    TOrviPageService *service = FBizView->GetPageService();
    // The exception ends in the catch of FormStep, which logs it for this worksheet and goes on
    // with the next.
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TBatchImportFormFromExcelView.OpenFormTab"),
                                      QStringLiteral("PageService"));
    TOrviPageViewBuffer &buffer = service->GetPageViewBuffer();
    if (TOrviStringResponse *kept = buffer.GetViewBuffer(url)) {
        kept->UpdateUrl(url);
        try {
            BuildTab(*kept, ATemplate, ASheet);
        } catch (const std::exception &E) {
            TOrviGetFormExecutor::RaiseOpenFailed(url, E);
        }
        return;
    }
    auto response = std::make_unique<TOrviStringResponse>();
    TOrviGetFormExecutor::ExecutePage(*service, url, url, QString(), *response);
    BuildTab(*response, ATemplate, ASheet);
    // Comes last because the move empties the pointer that BuildTab reads from. If BuildTab
    // throws, the response is not kept.
    buffer.SaveViewBuffer(url, std::move(response));
}

// Without a catalogue the template name is the caption the user gave, so
// it goes into the address as one encoded path segment.
QString TBatchImportFormFromExcelView::NewFormUrl(const QString &ATemplate) const
{
    return TOrviBizPageServiceUrl::GetNewFormUri(FBizView->CreateBizPageService(),
                                                 FHasTemplateChecker ? ATemplate : OrviUrlPathSegment(ATemplate));
}

QString TBatchImportFormFromExcelView::TemplateCaption(const QString &ATemplate) const
{
    // The two lists run in parallel: the place of the name is the place of its caption. A name
    // that is not listed serves as its own caption.
    const int index = IndexOfText(FTemplateNameList, ATemplate);
    return index < 0 ? ATemplate : FTemplatCaptionList[index];
}

void TBatchImportFormFromExcelView::BuildTab(TOrviStringResponse &AResponse, const QString &ATemplate,
                                             const TOrviExcelSheet &ASheet)
{
    const QString sheetName = ASheet.Sheet().Name;
    // Checked before a tab is made, so an answer that is not a form leaves a log line and no blank
    // page.
    if (!TOrviBizContentTypeHelper::IsContentType(AResponse.ContentType(), TUserFormView::ContentType())) {
        AddLog(lmtError, ltNone, nullptr,
               QStringLiteral("新建表单返回的ContentType:[%1]不正确,请联系开发人员核查").arg(AResponse.ContentType()),
               sheetName);
        return;
    }
    // The view may close itself while it loads and take the tab with it, which is why the tab is
    // tested again after InitView and in the catch.
    const QPointer<TOrviFormTab> tab = new TOrviFormTab(pgcForm);
    const int index = pgcForm->addTab(tab, sheetName);
    pgcForm->setTabToolTip(index, sheetName);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    tab->View = new TUserFormView();
    // Qt::Widget clears the window flags, so the view sits inside the tab instead of opening as a
    // window of its own.
    tab->View->setParent(tab, Qt::Widget);
    layout->addWidget(tab->View);
    try {
        TUserFormView &view = *tab->View;
        // Has to come before InitView, so that the callback that fills the form is in place when
        // the view loads.
        SetupFormView(view, *tab, ATemplate, ASheet);
        view.InitPageService(FBizView->GetPageService()->CreatePageService(AResponse.Url(), &view));
        CallView(*tab, [&] { view.InitView(AResponse, QString()); });
        if (tab)
            view.show();
    } catch (const std::exception &E) {
        // With the tab gone there is nothing to mark or to link the log line to, so the caller
        // gets the error.
        if (!tab)
            throw;
        // The tab stays as the place its log line refers to, and this mark makes SaveTab turn it
        // down.
        tab->Tag = TOrviFormTab::ftsNotBuilt;
        AddLog(lmtError, ltTab, tab, QStringLiteral("加载新建表单出错:%1").arg(ExceptionMessage(E)), sheetName);
    }
}

void TBatchImportFormFromExcelView::SetupFormView(TUserFormView &AView, TOrviFormTab &ATab,
                                                  const QString &ATemplate, const TOrviExcelSheet &ASheet)
{
    // The caption travels with the view and is used later for log lines and for the tab's text.
    AView.FTagStr = TemplateCaption(ATemplate);
    // A silent view logs its hints instead of showing them, so a batch is not held up by one
    // dialog per form.
    AView.SetIsSilentMode(true);
    AView.SetIsForbidSideBar(true);
    AView.SetIsDlg(true);
    AView.SetIsUseLocalBuffer(true);
    // The callbacks are stored in the view and can be called when the tab is already gone, so they
    // hold it weakly and test it.
    const QPointer<TOrviFormTab> tab(&ATab);
    // The worksheet is captured by reference and has to be alive whenever this callback runs.
    AView.OnInitNewForm = [this, tab, &ASheet](TUserFormView &ASender, TOrviRangeForm &ARangeForm,
                                               const TOrviSheetInfoList &AGridList, bool &IsHandled) {
        if (tab)
            FillFromExcel(ASender, ARangeForm, AGridList, *tab, ASheet, IsHandled);
    };
    // Passes the message on even when the tab is gone, so that the log does not lose it.
    AView.OnLog = [this, tab](TOrviBizView &ASender, TOrviMsgType ALogType, const QString &AMsg) {
        AddLog(ALogType, ltTab, tab, AMsg, ASender.FTagStr);
    };
    AView.OnDataChanged = [this, tab](TOrviBizView &) {
        if (tab)
            FormChanged(*tab);
    };
    AView.OnCloseViewEvent = [this, tab](TOrviBizView &, bool &IsHandled) {
        // Set whether or not the tab still exists: closing is settled here and not by the view
        // itself.
        IsHandled = true;
        if (tab)
            FormClosed(*tab);
    };
}

// IsHandled becomes true after a completed read and after an incomplete one that gives a warning.
// In the other cases it keeps the value the view passed in.
void TBatchImportFormFromExcelView::FillFromExcel(TUserFormView &AView, TOrviRangeForm &ARangeForm,
                                                  const TOrviSheetInfoList &AGridList, TOrviFormTab &ATab,
                                                  const TOrviExcelSheet &ASheet, bool &IsHandled)
{
    const TOrviTableMapManager &maps = ARangeForm.Template()->TableMaps();
    const TGxCustomDataGrid *grid = MasterGrid(maps, AGridList);
    if (!grid) {
        AddLog(lmtError, ltTab, &ATab, QStringLiteral("没有表单样式表格"), AView.FTagStr);
        return;
    }
    TOrviImportExcelHelper helper;
    helper.FTag = &AView;
    helper.FData = &ASheet;
    // Faults reported this way are logged with their position and leave IsHandled alone: if
    // Analyse then returns normally, the form still counts as filled.
    helper.FOnError = [&](TOrviImportExcelHelper &, const QString &AMessage, const QPoint &APos) {
        AddLoadInfoLog(lmtError, ATab, ASheet, QStringLiteral("部分数据不正确：") + AMessage, &APos);
    };
    try {
        helper.Analyse(maps, *grid, ARangeForm.DataTableList(), ASheet);
        IsHandled = true;
    } catch (const EOrviSheetPosException &E) {
        AddLoadInfoLog(lmtError, ATab, ASheet, QStringLiteral("无法正确解析数据：") + E.Message(), &E.Pos());
    } catch (const EOrviSheetCompleteException &E) {
        AddLoadInfoLog(lmtWarning, ATab, ASheet, QStringLiteral("部分数据不正确：") + E.Message(), nullptr);
        IsHandled = true;
    } catch (const std::exception &E) {
        AddLoadInfoLog(lmtError, ATab, ASheet, QStringLiteral("加载Excel数据出错:") + ExceptionMessage(E), nullptr);
    }
}

// The view asked to close: its tab goes once the view's own call is over.
void TBatchImportFormFromExcelView::FormClosed(TOrviFormTab &ATab)
{
    const int index = pgcForm->indexOf(&ATab);
    // A second close request for the same tab finds it already removed and does nothing.
    if (index < 0)
        return;
    // The tab's text is read before removeTab, after which the index no longer stands for this
    // tab.
    AddLog(lmtInfo, ltNone, nullptr, QStringLiteral("内部关闭表单"), pgcForm->tabText(index));
    pgcForm->removeTab(index);
    ATab.IsClosed = true;
    // A tab whose view is in the middle of a call must not be destroyed under it; CallView sees
    // IsClosed and deletes it afterwards.
    if (&ATab != FCallingTab)
        ATab.deleteLater();
    if (pgcForm->count() > 0)
        pgcForm->setCurrentIndex(0);
    else if (FIsRunning)
        FCloseWhenDone = true;
    else
        close();
}

void TBatchImportFormFromExcelView::FormChanged(TOrviFormTab &ATab)
{
    const int index = pgcForm->indexOf(&ATab);
    // A tab that failed to save or was not built keeps its mark, and an unsaved one needs no
    // change.
    if (index < 0 || ATab.Tag != TOrviFormTab::ftsSaved)
        return;
    ATab.Tag = TOrviFormTab::ftsUnsaved;
    // The text goes from "[已存]" with the caption to "*" with the caption.
    pgcForm->setTabText(index, QStringLiteral("*") + ATab.View->FTagStr);
}

// A tab whose page could not be built has no form to save: it stays as it
// is and counts as not imported.
void TBatchImportFormFromExcelView::BatchSave()
{
    if (FIsRunning)
        return;
    // A copy made of weak pointers, because saving and Step let window messages run in which tabs
    // may close and be deleted.
    QList<QPointer<TOrviFormTab>> tabs;
    for (TOrviFormTab *tab : FormTabs())
        tabs << tab;
    bool allSaved = true;
    {
        // The block ends the run before the closing message, so the buttons work again when it
        // shows.
        const TRunningScope running(*this, int(tabs.size()));
        for (const QPointer<TOrviFormTab> &tab : tabs) {
            // SaveTab stands to the left of the && so that it runs even after an earlier failure;
            // the other way round, the first failed tab would keep the rest from being saved. Tabs
            // already saved are not sent again.
            if (HasTab(tab) && tab->Tag != TOrviFormTab::ftsSaved)
                allSaved = SaveTab(*tab) && allSaved;
            running.Step();
        }
    }
    if (allSaved)
        Inform(QStringLiteral("表单已全部导入"));
}

bool TBatchImportFormFromExcelView::SaveTab(TOrviFormTab &ATab)
{
    const QPointer<TOrviFormTab> tab(&ATab);
    if (ATab.Tag == TOrviFormTab::ftsNotBuilt || !ATab.View)
        return false;
    // ATab may be deleted by the time CallView returns, so from here on the tab is reached through
    // the QPointer.
    const bool saved = CallView(ATab, [&] { return ATab.View->Save(); });
    // The view may have closed itself while it saved.
    if (!HasTab(tab) || !tab->View)
        return saved;
    if (!saved) {
        // Since the mark is not ftsSaved, the next batch save tries this tab again.
        tab->Tag = TOrviFormTab::ftsSaveFailed;
        return false;
    }
    const QString caption = tab->View->FTagStr;
    AddLog(lmtInfo, ltTab, tab, QStringLiteral("成功提交表单"), caption);
    // Set after the save is over: a change the view reports while saving meets another mark, and
    // FormChanged ignores it instead of starring the tab.
    tab->Tag = TOrviFormTab::ftsSaved;
    pgcForm->setTabText(pgcForm->indexOf(tab), QStringLiteral("[已存]") + caption);
    return true;
}
