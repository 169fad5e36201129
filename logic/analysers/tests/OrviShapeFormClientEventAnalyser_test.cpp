// The analyser of shape forms: control events queued as tasks of the view
// (on the recording view of the sales order), the shape form view's
// operations, and a real shape form of the local platform server whose
// button runs its handler.

#include "UserFormAnalyserTestBed.h"

#include "OrviShapeFormClientEventAnalyser.h"
#include "OrviShapeFormView.h"
#include "../../../net/views/tests/BizViewTestBed.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "../../../net/views/tests/ShapeFormTestParts.h"
#include "OrviDrawPanel.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "ProgramResources.h"

#include <QtTest/QTest>

using namespace analysertest;

namespace OrviShapeFormClientEventAnalyser_test {

// CtrlHandler() files handlers with the analyser, DoShapeCtrlEvent() queues their run, and
// WaitForRecords() lets the queue work before a test compares Records().
class TShapeAnalyserTest : public TUserFormAnalyserFixture
{
protected:
    TShapeAnalyserTest() : Shape(std::make_unique<TOrviShapeFormClientEventAnalyser>(*FView)) {}
    ~TShapeAnalyserTest() override { Shape.reset(); }

    // A handler of the control's event whose block records AStep, sorted by the analyser.
    TOrviSingleObjEventHandler &CtrlHandler(const QString &AObjName, const QString &AEventName, const QString &AStep)
    {
        // The block's caption and its recorded step are the same text, so a record identifies the
        // handler it came from.
        auto &handler = Handler<TOrviSingleObjEventHandler>({&Block(AStep, {AStep})}, AEventName);
        handler.ObjName = AObjName;
        Shape->AddEventHandler(handler);
        return handler;
    }
    void WaitForRecords(qsizetype ACount)
    {
        // A failed assertion in a helper returns from the helper alone, so the test goes on to its
        // own comparison. The wait ends at ACount or more records, and that comparison then
        // catches a surplus one.
        ASSERT_TRUE(quilltest::WaitFor([&] { return Records().size() >= ACount; }));
    }

    std::unique_ptr<TOrviShapeFormClientEventAnalyser> Shape;
};

// A shape form view of the local platform server, its analyser the client's.
class TShapeFormViewAnalyserTest : public netviewstest::TBizViewTestBed
{
protected:
    // The libraries, the resources and the analyser maker are registered before a test creates its
    // view.
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        netviewstest::RegisterShapeFormLibraries();
        RegisterProgramResources();
        TOrviBaseShapeFormView::SetEventAnalyserMaker(&TOrviShapeFormClientEventAnalyser::Make);
    }
    void TearDown() override
    {
        // The maker is static and outlives the fixture, so it is cleared here, or views of later
        // tests in the same program would still get this analyser.
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        TBizViewTestBed::TearDown();
    }

    std::unique_ptr<TOrviShapeFormView> OpenOrder()
    {
        // The id is taken from the test server's own list of forms, as the first order of that
        // template.
        const QString id = FServer.Get("/_test/shapeforms")->Get("forms")->Get("图形订单")->At(0)->AsString();
        auto view = std::make_unique<TOrviShapeFormView>();
        // The order matters: the view gets its page service, the request fills the response, and
        // InitView then builds the view from that response.
        view->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(QStringLiteral("/app/图形订单/") + id), QString(),
                                      response);
        view->InitView(response, QString());
        return view;
    }

    netviewstest::TModalSpy FSpy;
};

} // namespace OrviShapeFormClientEventAnalyser_test

using namespace OrviShapeFormClientEventAnalyser_test;

