#include "OrviPLabel.h"

#include "ControlSceneKit.h"

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

class PLabelScene : public controltest::ControlScene
{
protected:
    using ControlScene::Measured;
    float Measured(TOrviPLabel *ALabel, const QString &AText) { return Measured(*ALabel->GetFont(), AText); }

    TOrviPLabel *Load(const QString &AMembers)
    {
        FScene->Context()->Include(ssLoading);
        const GxNewShapeIntfs::TShapeRef shape = GxShapeJson::CreateShapeFromJson(
            QStringLiteral(R"({"className":"Label","objectName":"p",%1})").arg(AMembers), Root(), {});
        FScene->Context()->Exclude(ssLoading);
        return shape ? dynamic_cast<TOrviPLabel *>(shape->GetObject()) : nullptr;
    }
};

} // namespace

TEST_F(PLabelScene, a_new_label_is_centred_wrapped_song_text_of_its_name)
{
    FScene->SetViewScale(2);

    auto *label = static_cast<TOrviPLabel *>(TGxShape::Create(TOrviPLabel::ClassRecord(), Root())->GetObject());

    EXPECT_EQ(label->GetWidth(), 50);
    EXPECT_EQ(label->GetHeight(), 10);
    EXPECT_EQ(label->Alignment(), ovCenter);
    EXPECT_EQ(label->VAlignment(), lvaCenter);
    EXPECT_TRUE(label->WordWrap());
    EXPECT_EQ(label->GetFont()->Name, QStringLiteral("宋体"));
    EXPECT_EQ(label->GetFont()->Height, -9);
    EXPECT_EQ(label->Text(), label->GetName());
}

TEST_F(PLabelScene, an_auto_label_measures_its_width_on_every_text_or_font_change)
{
    auto *label = Add<TOrviPLabel>(100, 40, 10, 10);
    label->SetText(QStringLiteral("短"));

    label->SetAlignment(ovAuto);
    const float shortWidth = label->GetWidth();
    const float shortText = Measured(label, QStringLiteral("短"));
    label->SetText(QStringLiteral("a much longer text"));
    const float longWidth = label->GetWidth();
    TOrviFontRecord big = *label->GetFont();
    big.Height = -30;
    label->SetFont(big);
    const float bigWidth = label->GetWidth();
    label->SetPropertyValue(QStringLiteral("字体"), TOrviVariant(QStringLiteral(R"({"name":"宋体","height":12})")));

    EXPECT_EQ(shortWidth, shortText + 3);
    EXPECT_GT(bigWidth, longWidth);
    EXPECT_EQ(label->GetWidth(), Measured(label, QStringLiteral("a much longer text")) + 3);
    EXPECT_LT(label->GetWidth(), bigWidth);
    EXPECT_EQ(label->GetHeight(), 40);
    EXPECT_FALSE(label->CanResizeWidth());
    EXPECT_FALSE(label->CanResizeHeight());
}

TEST_F(PLabelScene, an_auto_label_read_from_json_keeps_its_width_until_the_next_change)
{
    TOrviPLabel *label = Load(QStringLiteral(R"("w":77,"h":20,"alignment":"ovAuto","text":"stored")"));
    ASSERT_TRUE(label);
    const float stored = label->GetWidth();

    label->SetText(QStringLiteral("changed"));

    EXPECT_EQ(stored, 77);
    EXPECT_EQ(label->GetWidth(), Measured(label, QStringLiteral("changed")) + 3);
}

TEST_F(PLabelScene, an_auto_label_is_drawn_left_aligned_without_wrapping)
{
    const QString members = QStringLiteral(R"("x":10,"y":10,"w":60,"h":120,"vAlignment":"lvaTop",)"
                                           R"("font":{"name":"宋体","height":16},"text":"WW WW WW",%1)");
    Load(members.arg(QStringLiteral(R"("alignment":"ovAuto")")));
    FScene->SetStatus(ssRun);
    const QImage automatic = Paint();
    Root()->ClearChild();
    Load(members.arg(QStringLiteral(R"("alignment":"ovLeft","wordWrap":false)")));
    const QImage left = Paint();
    Root()->ClearChild();
    Load(members.arg(QStringLiteral(R"("alignment":"ovLeft")")));
    const QImage wrapped = Paint();

    EXPECT_EQ(automatic, left);
    EXPECT_NE(automatic, wrapped);
}

TEST_F(PLabelScene, json_writes_the_font_and_only_what_differs_from_the_defaults)
{
    auto *label = Add<TOrviPLabel>(100, 40, 10, 10);
    label->SetText({});
    const JsonPtr plain = TJsonNode::Parse(label->GetAsJson());
    label->SetText(QStringLiteral("t"));
    label->SetAlignment(ovRight);
    label->SetVAlignment(lvaBottom);
    label->SetWordWrap(false);

    const JsonPtr changed = TJsonNode::Parse(label->GetAsJson());
    auto *copy = Load(changed->AsJson(plat::TJsonForm::Compact).mid(1).chopped(1));

    EXPECT_TRUE(plain->Get(QStringLiteral("font"))->IsKind(plat::TJsonKind::Object));
    EXPECT_FALSE(plain->Contains(QStringLiteral("alignment")));
    EXPECT_FALSE(plain->Contains(QStringLiteral("vAlignment")));
    EXPECT_FALSE(plain->Contains(QStringLiteral("text")));
    EXPECT_FALSE(plain->Contains(QStringLiteral("wordWrap")));
    EXPECT_EQ(changed->GetString(QStringLiteral("alignment")), QStringLiteral("ovRight"));
    EXPECT_EQ(changed->GetString(QStringLiteral("vAlignment")), QStringLiteral("lvaBottom"));
    ASSERT_TRUE(changed->Contains(QStringLiteral("wordWrap")));
    EXPECT_FALSE(changed->GetBoolean(QStringLiteral("wordWrap")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Alignment(), ovRight);
    EXPECT_EQ(copy->VAlignment(), lvaBottom);
    EXPECT_FALSE(copy->WordWrap());
    EXPECT_EQ(copy->Text(), QStringLiteral("t"));
}

TEST_F(PLabelScene, its_properties_follow_the_print_list_and_keep_values_out_of_range)
{
    auto *label = Add<TOrviPLabel>(100, 40, 10, 10);

    label->SetPropertyValue(QStringLiteral("标题"), TOrviVariant(QStringLiteral("title")));
    label->SetPropertyValue(QStringLiteral("水平对齐"), TOrviVariant(2));
    label->SetPropertyValue(QStringLiteral("水平对齐"), TOrviVariant(9));
    label->SetPropertyValue(QStringLiteral("垂直对齐"), TOrviVariant(3));
    label->SetPropertyValue(QStringLiteral("自动换行"), TOrviVariant(QStringLiteral("false")));

    EXPECT_EQ(label->Text(), QStringLiteral("title"));
    EXPECT_EQ(label->Alignment(), ovRight);
    EXPECT_EQ(label->VAlignment(), lvaCenter);
    EXPECT_FALSE(label->WordWrap());
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("Label"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(controltest::PropertyNames(info).mid(9),
              (QStringList{QStringLiteral("标题"), QStringLiteral("水平对齐"), QStringLiteral("垂直对齐"),
                           QStringLiteral("自动换行"), QStringLiteral("字体")}));
}
