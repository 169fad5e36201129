// The export kinds, run as a form runs them (no parameters), against a view
// that records what it is asked to export.

#include "OrviExportProcedures.h"

#include "OrviExcelParams.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// Records each export as "<csv|excel>|<picture folder for /w/book.xlsx, or - without parameters>".
class TExportView : public TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AParams) override
    {
        QString folder = QStringLiteral("-");
        QString caption;
        if (AParams && AParams->GetIsExportImageFile())
            AParams->GetExportImagePath(QStringLiteral("/w/book.xlsx"), folder, caption);
        Records << (IsCSV ? QStringLiteral("csv|") : QStringLiteral("excel|")) + folder;
    }
};

class TExportProceduresTest : public ::testing::Test
{
protected:
    TExportProceduresTest() { RegisterLogic(); }

    static std::unique_ptr<TOrviClientProcedure> Read(const char *AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(AJson);
        std::unique_ptr<TOrviClientProcedure> procedure =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        procedure->ReadFromJson(json);
        return procedure;
    }
    bool Run(TOrviClientProcedure &AProcedure)
    {
        return TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviNoParamPerformer>(), AProcedure, {}, *Context);
    }

    TExportView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
};

} // namespace

TEST_F(TExportProceduresTest, excel_without_pictures_stores_only_its_caption_and_name)
{
    struct TCase
    {
        const char *Json;
        const char *Saved;
    };
    const std::vector<TCase> cases = {
        {R"({"name":"exportToExcel","caption":"导出","exportImagePath":"\"p\""})",
         R"({"caption":"导出","name":"exportToExcel"})"},
        {R"({"name":"exportToExcel","caption":"导出","isExportImageFile":true})",
         R"({"caption":"导出","name":"exportToExcel","isExportImageFile":true})"},
        {R"({"name":"exportToExcel","caption":"导出","isExportImageFile":true,"exportImagePath":"\"p\""})",
         R"({"caption":"导出","name":"exportToExcel","isExportImageFile":true,"exportImagePath":"\"p\""})"},
        {R"({"name":"exportToCSV","caption":"导出"})", R"({"caption":"导出","name":"exportToCSV"})"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Json);

        const auto procedure = Read(item.Json);

        EXPECT_EQ(procedure->SaveToJson()->AsJson(), plat::TJsonNode::ParseUtf8(item.Saved)->AsJson());
        EXPECT_EQ(procedure->Scopes(), 0);
    }
}

TEST_F(TExportProceduresTest, the_view_is_asked_for_csv_or_for_excel_with_the_evaluated_picture_folder)
{
    const auto plain = Read(R"({"name":"exportToExcel","caption":"导出"})");
    const auto pictures = Read(R"({"name":"exportToExcel","caption":"导出","isExportImageFile":true,)"
                               R"("exportImagePath":"\"pics\"&\"/a\""})");
    const auto besides = Read(R"({"name":"exportToExcel","caption":"导出","isExportImageFile":true})");
    const auto csv = Read(R"({"name":"exportToCSV","caption":"导出"})");

    for (TOrviClientProcedure *procedure : {plain.get(), pictures.get(), besides.get(), csv.get()})
        EXPECT_TRUE(Run(*procedure));

    EXPECT_EQ(View.Records, (QStringList{"excel|-", "excel|/w/pics/a", "excel|/w/book_Images/", "csv|-"}));
}

TEST_F(TExportProceduresTest, a_picture_folder_outside_the_workbooks_folder_ends_the_step_with_a_clear_message)
{
    const std::pair<const char *, QString> cases[] = {
        {R"({"name":"exportToExcel","isExportImageFile":true,"exportImagePath":"\"/tmp/pics\""})", "/tmp/pics"},
        {R"({"name":"exportToExcel","isExportImageFile":true,"exportImagePath":"\"../pics\""})", "../pics"},
    };
    for (const auto &[json, folder] : cases) {
        SCOPED_TRACE(json);
        const auto procedure = Read(json);

        const QString lines = RaisedLines([&] { Run(*procedure); });

        EXPECT_TRUE(lines.contains(QStringLiteral("导出图片目录[%1]必须是工作簿所在目录下的相对目录").arg(folder)))
            << lines.toStdString();
    }
    EXPECT_TRUE(View.Records.isEmpty());
}
