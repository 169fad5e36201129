#include "DesignerTestBed.h"

#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"

#include <GxFormulaValue.h>

using namespace designtemplatetest;

namespace {

class TFormTemplateDesignerViewTest : public TDesignerTestBed
{
protected:
    std::unique_ptr<TTestDesigner> OpenNew(const QString &AQuery = QString())
    {
        return Open<TTestDesigner>(DesignPath(QStringLiteral("新订单"), QStringLiteral("new=1&") + AQuery));
    }
    std::unique_ptr<TTestDesigner> OpenSaved(const QString &AQuery = QString())
    {
        return Open<TTestDesigner>(DesignPath(QStringLiteral("销售订单"), AQuery));
    }
};

} // namespace

TEST_F(TFormTemplateDesignerViewTest, a_new_template_takes_its_initial_catalogue_and_the_new_caption)
{
    struct TCase
    {
        const char *Extra;
        const char *Catalog;
        const char *CatalogID;
        const char *Caption;
    };
    const TCase cases[] = {
        {R"({"initValueList":{"catalogCaption":"销售","catalogId":"12"}})", "销售", "12", "新建模板"},
        {R"({"catalogCaption":"采购","catalogId":"7"})", "采购", "7", "新建模板"},
        {R"({"type":"report","initValueList":{"catalogCaption":"销售","catalogId":"12"}})", "销售", "12",
         "新建报表"},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Extra);

        const auto view = OpenNew(Param(QStringLiteral("extra"), QString::fromUtf8(testCase.Extra)));

        ASSERT_EQ(OpenErrorText(), u"(opened)");
        EXPECT_EQ(view->TemplateForm()->Catalog, QString::fromUtf8(testCase.Catalog));
        EXPECT_EQ(view->TemplateForm()->CatalogID, QString::fromUtf8(testCase.CatalogID));
        EXPECT_EQ(view->GetCaption(), QString::fromUtf8(testCase.Caption));
        EXPECT_EQ(view->LoadedStyles, QList<QByteArray>{"<none>"});
        EXPECT_FALSE(view->GetIsChanged());
    }
}

TEST_F(TFormTemplateDesignerViewTest, a_new_template_gets_the_source_privileges_and_class_information)
{
    const auto view = OpenNew();

    const TOrviTemplatePrivilegeList &privileges = view->TemplateForm()->PrivilegeManager();
    ASSERT_EQ(privileges.Count(), 2);
    EXPECT_EQ(privileges.Items(0)->PrivilegeType, u"query");
    EXPECT_EQ(privileges.Items(1)->PrivilegeType, u"edit");
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Name, u"用户模板");
    EXPECT_EQ(view->TemplateForm()->ClassTemplateInfo.Version, 1);
    EXPECT_EQ(view->Calls, QStringList{"UpdateTemplateView"});
    EXPECT_TRUE(view->OldTemplateName().isEmpty());
}

TEST_F(TFormTemplateDesignerViewTest, a_saved_template_shows_its_name_and_loads_its_style_file)
{
    const auto view = OpenSaved();

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_EQ(view->GetCaption(), u"设计模板:销售订单");
    EXPECT_EQ(view->LoadedStyles, QList<QByteArray>{"seed-style"});
    EXPECT_EQ(view->OldTemplateName(), u"销售订单");
    EXPECT_FALSE(view->IsFailLoadStyleFile());
    EXPECT_EQ(Paths(), (QStringList{"GET /design/销售订单", "GET /design/src/用户模板", "GET /design/stylefile/销售订单"}));
}

TEST_F(TFormTemplateDesignerViewTest, a_template_with_only_a_style_id_asks_the_ids_address_for_its_style)
{
    // No style is kept under that id: the failed download asks as any does.
    FAnswers = {mrYes};

    const auto view = OpenSaved(Param(QStringLiteral("extra"), QStringLiteral(R"({"styleFileUrl":"","styleFileId":"55"})")));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_TRUE(Paths().contains(QStringLiteral("GET /app/销售订单/style/55"))) << Paths().join(u';').toStdString();
    EXPECT_TRUE(WasShown(QStringLiteral("询问|下载样式文件出错，是否忽略此错误，继续加载?")));
    EXPECT_TRUE(view->IsFailLoadStyleFile());
}

