#pragma once
// The base of the data designer's test dialogs of the queryable kinds: the
// tested interface as a data source, a runner for the dialog's page, the
// parameter bar and the "查询" button. A kind's dialog installs itself as
// TOrviTemplateFuncTest's runner with Execute<TItsView>. A drop-list,
// list-select or tree-select run goes to the data interfaces' runner
// thread, against the server of the dialog's page, and is waited for
// within the query time-out while the dialog stays responsive; so do the
// runs of the dialogs it opens (a list's further pages, a tree's levels).
// "查询" does nothing while a run is out; a run that times out, or is out
// when the dialog goes, is cancelled and its connection closed.

#include "OrviBizPageServiceView.h"

#include <chrono>
#include <memory>

class QToolBar;
class TOrviDataSpecDefine;
class TOrviDataSpecResult;
class TOrviDataSpecThreadManager;
class TOrviFieldParamManager;
class TOrviListSelectQueryInfo;
class TOrviParamManagerToolBarHelper;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviWaitedSpecRunner;

class TOrviDataSpecTestBaseView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TOrviDataSpecTestBaseView(QWidget *AOwner = nullptr);
    ~TOrviDataSpecTestBaseView() override;

    // Makes a TView of AOwner (none: a top-level window), shows it modally
    // for ASpecDefine and frees it.
    template <class TView>
    static void Execute(QWidget *AOwner, const TOrviBizPageService &ABizPageService, TOrviDataSpecDefine &ASpecDefine)
    {
        TView view(AOwner);
        view.ShowTest(ABizPageService, ASpecDefine);
    }

    // Made on first use for the view's page.
    TOrviRunSpecManager &GetRunSpecManager();
    TOrviQueryFuncDataSrc *DataSrc() const { return FDataSrc.get(); }
    void SetQueryTimeout(std::chrono::milliseconds ATimeout);

    static constexpr std::chrono::seconds DefaultQueryTimeout{30};

protected:
    virtual void DoQuery() {}
    virtual void InitView(TOrviDataSpecDefine &ASpecDefine) { (void)ASpecDefine; }
    // DoQuery, its errors shown as "查询出错!".
    void RunQuery();
    // The tested interface run on the runner thread with AQueryParams; the
    // result lives until the next run. Raises the run's error or its
    // time-out.
    TOrviDataSpecResult *RunSpecOnThread(const QString &AQueryParams);
    // The runner of those runs, for the dialogs the test opens.
    TOrviWaitedSpecRunner &WaitedRunner();
    // Appends "查询", which runs RunQuery.
    void AddQueryButton(QToolBar &AToolBar);
    // The bar of AParams on AToolBar, over the view's runner, without a query.
    void InitParamToolBar(const TOrviFieldParamManager &AParams, QToolBar &AToolBar);
    // The bar's parameter values into FQueryInfo; false when the bar
    // refuses them. True without a bar or a query body.
    bool BuildQueryInfo();
    // None before InitParamToolBar.
    TOrviParamManagerToolBarHelper *ParamToolBar() const { return FParamManagerToolBarHelper.get(); }

    std::unique_ptr<TOrviListSelectQueryInfo> FQueryInfo;

private:
    void ShowTest(const TOrviBizPageService &ABizPageService, TOrviDataSpecDefine &ASpecDefine);

    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::unique_ptr<TOrviDataSpecThreadManager> FThreadManager;
    std::unique_ptr<TOrviWaitedSpecRunner> FWaitedRunner;
    std::chrono::milliseconds FQueryTimeout = DefaultQueryTimeout;
    bool FIsQuerying = false;
    std::unique_ptr<TOrviQueryFuncDataSrc> FDataSrc;
    std::unique_ptr<TOrviParamManagerToolBarHelper> FParamManagerToolBarHelper;
};
