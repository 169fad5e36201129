#include "OrviTemplateStructDesignFixup.h"

#include "DesignerTestBed.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"

using namespace designtemplatetest;

namespace {

// A master table of 销售订单 whose fields carry the given data-spec bindings.
QString MasterWith(const QStringList &ADataSpecs, int AClassVersion)
{
    QStringList fields;
    for (int i = 0; i < ADataSpecs.size(); ++i)
        fields << QStringLiteral(R"({"caption":"项%1","name":"f%1","type":0,"dataSpec":%2})")
                      .arg(QString::number(i + 1), ADataSpecs[i]);
    return QStringLiteral(R"({"classInfo":{"version":%1,"name":"用户模板"},"tableMapList":[)"
                          R"({"name":"t0","tableCaption":"销售订单","fieldMapList":[%2]}]})")
        .arg(QString::number(AClassVersion), fields.join(u','));
}

const QString TreeBinding =
    QStringLiteral(R"({"type":"templateFunction","functionName":"func_tree1","functionType":4,"isAllowInput":true,"isOnlySelectLeafNode":false})");
const QString GoneTreeBinding =
    QStringLiteral(R"({"type":"templateFunction","functionName":"func_gone","functionType":4,"isAllowInput":true,"isOnlySelectLeafNode":false})");

class TStructDesignFixupTest : public TDesignerTestBed
{
protected:
    std::unique_ptr<TTestDesigner> OpenSaved(const QString &AExtra, const QString &AQuery = QString())
    {
        return Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"),
                                              Param(QStringLiteral("extra"), AExtra) +
                                                  (AQuery.isEmpty() ? QString() : u'&' + AQuery)));
    }
    static const TOrviQueryFuncDataSrc *DataSrcOf(const TTestDesigner &AView, int AField)
    {
        return AView.TemplateForm()->GetMasterTableMap()->Items(AField)->SpecMap()->DataSrc();
    }
    bool LoadedCatalogue() const { return Paths().contains(QStringLiteral("GET /app/数据规范/list")); }
    TOrviBizPageService PageService()
    {
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        TOrviBizPageService service;
        service.Init(FServer.Url(PagePath), &FRules, FService);
        return service;
    }

    TOrviResourceRule FRules;
};

} // namespace

TEST_F(TStructDesignFixupTest, a_binding_of_unknown_kind_found_in_the_catalogue_is_converted)
{
    const auto view = OpenSaved(MasterWith({R"({"orviId":"func_singlelist1"})", R"({"orviId":"func_list1"})"}, 1));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_NE(dynamic_cast<const TOrviDropListQueryDataSrc *>(DataSrcOf(*view, 0)), nullptr);
    EXPECT_EQ(DataSrcOf(*view, 1)->GetDataSpecType(), lrtListSelect);
    EXPECT_EQ(dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(DataSrcOf(*view, 1)), nullptr);
    EXPECT_EQ(DataSrcOf(*view, 0)->DataSpecName, u"func_singlelist1");
    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_TRUE(FShown.isEmpty());
    EXPECT_EQ(Paths().count(QStringLiteral("GET /app/数据规范/list")), 1);
}

TEST_F(TStructDesignFixupTest, a_binding_whose_spec_is_gone_is_reported_twice_and_left_without_a_selection_view)
{
    const auto view = OpenSaved(MasterWith({R"({"orviId":"func_gone"})"}, 1));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_EQ(FShown.join(u'\n'),
              QStringList({QStringLiteral("提示|表[销售订单]数据项[项1]的填写规范(%1)未能找到,请重新设置一个")
                               .arg(DataSrcOf(*view, 0)->GetFullCaption()),
                           "提示|您忽略了表[销售订单]数据项[项1]的填写规范错误，您仍然可以在【数据管理】中重新设置"})
                  .join(u'\n'));
    EXPECT_NE(dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(DataSrcOf(*view, 0)), nullptr);
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TStructDesignFixupTest, a_source_of_another_structure_version_stops_the_open_before_any_change)
{
    const auto view = OpenSaved(MasterWith({TreeBinding}, 0), QStringLiteral("srcVersion=2&") +
                                                                  Param(QStringLiteral("src"), QStringLiteral("销售订单")));

    EXPECT_TRUE(OpenErrorText().startsWith(
        QStringLiteral("客户端模板设计器的版本为1, 销售订单的版本为2, 无法打开设计器，请联系设计人员升级服务器")))
        << OpenErrorText().toStdString();
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Version, 0);
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Name, u"用户模板");
    const auto *tree = dynamic_cast<const TOrviTreeQueryDataSrc *>(DataSrcOf(*view, 0));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsAllowInput);
    EXPECT_FALSE(LoadedCatalogue());
}

TEST_F(TStructDesignFixupTest, a_version_0_template_takes_the_spec_s_settings_and_reaches_version_1)
{
    const auto view = OpenSaved(MasterWith({TreeBinding, GoneTreeBinding}, 0));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    const auto *tree = dynamic_cast<const TOrviTreeQueryDataSrc *>(DataSrcOf(*view, 0));
    ASSERT_NE(tree, nullptr);
    // The catalogue lists func_tree1 without input.
    EXPECT_FALSE(tree->IsAllowInput);
    EXPECT_FALSE(tree->IsOnlySelectLeafNode);
    const auto *gone = dynamic_cast<const TOrviTreeQueryDataSrc *>(DataSrcOf(*view, 1));
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->IsAllowInput);
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Version, 1);
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Name, u"用户模板");
    EXPECT_TRUE(LoadedCatalogue());
}

TEST_F(TStructDesignFixupTest, a_version_1_template_runs_no_procedure)
{
    const auto view = OpenSaved(MasterWith({TreeBinding}, 1));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    const auto *tree = dynamic_cast<const TOrviTreeQueryDataSrc *>(DataSrcOf(*view, 0));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsAllowInput);
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Version, 1);
    EXPECT_FALSE(LoadedCatalogue());
}

TEST_F(TStructDesignFixupTest, the_fixup_checks_the_version_it_is_given)
{
    TOrviUserTemplate templ;
    templ.ReadFromJsonStr(MasterWith({TreeBinding}, 0));
    TOrviFormClassInfo classInfo;
    classInfo.SetFormClassInfo(3, QStringLiteral("源"));
    TOrviCustomTemplateStructDesignFixup fixup;
    fixup.InitBizPageService(PageService());

    EXPECT_EQ(fixup.MaxVersion(), 1);
    EXPECT_EQ(quilltest::RaisedMessage<EOrviTopException>([&] { fixup.Fixup(templ, classInfo); }),
              u"客户端模板设计器的版本为1, 源的版本为3, 无法打开设计器，请联系设计人员升级服务器");
    EXPECT_EQ(templ.ClassTemplateInfo.Version, 0);
}

TEST_F(TStructDesignFixupTest, the_run_time_manager_loads_no_catalogue_and_the_design_one_loads_it_at_once)
{
    const TOrviBizPageService service = PageService();
    FServer.Reset();

    const std::unique_ptr<TOrviRunSpecManager> runTime = TOrviRunSpecManagerCreator::Create(service, true);
    EXPECT_EQ(runTime->DataSpecCatalogList(), nullptr);
    EXPECT_FALSE(LoadedCatalogue());
    const std::unique_ptr<TOrviRunSpecManager> design = TOrviRunSpecManagerCreator::Create(service, false);

    EXPECT_NE(design->DataSpecCatalogList(), nullptr);
    EXPECT_TRUE(LoadedCatalogue());
}
