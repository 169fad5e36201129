// The run-time form layout loading its style file from the local platform
// server (kept here beside the business view fixture it needs).
#include "OrviUserFormLayout.h"

#include "../../../design/template/tests/FormLayoutTestKit.h"
#include "BizViewFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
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

TEST_F(TUserFormLayoutLoadTest, a_second_open_through_the_local_buffer_gets_the_style_once)
{
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());

    Layout.LoadStyleFile(*FView, datComm);
    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_EQ(StyleGets(), QStringList{"GET /app/销售订单/files/s1.xlsx"});
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
    QByteArray buffered;
    EXPECT_TRUE(FService->GetPageViewBuffer().GetViewStyle(TOrviFileLoader::StyleFileAddresses(*FView, *templ).front(), buffered));
}

TEST_F(TUserFormLayoutLoadTest, the_fixture_style_gives_the_band_its_lines_and_formats)
{
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());
    Layout.LoadStyleFile(*FView, datComm);

    Layout.InitFixedupTableMapGrid(templ.get());

    TGxCustomDataGrid &grid = *Layout.FindGrid(QStringLiteral("main"));
    const auto format = [&](int ACol, int ARow) { return grid.GetCells(ACol, ARow).GetStyle().FormatString(); };
    const auto line = [&](int ARow, TGxGridBorderSide ASide) { return grid.GetCells(1, ARow).GetStyle().GetBorderStyle(ASide); };
    for (int row : {5, 6, 8, 9})
        EXPECT_EQ(format(3, row), "0.00") << row;
    EXPECT_EQ(format(3, 7), "") << "under the merge of (2,7)";
    for (int col = 2; col <= 6; ++col)
        EXPECT_EQ(format(col, 11), "0") << col;
    EXPECT_EQ(line(5, gbTop), gbsThick);
    EXPECT_EQ(line(6, gbBottom), gbsDashed);
    EXPECT_EQ(line(9, gbBottom), gbsDouble);
    EXPECT_EQ(grid.GetCells(1, 4).GetText(), "商品");
}

TEST_F(TUserFormLayoutLoadTest, a_template_with_only_a_style_id_gets_its_id_address)
{
    FServer.Get("/_test/bizforms?styleIdOnly=1");
    const auto templ = ServerTemplate();
    ASSERT_TRUE(templ->StyleFileUrl().isEmpty());
    Layout.InitTemplate(templ.get());

    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_EQ(StyleGets(), QStringList{"GET /app/销售订单/style/7"});
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
}

// The style's own address is gone and its id answers instead: the page keeps
// the file under the id's address, where the next open finds it.
TEST_F(TUserFormLayoutLoadTest, a_style_that_came_by_its_id_is_buffered_under_the_ids_address)
{
    FServer.Get("/_test/bizforms?styleFallback=1");
    const auto templ = ServerTemplate();
    const QStringList addresses = TOrviFileLoader::StyleFileAddresses(*FView, *templ);
    ASSERT_EQ(addresses.size(), 2);
    Layout.InitTemplate(templ.get());

    Layout.LoadStyleFile(*FView, datComm);
    Layout.LoadStyleFile(*FView, datComm);

    EXPECT_EQ(StyleGets(), (QStringList{"GET /app/销售订单/files/s1.xlsx", "GET /app/销售订单/style/7"}));
    QByteArray buffered;
    EXPECT_FALSE(FService->GetPageViewBuffer().GetViewStyle(addresses[0], buffered));
    EXPECT_TRUE(FService->GetPageViewBuffer().GetViewStyle(addresses[1], buffered));
    EXPECT_TRUE(Layout.FindGrid(QStringLiteral("main")));
}

TEST_F(TUserFormLayoutLoadTest, a_style_answered_500_raises_the_loaders_error_and_is_not_buffered)
{
    const auto templ = ServerTemplate();
    Layout.InitTemplate(templ.get());
    FServer.Get("/_test/bizforms?styleAnswer=500");

    const QString raised = quilltest::RaisedMessage<EOrviException>([&] { Layout.LoadStyleFile(*FView, datComm); });

    EXPECT_EQ(raised, QStringLiteral("样式文件不可用"));
    QByteArray buffered;
    EXPECT_FALSE(FService->GetPageViewBuffer().GetViewStyle(TOrviFileLoader::StyleFileAddresses(*FView, *templ).front(), buffered));
}

TEST_F(TUserFormLayoutLoadTest, a_template_without_a_style_file_keeps_the_grids)
{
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
