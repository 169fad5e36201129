/*
 * Checks how a path such as 客户档案.联系人 is resolved to a template and one of its tables. The fixture
 * runs a loader against a test server, with 销售订单 as the loader's own template, and LoadBizClass
 * puts its results into FBizTemplate and FBizClass. Tests also count the requests the server
 * received, which shows whether an answer came from the own template, from memory or from the
 * server. HookBizForms makes the server fail on demand; such a failure is remembered until
 * ForgetLoadFailure is called.
 */
#include "OrviTemplateTableLoader.h"

#include "../../../model/services/tests/ServicesFixture.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "OrviBizClass.h"
#include "OrviSimpleTableSelectView.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace servicestest;

namespace {

// A loader over the local platform server, with the fixture 销售订单 as its
// own template unless a test takes it away.
class TOrviTemplateTableLoaderTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the loader is initialised with the FBizPageService of the
        // base fixture.
        TServicesFixture::SetUp();
        FLoader = std::make_unique<TOrviTemplateTableLoader>(FTemplate.get());
        FLoader->Init(FBizPageService);
    }
    void TearDown() override
    {
        // The loader works on services of the base fixture, so it goes before they are torn down.
        FLoader.reset();
        TServicesFixture::TearDown();
    }
    void HookBizForms(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/bizforms?") + AQuery); }
    int TemplateRequests(const QString &AName) const
    {
        // Counts exact matches of method and path, so requests for other templates do not add to
        // the result.
        return int(Paths().count(QStringLiteral("GET /app/%1/template").arg(AName)));
    }
    int CatalogRequests() const
    {
        int count = 0;
        // Adds 1 for a path that contains either text and 0 for others, so a request is counted
        // once at most.
        for (const QString &path : Paths())
            count += path.contains(QStringLiteral("/app/query/folder")) || path.contains(QStringLiteral("/app/catalog"));
        return count;
    }

    std::unique_ptr<TOrviUserTemplate> FTemplate = SalesOrderTemplate();
    // Holds a plain pointer to FTemplate. Members are destroyed in reverse order, so the template,
    // declared first, outlives the loader.
    std::unique_ptr<TOrviTemplateTableLoader> FLoader;
    // Both pointers are filled in by the loader and not owned by the fixture.
    IOrviBizTemplate *FBizTemplate = nullptr;
    IOrviBizClass *FBizClass = nullptr;
};

// Hides the picker as soon as it shows, as a click elsewhere would.
void HidePickerWhenShown()
{
    WhenShown<TOrviSimpleTableSelectView>([](TOrviSimpleTableSelectView &AView) { AView.hide(); });
}

} // namespace

TEST_F(TOrviTemplateTableLoaderTest, paths_resolve_to_own_and_server_tables)
{
    struct TCase
    {
        QString Path;
        bool Found;
        QString TemplateName;
        QString ClassCaption;
    };
    // An unknown table leaves different traces: 本模板.不存在 still returns the own template, while
    // 客户档案.不存在 returns neither template nor table. That last row follows a successful one, so it
    // also shows that old results are cleared.
    const TCase cases[] = {
        {"本模板", true, "销售订单", "销售订单"},
        {"销售订单", true, "销售订单", "销售订单"},
        {"本模板.订单明细", true, "销售订单", "订单明细"},
        {"本模板.不存在", false, "销售订单", ""},
        {"客户档案.联系人", true, "客户档案", "联系人"},
        {"客户档案", true, "客户档案", "客户档案"},
        {"客户档案.不存在", false, "", ""},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Path.toStdString());

        const bool found = FLoader->LoadBizClass(test.Path, FBizTemplate, FBizClass);

        EXPECT_EQ(found, test.Found);
        EXPECT_EQ(FBizTemplate ? FBizTemplate->GetName() : QString(), test.TemplateName);
        EXPECT_EQ(FBizClass ? FBizClass->GetCaption() : QString(), test.ClassCaption);
    }
    // Three paths lead to 客户档案 but the template is fetched once. The own template is never
    // fetched, whether it is addressed by alias or by name.
    EXPECT_EQ(TemplateRequests("客户档案"), 1);
    EXPECT_EQ(TemplateRequests("销售订单"), 0);
}

