/*
 * Tests the page that shows a template's JSON and its style file as editable text. SetUp opens the
 * view from the designer server by its content type, and most tests then edit the two text boxes
 * and check what FindData or GetStyleStream makes of them. The last two tests show the view, since
 * its client logic and the process template are loaded only then.
 */
#include "CustomTemplateView.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "GxFormulaValue.h"
#include "LogicRegistration.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormPermission.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

namespace {

// The designer page of 销售订单 (style "seed-style") as a custom template;
// form controls are made, so that the process template's buttons appear.
class TCustomTemplateViewTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterLogic();
        // The maker is process-wide, so the former one is kept for TearDown to put back. It has to
        // be in place, and the view registered, before Open.
        FMakerBefore = SetFormCtrlCenterMaker(&TOrviFormCtrlCenter::Make);
        RegisterCustomTemplateView();
        FView = Open<TCustomTemplateView>(QStringLiteral("/design/销售订单?type=") +
                                          TOrviProtocol::ParamEncode(TCustomTemplateView::ContentType()));
        ASSERT_TRUE(FView);
        FServer.Reset();
    }
    void TearDown() override
    {
        // The view goes first, while the maker it was opened with and the server are still there.
        FView.reset();
        SetFormCtrlCenterMaker(std::move(FMakerBefore));
        designtemplatetest::TDesignerTestBed::TearDown();
    }

    // What FindData answers for the name, as "type:text", or "(not found)".
    QString Data(const QString &AName) const
    {
        TGxFormulaValue value;
        if (!FView->FindData(AName, value))
            return QStringLiteral("(not found)");
        // The boolean is written as a number, so false reads "boolean:0".
        return value.ValueType == fvBoolean ? QStringLiteral("boolean:%1").arg(value.VBoolean)
                                            : QStringLiteral("string:") + value.VString;
    }

    TOrviFormCtrlCenterMaker FMakerBefore;
    std::unique_ptr<TCustomTemplateView> FView;
};

} // namespace

TEST_F(TCustomTemplateViewTest, the_page_shows_the_template_and_its_style_file_as_text)
{
    EXPECT_EQ(TCustomTemplateView().windowTitle(), "自定义模板");
    EXPECT_EQ(FView->pgcContent->tabText(0), "模板JSON");
    EXPECT_EQ(FView->pgcContent->tabText(1), "样式文件内容");
    // Parsed before comparing, so the indentation of the displayed text does not matter.
    EXPECT_EQ(plat::TJsonNode::Parse(FView->mmoTemplate->toPlainText())->GetString("templateName"), "销售订单");
    EXPECT_EQ(FView->mmoStyleFile->toPlainText(), "seed-style");
    EXPECT_EQ(FView->edtUrl->placeholderText(), "如果要指定URL保存，请输入指定保存URL");
    EXPECT_EQ(FView->GetFormViewClassID(), "customTemplateDesignView");
}

TEST_F(TCustomTemplateViewTest, the_process_rule_is_the_template_text_written_back_compact)
{
    FView->mmoTemplate->setPlainText("{\n  \"name\" : \"审批\",\n  \"steps\" : [ 1, 2 ]\n}");

    EXPECT_EQ(Data("X-ORVI-PROCESSRULE"), R"(string:{"name":"审批","steps":[1,2]})");
    // This name is found in either case, unlike the flags, where "SYSLOCKED" is unknown.
    EXPECT_EQ(Data("x-orvi-processrule"), R"(string:{"name":"审批","steps":[1,2]})");
    // Invalid JSON raises an error and is not reported as a missing name.
    FView->mmoTemplate->setPlainText("{not json");
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([this] { Data("x-orvi-processrule"); }),
              "模板JSON不是有效的JSON，请检查!");
}

TEST_F(TCustomTemplateViewTest, the_template_flags_are_false_and_other_names_unknown)
{
    for (const char *flag : {"sysLocked", "prop_hasVertTable", "prop_hasHorzTable", "prop_isSingle",
                             "prop_hasPreForm", "prop_hasNextForm", "prop_canNextForm", "prop_canAddAccessory"}) {
        SCOPED_TRACE(flag);

        EXPECT_EQ(Data(flag), "boolean:0");
    }
    EXPECT_EQ(Data("SYSLOCKED"), "(not found)");
    EXPECT_EQ(Data("x-orvi-form-data"), "(not found)");
    EXPECT_EQ(Data("prop_other"), "(not found)");
}

TEST_F(TCustomTemplateViewTest, the_style_stream_holds_the_lines_without_type_or_name)
{
    FView->mmoStyleFile->setPlainText("第一行\n\n第三行\n");
    // Both start filled, so the checks prove that the call empties them.
    QString contentType = "x";
    QString fileName = "y";

    const std::unique_ptr<QIODevice> stream = FView->GetStyleStream("any", contentType, fileName);

    ASSERT_TRUE(stream);
    // Rewinds first, so the whole content is read wherever the stream was left.
    stream->seek(0);
    // Each line, the empty one included, ends in CR LF. The final line feed of the input closes
    // the third line and adds no fourth.
    EXPECT_EQ(QString::fromUtf8(stream->readAll()), "第一行\r\n\r\n第三行\r\n");
    EXPECT_EQ(contentType, "");
    EXPECT_EQ(fileName, "");
}

TEST_F(TCustomTemplateViewTest, shown_it_runs_the_client_logic_of_the_process_template_with_update_rights)
{
    // Opening alone starts no logic; show() does, and has finished by the time it returns.
    EXPECT_EQ(FView->EventAnalyser(), nullptr);

    FView->show();

    ASSERT_NE(FView->EventAnalyser(), nullptr);
    EXPECT_EQ(FView->ProcessTemplate()->GetName(), "流程定义");
    EXPECT_EQ(FView->Permissions().Lines(), QStringList{"update"});
    EXPECT_TRUE(Paths().contains("GET /app/流程定义/template")) << Paths().join(", ").toStdString();
    QStringList buttons;
    for (const QAction *action : FView->tlbFunctions->actions())
        buttons << action->objectName();
    // s_checkRule comes from the process template, so its presence shows that the template's
    // buttons reached the toolbar.
    EXPECT_TRUE(buttons.contains("s_checkRule")) << buttons.join(", ").toStdString();
}

TEST_F(TCustomTemplateViewTest, a_process_template_that_cannot_be_read_is_reported_when_shown)
{
    // The view is already open here, so the closed templates affect only the process template that
    // show() reads. The failure is reported to the user with its path and does not leave show() as
    // an exception.
    FServer.Get("/_test/bizforms?closeTemplates=1");

    FView->show();

    EXPECT_EQ(FView->EventAnalyser(), nullptr);
    EXPECT_TRUE(WasShown("/app/流程定义/template")) << FShown.join("\n").toStdString();
}
