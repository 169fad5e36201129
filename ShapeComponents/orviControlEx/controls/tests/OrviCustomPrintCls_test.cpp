#include "OrviCustomPrintCls.h"

#include "ControlTestKit.h"
#include "OrviDataClasses.h"
#include "OrviPLabel.h"
#include "OrviQRBox.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

class PrintControl : public ::testing::Test
{
protected:
    template <class T>
    T *Load(const QString &AText)
    {
        return dynamic_cast<T *>(FDoc.Load(AText, FDoc.Root.get()));
    }

    static QStringList Keys(const JsonPtr &AJson)
    {
        QStringList keys;
        for (const plat::TJsonMember &member : AJson->Members())
            keys << member.Key;
        return keys;
    }

    TTestDocument FDoc;
};

} // namespace

TEST_F(PrintControl, writes_exactly_the_print_keys_and_its_own)
{
    auto *label = FDoc.Add<TOrviPLabel>(nullptr, 80, 20, 30, 40);
    label->SetMargin({1, 2, 3, 4});
    label->SetPadding({1, 1, 1, 1});
    label->SetAlign(alsTop);
    label->SetPropertyValue(QStringLiteral("描述"), TOrviVariant(QStringLiteral("caption")));
    auto *qr = FDoc.Add<TOrviQRBox>(nullptr, 50, 50, 5, 6);
    qr->SetFieldName(QStringLiteral("code"));

    const JsonPtr labelJson = TJsonNode::Parse(label->GetAsJson());
    const JsonPtr qrJson = TJsonNode::Parse(qr->GetAsJson());

    const QStringList print{QStringLiteral("className"), QStringLiteral("objectName"), QStringLiteral("z"),
                            QStringLiteral("x"),         QStringLiteral("y"),          QStringLiteral("w"),
                            QStringLiteral("h"),         QStringLiteral("fieldName")};
    EXPECT_EQ(Keys(labelJson), print + QStringList({QStringLiteral("font"), QStringLiteral("text")}));
    EXPECT_EQ(Keys(qrJson), print + QStringList({QStringLiteral("color"), QStringLiteral("text"),
                                                 QStringLiteral("modelVersion"), QStringLiteral("errorLevel")}));
    EXPECT_EQ(labelJson->GetString(QStringLiteral("className")), QStringLiteral("Label"));
    EXPECT_EQ(qrJson->GetString(QStringLiteral("className")), QStringLiteral("QR"));
    EXPECT_EQ(labelJson->GetString(QStringLiteral("fieldName")), QString());
    EXPECT_EQ(qrJson->GetString(QStringLiteral("fieldName")), QStringLiteral("code"));
    EXPECT_EQ(qrJson->GetDouble(QStringLiteral("x")), 5);
    EXPECT_EQ(qrJson->GetDouble(QStringLiteral("y")), 6);
    EXPECT_EQ(qrJson->GetDouble(QStringLiteral("w")), 50);
}

TEST_F(PrintControl, a_caption_does_not_survive_a_save_and_load)
{
    auto *label = FDoc.Add<TOrviPLabel>(nullptr, 80, 20, 30, 40);
    label->SetPropertyValue(QStringLiteral("描述"), TOrviVariant(QStringLiteral("caption")));
    ASSERT_EQ(label->GetPropertyValue(QStringLiteral("描述")), TOrviVariant(QStringLiteral("caption")));

    auto *copy = Load<TOrviPLabel>(label->GetAsJson());

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetCaption(), QString());
    EXPECT_EQ(copy->GetBasePoint(), (TOrviPoint{30, 40}));
    EXPECT_EQ(copy->GetWidth(), 80);
    EXPECT_EQ(copy->GetContentHeight(), 20);
}

