#pragma once
// A small list page on the form list base view, for the tests of the base
// view, its query row and its thumbnails: the view holds a host (its
// thumbnail parent) with the list grid, flat or a tree; its records come
// from the local platform server's list page of a template seeded by the
// test, all of them in one page, through the page record of the page app.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "ListPageFixture.h"
#include "ListPageQueries.h"
#include "OrviBizField.h"
#include "OrviCodeBlockContext.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFormListBizTableManager.h"
#include "OrviListForm.h"
#include "OrviQueryInfo.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTemplateFuncResultView.h"
#include "OrviThreadPool.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QUrl>
#include <QtWidgets/QBoxLayout>

#include <chrono>

namespace liststest {

enum class TListKind { Flat, Tree };

class TTestListView : public TOrviListFuncResultView
{
public:
    TTestListView(TListKind AKind, const QString &ATemplate) : Template(ATemplate)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        Host = new QWidget(this);
        layout->addWidget(Host);
        auto *hostLayout = new QHBoxLayout(Host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->setSpacing(0);
        if (AKind == TListKind::Tree)
            Grid = new TOrviTreeGrid(Host);
        else
            Grid = new TOrviDataGrid(Host);
        hostLayout->addWidget(Grid, 1);
        Tree = AKind == TListKind::Tree;
    }

    TGxCustomDataGrid *GetListGrid() override { return Grid; }
    TOrviQueryInfo &GetQueryInfo() override { return QueryInfo; }
    QWidget *GetThumbnailParent() override { return Host; }
    bool IsTreeList() override { return Tree; }
    bool IsQueryRowEnabled() override { return HasQueryRow; }
    QString TemplateName() override { return Template; }
    TOrviClientEventAnalyser *GetClientEventAnalyser() override { return Analyser; }
    // Each block of a client event runs in a context of its own.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        ++Contexts;
        return TOrviListFuncResultView::CreateExceuteContext(AEventArgs);
    }
    // The template's records as the query body asks for them.
    void RefreshDataList() override
    {
        TOrviListForm form(Template, 0);
        form.InitPageService(CreateBizPageService());
        form.QueryForm(QueryInfo.SaveToJson());
        LoadBizTable(*form.TableMap());
        UpdateListView(*form.DataTable());
    }

    TGxCustomDataGrid *Grid;
    QWidget *Host;
    TOrviQueryInfo QueryInfo;
    QString Template;
    bool Tree;
    bool HasQueryRow = true;
    TOrviClientEventAnalyser *Analyser = nullptr;
    int Contexts = 0;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

class TFormListViewFixture : public TListPageFixture
{
protected:
    void SetUp() override
    {
        TListPageFixture::SetUp();
        RegisterSheetInfoKinds();
        FRule.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
    }
    void TearDown() override
    {
        View.reset();
        // Picture tasks still under way use the page's service.
        EXPECT_TRUE(TOrviSyncObjectThread::JoinEndedThreads(std::chrono::seconds(10)));
        TListPageFixture::TearDown();
    }

    // Template ATemplate of the fields ([{"name", "caption", "type"}]) with
    // a form per row, its table map holding ATable's members too.
    void Seed(const QString &ATemplate, const QString &AFields, const QString &ARows,
              const QString &ATable = QStringLiteral("{}")) const
    {
        const QString spec = QStringLiteral(R"({"template":"%1","fields":%2,"rows":%3,"table":%4})")
                                 .arg(ATemplate, AFields, ARows, ATable);
        FServer.Get(QStringLiteral("/_test/bizforms?seedList=") + QString::fromLatin1(QUrl::toPercentEncoding(spec)));
        FServer.Reset();
    }
    TTestListView &Open(TListKind AKind, const QString &ATemplate, bool AHasQueryRow = true)
    {
        View = std::make_unique<TTestListView>(AKind, ATemplate);
        View->HasQueryRow = AHasQueryRow;
        View->InitBizPageService(FBizPageService);
        View->resize(600, 400);
        View->show();
        View->RefreshDataList();
        return *View;
    }
    // The table map of another template's list page, as a new answer brings it.
    std::unique_ptr<TOrviListForm> ListOf(const QString &ATemplate) const
    {
        auto form = std::make_unique<TOrviListForm>(ATemplate, 0);
        form->InitPageService(FBizPageService);
        form->QueryForm(QStringLiteral("{}"));
        return form;
    }

    TOrviVertExBizTable &List() const { return *View->GetDataListSet(); }
    TOrviSingleBizObjectSet &QuerySet() const { return *View->BizTableManager()->QueryRowObjectSet(); }
    TOrviBizField &QueryField(const QString &ACaption) const { return *QuerySet().FindFieldByCaption(ACaption); }
    TGxCell &QueryCell(const QString &ACaption) const { return *QuerySet().GridMap()->FindCell(&QueryField(ACaption)); }
    // What the user types: the grid tells the set, which tells the controller.
    void Type(const QString &ACaption, const QString &AText) const { QueryCell(ACaption).SetText(AText); }
    std::int32_t ColumnOf(const QString &AFieldName) const
    {
        for (std::int32_t col = View->Grid->FixedColCount(); col < View->Grid->ColCount(); ++col)
            if (const TOrviFieldMap *field = OrviColumnFieldMap(View->Grid->Columns(col)); field && field->Name() == AFieldName)
                return col;
        return -1;
    }
    QStringList Texts(const QString &ACaption) const { return ColumnTexts(List(), ACaption); }
    QList<plat::JsonPtr> ListQueries() const { return liststest::ListQueries(FServer); }
    // The query body of the last list query.
    plat::JsonPtr LastQueryBody() const { return liststest::LastQueryBody(FServer); }

    std::unique_ptr<TTestListView> View;
};

} // namespace liststest
