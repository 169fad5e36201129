#include "OrviPager.h"

#include "ControlSceneKit.h"
#include "CurrentPrinter.h"

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>

#include <gtest/gtest.h>

using controltest::TTestDocument;
using plat::CurrentPrinter;
using plat::JsonPtr;
using plat::TCustomPaper;
using plat::TJsonNode;

namespace {

// Every test starts with a PDF printer of its own and leaves none.
class PagerFixture : public ::testing::Test
{
protected:
    void SetUp() override { CurrentPrinter::SelectPdf(quilltest::MakeTempDir("pager") + "page.pdf"); }
    void TearDown() override { CurrentPrinter::SelectNone(); }

    TOrviPager *NewPager()
    {
        return static_cast<TOrviPager *>(TGxShape::Create(TOrviPager::ClassRecord(), FDoc.Root.get())->GetObject());
    }
    void SetPaperText(TOrviPager *APager, const QString &AText)
    {
        APager->SetPropertyValue(QStringLiteral("纸张"), TOrviVariant(AText));
    }

    TTestDocument FDoc;
};

TGxPrintPaper Paper(int AWidth, int AHeight, bool ALandscape = false)
{
    return {10, 20, 30, 40, AWidth, AHeight, ALandscape};
}

} // namespace

TEST_F(PagerFixture, a_new_pager_takes_the_printers_default_paper)
{
    TOrviPager *portrait = NewPager();
    CurrentPrinter::Printer()->setPageOrientation(QPageLayout::Landscape);
    TOrviPager *landscape = NewPager();

    EXPECT_EQ(portrait->PaperInfo(), (TGxPrintPaper{0, 0, 0, 0, 2100, 2970, false}));
    EXPECT_EQ(portrait->GetWidth(), 2100);
    EXPECT_EQ(portrait->GetContentHeight(), 2970);
    EXPECT_EQ(landscape->PaperInfo(), (TGxPrintPaper{0, 0, 0, 0, 2970, 2100, true}));
}

TEST_F(PagerFixture, without_a_printer_the_paper_is_a4_and_cannot_be_changed)
{
    CurrentPrinter::SelectNone();
    TOrviPager *pager = NewPager();

    pager->SetPaperInfo(Paper(1000, 1000));
    SetPaperText(pager, QStringLiteral(R"({"w":1000,"h":500})"));

    EXPECT_EQ(pager->PaperInfo(), (TGxPrintPaper{0, 0, 0, 0, 2100, 2970, false}));
    EXPECT_EQ(pager->GetWidth(), 2100);
}

TEST_F(PagerFixture, a_paper_without_width_or_height_changes_nothing)
{
    TOrviPager *pager = NewPager();
    const TGxPrintPaper before = pager->PaperInfo();

    for (const char *text : {R"({"h":2970})", R"({"w":2100})", R"({"w":0,"h":10})"}) {
        SCOPED_TRACE(text);
        SetPaperText(pager, QString::fromUtf8(text));

        EXPECT_EQ(pager->PaperInfo(), before);
        EXPECT_FALSE(CurrentPrinter::Paper().has_value());
    }
}

TEST_F(PagerFixture, landscape_swaps_width_and_length_for_the_printer_only)
{
    TOrviPager *pager = NewPager();

    SetPaperText(pager, QStringLiteral(R"({"w":2100,"h":2970,"landscape":true})"));

    EXPECT_EQ(CurrentPrinter::Paper(), std::optional<TCustomPaper>({2970, 2100, true, true}));
    EXPECT_EQ(pager->PaperInfo(), (TGxPrintPaper{250, 250, 250, 250, 2100, 2970, true}));
    EXPECT_EQ(pager->Padding(), (TOrviRect{250, 250, 250, 250}));
    EXPECT_EQ(CurrentPrinter::Printer()->paperSource(), QPrinter::Manual);
}

TEST_F(PagerFixture, the_same_paper_twice_leaves_the_printer_untouched)
{
    TOrviPager *pager = NewPager();
    pager->SetPaperInfo(Paper(1500, 1000));
    ASSERT_EQ(CurrentPrinter::Paper(), std::optional<TCustomPaper>({1500, 1000, false, true}));
    ASSERT_TRUE(CurrentPrinter::SetPaper({100, 200, false, false}));

    pager->SetPaperInfo(Paper(1500, 1000));

    EXPECT_EQ(CurrentPrinter::Paper(), std::optional<TCustomPaper>({100, 200, false, false}));
    EXPECT_EQ(pager->GetWidth(), 1500);
    EXPECT_EQ(pager->GetHeight(), 1000);
    EXPECT_EQ(pager->Padding(), (TOrviRect{10, 20, 30, 40}));
}

