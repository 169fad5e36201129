/*
 * Checks the part of the property editor that needs no grid: loading class info for an object,
 * reading and writing values, and running dialogs. A subclass counts the calls to LoadClassInfo
 * and RefreshProperty, which shows when a view would be rebuilt or refreshed. The fixture
 * registers the class and loads one object first, so in each test the loads start at 1 and the
 * refreshes at 0.
 */
#include "OrviControlEditorEx.h"

#include "CommonDialogs.h"
#include "OrviPropertyEditor.h"
#include "PropertyTestKit.h"

#include <gtest/gtest.h>

namespace {

void AddCoreEditedProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("层"), 2, false);
    AddClassProperty(AInfo, QStringLiteral("颜色"), 14, false);
}

const TOrviClassRecord CoreEditedClass{"TOrviCoreEdited", nullptr, &AddCoreEditedProperties};
const TOrviClassRecord CoreUnregisteredClass{"TOrviCoreUnregistered", nullptr, nullptr};

// Counts what the core asks of its view.
class TCountingControlEditor : public TOrviControlEditorEx
{
public:
    void LoadClassInfo(TOrviClassInfo *AClassInfo) override
    {
        ++Loads;
        Loaded = AClassInfo;
    }
    void RefreshProperty() override { ++Refreshes; }

    int Loads = 0;
    int Refreshes = 0;
    TOrviClassInfo *Loaded = nullptr;
};

class ControlEditorCore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Info = ptytest::RegisteredClassInfo(&CoreEditedClass);
        Editor.Initial(&Instance);
    }

    TOrviClassPty *Property(const QString &AName) { return Info->FindPropertyObj(AName); }

    TOrviClassInfo *Info = nullptr;
    // Declared before Editor, so it is destroyed after the editor that was given its address.
    ptytest::TValueStore Instance{&CoreEditedClass};
    TCountingControlEditor Editor;
};

} // namespace

TEST_F(ControlEditorCore, an_object_loads_its_class_info_and_none_loads_nothing)
{
    ptytest::TValueStore unregistered{&CoreUnregisteredClass};
    EXPECT_EQ(Editor.Loaded, Info);

    Editor.Initial(&unregistered);
    // The fixture's load plus this one: an object of an unregistered class still loads, but with
    // null class info.
    EXPECT_EQ(Editor.Loads, 2);
    EXPECT_EQ(Editor.Loaded, nullptr);

    // Without an object LoadClassInfo is not called at all, and the editor no longer refers to the
    // local store.
    Editor.Initial(nullptr);
    EXPECT_EQ(Editor.Loads, 2);
    EXPECT_EQ(Editor.Control(), nullptr);
}

TEST_F(ControlEditorCore, a_value_shows_through_its_editor_or_raw_without_one)
{
    TOrviClassPty *color = Property(QStringLiteral("颜色"));
    Instance.Values[QStringLiteral("颜色")] = std::int64_t(0xFF112233);

    EXPECT_EQ(Editor.GetPropValue(color, color->DefaultEditor()), TOrviVariant(QStringLiteral("#FF112233")));
    EXPECT_EQ(Editor.GetPropValue(color, nullptr), TOrviVariant(std::int64_t(0xFF112233)));
    EXPECT_TRUE(TOrviControlEditorEx::HasPropEditor(color->DefaultEditor()));
    // The layer property does have an editor, which turns down "abc" in a later test, yet
    // HasPropEditor does not count it.
    EXPECT_FALSE(TOrviControlEditorEx::HasPropEditor(Property(QStringLiteral("层"))->DefaultEditor()));
    EXPECT_FALSE(TOrviControlEditorEx::HasPropEditor(nullptr));
}

TEST_F(ControlEditorCore, an_emptied_value_without_an_editor_writes_its_types_empty_value)
{
    // Variants compare by kind as well as value, so 0, false and 0.0 are three different
    // expectations. A null Written means that nothing may be stored, as for types 0, 12, 13 and
    // 99.
    const struct
    {
        int Type;
        TOrviVariant Written;
    } cases[] = {{1, QString()},          {2, 0},    {3, false}, {4, 0.0}, {5, 0},
                 {6, 0},                  {7, u"{}"}, {8, u"{}"}, {11, u"[]"},
                 {15, QString()},         {16, QString()},        {17, QString()},
                 {18, QString()},         {0, {}},   {12, {}},   {13, {}}, {99, {}}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Type);
        TOrviClassPty property(QStringLiteral("p"), QStringLiteral("p"), entry.Type, false, nullptr);
        Instance.Values.clear();
        const int refreshes = Editor.Refreshes;

        Editor.SetPropValue(&property, nullptr, TOrviVariant());

        // A missing key also reads as null through value(), so contains() is what tells a skipped
        // write from a stored null.
        EXPECT_EQ(Instance.Values.contains(QStringLiteral("p")), !entry.Written.IsNull());
        EXPECT_EQ(Instance.Values.value(QStringLiteral("p")), entry.Written);
        EXPECT_EQ(Editor.Refreshes, refreshes + 1);
    }
}

TEST_F(ControlEditorCore, a_typed_value_goes_through_the_editor_as_text_or_as_it_is)
{
    TOrviClassPty *layer = Property(QStringLiteral("层"));

    // The double 7.0 is stored as the integer 7, "abc" is dropped so that 7 stays, and without an
    // editor the same text is stored as it is. All three calls refresh, the refused one too.
    Editor.SetPropValue(layer, layer->DefaultEditor(), 7.0);
    EXPECT_EQ(Instance.Values.value(QStringLiteral("层")), TOrviVariant(7));
    Editor.SetPropValue(layer, layer->DefaultEditor(), QStringLiteral("abc"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("层")), TOrviVariant(7));
    Editor.SetPropValue(layer, nullptr, QStringLiteral("abc"));
    EXPECT_EQ(Instance.Values.value(QStringLiteral("层")), TOrviVariant(QStringLiteral("abc")));
    EXPECT_EQ(Editor.Refreshes, 3);
}

TEST_F(ControlEditorCore, a_cancelled_dialog_keeps_the_old_text_and_does_not_refresh)
{
    TOrviClassPty *color = Property(QStringLiteral("颜色"));
    plat::TDialogScript dialogs;
    // Answers are used in the order given: the first call is cancelled, the second gets blue and
    // returns it with full alpha as #FF0000FF.
    dialogs.AnswerCancel(plat::TDialogKind::ChooseColor);
    dialogs.AnswerColor(QColor(0, 0, 255));

    EXPECT_EQ(Editor.ExecutePropEditor(color, color->DefaultEditor(), QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_EQ(Editor.Refreshes, 0);
    EXPECT_EQ(Editor.ExecutePropEditor(color, color->DefaultEditor(), QStringLiteral("old")),
              QStringLiteral("#FF0000FF"));
    EXPECT_EQ(Editor.Refreshes, 1);
    EXPECT_EQ(Editor.ExecutePropEditor(Property(QStringLiteral("层")), nullptr, QStringLiteral("old")),
              QStringLiteral("old"));
    // The third call had no editor and so opened no dialog.
    EXPECT_EQ(dialogs.Requests().size(), 2u);
}
