/*
 * Binds fields to the data interfaces of the template and checks the source stored in the field,
 * the page shown for it and the calls made to the picker. A test adds its definitions with
 * OwnSpec, shows a table and picks with PickFor; SourceOf then gives the source bound to the row.
 * Definition and source are separate objects, so many checks are about which values pass from one
 * to the other and when. SelectLog records how the picker was called, Changes how many edits were
 * reported.
 */
#include "TableMapFieldPagesKit.h"

#include "OrviFieldParam.h"
#include "OrviParamBindManager.h"

using namespace tablemapfieldpagestest;

namespace tablemapspecpagetest {

// Sets the flags in place and returns the same object, so that a definition can be created and set
// up in one expression.
TOrviTreeSelectDataSpecDefine &WithFlags(TOrviTreeSelectDataSpecDefine &ADefine, bool IsAllowInput, bool IsOnlyLeaf)
{
    ADefine.IsAllowInput = IsAllowInput;
    ADefine.IsOnlySelectLeafNode = IsOnlyLeaf;
    return ADefine;
}

class TTableMapSpecPageTest : public TTableMapFieldPagesTest
{
protected:
    // Builds a list with two fields of which just 编码 is a return value, so a test can tell which
    // fields a pick turns into fill entries.
    TOrviListSelectDefine &GoodsList()
    {
        TOrviListSelectDefine &list = OwnSpec<TOrviListSelectDefine>(QStringLiteral("商品列表"));
        for (const char16_t *caption : {u"编码", u"名称"}) {
            TOrviListField *field = list.FieldList().AddField();
            field->SetCaption(QString::fromUtf16(caption));
            // The string view makes this a comparison of characters. Two plain char16_t pointers
            // would be compared by address.
            field->IsReturnValue = caption == std::u16string_view(u"编码");
        }
        return list;
    }
};

} // namespace tablemapspecpagetest

using namespace tablemapspecpagetest;

TEST_F(TTableMapSpecPageTest, a_field_shows_its_interface_with_its_own_flags_or_the_none_page)
{
    Show(QStringLiteral("销售订单"));
    MakeCurrent(3);

    EXPECT_EQ(Control<QLineEdit>("edtBtnDataSpec").text(), QString());
    // Row 3 has no interface, so the stack shows its none page; row 1 below brings one along from
    // the template.
    EXPECT_EQ(Control<QStackedWidget>("pgcDataSpecConfig").currentWidget()->objectName(), QStringLiteral("tsNoSpec"));
    MakeCurrent(1);
    EXPECT_EQ(Control<QLineEdit>("edtBtnDataSpec").text(), QStringLiteral("本模板.订单编号规则"));
    EXPECT_EQ(Control<QLabel>("lblSpecDesc").text(), QStringLiteral("自动编号"));
    // The definition makes its numbers on save; the binding was stored without.
    EXPECT_FALSE(Control<QCheckBox>("chkCreateOnSave").isChecked());
    // Showing a table and moving between its rows only fills the controls and must not count as an
    // edit.
    EXPECT_EQ(Changes, 0);
}

TEST_F(TTableMapSpecPageTest, a_tree_pick_after_a_drop_list_copies_the_flags_once)
{
    TOrviDropListDataSpecDefine &dropList = OwnSpec<TOrviDropListDataSpecDefine>(QStringLiteral("付款方式"));
    TOrviTreeSelectDataSpecDefine &regions = WithFlags(OwnSpec<TOrviTreeSelectDataSpecDefine>(QStringLiteral("地区")), true, true);
    TOrviTreeSelectDataSpecDefine &depts = WithFlags(OwnSpec<TOrviTreeSelectDataSpecDefine>(QStringLiteral("部门")), true, false);
    Show(QStringLiteral("销售订单"));
    // The drop list comes first so that the field already has a source, but of another kind, when
    // the first tree is picked.
    PickFor(3, &dropList);

    PickFor(3, &regions);
    auto &first = dynamic_cast<TOrviTreeQueryDataSrc &>(*SourceOf(3));
    EXPECT_TRUE(first.IsAllowInput);
    EXPECT_TRUE(first.IsOnlySelectLeafNode);
    // This clears the flag on the field's own source; the definition of 地区 still allows input.
    ClickBox("chkTreeAllowInput");
    // The second pick goes from tree to tree, so the field keeps its flags. 部门 defines true and
    // false, yet the source stays at false and true and takes over just the name of the new
    // definition.
    PickFor(3, &depts);

    auto &second = dynamic_cast<TOrviTreeQueryDataSrc &>(*SourceOf(3));
    EXPECT_EQ(second.DataSpecName, depts.GetName());
    EXPECT_FALSE(second.IsAllowInput);
    EXPECT_TRUE(second.IsOnlySelectLeafNode);
    EXPECT_EQ(Control<QLabel>("lblSpecDesc").text(), QStringLiteral("树型选择"));
    EXPECT_FALSE(Control<QCheckBox>("chkTreeAllowInput").isChecked());
    EXPECT_EQ(Text("Regulate", 3), QStringLiteral("接口"));
    // value(0) gives an empty string for an empty log, so a missing call fails the comparison and
    // does not index out of range.
    EXPECT_EQ(SelectLog.value(0), QStringLiteral("filter:all"));
}

