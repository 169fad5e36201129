// The privilege, data item and data table properties of shape-form controls
// over a user template, through the property registry's dispatch as the
// designer's property grid uses it.
#include "OrviShapeFormPtyEditors.h"

#include "../../../ShapeComponents/orviControlEx/controls/tests/ControlTestKit.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "FieldView.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"
#include "PrivilegeManagerView.h"

#include <JsonNode.h>

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Two entries are enough for the tests below: a system privilege without a parent type and one
// with a parent type. Neither has the caption 删除, which the first test types to get a miss, and
// the dialog test counts on finding 查询 at grid row 1.
constexpr char16_t DesignPrivileges[] = uR"([
  {"orviId": "p1", "caption": "查询", "type": "query", "isSystem": true},
  {"orviId": "p2", "caption": "审核", "type": "审核", "parentType": "edit"}
])";

// Member order matters. The three editors take the address of FTemplate in their initialisers, so
// it is declared before them and, as members die in reverse order, outlives them. FDocument comes
// first and is therefore destroyed last, after the template.
class TShapeFormPtyEditorsTest : public ::testing::Test
{
protected:
    TShapeFormPtyEditorsTest()
    {
        FTemplate.PrivilegeManager().ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf16(DesignPrivileges)));
        // The numbers 16, 17 and 18 are the ones FPrivilegePty, FFieldPty and FTablePty are built
        // with below. Keep each editor equal to its property when changing one.
        FPrivilegeEditor.SetPropertyType(16);
        FFieldEditor.SetPropertyType(17);
        FTableEditor.SetPropertyType(18);
        // The sub-property test expects three sub-properties on FFieldPty without preparing it
        // itself, so it relies on this call.
        FFieldEditor.PrepareProperty(&FFieldPty);
    }

    // The cast goes sideways from the control to the interface and yields null for a control whose
    // class does not implement IPropertySupport.
    static IPropertySupport *Instance(TOrviCustomControl *AControl) { return dynamic_cast<IPropertySupport *>(AControl); }
    void Type(TOrviClassPtyEditor &AEditor, TOrviClassPty &APty, TOrviCustomControl *AControl, const QString &AText)
    {
        TOrviClassPtyEditor::SetValueFormDisplayEx(&AEditor, &APty, AText, Instance(AControl));
    }
    QString Shown(TOrviClassPtyEditor &AEditor, TOrviClassPty &APty, TOrviCustomControl *AControl)
    {
        return TOrviClassPtyEditor::DisplayEx(&AEditor, &APty, Instance(AControl));
    }
    TOrviTableMap &Master() const { return *FTemplate.GetMasterTableMap(); }
    QStringList TableCaptions() const
    {
        QStringList captions;
        for (const TOrviTableMap *table : FTemplate.TableMaps())
            captions << table->Caption();
        return captions;
    }
    // A data source holding one field control, the source's table set when given.
    controltest::TTestField *FieldInSource(TOrviTableMap *ATable)
    {
        // The source is the field's parent, so a table set on the source is the one the field's
        // item goes into. With a null ATable the 数据表 property is never set, which gives the
        // read-only case.
        auto *source = FDocument.Add<controltest::TTestDataSource>(nullptr, 200, 100);
        if (ATable)
            source->SetVCLObject(QStringLiteral("数据表"), ATable);
        return FDocument.Add<controltest::TTestField>(source, 50, 20);
    }

    controltest::TTestDocument FDocument;
    TOrviUserTemplate FTemplate;
    netviewstest::TModalSpy FSpy;
    TOrviPrivilegePtyEditor FPrivilegeEditor{&FTemplate};
    TOrviFieldPtyEditor FFieldEditor{&FTemplate};
    TOrviTablePtyEditor FTableEditor{&FTemplate};
    TOrviClassPty FPrivilegePty{QStringLiteral("权限"), QStringLiteral("权限"), 16, false, nullptr};
    TOrviClassPty FFieldPty{QStringLiteral("数据项"), QStringLiteral("数据项"), 17, false, nullptr};
    TOrviClassPty FTablePty{QStringLiteral("数据表"), QStringLiteral("数据表"), 18, false, nullptr};
};

} // namespace

TEST_F(TShapeFormPtyEditorsTest, a_privilege_shows_its_caption_and_a_caption_not_in_the_list_gives_none)
{
    auto *leaf = FDocument.Add<controltest::TTestLeaf>(nullptr, 20, 20);

    Type(FPrivilegeEditor, FPrivilegePty, leaf, QStringLiteral("审核"));
    EXPECT_EQ(leaf->GetVCLObject(QStringLiteral("权限")), FTemplate.PrivilegeManager().FindByCaption(QStringLiteral("审核")));
    EXPECT_EQ(Shown(FPrivilegeEditor, FPrivilegePty, leaf), QStringLiteral("审核"));

    // Typed after a successful match, so the null below shows that a miss clears the earlier
    // privilege instead of keeping it.
    Type(FPrivilegeEditor, FPrivilegePty, leaf, QStringLiteral("删除"));
    EXPECT_EQ(leaf->GetVCLObject(QStringLiteral("权限")), nullptr);
    EXPECT_EQ(Shown(FPrivilegeEditor, FPrivilegePty, leaf), QString());
    EXPECT_TRUE(FPrivilegeEditor.HasEditor());
}