TEST_F(TFormTemplateDesignerViewTest, a_failing_style_download_asks_and_yes_opens_without_it)
{
    Hook(QStringLiteral("styleAnswer=500"));
    FAnswers = {mrYes};

    const auto view = OpenSaved();

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_TRUE(WasShown(QStringLiteral("询问|下载样式文件出错，是否忽略此错误，继续加载?")));
    EXPECT_EQ(view->LoadedStyles, QList<QByteArray>{"<none>"});
    EXPECT_TRUE(view->IsFailLoadStyleFile());
}

TEST_F(TFormTemplateDesignerViewTest, a_failing_style_download_answered_no_fails_the_open_with_its_context)
{
    Hook(QStringLiteral("styleAnswer=500"));
    FAnswers = {mrNo};

    const auto view = OpenSaved();

    EXPECT_TRUE(OpenErrorText().contains(QStringLiteral("下载样式文件出错"))) << OpenErrorText().toStdString();
    EXPECT_FALSE(OpenErrorText().contains(QStringLiteral("打开模板出错，请重新打开!")));
    EXPECT_TRUE(view->LoadedStyles.isEmpty());
    EXPECT_FALSE(view->Calls.contains(QStringLiteral("UpdateTemplateView")));
}

TEST_F(TFormTemplateDesignerViewTest, other_open_failures_carry_the_reopen_context)
{
    const auto view = OpenSaved(Param(QStringLiteral("extra"), QStringLiteral(R"({"caption":"raise"})")));

    EXPECT_TRUE(OpenErrorText().contains(QStringLiteral("打开模板出错，请重新打开!\n无法显示模板")))
        << OpenErrorText().toStdString();
}

TEST_F(TFormTemplateDesignerViewTest, a_missing_source_template_fails_the_open_with_the_server_s_words)
{
    const auto view = OpenSaved(QStringLiteral("srcByRule=1&") + Param(QStringLiteral("src"), QStringLiteral("无此模板")));

    EXPECT_TRUE(OpenErrorText().startsWith(QStringLiteral("模板[无此模板]不存在"))) << OpenErrorText().toStdString();
    EXPECT_TRUE(Paths().contains(QStringLiteral("GET /app/无此模板/template")));
    EXPECT_FALSE(view->Calls.contains(QStringLiteral("UpdateTemplateView")));
}

TEST_F(TFormTemplateDesignerViewTest, the_source_template_is_found_by_the_template_rule_of_its_class_name)
{
    const auto view = OpenSaved(QStringLiteral("srcByRule=1"));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_EQ(view->SrcTemplate()->GetName(), u"用户模板");
    EXPECT_TRUE(Paths().contains(QStringLiteral("GET /app/用户模板/template")));
}

TEST_F(TFormTemplateDesignerViewTest, find_data_answers_the_template_json_for_its_one_name)
{
    const auto view = OpenSaved();
    TGxFormulaValue data;

    ASSERT_TRUE(view->FindData(QStringLiteral("x-orvi-form-data"), data));
    const plat::JsonPtr json = plat::TJsonNode::Parse(data.VString);
    EXPECT_EQ(json->GetString(QStringLiteral("templateName")), u"销售订单");
    EXPECT_EQ(json->GetString(QStringLiteral("formId")), u"7001");
    for (const char *name : {"X-Orvi-Form-Data", "x-orvi-form-style", ""}) {
        SCOPED_TRACE(name);
        TGxFormulaValue other;
        other.VString = QStringLiteral("untouched");
        EXPECT_FALSE(view->FindData(QString::fromLatin1(name), other));
        EXPECT_EQ(other.VString, u"untouched");
    }
}