TEST_F(TTableMapSpecPageTest, the_picker_is_shown_on_the_fields_source_owned_by_the_template_for_the_pick)
{
    // With no owner set beforehand, the owner in the log must have been set for the pick, and the
    // null checked at the end shows that it was put back.
    SelectView->UpdateOwnerTemplate(nullptr);
    Show(QStringLiteral("销售订单"));

    PickFor(1, nullptr);

    // Row 1 is already bound to func_code1, so the picker opens on that source.
    EXPECT_EQ(SelectLog, (QStringList{"filter:all", "filter:all", "execute:func_code1 owner:销售订单"}));
    EXPECT_EQ(SelectView->OwnerTemplate(), nullptr);
}

TEST_F(TTableMapSpecPageTest, a_list_pick_fills_the_master_by_update_and_a_detail_by_insert)
{
    TOrviListSelectDefine &goods = GoodsList();
    Show(QStringLiteral("销售订单"));
    PickFor(3, &goods);
    const TOrviCustomFillManager &master = CopyField(3).SpecMap()->GetCustomFillManager();
    EXPECT_EQ(master.DestTableFuncType(), ldtUpdate);

    // Showing the detail table moves the editor to another table, so the reference to the master's
    // fill manager is read before this point.
    Show(QStringLiteral("订单明细"));
    PickFor(1, &goods);

    const TOrviCustomFillManager &detail = CopyField(1).SpecMap()->GetCustomFillManager();
    EXPECT_EQ(detail.DestTableFuncType(), ldtInsert);
    // The list has two fields but yields one entry, the one for its return value 编码. The target is
    // the picked field itself, compared by address with the field of the working copy.
    ASSERT_EQ(detail.Count(), 1);
    EXPECT_EQ(detail.Items(0)->SrcExpression, QStringLiteral("数据源.编码"));
    EXPECT_EQ(detail.Items(0)->DestField, &CopyField(1));
    const TVornDataGrid &fill = Control<TVornDataGrid>("gridCustomFill");
    EXPECT_EQ(fill.RowCount(), 5);
    EXPECT_EQ(Control<QLabel>("lblSpecDesc").text(), QStringLiteral("列表选择"));
    EXPECT_EQ(Control<QTabWidget>("pgcCustomFill").currentWidget()->objectName(), QStringLiteral("tsCustomFill"));
}

TEST_F(TTableMapSpecPageTest, the_expand_level_stores_no_level_for_empty_and_zero_below_it)
{
    TOrviTreeSelectDataSpecDefine &regions = OwnSpec<TOrviTreeSelectDataSpecDefine>(QStringLiteral("地区"));
    Show(QStringLiteral("销售订单"));
    PickFor(3, &regions);
    auto &source = dynamic_cast<TOrviTreeQueryDataSrc &>(*SourceOf(3));

    // A number below zero is raised to 0 and shown that way. The unreadable "x" further down
    // leaves the stored 2 alone, and empty text stores -1 for no level, so empty and zero stay
    // distinct.
    TypeInto("edtExpandLevel", QStringLiteral("-3"));
    EXPECT_EQ(source.ExplandLevel, 0);
    EXPECT_EQ(Control<QLineEdit>("edtExpandLevel").text(), QStringLiteral("0"));
    TypeInto("edtExpandLevel", QStringLiteral("2"));
    EXPECT_EQ(source.ExplandLevel, 2);
    TypeInto("edtExpandLevel", QStringLiteral("x"));
    EXPECT_EQ(source.ExplandLevel, 2);
    TypeInto("edtExpandLevel", QString());

    EXPECT_EQ(source.ExplandLevel, -1);
}