TEST_F(PagerFixture, only_name_caption_and_paper_survive_json)
{
    TOrviPager *pager = NewPager();
    pager->SetName(QStringLiteral("page1"));
    pager->SetCaption(QStringLiteral("第一页"));
    pager->SetPaperInfo(Paper(1200, 900, true));
    pager->SetEnabled(false);
    pager->SetPrivilege(QStringLiteral("secret"));
    pager->SetMargin({1, 2, 3, 4});

    const JsonPtr json = TJsonNode::Parse(pager->GetAsJson());
    pager->Delete();
    auto *again = static_cast<TOrviPager *>(
        FDoc.Load(json->AsJson(plat::TJsonForm::Compact), FDoc.Root.get(), json->GetString(QStringLiteral("objectName"))));

    QStringList keys;
    for (const plat::TJsonMember &member : json->Members())
        keys << member.Key;
    EXPECT_EQ(keys, QStringList({"className", "objectName", "caption", "pager"}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName(), QStringLiteral("page1"));
    EXPECT_EQ(again->GetCaption(), QStringLiteral("第一页"));
    EXPECT_EQ(again->PaperInfo(), Paper(1200, 900, true));
    EXPECT_TRUE(again->GetEnabled());
    EXPECT_TRUE(again->GetPrivilege().isEmpty());
    EXPECT_EQ(again->Margin(), TOrviRect());
}

TEST_F(PagerFixture, a_stored_paper_is_read_without_a_printer_too)
{
    const QString text = QStringLiteral(R"({"className":"OrviPager","caption":"x","pager":{"w":800,"h":600}})");
    CurrentPrinter::SelectNone();

    auto *pager = static_cast<TOrviPager *>(FDoc.Load(text, FDoc.Root.get()));

    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->PaperInfo(), (TGxPrintPaper{250, 250, 250, 250, 800, 600, false}));
}

TEST_F(PagerFixture, it_sits_centred_20_below_the_top_of_its_parent)
{
    TOrviPager *pager = NewPager();

    FDoc.Root->RealignSize(3001, 4000);

    EXPECT_EQ(pager->GetBasePoint(), (TOrviPoint{450, 20}));
    TOrviBounds extent;
    pager->GetBoundsWithChildren(false, extent);
    EXPECT_EQ(extent, (TOrviBounds{0, 0, 2140, 3010}));
    EXPECT_EQ(FDoc.Root->GetContentHeight(), 4000);
    FDoc.Root->RealignSize(1000, 1000);
    EXPECT_EQ(FDoc.Root->GetContentWidth(), 2120);
    EXPECT_EQ(FDoc.Root->GetContentHeight(), 2990);
}

TEST_F(PagerFixture, the_pointer_cannot_select_move_or_scroll_it)
{
    TOrviPager *pager = NewPager();
    GxNewShapeIntfs::TJitToolRef tool;

    pager->CreatePressTool(tool);

    EXPECT_FALSE(tool);
    EXPECT_FALSE(pager->Controller());
    EXPECT_TRUE(pager->IsContainer());
}

TEST_F(PagerFixture, its_class_registers_its_own_short_list)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&TOrviPager::ClassRecord());
    ASSERT_NE(info, nullptr);
    const QStringList names = controltest::PropertyNames(info);

    EXPECT_EQ(names, QStringList({"类型", "名称", "描述", "纸张"}));
    EXPECT_EQ(info->Property(3)->PropertyType(), 19);
    EXPECT_EQ(NewPager()->GetPropertyValue(QStringLiteral("纸张")),
              TOrviVariant(QStringLiteral(
                  R"({"w":2100,"h":2970,"landscape":false,"margin":{"left":0,"top":0,"right":0,"bottom":0}})")));
}

// ---- painting

namespace {

class PagerPixels : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        CurrentPrinter::SelectPdf(quilltest::MakeTempDir("pager-pixels") + "page.pdf");
    }
    void TearDown() override
    {
        CurrentPrinter::SelectNone();
        ControlScene::TearDown();
    }
};

int Grey(const QImage &AImage, int X, int Y)
{
    return qGray(AImage.pixel(X, Y));
}

} // namespace

// A page of 100 x 75 at (50, 20): its outline, and shadow bands 3 pixels
// wide at every scale, starting 3 pixels in from its corners.
TEST_F(PagerPixels, a_page_has_a_thin_outline_and_a_shadow_of_three_pixels)
{
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        FScene->SetViewScale(scale);
        auto *pager = static_cast<TOrviPager *>(TGxShape::Create(TOrviPager::ClassRecord(), Root())->GetObject());
        pager->SetPaperInfo({0, 0, 0, 0, 100, 75, false});
        FScene->ShapeManager()->RealignSize(200, 150);
        ASSERT_EQ(pager->GetBasePoint(), (TOrviPoint{50, 20}));
        const auto px = [scale](float AWorld) { return int(AWorld * scale); };
        const int left = px(50), top = px(20), right = px(150), bottom = px(95), mid = px(60);

        const QImage image = Paint();

        // The outline lies on the page's edge, smoothed over the pixels beside it.
        EXPECT_LT(std::min(Grey(image, left - 1, mid), Grey(image, left, mid)), 200);
        EXPECT_LT(std::min(Grey(image, mid, top - 1), Grey(image, mid, top)), 200);
        EXPECT_EQ(Grey(image, mid, mid), 255);
        EXPECT_EQ(Grey(image, right + 1, mid), 0);
        EXPECT_EQ(Grey(image, right + 2, mid), 0);
        EXPECT_EQ(Grey(image, right + 4, mid), 255);
        EXPECT_EQ(Grey(image, right + 1, top + 1), 255);
        EXPECT_EQ(Grey(image, mid, bottom + 1), 0);
        EXPECT_EQ(Grey(image, mid, bottom + 4), 255);
        EXPECT_EQ(Grey(image, left + 1, bottom + 1), 255);
        pager->Delete();
    }
}
