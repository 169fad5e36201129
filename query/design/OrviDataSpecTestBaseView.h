#pragma once
// The base of the data designer's test dialogs of the queryable kinds: the
// tested interface as a data source, a runner for the dialog's page, the
// parameter bar and the "查询" button. A kind's dialog installs itself as
// TOrviTemplateFuncTest's runner with Execute<TItsView>.

#include "OrviBizPageServiceView.h"

#include <memory>

class QToolBar;
class TOrviDataSpecDefine;
class TOrviFieldParamManager;
class TOrviListSelectQueryInfo;
class TOrviParamManagerToolBarHelper;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;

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

protected:
    virtual void DoQuery() {}
    virtual void InitView(TOrviDataSpecDefine &ASpecDefine) { (void)ASpecDefine; }
    // DoQuery, its errors shown as "查询出错!".
    void RunQuery();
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
    std::unique_ptr<TOrviQueryFuncDataSrc> FDataSrc;
    std::unique_ptr<TOrviParamManagerToolBarHelper> FParamManagerToolBarHelper;
};
