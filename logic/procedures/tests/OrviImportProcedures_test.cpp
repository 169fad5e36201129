// Importing forms from a workbook: the stored settings, the workbook
// choice and a missing workbook, which must open no dialog.

#include "OrviImportProcedures.h"

#include "FormOpeningTestBed.h"
#include "OrviChoiceDialogs.h"
#include "OrviFormProcedurePerformer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace formopeningtest;

namespace {

// Replaces the file dialog by a callback that keeps the request and answers false, which the
// procedure takes as a cancelled choice.
class TImportProcedures : public TFormOpeningFixture
{
protected:
    // Declared before FScope, so it is destroyed after it and the callback can write to it for as
    // long as the scope exists.
    std::vector<TOrviFileChoice> Opened;
    TOrviChoiceDialogsScope FScope{{{}, [this](TOrviFileChoice &AChoice) {
                                         Opened.push_back(AChoice);
                                         return false;
                                     },
                                    {}}};
};

} // namespace

TEST_F(TImportProcedures, the_match_list_is_stored_only_with_items)
{
    struct TCase
    {
        const char *Json;
        const char *Saved;
    };
    // Without items the key templateMatchConfig is left out altogether, while fileName and params
    // are written even when the step never had them. The expected text is parsed and written again
    // before the comparison, so spacing does not matter.
    const std::vector<TCase> cases = {
        {R"({"name":"importMultiFormFromExcel","caption":"导入"})",
         R"({"caption":"导入","name":"importMultiFormFromExcel","fileName":"","params":""})"},
        {R"({"name":"importMultiFormFromExcel","caption":"导入","templateMatchConfig":[{"pattern":"订单*","templateName":"销售订单"}]})",
         R"({"caption":"导入","name":"importMultiFormFromExcel","fileName":"","params":"",)"
         R"("templateMatchConfig":[{"pattern":"订单*","templateName":"销售订单"}]})"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Json);

        const auto procedure = Procedure(QString::fromUtf8(item.Json));

        EXPECT_EQ(procedure->SaveToJson()->AsJson(), plat::TJsonNode::ParseUtf8(item.Saved)->AsJson());
        EXPECT_EQ(procedure->Scopes(), 0);
    }
}

TEST_F(TImportProcedures, a_cancelled_workbook_choice_ends_the_block_quietly)
{
    // A step without fileName has to ask for the workbook. The cancelled choice stops the block
    // with false: no message is shown and the following steps do not run.
    EXPECT_FALSE(RunStep(R"({"name":"importMultiFormFromExcel"})"));

    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_TRUE(Opened[0].Filter.startsWith(u"所有Excel文件|*.xls;*.xlsx;*.xlsq|"_qs));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Rest.isEmpty());
}

TEST_F(TImportProcedures, a_missing_workbook_is_named_and_opens_no_dialog)
{
    const QString missing = QDir::tempPath() + QStringLiteral("/缺少的工作簿.xlsx");

    // fileName is an expression, so the path has to stand in quotes of its own, escaped once more
    // for the JSON. The error must name the evaluated path, and since a name was given, no file
    // choice is opened.
    const QString lines =
        logictest::RaisedLines([&] { RunStep(QStringLiteral(R"({"name":"importMultiFormFromExcel","fileName":"\"%1\""})").arg(missing)); });

    EXPECT_TRUE(lines.contains(QStringLiteral("文件[%1]不存在").arg(missing))) << lines.toStdString();
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Shown.isEmpty());
}

namespace {

// uploadFileForm with the text file the open dialog answers.
class TUploadFileForm : public TFormOpeningFixture
{
protected:
    // Writes the bytes as given, so text that is not JSON can be uploaded too. WriteOnly empties
    // the file left by an earlier case, and it is closed before the step runs so that the step
    // reads the complete content.
    bool Upload(const QByteArray &AText)
    {
        QFile file(Folder.path() + QStringLiteral("/form.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(AText);
        file.close();
        return RunWith(std::make_unique<TOrviNoParamPerformer>(), R"({"name":"uploadFileForm"})");
    }

    // Must come before FScope, whose callback builds the file name from its path.
    QTemporaryDir Folder;
    TOrviChoiceDialogsScope FScope{{{}, [this](TOrviFileChoice &AChoice) {
                                         AChoice.FileName = Folder.path() + QStringLiteral("/form.txt");
                                         return true;
                                     },
                                    {}}};
};

} // namespace

TEST_F(TUploadFileForm, a_text_that_is_no_form_of_the_template_is_warned_and_not_posted)
{
    struct TCase
    {
        const char *Text;
        const char *Shown;
    };
    // The cases go from coarse to fine: no JSON, JSON that is not an object, an object without
    // classTemplateName, and one naming another template. The first two share one message; the
    // last message quotes the expected name.
    const std::vector<TCase> cases = {
        {"not json", "警告|加载文件出错,请检查文件是不是Utf8格式，或者非正确的Json格式!|"},
        {"[1]", "警告|加载文件出错,请检查文件是不是Utf8格式，或者非正确的Json格式!|"},
        {R"({"formId":"1"})", "警告|上传内容中[classTemplateName]属性缺失,请检查!|"},
        {R"({"classTemplateName":"采购订单"})",
         "警告|上传内容中[classTemplateName]属性值不正确, 正确值为[销售订单], 请检查!|"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Text);
        // Each case expects exactly one message, so those of the case before have to go.
        Shown.clear();

        EXPECT_FALSE(Upload(item.Text));

        EXPECT_EQ(Shown, QStringList{QString::fromUtf8(item.Shown)});
    }
    EXPECT_TRUE(Requests().filter(QStringLiteral("POST ")).isEmpty()) << Requests().join(u'\n').toStdString();
}

TEST_F(TUploadFileForm, a_form_without_id_is_posted_as_a_new_form)
{
    const QByteArray form = R"({"classTemplateName":"销售订单","dataTableList":[]})";

    // RaisedLines turns an exception into text, so an unexpected error appears in the comparison.
    // The inner EXPECT_TRUE checks the result of the upload itself.
    EXPECT_EQ(logictest::RaisedLines([&] { EXPECT_TRUE(Upload(form)); }), u"(nothing raised)"_qs);

    const QStringList posts = Requests().filter(QStringLiteral("POST "));
    ASSERT_EQ(posts.size(), 1) << Requests().join(u'\n').toStdString();
    // The uploaded text has no formId, and the form is then posted under the id 0.
    EXPECT_EQ(posts[0], u"POST /app/销售订单/0"_qs);
}
