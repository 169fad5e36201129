// Importing forms from a workbook: the stored settings, the workbook
// choice and a missing workbook, which must open no dialog.

#include "OrviImportProcedures.h"

#include "FormOpeningTestBed.h"
#include "OrviChoiceDialogs.h"

#include <QtCore/QDir>

using namespace formopeningtest;

namespace {

class TImportProcedures : public TFormOpeningFixture
{
protected:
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
    EXPECT_FALSE(RunStep(R"({"name":"importMultiFormFromExcel"})"));

    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_TRUE(Opened[0].Filter.startsWith(u"所有Excel文件|*.xls;*.xlsx;*.xlsq|"_qs));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Rest.isEmpty());
}

TEST_F(TImportProcedures, a_missing_workbook_is_named_and_opens_no_dialog)
{
    const QString missing = QDir::tempPath() + QStringLiteral("/缺少的工作簿.xlsx");

    const QString lines =
        logictest::RaisedLines([&] { RunStep(QStringLiteral(R"({"name":"importMultiFormFromExcel","fileName":"\"%1\""})").arg(missing)); });

    EXPECT_TRUE(lines.contains(QStringLiteral("文件[%1]不存在").arg(missing))) << lines.toStdString();
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Shown.isEmpty());
}
