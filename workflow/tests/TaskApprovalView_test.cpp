// The task approval dialog over the local platform server's 审批单: the
// initial values it needs, the return task picked through the list-select
// dialog, and the record it saves and hands back.

#include "DataListSelectBaseView.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewDlg.h"
#include "OrviBizViewIntf.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "OrviSheetInfo.h"
#include "OrviVertExBizTable.h"
#include "TaskApprovalView.h"
#include "pageapp/PageAppTestBed.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Keeps the record the dialog hands back.
class TApprovalReservoir : public IOrviFormReturnDataReservoir
{
public:
    QString GetReturnDataName() override { return QStringLiteral("审批"); }
    // Takes over the second table and ignores the first; a later hand-over replaces and frees the
    // record kept before.
    void SaveDataTable(TOrviDataTable &, std::unique_ptr<TOrviDataTable> ADataTable) override
    {
        Table = std::move(ADataTable);
    }
    TOrviDataTable *GetDataTable() override { return Table.get(); }
    // Reads the first row only and needs a table already handed back, so a test asserts on Table
    // before calling this.
    QString Value(const QString &AField) const
    {
        return Table->DataRows(0)->GetAsString(Table->GetDataColumnIndex(AField));
    }

    std::unique_ptr<TOrviDataTable> Table;
};

class TTaskApprovalViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        // The kinds are registered before the page application starts, and the spy comes last so
        // that its way of showing stays in force.
        RegisterSheetInfoKinds();
        StartPageApp(QStringLiteral("/app/审批单/new"));
        FServer.Reset();
        // After the page application, which installs its own way of showing.
        FSpy = std::make_unique<netviewstest::TModalSpy>();
        // A list-select dialog is answered as soon as it is shown; any other view is left alone.
        // PickIndex is read at that moment, so a test can change it up to the click that opens the
        // list.
        FSpy->OnView = [this](TApiView &AView) {
            if (auto *list = dynamic_cast<TDataListSelectBaseView *>(&AView))
                PickRow(*list, PickIndex);
        };
    }
    void TearDown() override
    {
        // The view goes while the spy and the page application are still there, the reverse of the
        // order they were set up in.
        FView.reset();
        FSpy.reset();
        StopPageApp();
    }
    // The approval address for the initial values, fetched.
    void Fetch(const QString &AInitValues, TOrviStringResponse &AResponse)
    {
        // The JSON is percent-encoded to pass as one query value: {"m_task_id": "T3"} becomes
        // %7B%22m_task_id%22%3A%20%22T3%22%7D. Chinese text turns into encoded UTF-8 bytes, so the
        // result is plain ASCII and fromLatin1 loses nothing.
        const QString url = FServer.Url(QStringLiteral("/app/审批单/new?initValueList=") +
                                        QString::fromLatin1(QUrl::toPercentEncoding(AInitValues)));
        // The service is kept for Open, which hands it to the view; Fetch therefore has to run
        // first.
        FService = FManager.GetPageService(url, nullptr);
        TOrviGetFormExecutor::Execute(*FService, url, QString(), AResponse);
    }
    // The dialog on the answer (the error's lines when it does not open).
    QString Open(TOrviStringResponse &AResponse)
    {
        // Service and reservoir are set before InitView reads the answer. An empty result means
        // the view opened, which is why tests compare with QString(); only EOrviException is
        // turned into text, anything else fails the test.
        FView = std::make_unique<TTaskApprovalView>();
        FView->InitPageService(FService);
        FView->SetReturnDataReservoir(&Reservoir);
        try {
            FView->InitView(AResponse, QString());
        } catch (const EOrviException &E) {
            QStringList lines;
            E.GetDetailMsg(lines, true);
            return lines.join(u'|');
        }
        return {};
    }
    QString Open(const QString &AInitValues)
    {
        TOrviStringResponse response;
        Fetch(AInitValues, response);
        return Open(response);
    }
    // Finds the grid row by comparing its record with the wanted one instead of taking AIndex as a
    // row number, so the grid may order its rows differently. If no row matches, the current row
    // stays and OK is clicked all the same.
    static void PickRow(TDataListSelectBaseView &AList, int AIndex)
    {
        TGxCustomDataGrid &grid = *AList.gridListValue;
        TOrviBizObject *record = AList.GetDataListSet()->GetBizObject(AIndex);
        for (int row = 0; row < grid.RowCount(); ++row)
            if (AList.GetDataListSet()->GetCellBizObject(&grid, 1, row) == record)
                grid.ChangeCurrent(QPoint(1, row), true, true);
        AList.btnOK->click();
    }

    std::unique_ptr<TTaskApprovalView> FView;
    std::unique_ptr<netviewstest::TModalSpy> FSpy;
    TApprovalReservoir Reservoir;
    // Counted from 0, so 1 picks the second record, the task T2 named 财务审批.
    int PickIndex = 1;
};

} // namespace