TEST_F(TTableMapSpecPageTest, an_empty_field_caption_keeps_the_picker_closed)
{
    Show(QStringLiteral("销售订单"));
    Type("FieldCaption", 3, QString());
    // Cleared after the caption was emptied, so that a message from that edit cannot pass for the
    // one from the pick.
    Shown.clear();

    PickFor(3, nullptr);

    EXPECT_EQ(Shown.value(Shown.size() - 1), QStringLiteral("提示|设置填写规范前，请确定数据项的正确性!"));
    // Filter calls may still be in the log; what must not appear is the picker being run.
    EXPECT_FALSE(SelectLog.join(u' ').contains(QStringLiteral("execute")));
}

TEST_F(TTableMapSpecPageTest, parameters_of_the_interface_are_bound_in_their_grid)
{
    TOrviAutoCodeDefine &code = OwnSpec<TOrviAutoCodeDefine>(QStringLiteral("批号规则"));
    // The definition's parameter manager takes ownership; the plain pointer just serves to name
    // the parameter.
    TOrviFieldParam *param = code.GetParamManager().Add(std::make_unique<TOrviFieldParam>());
    param->SetName(QStringLiteral("prefix"));
    param->SetCaption(QStringLiteral("前缀"));
    Show(QStringLiteral("销售订单"));
    PickFor(3, &code);
    TVornDataGrid &params = Control<TVornDataGrid>("gridParamBind");

    // Cells are addressed by column and then row. The quotation marks belong to the value and are
    // stored with it.
    params.GetCells(2, 1).SetText(QStringLiteral("\"P\""));

    EXPECT_EQ(Control<QLabel>("lblSpecDesc").text(), QStringLiteral("自动编号 - 有参数"));
    // With a parameter to bind, the parameter tab is in front, where the list pick above opens on
    // the fill tab.
    EXPECT_EQ(Control<QTabWidget>("pgcCustomFill").currentWidget()->objectName(), QStringLiteral("tsParamBind"));
    const TOrviParamBindManager &binds = SourceOf(3)->ParamBindManager();
    ASSERT_EQ(binds.Count(), 1);
    EXPECT_EQ(binds.Items(0)->Param, QStringLiteral("prefix"));
    EXPECT_EQ(binds.Items(0)->Value, QStringLiteral("\"P\""));
}

TEST_F(TTableMapSpecPageTest, a_modified_interface_renames_every_field_bound_to_it)
{
    TOrviDropListDataSpecDefine &dropList = OwnSpec<TOrviDropListDataSpecDefine>(QStringLiteral("付款方式"));
    Show(QStringLiteral("销售订单"));
    PickFor(3, &dropList);
    PickFor(4, &dropList);
    // The definition gets its new caption before Modify is called, since the sources take the bare
    // caption while the grid shows the text with the template prefix.
    dropList.Caption = QStringLiteral("结算方式");
    // Remembered after both picks, so the difference of 2 counts one change for each of the two
    // bound rows.
    const int changes = Changes;

    SelectView->Modify(dropList, QStringLiteral("本模板.结算方式"));

    EXPECT_EQ(Text("Regulate", 3), QStringLiteral("本模板.结算方式"));
    EXPECT_EQ(Text("Regulate", 4), QStringLiteral("本模板.结算方式"));
    EXPECT_EQ(SourceOf(3)->DataSpecCaption, QStringLiteral("结算方式"));
    EXPECT_EQ(Changes, changes + 2);
}

TEST_F(TTableMapSpecPageTest, picking_none_empties_the_fields_interface)
{
    Show(QStringLiteral("销售订单"));
    // A fresh definition that the template does not own stands for the choice of nothing. Row 1 is
    // used because it starts out with an interface that can be lost.
    const TOrviDropListDataSpecDefine none;

    PickFor(1, &none, QString());

    EXPECT_FALSE(CopyField(1).HasSpec());
    EXPECT_EQ(Text("Regulate", 1), QString());
    EXPECT_EQ(Control<QStackedWidget>("pgcDataSpecConfig").currentWidget()->objectName(), QStringLiteral("tsNoSpec"));
}
