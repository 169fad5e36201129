#include "OrviPanel.h"

#include "ControlSceneKit.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

class PanelFixture : public GdiPlus
{
protected:
    TspRef<OrviResIntfs::IStreamSupport> Resource(const QByteArray &ABytes)
    {
        return FDoc.Context.LoadFormStream(OrviResUtils::MemoryStream(ABytes));
    }
    TOrviPanel *NewPanel()
    {
        return static_cast<TOrviPanel *>(TGxShape::Create(TOrviPanel::ClassRecord(), FDoc.Root.get())->GetObject());
    }

    TTestDocument FDoc;
};

} // namespace

TEST_F(PanelFixture, a_new_panel_is_a_colour_panel_without_colour)
{
    FDoc.Context.SetViewScale(2);

    TOrviPanel *panel = NewPanel();

    EXPECT_EQ(panel->ImageStyle(), isColor);
    EXPECT_EQ(panel->Color(), 0u);
    EXPECT_EQ(panel->GetWidth(), 50);
    EXPECT_EQ(panel->GetContentHeight(), 50);
    EXPECT_EQ(panel->CornerRadius(), 1);
    EXPECT_EQ(panel->Corners(), OrviAllCorners);
    EXPECT_TRUE(panel->IsContainer());
    EXPECT_TRUE(panel->SupportSkin());
}

TEST_F(PanelFixture, the_colour_style_drops_the_picture_for_good)
{
    TOrviPanel *panel = NewPanel();
    panel->SetImageStyle(isStretch);
    panel->SetSkinData(Resource(restest::PngBytes(4, 4)));
    ASSERT_TRUE(panel->Image());

    panel->SetPropertyValue(QStringLiteral("背景填充方式"), TOrviVariant(int(isColor)));
    EXPECT_FALSE(panel->Image());
    panel->SetImageStyle(isTile);

    EXPECT_FALSE(panel->Image());
    EXPECT_EQ(panel->GetPropertyValue(QStringLiteral("背景图片")), TOrviVariant(QString()));
}

TEST_F(PanelFixture, json_without_a_style_reads_stretch)
{
    auto *panel = static_cast<TOrviPanel *>(
        FDoc.Load(QStringLiteral(R"({"className":"OrviBox","w":"60","h":"40"})"), FDoc.Root.get()));

    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ImageStyle(), isStretch);
    EXPECT_EQ(TJsonNode::Parse(panel->GetAsJson())->GetString(QStringLiteral("style")), QStringLiteral("isStretch"));
}

TEST_F(PanelFixture, a_picture_that_is_no_picture_is_dropped_at_once)
{
    TOrviPanel *panel = NewPanel();
    panel->SetImageStyle(isStretch);

    panel->SetSkinData(Resource("certainly not a picture"));

    EXPECT_FALSE(panel->Image());
    EXPECT_FALSE(TJsonNode::Parse(panel->GetAsJson())->Contains(QStringLiteral("image")));
}

TEST_F(PanelFixture, its_picture_is_no_history_step_and_never_resizes_it)
{
    TOrviPanel *panel = NewPanel();
    panel->SetImageStyle(isAuto);

    panel->SetSkinData(Resource(restest::PngBytes(7, 9)));

    EXPECT_TRUE(panel->Image());
    EXPECT_EQ(panel->GetWidth(), 100);
    EXPECT_EQ(FDoc.Context.History()->GetCount(), 0);
}

TEST_F(PanelFixture, a_clone_keeps_the_background)
{
    TOrviPanel *panel = NewPanel();
    panel->SetImageStyle(isCover);
    panel->SetSkinData(Resource(restest::PngBytes(4, 4)));
    panel->SetColor(0xFF102030);
    panel->SetCorners(OrviCornerBit(ovCornerBottomLeft));
    panel->SetCornerRadius(6);

    const TspRef<IOrviUIControl> clone = panel->CloneControl();
    auto *copy = dynamic_cast<TOrviPanel *>(clone->GetObject());

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Image(), panel->Image());
    EXPECT_EQ(copy->ImageStyle(), isCover);
    EXPECT_EQ(copy->Color(), 0xFF102030u);
    EXPECT_EQ(copy->Corners(), OrviCornerBit(ovCornerBottomLeft));
    EXPECT_EQ(copy->CornerRadius(), 6);
}

TEST_F(PanelFixture, it_can_always_be_resized_at_run_time)
{
    TOrviPanel *panel = NewPanel();
    panel->SetAlign(alsClient);
    EXPECT_FALSE(panel->CanResizeWidth());

    FDoc.Context.SetStatus(ssRun);

    EXPECT_TRUE(panel->CanResizeWidth());
    EXPECT_TRUE(panel->CanResizeHeight());
}

TEST_F(PanelFixture, its_class_registers_background_and_frame_after_the_control_base)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&TOrviPanel::ClassRecord());
    ASSERT_NE(info, nullptr);

    const QStringList names = controltest::PropertyNames(info);

    EXPECT_EQ(info->ShapeClassName(), QStringLiteral("OrviBox"));
    EXPECT_EQ(info->Describe(), QStringLiteral("组合面板"));
    EXPECT_EQ(names.mid(names.size() - 3), QStringList({"隐藏", "背景", "边框"}));
    EXPECT_TRUE(names.contains(QStringLiteral("对齐")));
}

// ---- painting

namespace {

class PanelPixels : public controltest::ControlScene
{
protected:
    TOrviPanel *NewPanel()
    {
        auto *panel = static_cast<TOrviPanel *>(TGxShape::Create(TOrviPanel::ClassRecord(), Root())->GetObject());
        panel->MoveTo(50, 50);
        return panel;
    }
};

} // namespace

TEST_F(PanelPixels, a_new_panel_paints_nothing_at_run_time_and_an_outline_in_design)
{
    NewPanel();

    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    EXPECT_EQ(Pixel(design, 100, 50), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(design, 50, 100), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(design, 100, 53), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(design, 100, 100), qRgb(255, 255, 255));
    for (const QPoint p : {QPoint(100, 50), QPoint(50, 100), QPoint(100, 100)})
        EXPECT_EQ(Pixel(run, p.x(), p.y()), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

TEST_F(PanelPixels, a_colour_panel_fills_its_content_box)
{
    TOrviPanel *panel = NewPanel();
    panel->SetColor(0xFF0000FF);
    FScene->SetStatus(ssRun);

    const QImage painted = Paint();

    EXPECT_EQ(Pixel(painted, 100, 100), qRgb(0, 0, 255));
    EXPECT_EQ(Pixel(painted, 160, 100), qRgb(255, 255, 255));
}
