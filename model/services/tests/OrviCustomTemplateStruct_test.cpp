/*
 * Checks where a form gets its facts about a data source: from the data source itself for a
 * versioned template, from the catalogue when ClassTemplateInfo.Version is 0.
 * TCustomTemplateStructTest runs against the fixture's server and uses Paths() to prove which
 * requests were sent; TMissTypeConversionTest uses a catalogue filled by hand and a reporter that
 * records questions and supplies answers. InitRunSpecManager comes before InitTemplate in both,
 * since initialising an older template already looks interfaces up.
 */
#include "OrviCustomTemplateStruct.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviFieldMap.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "ServicesFixture.h"
#include "TemplateFixture.h"

#include <QtCore/QUuid>

using namespace servicestest;

namespace {

class TCustomTemplateStructTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // The null argument leaves the runner without a catalogue, so a test can see whether one
        // was fetched.
        FRunner = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        FForm.InitRunSpecManager(FRunner.get());
    }

    // FForm works with plain pointers to the runner and the template, so it is declared last and
    // destroyed first.
    std::unique_ptr<TOrviUserTemplate> FTemplate = SalesOrderTemplate();
    std::unique_ptr<TOrviRunSpecManager> FRunner;
    TOrviFormCustomTemplateStruct FForm;
};

// Builds a data source with only name and caption set. The template id keeps its default, which
// counts as global: the system variable request below goes to t/0.
template <class TSrc>
std::unique_ptr<TSrc> GlobalSrc(const QString &ASpecName, const QString &ACaption = {})
{
    auto dataSrc = std::make_unique<TSrc>();
    dataSrc->DataSpecName = ASpecName;
    dataSrc->DataSpecCaption = ACaption;
    return dataSrc;
}

void BindMissType(TOrviFieldMap &AField, const QString &ASpecName)
{
    AField.InitSpecMap().SetDataSrc(GlobalSrc<TOrviMissTypeQueryFuncDataSrc>(ASpecName));
}

// An older template whose master fields 订单编号 and 客户 and whose detail
// field 商品 name global interfaces without recording their kinds; the catalogue
// knows only func_singlelist1 (客户).
class TMissTypeConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Version 0 selects the older behaviour, in which InitTemplate tries to convert data
        // sources without a kind.
        FTemplate->ClassTemplateInfo.Version = 0;
        BindMissType(*FTemplate->GetMasterTableMap()->Items(0), "missing1");
        BindMissType(*FTemplate->GetMasterTableMap()->Items(1), "func_singlelist1");
        BindMissType(*FTemplate->FindTableMapByCaption("订单明细")->Items(0), "missing2");
        FCatalog.AddDataSpecItem("0", "", lrtDropList, "付款方式", "", "func_singlelist1");
        // InitTemplate is left to the tests, because it runs the conversion and an answer must be
        // queued before it.
        FForm.InitRunSpecManager(&FRunner);
    }

    const TOrviQueryFuncDataSrc *MasterSrc(int AIndex) const
    {
        // Fetched anew at each call, since a conversion replaces the data source object and an
        // earlier pointer would dangle.
        return FTemplate->GetMasterTableMap()->Items(AIndex)->SpecMap()->DataSrc();
    }

    std::unique_ptr<TOrviUserTemplate> FTemplate = SalesOrderTemplate();
    TOrviDataSpecCatalogManager FCatalog;
    TOrviRunSpecManager FRunner{&FCatalog};
    TOrviFormCustomTemplateStruct FForm;
    TOrviRecordingReporter FReporter;
    TOrviReporterScope FReporterScope{FReporter};
};

} // namespace

TEST_F(TCustomTemplateStructTest, a_versioned_template_answers_from_its_data_sources_without_the_catalogue)
{
    FForm.InitTemplate(FTemplate.get());
    auto listSelect = GlobalSrc<TOrviListSelectSpecSrc>("func_list1");
    // The list, tree and code options set here differ from what the catalogue says of the same
    // interfaces in the older-template test, so these answers cannot have come from it.
    listSelect->InputMode = imKeyboard;
    auto dropList = GlobalSrc<TOrviDropListQueryDataSrc>("func_singlelist1");
    dropList->IsAllowInput = true;
    auto tree = GlobalSrc<TOrviTreeQueryDataSrc>("func_tree1");
    tree->IsOnlySelectLeafNode = true;
    auto autoCode = GlobalSrc<TOrviAutoCodeQueryDataSrc>("func_code1");
    autoCode->IsCreateOnSave = true;

    EXPECT_EQ(FForm.GetDataSrcFuncType(tree.get()), lrtTreeSelect);
    EXPECT_EQ(FForm.GetInputMode(*listSelect), imKeyboard);
    // A drop list has no input mode of its own to give and gets imDialogSelect; likewise a list
    // select answers false about allowed input. Neither raises, unlike the auto number question in
    // the next test.
    EXPECT_EQ(FForm.GetInputMode(*dropList), imDialogSelect);
    EXPECT_TRUE(FForm.GetIsAllowInput(*dropList));
    EXPECT_FALSE(FForm.GetIsAllowInput(*listSelect));
    EXPECT_TRUE(FForm.GetIsOnlySelectLeafNode(*tree));
    EXPECT_TRUE(FForm.IsAutoCodeCreateOnSave(*autoCode));
    EXPECT_FALSE(FForm.GetTreeOpearteInfo(*tree).IsUseRunTime);
    EXPECT_TRUE(FForm.GetTreeOpearteInfo(*tree).IsOnlySelectLeafNode);
    EXPECT_FALSE(FForm.FixedFieldSpecMapDataSrc(FTemplate->GetMasterTableMap()->Items(0)->InitSpecMap()));

    EXPECT_EQ(FRunner->DataSpecCatalogList(), nullptr);
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TCustomTemplateStructTest, a_drop_list_of_a_versioned_template_is_no_auto_number)
{
    FForm.InitTemplate(FTemplate.get());
    const auto dropList = GlobalSrc<TOrviDropListQueryDataSrc>("func_singlelist1");

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FForm.IsAutoCodeCreateOnSave(*dropList); }),
              "在检查自动编号是否在创建时保存出错，请联系开发人员检查！");
}

