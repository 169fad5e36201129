/*
 * Checks how a definition, given directly or by reference, reaches the runner registered for its
 * kind, and what is reported when there is no runner or loading fails. The fixture installs a
 * runner that appends each definition's name to Shown, so Shown tells whether and how often a test
 * view would have opened. Registrations outlive a test, so each change to them is undone.
 */
#include "OrviTemplateFuncTest.h"

#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviListDataSpecDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The test dialogs come from the data designer; these tests install a runner
// that records what it was asked to show.
class TemplateFuncTestTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // SetTestView hands back the runner it replaces, which TearDown puts back. The new one
        // captures this, so it must not stay registered once the fixture is gone.
        FKeptListSelect = TOrviTemplateFuncTest::SetTestView(lrtListSelect, [this](QWidget *, const TOrviBizPageService &ABizPageService,
                                                                  TOrviDataSpecDefine &ASpecDefine) {
            EXPECT_EQ(&ABizPageService, &FBizPageService);
            Shown.push_back(ASpecDefine.GetDataSpecName());
        });
    }
    void TearDown() override
    {
        TOrviTemplateFuncTest::SetTestView(lrtListSelect, FKeptListSelect);
        TServicesFixture::TearDown();
    }

    static TspRef<TOrviTemplateFuncInfo> Ref(const QString &ATemplateId, const QString &ATemplateName,
                                             const QString &AName, const QString &ACaption, TOrviDataSpecType AKind)
    {
        return spNew<TOrviTemplateFuncInfo>(ATemplateId, ATemplateName, AName, QString(), ACaption, AKind);
    }

    std::vector<QString> Shown;
    // The runners the start-up registration may have installed.
    TOrviTemplateFuncTest::TTestViewRunner FKeptListSelect;
};

} // namespace

TEST_F(TemplateFuncTestTest, a_list_select_definition_opens_its_kinds_test_view)
{
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("func_list1"));

    EXPECT_TRUE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, define));

    EXPECT_EQ(Shown, std::vector<QString>{QStringLiteral("func_list1")});
}

TEST_F(TemplateFuncTestTest, an_auto_number_or_an_unregistered_kind_opens_nothing_and_raises_nothing)
{
    TOrviAutoCodeDefine autoCode;
    // Auto codes get a runner here on purpose: the false result below then comes from the kind
    // itself and not from an empty slot.
    TOrviTemplateFuncTest::SetTestView(lrtAutoCode, [this](QWidget *, const TOrviBizPageService &,
                                                           TOrviDataSpecDefine &) { Shown.push_back("auto"); });
    const auto treeRef = Ref("0", "root", "func_tree1", "部门树", lrtTreeSelect);
    // Empties the slot for tree selects, whatever start-up put there, so the reference meets a
    // kind without a runner.
    const auto keptTree = TOrviTemplateFuncTest::SetTestView(lrtTreeSelect, {});

    EXPECT_FALSE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, autoCode));
    EXPECT_FALSE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, nullptr, *treeRef));

    TOrviTemplateFuncTest::SetTestView(lrtTreeSelect, keptTree);
    TOrviTemplateFuncTest::SetTestView(lrtAutoCode, {});
    EXPECT_TRUE(Shown.empty());
    EXPECT_TRUE(FReporter.Messages().empty());
}

TEST_F(TemplateFuncTestTest, a_reference_is_loaded_through_the_given_manager_and_tested)
{
    TOrviDataSpecDefineManager manager;
    manager.InitBizPageService(FBizPageService);
    const auto ref = Ref("0", "root", "func_list1", "商品列表", lrtListSelect);

    EXPECT_TRUE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, &manager, *ref));
    // The same reference must also load when no manager is passed. Each call adds one entry, hence
    // the name appears twice in Shown.
    EXPECT_TRUE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, nullptr, *ref));

    EXPECT_EQ(Shown, (std::vector<QString>{"func_list1", "func_list1"}));
    EXPECT_EQ(manager.GetListSelectSpecDefine("0", "func_list1")->GetDataSpecName(), "func_list1");
}

TEST_F(TemplateFuncTestTest, a_spec_of_another_template_that_fails_to_load_shows_the_not_found_hint)
{
    // The server knows no template 9999.
    const auto ref = Ref("9999", "销售订单", "func_list2", "客户", lrtListSelect);
    TOrviDataSpecDefineManager manager;
    manager.InitBizPageService(FBizPageService);
    // Takes the reason from a direct load that fails in the same way, so the expected text below
    // need not repeat the loader's wording. This manager is not passed to Execute.
    const QString reason = quilltest::RaisedMessage<Exception>(
        [&] { manager.GetListSelectSpecDefine("9999", "func_list2"); });

    EXPECT_FALSE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, nullptr, *ref));

    EXPECT_TRUE(Shown.empty());
    ASSERT_EQ(FReporter.Messages().size(), 1u);
    // With an empty reason the comparison below would still pass, although the hint would explain
    // nothing.
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(FReporter.Messages()[0].Text,
              "模板[销售订单]列表选择类型的数据接口[客户](内部Id:func_list2)未找到，原因:" + reason);
}