TEST_F(TOrviTemplateTableLoaderTest, the_own_template_name_matches_in_any_case)
{
    // The name is changed to Latin letters because the Chinese one has no upper and lower case.
    FTemplate->SetName(QStringLiteral("Sales"));

    for (const QString &path : QStringList{"Sales", "SALES", "sales", "本模板"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(FLoader->LoadBizClass(path, FBizTemplate, FBizClass));
        EXPECT_EQ(FBizTemplate, FTemplate.get());
        EXPECT_EQ(FBizClass, FTemplate->GetMasterBizClass());
    }
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TOrviTemplateTableLoaderTest, without_an_own_template_the_alias_is_asked_of_the_server)
{
    // This loader gets no own template, so 本模板 loses its special meaning and is requested from the
    // server like any other name.
    TOrviTemplateTableLoader loader;
    loader.Init(FBizPageService);

    EXPECT_FALSE(loader.SafeLoadBizClass(QStringLiteral("本模板"), FBizTemplate, FBizClass));

    EXPECT_EQ(FBizTemplate, nullptr);
    EXPECT_EQ(FBizClass, nullptr);
    EXPECT_EQ(TemplateRequests("本模板"), 1);
}

TEST_F(TOrviTemplateTableLoaderTest, a_template_the_server_lacks_answers_false_and_is_not_asked_again)
{
    EXPECT_FALSE(FLoader->LoadBizClass(QStringLiteral("供应商档案"), FBizTemplate, FBizClass));
    // A different table path, but the same template. The missing template is remembered by its
    // name, so no second request goes out.
    EXPECT_FALSE(FLoader->LoadBizClass(QStringLiteral("供应商档案.明细"), FBizTemplate, FBizClass));

    EXPECT_EQ(TemplateRequests("供应商档案"), 1);
    EXPECT_EQ(FBizTemplate, nullptr);
}

TEST_F(TOrviTemplateTableLoaderTest, a_template_without_answer_raises_until_its_failure_is_forgotten)
{
    HookBizForms(QStringLiteral("closeTemplates=1"));

    EXPECT_THROW(FLoader->LoadBizClass(QStringLiteral("客户档案"), FBizTemplate, FBizClass), EOrviException);
    // One load may take more than one request, so the number is noted here and compared later
    // instead of being fixed at 1.
    const int asked = TemplateRequests("客户档案");
    EXPECT_THROW(FLoader->LoadBizClass(QStringLiteral("客户档案.联系人"), FBizTemplate, FBizClass), EOrviException);
    // SafeLoadBizClass meets the same remembered failure but turns the exception into false.
    EXPECT_FALSE(FLoader->SafeLoadBizClass(QStringLiteral("客户档案"), FBizTemplate, FBizClass));
    EXPECT_EQ(TemplateRequests("客户档案"), asked);
    HookBizForms(QStringLiteral("closeTemplates=0"));
    // The failure belongs to the template, so forgetting it by the path of one table also frees
    // 客户档案 itself. The server has to answer again before the next load, or that load would raise
    // anew.
    FLoader->ForgetLoadFailure(QStringLiteral("客户档案.联系人"));

    EXPECT_TRUE(FLoader->LoadBizClass(QStringLiteral("客户档案"), FBizTemplate, FBizClass));
    EXPECT_GE(asked, 1);
    EXPECT_EQ(FBizTemplate->GetName(), QStringLiteral("客户档案"));
}

TEST_F(TOrviTemplateTableLoaderTest, a_servers_internal_error_raises_with_its_code_and_text_not_as_a_missing_template)
{
    HookBizForms(QStringLiteral("failTemplates=1"));

    const auto raised = quilltest::Raised<EOrviException>(
        [&] { FLoader->LoadBizClass(QStringLiteral("客户档案"), FBizTemplate, FBizClass); });

    ASSERT_TRUE(raised);
    // The server's text may stand in the message or in the details, so both are joined before the
    // search.
    QStringList lines{raised->Message()};
    raised->GetDetailMsg(lines, true);
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("模板服务出错"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u'1')) << text.toStdString();
    EXPECT_FALSE(FLoader->SafeLoadBizClass(QStringLiteral("客户档案"), FBizTemplate, FBizClass));
    HookBizForms(QStringLiteral("failTemplates=0"));
}

TEST_F(TOrviTemplateTableLoaderTest, a_buffer_of_the_host_is_used_and_kept)
{
    TOrviUserTemplateBuffer buffer(FBizPageService);
    FLoader->InitTemplateBuffer(&buffer);

    EXPECT_TRUE(FLoader->LoadBizClass(QStringLiteral("客户档案.联系人"), FBizTemplate, FBizClass));
    // Destroying the loader must not empty the buffer, since the buffer belongs to the caller. It
    // also ends the loader before the local buffer goes out of scope.
    FLoader.reset();

    EXPECT_EQ(buffer.Count(), 1);
}

TEST_F(TOrviTemplateTableLoaderTest, select_without_a_popup_object_answers_false_at_once)
{
    QString path = QStringLiteral("x");

    EXPECT_FALSE(FLoader->Select(nullptr, FBizTemplate, FBizClass, path, {}));

    // The path is an output and is emptied even when nothing could be selected, so the x from
    // above does not survive.
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TOrviTemplateTableLoaderTest, two_selects_reuse_one_picker_and_query_the_catalogue_once)
{
    QPushButton button;
    button.show();
    QString path;

    HidePickerWhenShown();
    EXPECT_FALSE(FLoader->Select(&button, FBizTemplate, FBizClass, path, {}));
    const int afterFirst = CatalogRequests();
    // Armed anew for the second Select, as it was for the first.
    HidePickerWhenShown();
    EXPECT_FALSE(FLoader->Select(&button, FBizTemplate, FBizClass, path, {}));

    // At least one request has to be seen first; otherwise the equal counts below would also hold
    // if the catalogue had never been queried.
    EXPECT_GE(afterFirst, 1);
    EXPECT_EQ(CatalogRequests(), afterFirst);
    EXPECT_TRUE(path.isEmpty());
}
