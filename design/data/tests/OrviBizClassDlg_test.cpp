#include "OrviBizClassDlg.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "OrviBizClass.h"
#include "OrviUserTemplate.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TOrviUserTemplate> CustomerTemplate()
{
    QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/customer_archive.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    return templ;
}

class TOrviBizClassDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { FDlg.SetLocalTemplate(FTemplate.get()); }

    std::unique_ptr<TOrviUserTemplate> FTemplate = servicestest::SalesOrderTemplate();
    std::unique_ptr<TOrviUserTemplate> FOther = CustomerTemplate();
    TOrviBizClassDlg FDlg;
};

} // namespace

TEST_F(TOrviBizClassDlgTest, display_paths_name_the_own_template_as_a_whole_name_only)
{
    const struct
    {
        QString Path;
        QString Shown;
    } cases[] = {
        {"销售订单.订单明细", "本模板.订单明细"},
        {"销售订单", "本模板"},
        {"销售订单X.明细", "销售订单X.明细"},
        {"", ""},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Path.toStdString());
        EXPECT_EQ(FDlg.GetDisplayTablePath(test.Path), test.Shown);
    }
}

TEST_F(TOrviBizClassDlgTest, without_an_own_template_paths_stay_as_they_are)
{
    FDlg.SetLocalTemplate(nullptr);

    EXPECT_EQ(FDlg.GetDisplayTablePath(QStringLiteral("销售订单.订单明细")), QStringLiteral("销售订单.订单明细"));
    EXPECT_FALSE(FDlg.IsLocalTemplate(FTemplate.get()));
}

TEST_F(TOrviBizClassDlgTest, class_paths_root_the_own_template_at_its_alias)
{
    IOrviBizClass *detail = FTemplate->FindDetailTableByCaption(QStringLiteral("订单明细"));
    IOrviBizClass *contacts = FOther->FindDetailTableByCaption(QStringLiteral("联系人"));

    EXPECT_EQ(FDlg.GetBizClassPath(detail), QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(FDlg.GetBizClassPath(FTemplate->GetMasterBizClass()), QStringLiteral("本模板"));
    EXPECT_EQ(FDlg.GetBizClassPath(contacts), QStringLiteral("客户档案.联系人"));
    EXPECT_EQ(TOrviBizClassDlg::GetBizClassTemplate(detail), FTemplate.get());
    EXPECT_TRUE(FDlg.IsLocalTemplate(FTemplate.get()));
    EXPECT_FALSE(FDlg.IsLocalTemplate(FOther.get()));
}
