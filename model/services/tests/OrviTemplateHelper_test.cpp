/*
 * Checks the helpers that relate a data source to the spec it names and a template to its tables.
 * For a spec, the owner decides the route: self is looked up in the given template, other ids go
 * through the definition cache, and kinds, captions and flags come from the catalogue. Further
 * tests cover template names, grids shared between tables and the system fields added at run time.
 * The first fixture works in memory, whereas the second one at the end needs the server for the
 * cache.
 */
#include "OrviTemplateHelper.h"

#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviFieldMap.h"
#include "OrviInputConfig.h"
#include "OrviListDataSpecDefine.h"
#include "OrviNameHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSrcObjectFinder.h"
#include "OrviTableMap.h"
#include "ServicesFixture.h"
#include "TemplateFixture.h"

using namespace servicestest;

namespace {

class TTemplateFuncHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name func_code1 is entered for owner 0 and for 1001 with different captions, so a
        // test can tell which owner was picked.
        FCatalog.AddDataSpecItem("0", "", lrtDropList, "付款方式", "", "func_singlelist1");
        FCatalog.AddDataSpecItem("0", "", lrtAutoCode, "合同编号", "", "func_code1");
        FCatalog.AddDataSpecItem("1001", "销售订单", lrtAutoCode, "订单编号规则", "", "func_code1");
        FCatalog.AddDataSpecItem("0", "", lrtSystemVariant, "当前用户", "", "func_sysvar1");
    }

    std::unique_ptr<TOrviUserTemplate> FTemplate = SalesOrderTemplate();
    TOrviDataSpecCatalogManager FCatalog;
    TOrviRecordingReporter FReporter;
    // Declared after FReporter because it refers to it: members are built in this order and
    // destroyed in reverse, so the reporter exists as long as the scope does.
    TOrviReporterScope FReporterScope{FReporter};
};

// The template name is set to 客户档案 throughout, which differs from the catalogue's 销售订单 for owner
// 1001. An expected text with 客户档案 therefore took the name from the data source.
template <class TSrc>
std::unique_ptr<TSrc> SrcOf(const QString &ATemplateId, const QString &ASpecName, const QString &ACaption = {})
{
    auto dataSrc = std::make_unique<TSrc>();
    dataSrc->SetTemplateID(ATemplateId);
    dataSrc->DataSpecName = ASpecName;
    dataSrc->DataSpecCaption = ACaption;
    dataSrc->TemplateName = QStringLiteral("客户档案");
    return dataSrc;
}

} // namespace

TEST(TOrviTemplateFuncHelper, owner_labels_name_the_own_the_global_or_another_template)
{
    // The second argument matters just for an owner that is neither self nor global: the x is
    // ignored here, while owner 7 shows the name it was given.
    EXPECT_EQ(TOrviTemplateFuncHelper::GetOwnerLabel("Self", "x"), "本模板");
    EXPECT_EQ(TOrviTemplateFuncHelper::GetOwnerLabel("", "x"), "全局");
    EXPECT_EQ(TOrviTemplateFuncHelper::GetOwnerLabel("0", "x"), "全局");
    EXPECT_EQ(TOrviTemplateFuncHelper::GetOwnerLabel("7", "客户档案"), "客户档案");
}

TEST_F(TTemplateFuncHelperTest, table_maps_and_paths_of_a_template)
{
    TOrviTableMap *master = FTemplate->GetMasterTableMap();
    TOrviTableMap *detail = FTemplate->FindTableMapByCaption("订单明细");
    TOrviUserTemplate other;
    QString path;

    EXPECT_EQ(TOrviTemplateFuncHelper::GetTableMap(FTemplate.get(), "本模板"), master);
    EXPECT_EQ(TOrviTemplateFuncHelper::GetTableMap(FTemplate.get(), "本表单"), master);
    // The part before the dot is not compared with the template's name, so x still leads to the
    // detail table.
    EXPECT_EQ(TOrviTemplateFuncHelper::GetTableMap(FTemplate.get(), "x.订单明细"), detail);
    EXPECT_EQ(TOrviTemplateFuncHelper::GetTableMap(nullptr, "本模板"), nullptr);
    TOrviTemplateFuncHelper::BuildTablePath(FTemplate.get(), detail, path);
    EXPECT_EQ(path, "销售订单.订单明细");
    // Source and target are the same template and the table is its master, so the path shrinks to
    // the label passed in.
    TOrviTemplateFuncHelper::BuildTablePath(FTemplate.get(), FTemplate.get(), path, "本模板", master);
    EXPECT_EQ(path, "本模板");
    // The other template still has a different form id, so the path spells out the template's name
    // in place of the label.
    TOrviTemplateFuncHelper::BuildTablePath(FTemplate.get(), &other, path, "本模板", detail);
    EXPECT_EQ(path, "销售订单.订单明细");
    // With equal form ids the two count as the same template, although they are separate objects,
    // and the label is used again.
    other.SetFormID(FTemplate->FormID());
    TOrviTemplateFuncHelper::BuildTablePath(FTemplate.get(), &other, path, "本模板", detail);
    EXPECT_EQ(path, "本模板.订单明细");
}

