// The approval dialog's signers picked through the list-select dialog from
// the workflow's user data interface, run on the local platform server.

#include "DataListSelectBaseView.h"
#include "OrviAction.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviSignerStrip.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviVertExBizTable.h"
#include "OrviWorkflowDefine.h"
#include "ServicesFixture.h"
#include "WorkflowActionView.h"

#include "NetViewsModalSpy.h"

#include <QtWidgets/QPushButton>

namespace {

class TWorkflowSignerPickTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        TServicesFixture::SetUp();
        // One column and two rows, 甲 and 乙: the users that each list-select dialog offers.
        const QString rows = QStringLiteral(R"({"fieldList":[{"name":"account","caption":"账号"}],)"
                                            R"("rowList":[["甲"],["乙"]]})");
        Hook(QStringLiteral("listInterface=") + QString::fromLatin1(QUrl::toPercentEncoding(rows)));
        // The users come from the function func_list1 of template 0, the same two values that
        // appear in the query path the test expects.
        Definition.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
            R"({"enable": true, "user": {"srcObject": {"type": "templateFunction", "templateId": "0",
                "functionName": "func_list1", "functionCaption": "商品列表", "functionType": 3, "version": 2}}})")));
        FRunner = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        FSpy = std::make_unique<netviewstest::TModalSpy>();
    }
    void TearDown() override
    {
        // The runner was built on the page service, so it is released before the base class tears
        // the services down.
        FSpy.reset();
        FRunner.reset();
        TServicesFixture::TearDown();
    }

    // The dialog to add signers; AOnDialog acts on it, then OK; the
    // list-select dialogs it opens are answered with all their rows.
    QString Run(const std::function<void(TWorkflowActionView &AView)> &AOnDialog)
    {
        // Runs nested: while AOnDialog clicks an add button in the approval dialog, the
        // list-select dialog opens and comes back through this same handler, which confirms it
        // before the click returns.
        FSpy->OnView = [&](TApiView &AView) {
            if (auto *list = dynamic_cast<TDataListSelectBaseView *>(&AView)) {
                // Selects every record, including signers already in the strip, so that duplicates
                // are really offered.
                for (int row = 0; row < list->GetDataListSet()->ObjectCount(); ++row)
                    list->SetRecordSelected(*list->GetDataListSet()->GetBizObject(row), true);
                list->btnOK->click();
                return;
            }
            auto *view = dynamic_cast<TWorkflowActionView *>(&AView);
            // An unexpected view is only noted, with its class, title and texts, so that a failing
            // test can print what came up instead.
            if (!view) {
                QStringList texts{QString::fromLatin1(AView.metaObject()->className()), AView.windowTitle()};
                for (const QLabel *label : AView.findChildren<QLabel *>())
                    texts << label->text();
                for (const QPlainTextEdit *memo : AView.findChildren<QPlainTextEdit *>())
                    texts << memo->toPlainText();
                Others << texts.join(u'|');
                return;
            }
            AOnDialog(*view);
            view->btnOk->click();
        };
        TOrviWorkflowActionParam param;
        param.RunSpecManager = FRunner.get();
        param.WorkflowDefine = &Definition;
        param.Workflow = &Workflow;
        param.Caption = QStringLiteral("添加审批人");
        std::unique_ptr<TOrviActionList> actions;
        // Gives the actions as JSON, or "none" when the dialog was not accepted; no action list
        // reads like that, so a comparison fails clearly.
        return TWorkflowActionView::Execute(FBizPageService, param, actions) ? actions->SaveToJson()->AsJson()
                                                                            : QStringLiteral("none");
    }

    // Definition and Workflow are handed to the dialog by address, so they live in the fixture and
    // outlast each Run.
    TOrviSimpleWorkflowDefine Definition;
    TOrviWorkflow Workflow;
    std::unique_ptr<TOrviRunSpecManager> FRunner;
    std::unique_ptr<netviewstest::TModalSpy> FSpy;
    // Any other view shown, as its class, title and labels.
    QStringList Others;
};

} // namespace

// Each strip starts with one name and is offered both. The review strip holds 乙 and gains only 甲,
// giving 乙, 甲; the copy strip holds 甲 and gains only 乙, giving 甲, 乙.
TEST_F(TWorkflowSignerPickTest, picked_signers_join_each_strip_once)
{
    const QString actions = Run([](TWorkflowActionView &AView) {
        AView.gridReviewSigner->AddName(QStringLiteral("乙"));
        AView.btnAddReviewSigner->click();
        AView.gridCCSigner->AddName(QStringLiteral("甲"));
        AView.btnAddCCSigner->click();
        // The second click offers the same two names again and must add nothing.
        AView.btnAddCCSigner->click();
    });

    // Compared as text, so the order of actions, keys and names counts too: names already there
    // come first, picked ones after them.
    EXPECT_EQ(actions, QStringLiteral(R"([{"name":"addNextSigner","signType":"review","isSendSMS":false,)"
                                      R"("isSendEmail":false,"signer":["乙","甲"]},)"
                                      R"({"name":"addCarbonCopy","carbonCopy":["甲","乙"],"isSendSMS":false,)"
                                      R"("isSendEmail":false}])"))
        << actions.toStdString();
    // An error box or any other extra view would have been noted here, and its texts are printed.
    EXPECT_TRUE(Others.isEmpty()) << Others.join(u'\n').toStdString();
    // Shows that the names came from the server's function and not from somewhere in the client.
    EXPECT_TRUE(Paths().contains(QStringLiteral("POST /app/query/t/0/func_list1"))) << Paths().join(u'\n').toStdString();
}