TEST_F(PrintControl, reads_place_and_size_as_they_are_and_zero_when_missing)
{
    auto *label = Load<TOrviPLabel>(
        QStringLiteral(R"({"className":"Label","objectName":"n1","x":12.5,"y":7,"h":30,"fieldName":"f"})"));

    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetWidth(), 0);
    EXPECT_EQ(label->GetContentWidth(), 0);
    EXPECT_EQ(label->GetHeight(), 30);
    EXPECT_EQ(label->GetZOrder(), 0);
    EXPECT_EQ(label->GetBasePoint(), (TOrviPoint{12.5f, 7}));
    EXPECT_EQ(label->FieldName(), QStringLiteral("f"));
    EXPECT_EQ(label->Position().Left, 12.5f);
}

TEST_F(PrintControl, the_left_distance_moves_the_control_only_to_a_new_value)
{
    auto *label = FDoc.Add<TOrviPLabel>(nullptr, 80, 20, 30, 40);
    const TOrviPoint before = label->GetBasePoint();

    label->SetPropertyValue(QStringLiteral("左距"), TOrviVariant(double(before.X)));
    const TOrviPoint same = label->GetBasePoint();
    label->SetPropertyValue(QStringLiteral("左距"), TOrviVariant(QStringLiteral("no number")));
    const TOrviPoint unreadable = label->GetBasePoint();
    label->SetPropertyValue(QStringLiteral("左距"), TOrviVariant(55));

    EXPECT_EQ(same, before);
    EXPECT_EQ(unreadable, before);
    EXPECT_EQ(label->GetBasePoint(), (TOrviPoint{55, 40}));
    EXPECT_EQ(label->GetPropertyValue(QStringLiteral("左距")).ToDouble(), 55);
}

TEST_F(PrintControl, the_print_list_sizes_layers_and_binds)
{
    auto *label = FDoc.Add<TOrviPLabel>(nullptr, 80, 20, 30, 40);

    label->SetPropertyValue(QStringLiteral("顶距"), TOrviVariant(9));
    label->SetPropertyValue(QStringLiteral("宽度"), TOrviVariant(120));
    label->SetPropertyValue(QStringLiteral("高度"), TOrviVariant(33));
    label->SetPropertyValue(QStringLiteral("层"), TOrviVariant(4));
    label->SetPropertyValue(QStringLiteral("数据项"), TOrviVariant(QStringLiteral("amount")));
    label->SetPropertyValue(QStringLiteral("名称"), TOrviVariant(QStringLiteral("total")));
    label->SetPropertyValue(QStringLiteral("类型"), TOrviVariant(QStringLiteral("QR")));
    label->SetPropertyValue(QStringLiteral("权限"), TOrviVariant(QStringLiteral("p")));

    EXPECT_EQ(label->GetBasePoint(), (TOrviPoint{30, 9}));
    EXPECT_EQ(label->GetWidth(), 120);
    EXPECT_EQ(label->GetHeight(), 33);
    EXPECT_EQ(label->GetZOrder(), 4);
    EXPECT_EQ(label->FieldName(), QStringLiteral("amount"));
    EXPECT_EQ(label->GetName(), QStringLiteral("total"));
    EXPECT_EQ(label->GetPropertyValue(QStringLiteral("类型")), TOrviVariant(QStringLiteral("Label")));
    EXPECT_EQ(label->GetPrivilege(), QString());
    EXPECT_TRUE(label->GetPropertyValue(QStringLiteral("权限")).IsNull());
}

TEST_F(PrintControl, binding_reaches_the_text_without_a_change_notice)
{
    auto *label = FDoc.Add<TOrviPLabel>(nullptr, 80, 20);
    auto *qr = FDoc.Add<TOrviQRBox>(nullptr, 50, 50);
    const TspRef<TOrviDBData> cell = spNew<TOrviDBData>();
    cell->AddLink(label);
    cell->AddLink(qr);

    cell->SetValue(TOrviVariant(QStringLiteral("12.50")));

    EXPECT_EQ(label->Text(), QStringLiteral("12.50"));
    EXPECT_EQ(qr->Text(), QStringLiteral("12.50"));
    EXPECT_EQ(label->GetValue(), TOrviVariant(QStringLiteral("12.50")));
    EXPECT_EQ(qr->GetValue(), TOrviVariant(QStringLiteral("12.50")));
    EXPECT_FALSE(label->SupportRealign());
}