TEST_F(TFormTemplateDesignerViewTest, the_style_stream_is_the_subclass_s_whatever_the_name)
{
    const auto view = OpenSaved();
    QString contentType = QStringLiteral("stale");
    QString fileName = QStringLiteral("stale");

    const std::unique_ptr<QIODevice> stream = view->GetStyleStream(QStringLiteral("any"), contentType, fileName);

    EXPECT_EQ(stream->readAll(), "designer-style-bytes");
    EXPECT_EQ(contentType, u"application/x-orvi-style-test");
    EXPECT_EQ(fileName, u"销售订单.test");
}

TEST_F(TFormTemplateDesignerViewTest, the_source_template_tables_are_found_or_named_in_the_error)
{
    const auto view = OpenSaved(Param(QStringLiteral("srcWithout"), QStringLiteral("cataLogTree")));

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { view->GetCatalogTreeTable(); }),
              u"源模板中未找到目录树对象，请检查!");
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { view->GetSrcTableMap(QStringLiteral("cataLogTree")); }),
              u"源模板中未找到cataLogTree对象，请联系开发人员检查!");
    EXPECT_EQ(view->GetSrcTableMap(QStringLiteral("workflowDefine")).Caption(), u"workflowDefine");
}

TEST_F(TFormTemplateDesignerViewTest, privileges_without_a_role_table_answer_false_after_the_hint)
{
    bool isEditorOpened = false;
    TOrviTemplateDesignerHooks::PrivilegeEditor = [&](auto &&...) { return isEditorOpened = true; };
    const auto view = OpenSaved(Param(QStringLiteral("srcWithout"), QStringLiteral("role")));

    EXPECT_FALSE(view->EditPrivileges(nullptr));

    EXPECT_TRUE(WasShown(QStringLiteral("提示|源模板中未找到角色对象，请检查!")));
    EXPECT_FALSE(WasShown(QStringLiteral("源模板中未找到权限对象")));
    EXPECT_FALSE(isEditorOpened);
}

TEST_F(TFormTemplateDesignerViewTest, the_privilege_editor_edits_the_template_with_the_source_tables)
{
    QStringList seen;
    TOrviTemplateDesignerHooks::PrivilegeEditor = [&](const TOrviBizPageService &, TOrviUserTemplate &ATemplate,
                                                      int AFlags, IOrviFieldMapSelect &, TOrviTableMap &APolicy,
                                                      TOrviTableMap &ARole, TOrviTemplatePrivilegeList &AList) {
        seen << ATemplate.GetName() << QString::number(AFlags) << APolicy.Caption() << ARole.Caption()
             << QString::number(AList.Count());
        return true;
    };
    const auto view = OpenSaved();

    EXPECT_TRUE(view->EditPrivileges(nullptr));
    TOrviTemplateDesignerHooks::PrivilegeEditor = {};
    EXPECT_FALSE(view->EditPrivileges(nullptr));

    EXPECT_EQ(seen, (QStringList{"销售订单", "3", "privilegePolicy", "role", "2"}));
}

TEST_F(TFormTemplateDesignerViewTest, the_editors_and_selectors_without_their_pieces_do_nothing)
{
    const auto view = OpenSaved();
    std::vector<TOrviField *> fields;
    QStringList targets{QStringLiteral("kept")};

    EXPECT_FALSE(view->EditClientFormula(nullptr, nullptr));
    EXPECT_FALSE(view->SelectFieldMaps(fields, targets));
    view->OpenFormList();

    EXPECT_EQ(targets, QStringList{"kept"});
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TFormTemplateDesignerViewTest, the_form_list_opens_at_the_template_s_list_address)
{
    QStringList opened;
    TOrviTemplateDesignerHooks::FormOpener = [&](TOrviBizView &, const QString &AUrl) { opened << AUrl; };
    const auto view = OpenSaved();

    view->OpenFormList();

    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QUrl::fromPercentEncoding(opened[0].toUtf8()).endsWith(QStringLiteral("/app/销售订单/list")))
        << opened[0].toStdString();
}
