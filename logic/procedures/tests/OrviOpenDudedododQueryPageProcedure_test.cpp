/*
 * Creates the step registered as openDudedododSearchPage and checks that it keeps its caption
 * through a JSON read and save, belongs to the form list and statistic list scopes, and raises
 * when the view behind its context has no list render interface.
 */
#include "OrviOpenDudedododQueryPageProcedure.h"

#include "OrviProcedureRegister.h"
#include "QuillTest.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

namespace OrviOpenDudedododQueryPageProcedure_test {

class TOpenDudedododQueryPage : public logictest::TLogicFixture
{
protected:
    std::unique_ptr<TOrviClientProcedure> Procedure =
        TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("openDudedododSearchPage"));
};

TEST_F(TOpenDudedododQueryPage, is_a_list_kind_without_settings_of_its_own)
{
    // A missing registration gives a null pointer, which also fails this cast; the assertion then
    // ends the test before Procedure is dereferenced.
    ASSERT_NE(dynamic_cast<TOrviOpenDudedododQueryPageProcedure *>(Procedure.get()), nullptr);
    Procedure->ReadFromJson(
        plat::TJsonNode::Parse(QStringLiteral(R"({"name":"openDudedododSearchPage","caption":"查询"})")));

    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("caption")), QStringLiteral("查询"));
    EXPECT_EQ(Procedure->Scopes(), ScopesOf({lsFormList, lsStatList}));
}

TEST_F(TOpenDudedododQueryPage, a_view_without_the_list_render_toggle_raises)
{
    const TspRef<IOrviProcedureExecutor> executor = Procedure->CreateExecuter();
    executor->Init(*Context);

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { executor->Execute(nullptr); }),
              QStringLiteral("当前视图未实现接口IOrviListRender，请联系开发人员检查!"));
}

} // namespace OrviOpenDudedododQueryPageProcedure_test
