#include "OrviDataSpecHelper.h"

#include "DesignerTestBed.h"
#include "OrviDataSpecDefine.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "TemplateFuncDefineLoader.h"

using namespace designtemplatetest;

namespace {

// A selection view that records what it is given and, when told to, chooses
// the drop list 付款方式.
class TFakeSpecSelectView : public IOrviDataSpecSelectView
{
public:
    explicit TFakeSpecSelectView(QStringList &ALog) : FLog(ALog) { FLog << QStringLiteral("made"); }

    void InitSpecManagers(const TOrviBizPageService &, TOrviDataSpecDefineManager &,
                          TOrviDataSpecCatalogManager &) override
    {
        FLog << QStringLiteral("managers");
    }
    void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) override { FOnSelect = std::move(AEvent); }
    void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) override { FOnModify = std::move(AEvent); }
    void UpdateOwnerTemplate(TOrviUserTemplate *ATemplate) override
    {
        FLog << QStringLiteral("owner:") + (ATemplate ? ATemplate->GetName() : QStringLiteral("none"));
    }
    bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) override
    {
        FLog << QStringLiteral("execute:") + (ADataSrc ? ADataSrc->DataSpecName : QString());
        if (!IsChoosing || !FOnSelect)
            return false;
        const auto info = spNew<TOrviTemplateFuncInfo>(QStringLiteral("0"), QString(), QStringLiteral("func_singlelist1"),
                                                       QString(), QStringLiteral("付款方式"), lrtDropList);
        FOnSelect(*info, QString());
        return true;
    }

    static inline bool IsChoosing = false;

private:
    QStringList &FLog;
    TOrviFuncDataSrcEvent FOnSelect;
    TOrviFuncDataSrcEvent FOnModify;
};

// A selection view that, like a window, can be freed by someone else.
class TObjectSpecSelectView : public QObject, public TFakeSpecSelectView
{
public:
    using TFakeSpecSelectView::TFakeSpecSelectView;
};

class TDataSpecHelperTest : public TDesignerTestBed
{
protected:
    void InstallSelectView(bool IsChoosing)
    {
        TFakeSpecSelectView::IsChoosing = IsChoosing;
        TOrviDataSpecHelper::SetSelectViewMaker([this] { return std::make_unique<TFakeSpecSelectView>(FViewLog); });
    }

    QStringList FViewLog;
};

const QString GoneSpecTemplate = QStringLiteral(
    R"({"tableMapList":[{"name":"t0","tableCaption":"销售订单","fieldMapList":[)"
    R"({"caption":"付款","name":"f1","type":0,"dataSpec":{"orviId":"func_gone"}}]}]})");

} // namespace

TEST_F(TDataSpecHelperTest, without_a_maker_there_is_no_selection_view)
{
    TOrviDataSpecHelper helper;

    EXPECT_EQ(helper.GetSpecSelectView(), nullptr);
}

TEST_F(TDataSpecHelperTest, the_selection_view_is_built_once_and_again_after_it_was_freed_elsewhere)
{
    InstallSelectView(false);
    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单")));
    TOrviDataSpecHelper helper;
    helper.InitPageService(view->CreateBizPageService());

    IOrviDataSpecSelectView *first = helper.GetSpecSelectView();
    EXPECT_EQ(helper.GetSpecSelectView(), first);
    helper.ForgetSpecSelectView();
    IOrviDataSpecSelectView *second = helper.GetSpecSelectView();

    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FViewLog, (QStringList{"made", "managers", "made", "managers"}));
}

TEST_F(TDataSpecHelperTest, a_selection_view_destroyed_elsewhere_is_built_anew_on_the_next_request)
{
    TOrviDataSpecHelper::SetSelectViewMaker([this] { return std::make_unique<TObjectSpecSelectView>(FViewLog); });
    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单")));
    TOrviDataSpecHelper helper;
    helper.InitPageService(view->CreateBizPageService());

    delete dynamic_cast<QObject *>(helper.GetSpecSelectView());
    IOrviDataSpecSelectView *second = helper.GetSpecSelectView();

    ASSERT_NE(dynamic_cast<QObject *>(second), nullptr);
    EXPECT_EQ(FViewLog, (QStringList{"made", "managers", "made", "managers"}));
}