TEST_F(TShapeAnalyserTest, a_control_event_runs_every_handler_of_that_control_and_event_in_order)
{
    // Five handlers, of which two match: "btnB" is another control, "onChange" another event, and
    // "BTNA" differs in case, which is enough to make it another control.
    CtrlHandler("btnA", "onClick", "a1");
    CtrlHandler("btnB", "onClick", "b");
    CtrlHandler("btnA", "onChange", "c");
    CtrlHandler("BTNA", "onClick", "d");
    CtrlHandler("btnA", "onClick", "a2");

    Shape->DoShapeCtrlEvent("btnA", "onClick", nullptr, nullptr);

    WaitForRecords(2);
    EXPECT_EQ(Records(), (QStringList{"a1", "a2"}));
    EXPECT_EQ(Shape->ShapeObjEventList().Count(), 5);
}

TEST_F(TShapeAnalyserTest, an_event_of_a_control_no_handler_names_runs_nothing)
{
    CtrlHandler("btnA", "onClick", "a");

    Shape->DoShapeCtrlEvent("btnZ", "onClick", nullptr, nullptr);
    // The second event gives the wait something to end on. A run started by the unknown control
    // would show up as an extra record.
    Shape->DoShapeCtrlEvent("btnA", "onClick", nullptr, nullptr);

    WaitForRecords(1);
    EXPECT_EQ(Records(), QStringList{"a"});
}

TEST_F(TShapeAnalyserTest, a_waiting_event_of_the_same_control_is_replaced)
{
    CtrlHandler("btnA", "onClick", "a");
    CtrlHandler("btnA", "onChange", "c");
    FView->SetGUITasksActive(false);

    Shape->DoShapeCtrlEvent("btnA", "onClick", nullptr, nullptr);
    Shape->DoShapeCtrlEvent("btnA", "onChange", nullptr, nullptr);
    // The queue first holds click and change. This click removes the waiting click and goes to the
    // end, so the order becomes change, click and the records read "c", "a". The change stays, as
    // replacement looks at the event as well as the control.
    Shape->DoShapeCtrlEvent("btnA", "onClick", nullptr, nullptr);
    FView->SetGUITasksActive(true);

    WaitForRecords(2);
    EXPECT_EQ(Records(), (QStringList{"c", "a"}));
}

TEST_F(TShapeAnalyserTest, the_views_operations_reach_the_form_events_of_the_templates_formula)
{
    // One block, "开", serves two events of the formula: the opening of the form and the click on
    // btnA.
    Template.SetClientFormulaJo(plat::TJsonNode::Parse(QStringLiteral(
        R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"开","executeList":[)"
        R"({"condition":"","name":"execute1","procedure":{"name":"refresh","caption":"open"}}]}],)"
        R"("eventList":[{"triggerEvent":"onOpenForm","codeBlockList":["开"]},)"
        R"({"triggerEvent":"onClick","triggerObjList":[{"name":"btnA","id":"1"}],"codeBlockList":["开"]}]})")));
    // The calls go through the interface by which a view knows its analyser, so they take the same
    // path as a real shape form's.
    IOrviShapeFormEventAnalyser &view = *Shape;

    view.InitPraseParam(Template);
    view.ExecuteOpenForm();

    EXPECT_EQ(Shape->OpenFormEvent()->GetCount(), 1);
    ASSERT_EQ(Shape->ShapeObjEventList().Count(), 1);
    EXPECT_EQ(Shape->ShapeObjEventList().Items(0)->ObjName, "btnA");
}

TEST_F(TShapeFormViewAnalyserTest, a_click_on_the_audit_button_runs_its_handler)
{
    const std::unique_ptr<TOrviShapeFormView> view = OpenOrder();
    view->resize(500, 400);
    view->show();
    // The window must be exposed before the click, or the mouse event may not reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_NE(dynamic_cast<TOrviShapeFormClientEventAnalyser *>(view->EventAnalyser()), nullptr);

    // The point is in the viewport's coordinates and hits the button as laid out in this form, so
    // it depends on the form's layout.
    QTest::mouseClick(view->DrawPanel().viewport(), Qt::LeftButton, {}, QPoint(40, 170));

    // The click only queues the handler, so the message appears after mouseClick has returned.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FSpy.Shown.isEmpty(); }));
    EXPECT_EQ(FSpy.Shown, QStringList{"审核|审核通过"});
}