TEST_F(TShapeFormPtyEditorsTest, the_privilege_dialog_gives_the_control_the_current_row)
{
    auto *leaf = FDocument.Add<controltest::TTestLeaf>(nullptr, 20, 20);
    // The handler has to be in place before ExecuteEx(), since it is what answers the dialog. The
    // cast to a reference throws std::bad_cast if some other view opens, so a wrong dialog fails
    // the test.
    FSpy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TPrivilegeManagerView &>(AView);
        view.PrivilegeGrid().SetCurRow(1);
        view.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };

    EXPECT_TRUE(FPrivilegeEditor.ExecuteEx(&FPrivilegePty, Instance(leaf)));

    EXPECT_EQ(Shown(FPrivilegeEditor, FPrivilegePty, leaf), QStringLiteral("查询"));
}

TEST_F(TShapeFormPtyEditorsTest, cancelling_the_table_editor_of_a_control_without_table_leaves_no_table)
{
    auto *source = FDocument.Add<controltest::TTestDataSource>(nullptr, 200, 100);
    // Captions are compared rather than a count, so a table that was swapped for another with a
    // new caption would show up too.
    const QStringList before = TableCaptions();
    QString dialogCaption;
    FSpy.OnView = [&](TApiView &AView) {
        dialogCaption = AView.windowTitle();
        AView.SetModalResult(mrCancel);
    };

    EXPECT_FALSE(FTableEditor.ExecuteEx(&FTablePty, Instance(source)));

    EXPECT_EQ(dialogCaption, QStringLiteral("图形数据项定义"));
    EXPECT_EQ(TableCaptions(), before);
    EXPECT_EQ(source->GetVCLObject(QStringLiteral("数据表")), nullptr);
}

TEST_F(TShapeFormPtyEditorsTest, a_table_made_in_the_editor_is_kept_on_ok_and_typed_captions_stay_unique)
{
    auto *source = FDocument.Add<controltest::TTestDataSource>(nullptr, 200, 100);
    FSpy.OnView = [](TApiView &AView) { AView.SetModalResult(mrOk); };

    EXPECT_TRUE(FTableEditor.ExecuteEx(&FTablePty, Instance(source)));
    auto *table = dynamic_cast<TOrviTableMap *>(source->GetVCLObject(QStringLiteral("数据表")));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(FTemplate.TableMaps().IndexOf(table), -1);

    Master().SetCaption(QStringLiteral("订单"));
    // The typed text is exactly the master's caption, so the table has to end up with a different
    // one. Shown() must then return that changed caption, not the typed 订单.
    Type(FTableEditor, FTablePty, source, Master().Caption());
    EXPECT_NE(table->Caption(), Master().Caption());
    EXPECT_EQ(Shown(FTableEditor, FTablePty, source), table->Caption());

    // Counted before the empty text is typed, which both detaches the table from the control and
    // takes it out of the template. Do not read through the table pointer after that.
    const int tables = FTemplate.TableMaps().Count();
    Type(FTableEditor, FTablePty, source, QString());
    EXPECT_EQ(source->GetVCLObject(QStringLiteral("数据表")), nullptr);
    EXPECT_EQ(FTemplate.TableMaps().Count(), tables - 1);
}

TEST_F(TShapeFormPtyEditorsTest, a_data_item_caption_another_field_has_is_made_unique)
{
    auto *first = FDocument.Add<controltest::TTestField>(nullptr, 50, 20);
    auto *second = FDocument.Add<controltest::TTestField>(nullptr, 50, 20, 0, 40);
    Type(FFieldEditor, FFieldPty, first, QStringLiteral("客户"));
    // The second control needs an item of its own first. Without one it would join the existing 客户
    // field, as in the next test; with 地址 already in place the typed caption is a rename that
    // clashes, and two fields remain.
    Type(FFieldEditor, FFieldPty, second, QStringLiteral("地址"));

    Type(FFieldEditor, FFieldPty, second, QStringLiteral("客户"));

    ASSERT_EQ(Master().Count(), 2);
    EXPECT_EQ(Shown(FFieldEditor, FFieldPty, first), QStringLiteral("客户"));
    EXPECT_NE(Shown(FFieldEditor, FFieldPty, second), QStringLiteral("客户"));
    EXPECT_EQ(Master().Items(1)->FieldType(), lftString);
}