TEST_F(TDataSpecHelperTest, the_definition_loader_works_with_the_helper_s_page_and_managers)
{
    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单")));
    TOrviDataSpecHelper helper;
    helper.InitPageService(view->CreateBizPageService());
    TOrviDropListQueryDataSrc dataSrc;
    dataSrc.DataSpecName = QStringLiteral("func_singlelist1");
    TOrviTemplateFuncDefineGetState state = tfsIgnore;

    const std::unique_ptr<TTemplateFuncDefineLoader> loader =
        helper.BuildTemplateFuncDefineLoader(nullptr, view->TemplateForm());
    const TOrviDataSpecDefine *define = loader->GetTemplateFuncDefine(QString(), &dataSrc, state);

    EXPECT_EQ(loader->windowTitle(), u"加载数据接口");
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->Caption, u"付款方式");
    EXPECT_EQ(state, tfsSucc);
}

TEST_F(TDataSpecHelperTest, an_interface_chosen_in_the_open_fixup_is_bound_to_the_field)
{
    InstallSelectView(true);

    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"), Param(QStringLiteral("extra"), GoneSpecTemplate)));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_EQ(FViewLog, (QStringList{"made", "managers", "owner:销售订单", "execute:func_gone"}));
    const TOrviQueryFuncDataSrc *dataSrc = view->TemplateForm()->GetMasterTableMap()->Items(0)->SpecMap()->DataSrc();
    ASSERT_NE(dynamic_cast<const TOrviDropListQueryDataSrc *>(dataSrc), nullptr);
    EXPECT_EQ(dataSrc->DataSpecName, u"func_singlelist1");
    EXPECT_EQ(FShown.size(), 1);
    EXPECT_FALSE(WasShown(QStringLiteral("您忽略了")));
}

TEST_F(TDataSpecHelperTest, an_interface_not_chosen_leaves_the_field_and_says_so)
{
    InstallSelectView(false);

    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"), Param(QStringLiteral("extra"), GoneSpecTemplate)));

    EXPECT_EQ(FViewLog.last(), u"execute:func_gone");
    EXPECT_TRUE(WasShown(QStringLiteral("您忽略了表[销售订单]数据项[付款]的填写规范错误")));
    EXPECT_NE(dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(
                  view->TemplateForm()->GetMasterTableMap()->Items(0)->SpecMap()->DataSrc()),
              nullptr);
}

TEST_F(TDataSpecHelperTest, the_client_formula_capabilities_follow_the_allowed_layouts)
{
    struct TCase
    {
        const char *Allowed;
        TOrviLogicCapablitys Expected;
    };
    const TOrviLogicCapablitys both = (1u << lcbCommitNewForm) | (1u << lcbClientDataSrc);
    for (const TCase &testCase : {TCase{"[]", both}, TCase{R"(["page","treeSpace"])", both}, TCase{R"(["page"])", 0}}) {
        SCOPED_TRACE(testCase.Allowed);
        const auto view = Open<TTestDesigner>(DesignPath(
            QStringLiteral("销售订单"),
            Param(QStringLiteral("extra"),
                  QStringLiteral(R"({"allowedLayoutDesignerList":%1})").arg(QString::fromUtf8(testCase.Allowed)))));
        TOrviClientFormulaViewParam param;

        view->GetClientFormulaViewParam(param);

        EXPECT_EQ(param.Capablitys, testCase.Expected);
        EXPECT_EQ(param.Caller, view.get());
        EXPECT_EQ(param.DataSpecHelper, view->DataSpecHelper());
        EXPECT_EQ(param.FormDesignerInfo, nullptr);
        EXPECT_EQ(param.PrivilegeManager, &view->TemplateForm()->PrivilegeManager());
    }
}

TEST_F(TDataSpecHelperTest, the_privilege_editor_picks_fields_of_the_template_through_the_designer)
{
    TOrviTemplateDesignerHooks::FieldSelector = [](TOrviUserTemplate &ATemplate, std::vector<TOrviField *> &AFields) {
        AFields = {ATemplate.GetMasterTableMap()->Items(0)};
        return true;
    };
    QStringList targets;
    TOrviTemplateDesignerHooks::PrivilegeEditor = [&](const TOrviBizPageService &, TOrviUserTemplate &, int,
                                                      IOrviFieldMapSelect &ASelect, TOrviTableMap &, TOrviTableMap &,
                                                      TOrviTemplatePrivilegeList &) {
        std::vector<TOrviField *> fields;
        return ASelect.SelectFieldMaps(fields, targets);
    };
    const auto view = Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"), Param(QStringLiteral("extra"), GoneSpecTemplate)));

    EXPECT_TRUE(view->EditPrivileges(nullptr));

    EXPECT_EQ(targets, QStringList{"本表单.付款"});
}
