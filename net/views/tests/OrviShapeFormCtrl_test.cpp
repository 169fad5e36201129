/*
 * Checks the wrapper through which formulas read and write a control's properties by name, and the
 * search for controls by class, name or condition. SetUp loads three buttons and a label from
 * JSON, wraps btn1 and gives the buttons their captions. FindAll evaluates a condition in which 控件
 * stands for the control under test, and EngineKnowsTheName then tells whether that name is still
 * left in the script engine.
 */
#include "OrviShapeFormCtrl.h"

#include "ControlsRegistration.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviButton.h"
#include "OrviDrawPanel.h"
#include "OrviException.h"
#include "OrviScriptEngine.h"
#include "OrviShapeManager.h"
#include "QuillTest.h"
#include "ShapesRegistration.h"

#include <GxFormulaValue.h>

#include <gtest/gtest.h>

namespace {

// Answers each lookup with an empty string, so this context adds no data of its own to a
// condition.
class TTestContext : public TOrviFormBizObjectExceuteContext
{
public:
    QString GetValue(const QString &) override { return QString(); }
};

class TShapeFormCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A static local is initialised once per process, while SetUp runs for each test. The
        // registration has to come before SetAsJson, which creates the controls by class name.
        static const bool registered = [] {
            RegisterShapesLibrary();
            RegisterControlsLibrary();
            return true;
        }();
        (void)registered;
        FPanel.SetAsJson(QStringLiteral(R"({"version":"1.2.0","btn1":{"className":"OrviButton"},)"
                                        R"("lbl1":{"className":"OrviLabel"},"btn2":{"className":"OrviButton"},)"
                                        R"("btn3":{"className":"OrviButton"}})"));
        FButton = Button("btn1");
        // A failed assertion leaves SetUp here, before the pointer is dereferenced below.
        ASSERT_NE(FButton, nullptr);
        FCtrl = spNew<TOrviShapeFormCtrl>(*FButton, QStringLiteral("btn1"));
        // btn2 gets 取消 and the other two 确定, so a condition on the caption can tell them apart.
        for (const char *name : {"btn1", "btn2", "btn3"})
            Button(name)->SetPropertyValue(QStringLiteral("描述"), QString::fromLatin1(name) == u"btn2" ? u"取消" : u"确定");
    }

    TOrviButton *Button(const char *AName)
    {
        // The name must exist, as the lookup result is used unchecked. A control that is not a
        // button, such as lbl1, gives null.
        return dynamic_cast<TOrviButton *>(Root().FindByName(QString::fromLatin1(AName))->GetObject());
    }
    TOrviShapeManager &Root() { return *static_cast<TOrviShapeManager *>(FPanel.ShapeManager()->GetObject()); }
    // The names of the controls the condition keeps.
    QStringList FindAll(const QString &ACondition)
    {
        // Starts with a stale entry, so the expected count of 3 also proves that the search
        // replaces the list and does not append to it.
        FFound = {spNew<TOrviShapeFormCtrl>(*FButton, QStringLiteral("old"))};
        TOrviShapeFormCtrls::FindAll(FContext, Root(), FButton->GetCtrlClassName(), QStringLiteral("控件"),
                                     ACondition, FFound);
        QStringList names;
        for (const TspRef<IInterface> &found : FFound)
            names << dynamic_cast<TOrviShapeFormCtrl &>(*found).GetName();
        return names;
    }
    bool EngineKnowsTheName()
    {
        // Evaluating the expression raises when the name is unknown, so the absence of an
        // exception means that the engine still has it.
        return !quilltest::Raised<std::exception>([&] { FContext.CalcExpression(QStringLiteral("控件.描述")); });
    }

    TTestContext FContext;
    std::vector<TspRef<IInterface>> FFound;

    TOrviDrawPanel FPanel;
    // Points to a control of FPanel and is not deleted here. FCtrl, built on the same control, is
    // declared after the panel and so is released before it.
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

// Sets the height through the path 字体.height. An unknown name in either half of a path is ignored,
// whereas reading an unknown property raises. The height is checked after both unknown paths, so
// it also shows that they changed nothing.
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

TEST_F(TShapeFormCtrlTest, a_control_is_found_by_its_class_and_name)
{
    const TspRef<TOrviShapeFormCtrl> found =
        TOrviShapeFormCtrls::Find(Root(), FButton->GetCtrlClassName(), QStringLiteral("btn2"));

    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), u"btn2");
    // lbl1 exists but is of another class, and nobody does not exist. Both give an empty reference
    // and no exception.
    EXPECT_FALSE(TOrviShapeFormCtrls::Find(Root(), FButton->GetCtrlClassName(), QStringLiteral("lbl1")));
    EXPECT_FALSE(TOrviShapeFormCtrls::Find(Root(), FButton->GetCtrlClassName(), QStringLiteral("nobody")));
}

TEST_F(TShapeFormCtrlTest, a_condition_keeps_the_matching_controls_of_the_class_in_walk_order)
{
    const QStringList all = FindAll(QStringLiteral("true"));

    EXPECT_EQ(all.size(), 3);
    EXPECT_FALSE(all.contains(QStringLiteral("lbl1")));
    // The expected order is taken from the unfiltered result and not spelled out: the filtered
    // list must equal it with btn2 left out.
    QStringList confirmed = all;
    confirmed.removeAll(QStringLiteral("btn2"));
    EXPECT_EQ(FindAll(QStringLiteral(R"(控件.描述="确定")")), confirmed);
    EXPECT_FALSE(EngineKnowsTheName());
}

TEST_F(TShapeFormCtrlTest, a_false_or_failing_condition_leaves_the_engine_without_the_name)
{
    EXPECT_TRUE(FindAll(QStringLiteral("false")).isEmpty());
    EXPECT_FALSE(EngineKnowsTheName());

    // The error in the condition passes out of FindAll to the caller, and the name must be removed
    // on that path as well.
    EXPECT_TRUE(quilltest::Raised<std::exception>([&] { FindAll(QStringLiteral("控件.x=1")); }));
    EXPECT_FALSE(EngineKnowsTheName());
}
