#include "OrviShapeFormCtrl.h"

#include "ControlsRegistration.h"
#include "OrviButton.h"
#include "OrviDrawPanel.h"
#include "OrviException.h"
#include "QuillTest.h"
#include "ShapesRegistration.h"

#include <GxFormulaValue.h>

#include <gtest/gtest.h>

namespace {

class TShapeFormCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            RegisterShapesLibrary();
            RegisterControlsLibrary();
            return true;
        }();
        (void)registered;
        FPanel.SetAsJson(QStringLiteral(R"({"version":"1.2.0","btn1":{"className":"OrviButton"}})"));
        FButton = dynamic_cast<TOrviButton *>(FPanel.ShapeManager()->FindByName(QStringLiteral("btn1"))->GetObject());
        ASSERT_NE(FButton, nullptr);
        FCtrl = spNew<TOrviShapeFormCtrl>(*FButton, QStringLiteral("btn1"));
    }

    TOrviDrawPanel FPanel;
    TOrviButton *FButton = nullptr;
    TspRef<TOrviShapeFormCtrl> FCtrl;
};

} // namespace

TEST_F(TShapeFormCtrlTest, a_registered_property_reads_as_a_formula_value)
{
    TGxFormulaValue value;

    FCtrl->GetPropValue(QStringLiteral("名称"), value);

    EXPECT_EQ(FCtrl->GetName(), u"btn1");
    EXPECT_EQ(value.ValueType, fvString);
    EXPECT_EQ(value.VString, u"btn1");
}

TEST_F(TShapeFormCtrlTest, what_the_control_does_not_offer_raises)
{
    TGxFormulaValue value;

    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { FCtrl->GetPropValue(QStringLiteral("x"), value); }),
              u"控件btn1的属性[x]未找到,请检查");
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { FCtrl->GetDefaultPropValue(value); }), u"没有默认值");
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { FCtrl->Invoke(QStringLiteral("m"), {}, value); }),
              u"对象未实现方法[m],请检查");
}

TEST_F(TShapeFormCtrlTest, a_dotted_path_sets_a_nested_property_and_an_unknown_one_is_ignored)
{
    TGxFormulaValue size;
    SetFormulaNumber(size, 20);
    TGxFormulaValue caption = TextValue(QStringLiteral("新名称"));

    FCtrl->SetProp(QStringLiteral("字体.height"), size);
    FCtrl->SetProp(QStringLiteral("字体.nothing"), size);
    FCtrl->SetProp(QStringLiteral("nothing.height"), size);
    FCtrl->SetProp(QStringLiteral("描述"), caption);

    // The font's "height" is its pixel height.
    EXPECT_EQ(FButton->GetFont()->Height, -20);
    EXPECT_EQ(FButton->GetPropertyText(QStringLiteral("描述")), u"新名称");
}