TEST_F(TTemplateFuncHelperTest, kinds_and_captions_of_the_spec_a_data_source_names)
{
    const auto self = SrcOf<TOrviAutoCodeQueryDataSrc>("Self", "func_code1");
    // The source's class is a list query while the catalogue has func_singlelist1 as a drop list.
    // The kind expected below is the catalogue's, so the class does not decide.
    const auto global = SrcOf<TOrviListQueryDataSrc>("", "func_singlelist1");
    const auto other = SrcOf<TOrviAutoCodeQueryDataSrc>("1001", "func_code1");
    const auto missing = SrcOf<TOrviDropListQueryDataSrc>("1001", "x", "客户");
    QString caption;

    EXPECT_EQ(TOrviTemplateFuncHelper::GetDataSpecDefineType(FTemplate.get(), FCatalog, self.get()), lrtAutoCode);
    EXPECT_EQ(TOrviTemplateFuncHelper::GetDataSpecDefineType(FTemplate.get(), FCatalog, global.get()), lrtDropList);
    // The safe variant answers lrtDropList for a spec that the catalogue lacks, where the plain
    // one raises.
    EXPECT_EQ(TOrviTemplateFuncHelper::SafeGetDataSpecDefineType(FTemplate.get(), FCatalog, *missing), lrtDropList);
    // The message is built from the data source's own template name, caption and spec name, since
    // the catalogue has no entry to take them from.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] {
                  TOrviTemplateFuncHelper::GetDataSpecDefineType(FTemplate.get(), FCatalog, missing.get());
              }),
              "模板[客户档案]的数据接口[客户](内部名称[x]), 没有找到!");
    TOrviTemplateFuncHelper::GetDataSpecDefineCaption(FTemplate.get(), FCatalog, caption, self.get());
    // Self leads to the catalogue item of 1001 here, not to the global item of the same name.
    EXPECT_EQ(caption, "本模板.订单编号规则");
    TOrviTemplateFuncHelper::GetDataSpecDefineCaption(FTemplate.get(), FCatalog, caption, global.get());
    EXPECT_EQ(caption, "全局.付款方式");
    TOrviTemplateFuncHelper::GetDataSpecDefineCaption(FTemplate.get(), FCatalog, caption, other.get());
    // The two halves have different origins: the template name comes from the data source and the
    // spec's caption from the catalogue.
    EXPECT_EQ(caption, "客户档案.订单编号规则");
}

TEST_F(TTemplateFuncHelperTest, a_flag_of_a_spec_missing_from_the_catalogue_warns_once_and_is_false)
{
    const auto missing = SrcOf<TOrviAutoCodeQueryDataSrc>("0", "func_code9", "流水号");
    const auto found = SrcOf<TOrviAutoCodeQueryDataSrc>("0", "func_code1");
    const auto self = SrcOf<TOrviAutoCodeQueryDataSrc>("self", "func_code1");
    // New items start with creation on save switched on. Turning it off for 1001 makes the self
    // source differ from the global one, so the test sees which item was read.
    SetFlags(FCatalog, "1001", "func_code1", false, false);

    EXPECT_FALSE(TOrviTemplateFuncHelper::GetIsAutoCodeCreateOnSave(FTemplate.get(), FCatalog, missing.get()));
    EXPECT_TRUE(TOrviTemplateFuncHelper::GetIsAutoCodeCreateOnSave(FTemplate.get(), FCatalog, found.get()));
    EXPECT_FALSE(TOrviTemplateFuncHelper::GetIsAutoCodeCreateOnSave(FTemplate.get(), FCatalog, self.get()));

    // Of the three questions just the missing spec warned; the false answer for self is a real
    // value and stays silent.
    ASSERT_EQ(FReporter.Messages().size(), 1u);
    EXPECT_EQ(FReporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(FReporter.Messages()[0].Text, "执行加载自动编号是否在保存时创建时出错,因为数据接口(" +
                                                missing->GetFullCaption() + ")没有找到,请检查!");
    // A missing data source is treated more strictly than a missing spec: it raises instead of
    // warning and answering false.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { TOrviTemplateFuncHelper::GetDropListIsAllowInput(FTemplate.get(), FCatalog, nullptr); }),
              "获取下拉列表是否能被编辑时，数据源定义为空，请联系开发人员检查!");
}