TEST_F(TTaskApprovalViewTest, initial_values_without_a_task_id_refuse_to_open)
{
    const QString error = Open(QStringLiteral(R"({"m_approval_results": "通过"})"));

    EXPECT_TRUE(error.contains(QStringLiteral("任务ID未在初始值中找到，请联系开发人员检查!"))) << error.toStdString();
}

TEST_F(TTaskApprovalViewTest, a_return_field_without_a_list_select_interface_refuses_to_open)
{
    TOrviStringResponse response;
    Fetch(QStringLiteral(R"({"m_task_id": "T3"})"), response);
    const plat::JsonPtr form = plat::TJsonNode::Parse(response.GetContent());
    // Walks to the field list of the first table. The nodes are shared with form, so removing
    // dataSpec from the last field shows in the JSON given to InitView below; the test relies on
    // the return task being that last field.
    const plat::JsonPtr fields = form->Get(QStringLiteral("classInfo"))
                                     ->Get(QStringLiteral("tableMapList"))
                                     ->Elements()
                                     .front()
                                     ->Get(QStringLiteral("fieldMapList"));
    fields->Elements().back()->Remove(QStringLiteral("dataSpec"));

    // Opened by hand because InitView gets the altered JSON here, not the fetched response that
    // Open would pass on.
    FView = std::make_unique<TTaskApprovalView>();
    FView->InitPageService(FService);
    QString error;
    try {
        FView->InitView(form->AsJsonUtf8(), QString());
    } catch (const EOrviException &E) {
        QStringList lines;
        E.GetDetailMsg(lines, true);
        error = lines.join(u'|');
    }

    EXPECT_TRUE(error.contains(QStringLiteral("回退任务数据项未绑定填写规范，请联系开发人员检查!"))) << error.toStdString();
}

TEST_F(TTaskApprovalViewTest, a_preset_failure_shows_the_return_task)
{
    ASSERT_EQ(Open(QStringLiteral(R"({"m_task_id": "T3", "m_approval_results": "不通过"})")), QString());

    EXPECT_EQ(FView->cbbApprovalResult->currentText(), QStringLiteral("不通过"));
    // isHidden tells the widget's own state; isVisible would also be false while the view around
    // it is not shown.
    EXPECT_FALSE(FView->lblReturnTo->isHidden());
    EXPECT_FALSE(FView->edtBtnReturnTo->isHidden());

    // Entry 0 is 通过, which needs no return task, so the label hides again.
    FView->cbbApprovalResult->setCurrentIndex(0);
    EXPECT_TRUE(FView->lblReturnTo->isHidden());
}

