// The attachment kinds, run as a form runs them: "addAttachment" through the
// file performer (its "fileName" evaluated into the first parameter),
// "addFormAttachment" without parameters.

#include "OrviFileProcedure.h"

#include "OrviFormProcedurePerformer.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// Records each AddAttachment as "<command>|<filer>".
class TAttachmentView : public TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    bool Answer = true;
    bool AddAttachment(const QString &ACommand, const QString &AFiler) override
    {
        Records << ACommand + u'|' + AFiler;
        return Answer;
    }
};

class TFileProcedureTest : public ::testing::Test
{
protected:
    TFileProcedureTest() { RegisterLogic(); }

    // The procedure of that kind read from AJson.
    static std::unique_ptr<TOrviClientProcedure> Read(const char *AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(QString::fromUtf8(AJson));
        std::unique_ptr<TOrviClientProcedure> procedure =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        procedure->ReadFromJson(json);
        return procedure;
    }

    template <class TPerformer>
    bool Run(TOrviClientProcedure &AProcedure)
    {
        return TOrviProcedureHandler::RunPerformer(std::make_unique<TPerformer>(), AProcedure, {}, *Context);
    }

    TAttachmentView View{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
};

} // namespace

TEST_F(TFileProcedureTest, add_attachment_passes_the_evaluated_file_name_and_the_filter)
{
    const auto bare = Read(R"({"name":"addAttachment","caption":"p"})");
    const auto named = Read(R"({"name":"addAttachment","caption":"p","fileName":"\"a.txt\"","filter":"*.txt"})");

    EXPECT_TRUE(Run<TOrviFilePerformer>(*bare));
    EXPECT_TRUE(Run<TOrviFilePerformer>(*named));
    View.Answer = false;
    EXPECT_FALSE(Run<TOrviFilePerformer>(*named));

    EXPECT_EQ(View.Records, (QStringList{"|", "a.txt|*.txt", "a.txt|*.txt"}));
}

TEST_F(TFileProcedureTest, add_form_attachment_passes_add_form_and_the_evaluated_save_name)
{
    const auto named = Read(R"({"name":"addFormAttachment","caption":"p","fileName":"\"报价\"&\"单\""})");
    const auto unnamed = Read(R"({"name":"addFormAttachment","caption":"p","fileName":""})");

    EXPECT_TRUE(Run<TOrviNoParamPerformer>(*named));
    EXPECT_TRUE(Run<TOrviNoParamPerformer>(*unnamed));

    EXPECT_EQ(View.Records, (QStringList{"addForm|报价单", "addForm|"}));
}

TEST_F(TFileProcedureTest, a_save_name_that_cannot_be_evaluated_names_the_expression)
{
    const auto procedure = Read(R"({"name":"addFormAttachment","caption":"p","fileName":"1/"})");
    const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
    executor->Init(*Context);
    QString expressionError;
    try {
        Context->CalcString(QStringLiteral("1/"));
    } catch (const Exception &E) {
        expressionError = E.Message();
    }

    const QString message = quilltest::RaisedMessage<EOrviException>([&] { executor->Execute(nullptr); });

    EXPECT_EQ(message, QStringLiteral("计算保存名称时出错, 运算表达式:1/，错误信息:") + expressionError);
    EXPECT_FALSE(expressionError.isEmpty());
    EXPECT_TRUE(View.Records.isEmpty());
}

TEST_F(TFileProcedureTest, the_file_keys_are_written_only_when_set)
{
    const auto procedure = Read(R"({"name":"addAttachment","caption":"p","fileName":"\"a.txt\"","filter":"*.txt"})");
    const auto bare = Read(R"({"name":"addFormAttachment","caption":"q"})");

    const plat::JsonPtr json = procedure->SaveToJson();
    const plat::JsonPtr bareJson = bare->SaveToJson();

    EXPECT_EQ(json->GetString(QStringLiteral("fileName")), QStringLiteral("\"a.txt\""));
    EXPECT_EQ(json->GetString(QStringLiteral("filter")), QStringLiteral("*.txt"));
    EXPECT_EQ(json->GetString(QStringLiteral("name")), QStringLiteral("addAttachment"));
    EXPECT_EQ(bareJson->Get(QStringLiteral("filter")), nullptr);
    EXPECT_EQ(dynamic_cast<TOrviFileProcedure &>(*bare).FileName, QString());
    EXPECT_EQ(procedure->Scopes(), ScopesOf({lsForm}));
}

TEST_F(TFileProcedureTest, the_kinds_continue_the_block_only_when_the_view_added_the_file)
{
    const auto procedure = Read(R"({"name":"addAttachment","caption":"p"})");
    int continued = 0;
    const TOrviNextExecuteEvent next = [&](IOrviCodeBlockContext &) { return ++continued > 0; };

    EXPECT_TRUE(TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviFilePerformer>(), *procedure, next, *Context));
    View.Answer = false;
    EXPECT_FALSE(TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviFilePerformer>(), *procedure, next, *Context));

    EXPECT_EQ(continued, 1);
}