TEST_F(TTemplateFuncHelperTest, definitions_of_the_own_template_and_of_the_system_variable)
{
    const auto sysVar = SrcOf<TOrviSystemVarDataSrc>("0", "func_sysvar1");
    const auto ownList = SrcOf<TOrviListQueryDataSrc>("self", "func_list2");
    const auto ownMissing = SrcOf<TOrviListQueryDataSrc>("self", "func_list9", "客户");

    // The catalogue knows this spec, but a system variable has no definition object, so asking for
    // one raises.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] {
                  TOrviTemplateFuncHelper::GetTemplateFuncDefine(FTemplate.get(), FCatalog, sysVar.get(), nullptr);
              }),
              "系统变量没有对象，请联系设计人员检查!");
    // No cache is passed, which is fine for the template's own specs because they are read from
    // the template itself.
    TOrviDataSpecDefine *define =
        TOrviTemplateFuncHelper::GetTemplateFuncDefine(FTemplate.get(), FCatalog, ownList.get(), nullptr);
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->Caption, "客户列表");
    EXPECT_EQ(TOrviTemplateFuncHelper::GetAutoCodeSpecDefine(FTemplate.get(), nullptr, "func_code1", "SELF")->Caption,
              "订单编号规则");
    // A spec of another owner needs the cache, so without one the answer is null. An own spec that
    // is missing raises instead, as the next check shows.
    EXPECT_EQ(TOrviTemplateFuncHelper::GetAutoCodeSpecDefine(FTemplate.get(), nullptr, "func_code1", "0"), nullptr);
    EXPECT_THROW(TOrviTemplateFuncHelper::GetListSelectSpecDefine(FTemplate.get(), nullptr, *ownMissing), Exception);
    QString caption;
    TOrviTemplateFuncHelper::GetDataSpecDefineCaption(*define, caption);
    EXPECT_EQ(caption, "本模板.客户列表");
}

TEST(TOrviTemplateHelper, reserved_names_get_a_one_and_others_are_cleaned)
{
    QString name;

    // 附件 is reserved and gets a 1 appended. Other names go through the general cleaning, which
    // here removes the spaces and turns " a b " into "ab".
    TOrviTemplateHelper::FixedupTemplateName("附件", name);
    EXPECT_EQ(name, "附件1");
    TOrviTemplateHelper::FixedupTemplateName(" a b ", name);
    EXPECT_EQ(name, TOrviNameHelper::FixedName(" a b "));
    EXPECT_EQ(name, "ab");
}

TEST(TOrviTemplateHelper, a_detail_table_shares_no_grid_unless_another_table_shows_on_it)
{
    const auto templ = SalesOrderTemplate();
    TOrviTableMap *master = templ->GetMasterTableMap();
    TOrviTableMap *detail = templ->FindTableMapByCaption("订单明细");
    TOrviTableMap *plan = templ->FindTableMapByCaption("收款计划");
    // The starting point gives the two detail tables a grid each, so the first check finds detail
    // alone on g1.
    detail->GridName = QStringLiteral("g1");
    plan->GridName = QStringLiteral("g2");

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { TOrviTemplateHelper::IsDetailTableUniquneMapedGrid(*master, *templ); }),
              "[销售订单]不是明细表");
    EXPECT_TRUE(TOrviTemplateHelper::IsDetailTableUniquneMapedGrid(*detail, *templ));
    // A single master field placed on g1 is enough to make the grid shared.
    master->Items(1)->SetGridName(QStringLiteral("g1"));
    EXPECT_FALSE(TOrviTemplateHelper::IsDetailTableUniquneMapedGrid(*detail, *templ));
    // Now the other detail table moves to g1 and the master's field moves away to g0, so that the
    // last result can come from plan alone.
    plan->GridName = QStringLiteral("g1");
    master->Items(1)->SetGridName(QStringLiteral("g0"));
    EXPECT_FALSE(TOrviTemplateHelper::IsDetailTableUniquneMapedGrid(*detail, *templ));
}

