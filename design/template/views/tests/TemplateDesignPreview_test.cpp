/*
 * Runs the registered template previewer on a fixture template and looks at the designer view in
 * the modal form it opens. The form never really shows: a hook records title, sheet count and
 * hidden bars in the fixture and answers OK. Other dialogs take their answers from a queue.
 */
#include "TemplateDesignTestBed.h"

#include "OrviModalForm.h"
#include "OrviResourceRule.h"
#include "OrviSheetInfo.h"

#include <QtWidgets/QDialog>

using namespace templatedesigntest;

namespace {

class TTemplateDesignPreviewTest : public TTemplateDesignTestBed
{
protected:
    void SetUp() override
    {
        TTemplateDesignTestBed::SetUp();
        // The preview's frame is looked at; any other form is answered from the queue.
        SetShowModalForm([this](QDialog &AForm) {
            // The view is read while the dialog is up, as the form may be gone once the previewer
            // returns.
            if (auto *view = AForm.findChild<TTemplateDesignView *>()) {
                Previewed << AForm.windowTitle();
                Sheets = view->StyleLayout().ContentSheetInfoList().Count();
                // isHidden asks for an explicit hide. A test on visibility would also pass for
                // bars in a dialog that was not shown.
                ToolBarsHidden = view->dockMain->isHidden() && view->pnlRight->isHidden();
                return int(mrOk);
            }
            return Answer(AForm);
        });
    }

    // The procedure's previewer with the fixture template and the style address.
    void Preview(const QString &AStyleFileUrl)
    {
        const QString templateJson = FServer.Get(QStringLiteral("/app/销售订单/template"))->AsJson();
        TOrviBizPageService service;
        service.Init(FServer.Url(QStringLiteral("/app/销售订单/1")), nullptr, FService);
        // Setting a previewer returns the one before, so this swap reads it. It is put back before
        // the call, so a throw cannot leave the registration empty.
        TOrviTemplatePreviewer previewer = SetTemplatePreviewer({});
        SetTemplatePreviewer(previewer);
        previewer(service, templateJson, AStyleFileUrl);
    }

    QStringList Previewed;
    int Sheets = 0;
    bool ToolBarsHidden = false;
};

} // namespace

TEST_F(TTemplateDesignPreviewTest, a_template_previews_on_its_style_without_the_designers_bars)
{
    Preview(QStringLiteral("files/s1.xlsx"));

    EXPECT_EQ(Previewed, QStringList{"模板设计-销售订单"});
    EXPECT_EQ(Sheets, 1);
    EXPECT_TRUE(ToolBarsHidden);
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(TTemplateDesignPreviewTest, a_style_file_that_does_not_load_goes_on_without_it_or_fails_the_preview)
{
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        // Both answers run in one fixture, so the records of the first pass must go.
        Previewed.clear();
        FShown.clear();
        FAnswers = {answer};
        QString error;

        try {
            Preview(QStringLiteral("files/nothing.qgs"));
        } catch (const EOrviException &E) {
            error = E.Message();
        }

        EXPECT_TRUE(WasShown(QStringLiteral("询问|加载样式文件出错，是否忽略此错误，继续加载?")));
        EXPECT_EQ(Previewed.size(), answer == mrYes ? 1 : 0);
        EXPECT_EQ(error, answer == mrYes ? QString() : u"加载样式文件出错"_qs);
    }
}