TEST_F(TTaskApprovalViewTest, the_picked_return_task_and_the_trimmed_comment_go_to_the_server_and_back)
{
    ASSERT_EQ(Open(QStringLiteral(R"({"m_task_id": "T3", "m_approval_results": "不通过"})")), QString());

    // The click opens the list-select dialog, and the spy picks and confirms before the next line
    // runs.
    FView->btnReturnTo->click();
    EXPECT_EQ(FView->edtBtnReturnTo->text(), QStringLiteral("财务审批"));
    // Switching to 通过 after the pick checks that the chosen task stays in the record although its
    // row is hidden.
    FView->cbbApprovalResult->setCurrentIndex(0);
    FView->mmoSignComment->setPlainText(QStringLiteral("  ok  \n"));
    // Reset after the pick, so the requests read below come from saving and not from the list
    // query.
    FServer.Reset();
    FView->btnOk->click();
    // The reservoir is filled by this call, made after OK has saved the record.
    FView->BuildReturnData();

    const QList<plat::JsonPtr> posts = FServer.Requests();
    ASSERT_FALSE(posts.isEmpty());
    EXPECT_EQ(posts.back()->GetString(QStringLiteral("method")), QStringLiteral("POST"));
    ASSERT_TRUE(Reservoir.Table);
    EXPECT_EQ(Reservoir.Value(QStringLiteral("m_task_id")), QStringLiteral("T3"));
    EXPECT_EQ(Reservoir.Value(QStringLiteral("m_approval_results")), QStringLiteral("通过"));
    EXPECT_EQ(Reservoir.Value(QStringLiteral("m_approval_comments")), QStringLiteral("ok"));
    // The record carries the task's code, while the edit box shows its name.
    EXPECT_EQ(Reservoir.Value(QStringLiteral("m_return_to_taskcode")), QStringLiteral("T2"));
    EXPECT_EQ(Reservoir.Table->GetTableCaption(), QStringLiteral("审批单"));
    EXPECT_GE(Reservoir.Table->FindDataColumnIndexByFieldCaption(QStringLiteral("审批结果")), 0)
        << "the opener reads the record by its captions";
}

TEST_F(TTaskApprovalViewTest, the_return_task_query_carries_the_task_id)
{
    ASSERT_EQ(Open(QStringLiteral(R"({"m_task_id": "T3", "m_approval_results": "不通过"})")), QString());
    FServer.Reset();

    FView->btnReturnTo->click();

    QString body;
    // Requests without parts are skipped, and the last queryParams part found wins. Its text is
    // parsed and written out again, so the search runs on the JSON writer's own form. With no such
    // part body stays empty and the check fails.
    for (const plat::JsonPtr &request : FServer.Requests())
        if (const plat::JsonPtr parts = request->Get(QStringLiteral("parts")))
            for (const plat::JsonPtr &part : parts->Elements())
                if (part->GetString(QStringLiteral("name")) == QLatin1String("queryParams"))
                    body = plat::TJsonNode::Parse(part->GetString(QStringLiteral("text")))->AsJson();

    EXPECT_TRUE(body.contains(QStringLiteral("任务ID")) && body.contains(QStringLiteral("T3"))) << body.toStdString();
}


TEST_F(TTaskApprovalViewTest, the_dialog_of_the_approval_address_holds_the_view_inside_it)
{
    TOrviContentTypeMapViewRegister::Create();
    TOrviBizContentProcessRegister::Create();
    // Frees both registers even when an assertion leaves the test early. Declared before page and
    // dialog, it runs after both are destroyed, so the registers outlast the view.
    const auto unregister = qScopeGuard([] {
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
    });
    RegisterContentTypeView<TTaskApprovalView>();
    TOrviStringResponse response;
    Fetch(QStringLiteral(R"({"m_task_id": "T1"})"), response);
    // Declared before the dialog so that the dialog is destroyed first; a parent going first would
    // delete its child on the stack.
    QWidget page;
    TOrviBizViewDlg dialog(&page);

    dialog.Navatage(FService, nullptr, nullptr, response.Url(), QString(), false);

    // Stops here if another view or none was made, since the next checks dereference LastView.
    ASSERT_NE(dynamic_cast<TTaskApprovalView *>(dialog.LastView()), nullptr);
    // The view has to be a child widget inside the dialog, not a top-level window of its own.
    EXPECT_FALSE(dialog.LastView()->isWindow());
    EXPECT_EQ(dialog.LastView()->parentWidget(), &dialog);
}