TEST(TOrviTemplateHelper, run_time_system_fields_and_image_inputs_are_added_once)
{
    const auto templ = SalesOrderTemplate();
    TOrviTableMap &table = *templ->FindTableMapByCaption("订单明细");
    // Set before the inputs are fixed up, since the field type decides which field receives an
    // image input.
    table.Items(0)->SetFieldType(lftImage);

    TOrviTemplateHelper::FixedupClientRuntTimeSysFields(table);
    TOrviTemplateHelper::FixedupClientRuntTimeDataListSysFields(table);
    // Called twice on purpose: a second run must not add the paging fields again.
    TOrviTemplateHelper::FixedupClientRuntTimeDataListSysFields(table);
    TOrviTemplateHelper::FixedupFieldInput(*templ);

    QStringList names;
    // Starts at index 4, behind the fields the table already had, so the comparison covers the
    // added ones and would show any duplicate.
    for (int i = 4; i < table.Count(); ++i)
        names << table.Items(i)->Name() + u'/' + table.Items(i)->Caption() + u'/' +
                     QString::number(table.Items(i)->FieldType());
    EXPECT_EQ(names, (QStringList{"_rowNo/_rowNo/1", "_pageIndex/_pageIndex/1", "_pageSize/_pageSize/1",
                                  "_pageCount/_pageCount/1", "_totalCount/_totalCount/1"}));
    const auto *input = dynamic_cast<const TOrviImageInputConfig *>(table.Items(0)->ControlConfig().InputConfig());
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->UploadLimit, nullptr);
    // The image field gets an upload limit with a width of 600 without any configuration; the
    // neighbouring field of another type gets no input.
    EXPECT_EQ(input->UploadLimit->LimitWidth, 600);
    EXPECT_EQ(table.Items(1)->ControlConfig().InputConfig(), nullptr);
}

namespace {

class TTemplateFuncDefineTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        FCache.InitBizPageService(FBizPageService);
        FCatalog.AddDataSpecItem("0", "", lrtDropList, "付款方式", "", "func_singlelist1");
        // Listed in the catalogue although the server has no definition for it. The failure tested
        // below thus comes from the fetch and not from the catalogue lookup.
        FCatalog.AddDataSpecItem("0", "", lrtDropList, "币种", "", "func_nowhere");
    }

    TOrviDataSpecDefineManager FCache;
    TOrviDataSpecCatalogManager FCatalog;
};

} // namespace

TEST_F(TTemplateFuncDefineTest, definitions_of_other_templates_come_through_the_cache)
{
    TOrviQueryFuncDataSrcObjFinder finder;
    finder.SetTemplateID("0");
    finder.SetDataSpecName("func_list1");
    TOrviQueryFuncDataSrcObjFinder missing;
    missing.SetTemplateID("0");
    missing.SetDataSpecName("nope");
    const auto dropList = SrcOf<TOrviDropListQueryDataSrc>("0", "func_singlelist1");
    const auto nowhere = SrcOf<TOrviDropListQueryDataSrc>("0", "func_nowhere", "币种");

    // The template may be null here, because an id of 0 sends the lookup to the cache and not to
    // the own template.
    const TOrviListSelectDefine *listSelect =
        TOrviTemplateFuncHelper::GetListSelectSpecDefine(nullptr, &FCache, finder);
    const TOrviDataSpecDefine *define =
        TOrviTemplateFuncHelper::GetTemplateFuncDefine(nullptr, FCatalog, dropList.get(), &FCache);

    ASSERT_NE(listSelect, nullptr);
    EXPECT_EQ(listSelect->Caption, "商品列表");
    ASSERT_NE(define, nullptr);
    EXPECT_EQ(define->Caption, "付款方式");
    // Both failures must name the spec that was asked for, whether the lookup began with a finder
    // or with a catalogue entry.
    EXPECT_TRUE(quilltest::RaisedMessage<Exception>([&] { TOrviTemplateFuncHelper::GetListSelectSpecDefine(nullptr, &FCache, missing); })
                    .contains("nope"));
    EXPECT_TRUE(quilltest::RaisedMessage<Exception>([&] {
                    TOrviTemplateFuncHelper::GetTemplateFuncDefine(nullptr, FCatalog, nowhere.get(), &FCache);
                }).contains("func_nowhere"));
    // The same finder that succeeded above gives null once there is no cache to fetch through.
    EXPECT_EQ(TOrviTemplateFuncHelper::GetListSelectSpecDefine(nullptr, nullptr, finder), nullptr);
}
