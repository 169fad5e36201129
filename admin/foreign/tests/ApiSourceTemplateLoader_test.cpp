// The remote templates of API data sources, loaded from the local platform
// server's "template" rule through a record dialog's page.
#include "ApiSourceTemplateLoader.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "OrviException.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

namespace {

class TApiSourceTemplateLoaderTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        FView = Open<designtemplatetest::TTestRecordDlg>(QStringLiteral("/design/record/销售订单/5001"));
        ASSERT_NE(FView, nullptr);
    }
    // The message the load raised, or "(loaded)".
    QString Load(const QString &ASource, const QString &ARemote)
    {
        try {
            TApiSourceTemplateLoader::LoadRemoteTemplate(*FView, ASource, ARemote, FRemote);
            return QStringLiteral("(loaded)");
        } catch (const EOrviException &E) {
            return E.Message();
        }
    }

    std::unique_ptr<designtemplatetest::TTestRecordDlg> FView;
    TOrviUserTemplate FRemote;
};

TEST(TApiSourceTemplateLoaderName, encodes_each_part_and_keeps_the_separator)
{
    EXPECT_EQ(TApiSourceTemplateLoader::RemoteTemplateName(QStringLiteral("ERP"), QStringLiteral("客户#1")),
              QStringLiteral("ERP/%E5%AE%A2%E6%88%B7%231"));
    EXPECT_EQ(TApiSourceTemplateLoader::RemoteTemplateName(QStringLiteral("a/.."), QStringLiteral("b?x=1")),
              QStringLiteral("a%2F../b%3Fx%3D1"));
}

TEST_F(TApiSourceTemplateLoaderTest, loads_the_remote_template_of_a_source)
{
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("(loaded)"));

    ASSERT_EQ(FRemote.TableMaps().Count(), 2);
    EXPECT_EQ(FRemote.GetMasterTableMap()->Caption(), QStringLiteral("客户"));
    EXPECT_EQ(FRemote.GetMasterTableMap()->Count(), 4);
    EXPECT_EQ(FRemote.TableMaps().Items(1)->Caption(), QStringLiteral("联系人"));
}

TEST_F(TApiSourceTemplateLoaderTest, names_reach_the_server_as_two_whole_segments)
{
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户#1")), QStringLiteral("远程模板[ERP/客户#1]不存在"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户/../x")),
              QStringLiteral("远程模板[ERP/客户/../x]不存在"));
}

TEST_F(TApiSourceTemplateLoaderTest, refuses_empty_names_before_asking)
{
    EXPECT_EQ(Load(QString(), QStringLiteral("客户")), QStringLiteral("数据源名称不能为空!"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QString()), QStringLiteral("远程模板不能为空!"));
}

TEST_F(TApiSourceTemplateLoaderTest, a_failing_server_raises_its_message_and_the_next_load_succeeds)
{
    FServer.Get(QStringLiteral("/_test/apisources?failNext=1"));

    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("远程服务不可用"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("(loaded)"));
}

} // namespace
