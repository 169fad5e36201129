/*
 * Checks how a property value that holds a chosen component reports changes of choice and when the
 * choice reaches the control. The recording value appends its ChangeVCLObj calls to a list in the
 * recording editor, and the tests compare whole lists, so order and duplicates count. A choice
 * enters through SetVCLObj, may be stored with SaveToInstance and ends with Finish, which hands
 * back one that was never stored.
 */
#include "OrviBaseVCLObjPtyEditor.h"

#include "../../controls/tests/ControlTestKit.h"
#include "OrviComponent.h"
#include "PropertyTestKit.h"

#include <gtest/gtest.h>

namespace {

struct TVCLChange
{
    IOrviUIControl *Control;
    TOrviComponent *Old;
    TOrviComponent *New;
    friend bool operator==(const TVCLChange &, const TVCLChange &) = default;
};

// GoogleTest finds this through argument-dependent lookup, so a failed comparison prints the three
// pointers and not raw bytes.
void PrintTo(const TVCLChange &AChange, std::ostream *AStream)
{
    *AStream << '(' << AChange.Control << ", " << AChange.Old << ", " << AChange.New << ')';
}

// Records every change of choice; reading the value picks Pick when set,
// as a dialog inside one editor operation would.
class TRecordedVCLValue : public TOrviBaseVCLObjPtyValue
{
public:
    TRecordedVCLValue(TOrviClassPty *AProperty, std::vector<TVCLChange> &AChanges, TOrviComponent *APick)
        : TOrviBaseVCLObjPtyValue(AProperty), FChanges(AChanges), FPick(APick)
    {}

    void WriteSubValue(TOrviClassPty *, const TOrviVariant &) override {}
    TOrviVariant ReadSubValue(TOrviClassPty *) override { return {}; }
    void WriteText(const QString &) override {}
    TOrviVariant ReadValue(TOrviClassPty *) override
    {
        if (FPick)
            SetVCLObj(FPick);
        return QStringLiteral("chosen");
    }

protected:
    void ChangeVCLObj(IOrviUIControl *AControl, TOrviComponent *AOld, TOrviComponent *ANew) override
    {
        FChanges.push_back({AControl, AOld, ANew});
    }

private:
    // Refers to a list outside the value, since a value made for one editor operation is gone
    // before the test reads the records.
    std::vector<TVCLChange> &FChanges;
    TOrviComponent *FPick;
};

class TRecordedVCLEditor : public TOrviBaseVCLObjPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override
    {
        return std::make_unique<TRecordedVCLValue>(AProperty, Changes, Pick);
    }
    bool ExecuteEditor(TOrviClassPty *, IOrviUIControl *AControl) override
    {
        Edited = AControl;
        return true;
    }

    std::vector<TVCLChange> Changes;
    TOrviComponent *Pick = nullptr;
    IOrviUIControl *Edited = nullptr;
};

class ComponentValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Leaf = Document.Add<controltest::TTestLeaf>(nullptr, 20, 20);
        Leaf->SetVCLObject(Privilege.PropertyName(), &Stored);
        Editor.SetPropertyType(16);
    }

    // A cross cast at run time, which gives null if the leaf does not implement property support.
    IPropertySupport *Instance() { return dynamic_cast<IPropertySupport *>(Leaf); }
    IOrviUIControl *Control() { return Leaf; }

    controltest::TTestDocument Document;
    controltest::TTestLeaf *Leaf = nullptr;
    TOrviClassPty Privilege{QStringLiteral("权限"), QStringLiteral("权限"), 16, false, nullptr};
    TOrviComponent Stored, First, Second;
    TRecordedVCLEditor Editor;
};

} // namespace

TEST_F(ComponentValues, only_a_control_can_be_edited)
{
    ptytest::TValueStore plain;

    // The plain store has properties but is no control, so the call fails before ExecuteEditor and
    // Edited stays null.
    EXPECT_FALSE(Editor.ExecuteEx(&Privilege, &plain));
    EXPECT_EQ(Editor.Edited, nullptr);
    EXPECT_TRUE(Editor.ExecuteEx(&Privilege, Instance()));
    EXPECT_EQ(Editor.Edited, Control());
    EXPECT_FALSE(Editor.HasEditor());
}

TEST_F(ComponentValues, choices_are_handed_over_and_the_stored_one_goes_to_the_control)
{
    TRecordedVCLValue value(&Privilege, Editor.Changes, nullptr);
    value.Initialize(&Privilege, Instance());

    value.SetVCLObj(&First);
    // Choosing the same component again must record nothing.
    value.SetVCLObj(&First);
    value.SetVCLObj(&Second);
    value.SaveToInstance(&Privilege, Instance());
    value.Finish();

    // The first old component is null, not Stored, because a value starts without a choice of its
    // own. Saving adds the third entry, where the control's property goes from Stored to Second;
    // Finish adds none, as the choice has been stored.
    const std::vector<TVCLChange> expected{
        {Control(), nullptr, &First}, {Control(), &First, &Second}, {Control(), &Stored, &Second}};
    EXPECT_EQ(Editor.Changes, expected);
    EXPECT_EQ(Leaf->GetVCLObject(Privilege.PropertyName()), &Second);
    EXPECT_EQ(value.Value(), &Second);
}

TEST_F(ComponentValues, a_choice_never_stored_is_handed_back_once_when_the_value_is_finished)
{
    TRecordedVCLValue value(&Privilege, Editor.Changes, nullptr);
    value.Initialize(&Privilege, Instance());
    value.SetVCLObj(&First);

    value.Finish();
    // The second call must find nothing left to hand back, or the list would show First returned
    // twice.
    value.Finish();

    const std::vector<TVCLChange> expected{{Control(), nullptr, &First}, {Control(), &First, nullptr}};
    EXPECT_EQ(Editor.Changes, expected);
    EXPECT_EQ(Leaf->GetVCLObject(Privilege.PropertyName()), &Stored);
}

TEST_F(ComponentValues, an_editor_operation_finishes_its_value)
{
    Editor.Pick = &First;

    // The value is created, read and finished inside this call: reading picks First, and finishing
    // hands it back because nothing stored it.
    EXPECT_EQ(TOrviClassPtyEditor::DisplayEx(&Editor, &Privilege, Instance()), QStringLiteral("chosen"));

    const std::vector<TVCLChange> expected{{Control(), nullptr, &First}, {Control(), &First, nullptr}};
    EXPECT_EQ(Editor.Changes, expected);
}

TEST_F(ComponentValues, a_value_of_an_instance_that_is_no_control_changes_nothing)
{
    ptytest::TValueStore plain;
    TRecordedVCLValue value(&Privilege, Editor.Changes, nullptr);
    value.Initialize(&Privilege, &plain);

    // With no control behind the value, choosing, saving and finishing all leave the records
    // empty.
    value.SetVCLObj(&First);
    value.SaveToInstance(&Privilege, &plain);
    value.Finish();

    EXPECT_TRUE(Editor.Changes.empty());
    EXPECT_EQ(value.Control(), nullptr);
}