TEST_F(TShapeFormPtyEditorsTest, a_data_item_used_by_two_controls_stays_until_both_released_it)
{
    auto *first = FDocument.Add<controltest::TTestField>(nullptr, 50, 20);
    auto *second = FDocument.Add<controltest::TTestField>(nullptr, 50, 20, 0, 40);
    Type(FFieldEditor, FFieldPty, first, QStringLiteral("客户"));
    Type(FFieldEditor, FFieldPty, second, QStringLiteral("客户"));
    ASSERT_EQ(Master().Count(), 1);
    EXPECT_EQ(second->GetVCLObject(QStringLiteral("数据项")), Master().Items(0));

    // The count goes from 1 with both controls attached, to 1 after the first lets go, to 0 after
    // the second. An empty caption only removes the field when no other control still uses it.
    Type(FFieldEditor, FFieldPty, first, QString());
    EXPECT_EQ(Master().Count(), 1);

    Type(FFieldEditor, FFieldPty, second, QString());
    EXPECT_EQ(Master().Count(), 0);
}

TEST_F(TShapeFormPtyEditorsTest, the_sub_properties_edit_friendly_name_key_and_hidden_of_the_field)
{
    auto *field = FDocument.Add<controltest::TTestField>(nullptr, 50, 20);
    Type(FFieldEditor, FFieldPty, field, QStringLiteral("客户"));
    ASSERT_EQ(FFieldPty.SubPropertyCount(), 3);
    TOrviFieldPtyValue value(&FTemplate, &FFieldPty);
    // The value is bound to the property and the control before anything is written, and the
    // checks read the field only after Finish().
    value.Initialize(&FFieldPty, Instance(field));

    value.WriteSubValue(FFieldPty.FindSubProperty(QStringLiteral("1")), QStringLiteral("购买方"));
    value.WriteSubValue(FFieldPty.FindSubProperty(QStringLiteral("2")), true);
    // Hidden is the inverse of the stored flag: writing true here must leave Visible false.
    value.WriteSubValue(FFieldPty.FindSubProperty(QStringLiteral("3")), true);
    value.Finish();

    const TOrviFieldMap *map = Master().Items(0);
    EXPECT_EQ(map->FriendlyName(), QStringLiteral("购买方"));
    EXPECT_TRUE(map->IsPrimaryKey);
    EXPECT_FALSE(map->Visible);
    EXPECT_EQ(FFieldPty.SubProperty(0)->Describe(), QStringLiteral("显示标题"));
    EXPECT_EQ(FFieldPty.SubProperty(1)->Describe(), QStringLiteral("主键"));
    EXPECT_EQ(FFieldPty.SubProperty(2)->Describe(), QStringLiteral("隐藏"));
}

TEST_F(TShapeFormPtyEditorsTest, a_data_item_goes_into_its_containers_table_and_is_read_only_without_one)
{
    std::unique_ptr<TOrviTableMap> created = FTemplate.TableMaps().CreateTableMap();
    // The raw pointer is taken before the move, because created is null once the list has taken
    // the table over.
    TOrviTableMap *details = created.get();
    FTemplate.TableMaps().Add(std::move(created));
    controltest::TTestField *bound = FieldInSource(details);
    controltest::TTestField *unbound = FieldInSource(nullptr);
    auto *plain = FDocument.Add<controltest::TTestLeaf>(nullptr, 20, 20);

    EXPECT_FALSE(FFieldEditor.IsOnlyRead(Instance(bound)));
    EXPECT_TRUE(FFieldEditor.IsOnlyRead(Instance(unbound)));
    EXPECT_EQ(GetControlTableMap(bound, &FTemplate), details);
    EXPECT_EQ(GetControlTableMap(unbound, &FTemplate), nullptr);
    // A leaf outside a source gives null as well, although the parentless TTestField controls in
    // the tests above put their items into the master table.
    EXPECT_EQ(GetControlTableMap(plain, &FTemplate), nullptr);
    EXPECT_FALSE(FFieldEditor.HasEditor());

    Type(FFieldEditor, FFieldPty, bound, QStringLiteral("数量"));
    EXPECT_EQ(details->Count(), 1);
    EXPECT_EQ(Master().Count(), 0);
}

TEST(TOrviFieldPtyEditor, data_kinds_give_the_field_types_in_order)
{
    const TOrviFieldType expected[] = {lftString, lftInteger,   lftDouble, lftBoolean, lftDate,
                                       lftTime,   lftTimestamp, lftFile,   lftImage};
    // The kind is the index into expected, so kind 3 must give lftBoolean and kind 8 lftImage. The
    // bound 9 is the array's length; a new kind needs both changed.
    for (int kind = 0; kind < 9; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(TOrviFieldPtyEditor::FieldTypeOfValueKind(kind), expected[kind]);
    }
}
