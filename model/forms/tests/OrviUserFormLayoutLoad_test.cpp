// The run-time form layout loading its style file from the local platform
// server (kept here beside the business view fixture it needs).
#include "OrviUserFormLayout.h"

#include "../../../design/template/tests/FormLayoutTestKit.h"
#include "BizViewFixture.h"
#include "OrviFormPersister.h"
#include "OrviPageService.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormLayoutLoad_test {

using namespace modelformstest;

const QString SalesOrder = QStringLiteral("销售订单");

class TUserFormLayoutLoadTest : public TBizViewFixture
{
protected:
    void SetUp() override
    {
        TBizViewFixture::SetUp();
        formlayouttest::RegisterAll();
        LoadView();
        FView->SetUrl(FServer.Url(PagePath));
        FView->SetIsUseLocalBuffer(true);
        FServer.Reset();
    }

    // The template 销售订单 as the server gives it, AEdit changing its JSON.
    std::unique_ptr<TOrviUserTemplate> ServerTemplate(const std::function<void(const plat::JsonPtr &)> &AEdit = {})
    {
        QString json;
        TOrviFormReader::LoadTemplate(*FView, SalesOrder, json);
        const plat::JsonPtr document = plat::TJsonNode::Parse(json);
        if (AEdit)
            AEdit(document);
        auto templ = std::make_unique<TOrviUserTemplate>();
        templ->ReadFromJson(document);
        return templ;
    }
    // Stores a style of one sheet "main" for the template's style id.
    void SaveStyle(const QString &AStyleId)
    {
        QString json;
        TOrviFormReader::LoadTemplate(*FView, SalesOrder, json);
        const plat::JsonPtr document = plat::TJsonNode::Parse(json);
        document->SetString(QStringLiteral("styleFileId"), AStyleId);
        FView->Data["x-orvi-form-data"] = Text(document->AsJson());
        FView->Style = formlayouttest::StyleStream(QStringLiteral("page"));
        FView->SetUrl(FServer.Url("/app/销售订单/design"));
        TOrviUserTemplate saved;
        TOrviFormSaver::SaveTemplate(*FView, saved);
        FView->SetUrl(FServer.Url(PagePath));
        FServer.Reset();
    }
    QStringList StyleGets() const
    {
        QStringList gets;
        for (const QString &path : FServer.Paths())
            if (path.contains(QStringLiteral("/style/")) || path.contains(QStringLiteral("/files/")))
                gets << QUrl::fromPercentEncoding(path.toUtf8());
        return gets;
    }

    QWidget Parent;
    TOrviUserFormLayout Layout{&Parent};
};

TEST_F(TUserFormLayoutLoadTest, a_second_open_through_the_local_buffer_asks_the_server_nothing)
{
    SaveStyle(QStringLiteral("s1"));
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());

    Layout.LoadStyleFile(*FView, datComm);
    const QStringList first = StyleGets();
    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_EQ(first, (QStringList{"GET /app/销售订单/files/s1.xlsx", "GET /app/销售订单/style/s1"}));
    EXPECT_EQ(StyleGets(), first);
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
    QByteArray buffered;
    EXPECT_TRUE(FService->GetPageViewBuffer().GetViewStyle(TOrviFileLoader::StyleFileAddress(*FView, *templ), buffered));
}

TEST_F(TUserFormLayoutLoadTest, a_template_with_only_a_style_id_gets_its_id_address)
{
    SaveStyle(QStringLiteral("7"));
    const auto templ = ServerTemplate([](const plat::JsonPtr &ADocument) {
        ADocument->SetString(QStringLiteral("styleFileUrl"), QString());
        ADocument->SetString(QStringLiteral("styleFileId"), QStringLiteral("7"));
    });
    Layout.InitTemplate(templ.get());

    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_EQ(StyleGets(), QStringList{"GET /app/销售订单/style/7"});
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
}

TEST_F(TUserFormLayoutLoadTest, a_style_that_cannot_be_fetched_raises_and_is_not_buffered)
{
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());

    EXPECT_THROW(Layout.LoadStyleFile(*FView, datComm), Exception);

    QByteArray buffered;
    EXPECT_FALSE(FService->GetPageViewBuffer().GetViewStyle(TOrviFileLoader::StyleFileAddress(*FView, *templ), buffered));
}

TEST_F(TUserFormLayoutLoadTest, a_template_without_a_style_file_keeps_the_grids)
{
    SaveStyle(QStringLiteral("s1"));
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());
    Layout.LoadStyleFile(*FView, datComm);
    const auto bare = ServerTemplate([](const plat::JsonPtr &ADocument) {
        ADocument->SetString(QStringLiteral("styleFileUrl"), QString());
        ADocument->SetString(QStringLiteral("styleFileId"), QStringLiteral("0"));
    });
    FServer.Reset();
    Layout.InitTemplate(bare.get());

    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_TRUE(StyleGets().isEmpty());
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
}

} // namespace OrviUserFormLayoutLoad_test