TEST_F(TCustomTemplateStructTest, a_uuid_system_variable_is_a_fresh_guid_without_a_request)
{
    FForm.InitTemplate(FTemplate.get());
    const auto uuid = GlobalSrc<TOrviSystemVarDataSrc>("func_sysvar9", "uuid");
    const auto user = GlobalSrc<TOrviSystemVarDataSrc>("func_sysvar1", "当前用户");
    QString first;
    QString second;

    FForm.GetSysVarSpecResult(*uuid, first);
    FForm.GetSysVarSpecResult(*uuid, second);
    // Checked before the third call, because an ordinary system variable does ask the server.
    EXPECT_TRUE(Paths().isEmpty());
    QString value;
    FForm.GetSysVarSpecResult(*user, value);

    // 32 hex digits and 4 hyphens make 36, so the braces are absent.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_NE(first, second);
    EXPECT_EQ(value, "admin");
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/0/func_sysvar1"});
}

TEST_F(TCustomTemplateStructTest, an_older_template_asks_the_catalogue_loaded_once)
{
    FTemplate->ClassTemplateInfo.Version = 0;
    FForm.InitTemplate(FTemplate.get());
    auto listSelect = GlobalSrc<TOrviListSelectSpecSrc>("func_list1");
    listSelect->InputMode = imKeyboard;
    const auto tree = GlobalSrc<TOrviTreeQueryDataSrc>("func_tree1");
    const auto autoCode = GlobalSrc<TOrviAutoCodeQueryDataSrc>("func_code1");
    // Shares the runner with FForm, so the single catalogue request expected at the end serves
    // both.
    TOrviDesignCustomTemplateStruct design;
    design.InitRunSpecManager(FRunner.get());
    design.InitTemplate(FTemplate.get());

    EXPECT_EQ(FForm.GetInputMode(*listSelect), imKeyboardAndDialogSelect);
    EXPECT_FALSE(FForm.GetIsOnlySelectLeafNode(*tree));
    EXPECT_FALSE(FForm.IsAutoCodeCreateOnSave(*autoCode));
    EXPECT_TRUE(FForm.GetTreeOpearteInfo(*tree).IsUseRunTime);
    EXPECT_EQ(FForm.GetDataSrcFuncType(listSelect.get()), lrtListSelect);
    // The caption "UUID" alone does not decide here: for an older template the catalogue's entry
    // for func_sysvar1 counts.
    EXPECT_FALSE(design.IsUUIDSysVar(*GlobalSrc<TOrviSystemVarDataSrc>("func_sysvar1", "UUID")));

    EXPECT_EQ(Paths(), QStringList{"GET /app/数据规范/list"});
}

TEST_F(TMissTypeConversionTest, answering_no_keeps_a_failing_field_and_converts_the_others)
{
    FForm.InitTemplate(FTemplate.get());

    // No answer is queued and the reporter says no, so the conversion goes on from the master
    // table to the detail table. 客户 causes no question because the catalogue knows its interface.
    EXPECT_EQ(FReporter.Questions(),
              (std::vector<QString>{
                  "表[销售订单]的数据项[订单编号]的填写规范未能找到, 请联系设计人员检查或者点击[否]忽略此错误!",
                  "表[订单明细]的数据项[商品]的填写规范未能找到, 请联系设计人员检查或者点击[否]忽略此错误!"}));
    EXPECT_NE(dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(MasterSrc(0)), nullptr);
    // The kind comes from the lrtDropList entry in the catalogue, while the interface name is
    // carried over. ASSERT guards the access in the next line.
    ASSERT_NE(dynamic_cast<const TOrviDropListQueryDataSrc *>(MasterSrc(1)), nullptr);
    EXPECT_EQ(MasterSrc(1)->DataSpecName, "func_singlelist1");
}

TEST_F(TMissTypeConversionTest, answering_yes_raises_and_ends_the_conversion)
{
    FReporter.QueueAnswer(TOrviAnswer::Yes);

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FForm.InitTemplate(FTemplate.get()); }),
              "表[销售订单]的数据项[订单编号]的填写规范未能找到, 请联系设计人员检查");
    EXPECT_EQ(FReporter.Questions().size(), 1u);
    // 客户 could have been converted, but it follows 订单编号, where the exception ended the run.
    EXPECT_NE(dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(MasterSrc(1)), nullptr);
}
