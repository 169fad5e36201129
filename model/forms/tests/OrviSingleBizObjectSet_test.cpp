/*
 * Checks the record set of a form's master, which holds one record whose fields lie on single
 * cells of several grids. Init builds the set from the table map through the manager; grid events
 * then pass through the manager's GridEvents to the set, which finds the field of a cell and calls
 * its own handlers. Changes to field maps, table map and style values that should shape the set
 * are therefore made before Init. In the shared fixture MainGrid and SecondGrid carry fields,
 * OtherGrid carries none, and the field 状态 has no cell unless a test gives it one. Cells are
 * written as column, row.
 */
#include "OrviSingleBizObjectSet.h"

#include "../../../sheet/views/tests/GxPrintTestSupport.h"
#include "MasterSetFixture.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxFormulaValue.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviCellStyleCtrl.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviExCellTypeInfo.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviPrintParams.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviReporter.h"
#include "OrviScriptObject.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "PdfOracle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture is a template over its test base, so the same master can also be put on top of the
// printer base further down.
class TOrviSingleBizObjectSetTest : public modelformstest::TMasterSetFixture<::testing::Test>
{
};

} // namespace

TEST_F(TOrviSingleBizObjectSetTest, the_table_manager_makes_the_master_a_set_that_answers_its_cells)
{
    TOrviSingleBizObjectSet &set = Init();
    QStringList log;
    // Clicks and changes go into one log, so their order is checked as well as their number.
    set.OnBizCellClick = [&log](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) {
        log << QStringLiteral("click ") + AField->Caption();
    };
    set.OnValueChanged = [&log](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) {
        log << QStringLiteral("changed ") + AField->Caption();
    };

    Click(MainGrid, 4, 2);
    MainGrid.GetCells(4, 2).SetText(QStringLiteral("张三"));

    EXPECT_EQ(Manager->GetMainBizObjectSet(), &set);
    // Init must register the set once; a second registration would deliver events twice.
    EXPECT_EQ(Manager->GridEvents().ObserverCount(), 1);
    EXPECT_EQ(log, QStringList({QStringLiteral("click 联系人"), QStringLiteral("changed 联系人")}));
    EXPECT_EQ(Cell(u"联系人")->AsString(), QStringLiteral("张三"));
    EXPECT_TRUE(set.Changed());
}

TEST_F(TOrviSingleBizObjectSetTest, a_value_typed_into_a_saved_record_marks_it_changed_for_the_save)
{
    TOrviSingleBizObjectSet &set = Init();
    TOrviBizObject &record = *set.GetBizObject(0);
    record.SetObjectID(QStringLiteral("5001"));
    // Setting an id alone does not make the record look saved. The state is cleared too, so that
    // the change to ldsModify can come only from the typed value.
    record.SetState(ldsNone);
    ASSERT_EQ(record.State(), ldsNone);

    MainGrid.GetCells(4, 2).SetText(QStringLiteral("Bob Lee"));

    EXPECT_EQ(record.State(), ldsModify);
    EXPECT_TRUE(set.Changed());
}

TEST_F(TOrviSingleBizObjectSetTest, events_on_unmapped_grids_and_cells_are_ignored)
{
    TOrviSingleBizObjectSet &set = Init();
    Manager->GridEvents().InitGrid(Sheets);
    Manager->GridEvents().Regeist(&set);
    int changes = 0;
    set.OnValueChanged = [&changes](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) { ++changes; };

    // The handlers are called directly, with a grid that has no fields and then with a mapped grid
    // at a cell without a field.
    OtherGrid.OnCellValueChanged2(&OtherGrid, 4, 2);
    MainGrid.OnCellValueChanged2(&MainGrid, 5, 5);
    Click(OtherGrid, 2, 1);

    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(set.IsInMapGrid(&OtherGrid, 2, 1));
    EXPECT_EQ(set.GetCellBizObject(&OtherGrid, 2, 1), nullptr);
}

TEST_F(TOrviSingleBizObjectSetTest, one_record_answers_every_index_and_only_index_zero_deletes)
{
    TOrviSingleBizObjectSet &set = Init();
    Cell(u"联系人")->SetAsString(QStringLiteral("张三"));
    Cell(u"金额合计")->SetAsFloat(12.5);

    // Any index answers the one record on reading, but a deletion takes 0 alone, so 1 must leave
    // the values as they are.
    set.DelObject(1);
    EXPECT_EQ(Cell(u"联系人")->AsString(), QStringLiteral("张三"));
    set.DelObject(0);

    // Deleting clears the values in the record and in the grid but keeps the record itself, so the
    // count stays 1.
    EXPECT_EQ(set.GetObjectCount(), 1);
    for (int index : {0, 1, 5})
        EXPECT_EQ(set.GetBizObject(index), set.MainBizObject());
    EXPECT_EQ(set.FindObjectIndex(set.MainBizObject()), 0);
    EXPECT_EQ(set.GetSelect(), set.MainBizObject());
    EXPECT_TRUE(Cell(u"联系人")->IsValueEmpty(true));
    EXPECT_TRUE(Cell(u"金额合计")->IsValueEmpty(true));
    EXPECT_TRUE(MainGrid.GetCells(4, 2).GetText().isEmpty());
}

TEST_F(TOrviSingleBizObjectSetTest, the_grid_map_answers_fields_by_exact_cell_and_grid)
{
    // The rectangle is given as x, y, width and height, so the merge covers columns 2 and 3 of row
    // 1.
    MainGrid.GetCells(2, 1).SetUnionRange(QRect(2, 1, 2, 1));
    TOrviSingleBizObjectSet &set = Init();
    std::vector<TOrviBizField *> sorted;

    set.GetBizFieldInGridSortByCol(&MainGrid, sorted);

    EXPECT_EQ(set.GetCellBizField(&MainGrid, 2, 1), Field(u"订单编号"));
    // The field answers at the first cell of the merge only, although column 3 shows the same
    // merged cell.
    EXPECT_EQ(set.GetCellBizField(&MainGrid, 3, 1), nullptr);
    EXPECT_EQ(set.GetCellBizField(&SecondGrid, 2, 3), Field(u"金额合计"));
    EXPECT_EQ(set.GetCellBizField(&SecondGrid, 2, 2), nullptr);
    ASSERT_EQ(sorted.size(), 3u);
    // The first two fields share column 2 and come in the order of their rows, 1 before 2; 联系人 in
    // column 4 is last. Fields of the other grid are left out.
    EXPECT_EQ(sorted[0]->Caption(), QStringLiteral("订单编号"));
    EXPECT_EQ(sorted[1]->Caption(), QStringLiteral("客户"));
    EXPECT_EQ(sorted[2]->Caption(), QStringLiteral("联系人"));
    EXPECT_EQ(set.GetAreaGrid(QStringLiteral("second")), &SecondGrid);
    // Area names are compared with case.
    EXPECT_EQ(set.GetAreaGrid(QStringLiteral("Second")), nullptr);
}

TEST_F(TOrviSingleBizObjectSetTest, the_master_names_its_kind_and_refuses_what_it_cannot_answer)
{
    TOrviSingleBizObjectSet &set = Init();
    TGxCell *cell = nullptr;
    // Gives an empty text when nothing is raised, so a missing exception fails the comparison with
    // the expected message.
    const auto messageOf = [](const std::function<void()> &ACall) {
        try {
            ACall();
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    };

    EXPECT_EQ(set.GetMapTableType(), QStringLiteral("基本信息"));
    EXPECT_EQ(messageOf([&] { set.GetGridArea(Field(u"联系人")); }), QStringLiteral("暂时不支持主表获取表格区域"));
    // The same missing cell raises here, while SeekGridSrcCell below reports it with false. Use
    // the latter for fields that may be off the sheet.
    EXPECT_EQ(messageOf([&] { set.MainBizObject()->GetGridSrcCell(Field(u"状态")); }),
              QStringLiteral("主表的数据项[状态]绑定的Cell未找到，请联系开发人员检查!"));
    EXPECT_FALSE(set.MainBizObject()->SeekGridSrcCell(Field(u"状态"), cell));
    EXPECT_EQ(set.MainBizObject()->RefName(), QStringLiteral("主记录"));
    EXPECT_EQ(set.MainBizObject()->PosRefName(Field(u"客户")), QStringLiteral("数据项[客户]"));
    EXPECT_EQ(set.MainBizObject()->GetPath(), QStringLiteral("本表单"));
}

TEST_F(TOrviSingleBizObjectSetTest, two_grids_without_an_open_editor_give_an_empty_editor_rectangle)
{
    TOrviSingleBizObjectSet &set = Init();

    // With more than one grid there is no single current cell to fall back on, so without an open
    // editor the rectangle is empty.
    EXPECT_EQ(set.GridMap()->Count(), 2);
    EXPECT_FALSE(set.IsEditing());
    EXPECT_TRUE(set.GetScreenEditRect().isEmpty());
}

TEST_F(TOrviSingleBizObjectSetTest, one_grid_gives_its_current_cells_rectangle_even_without_an_open_editor)
{
    // These two fields lie on the second grid. Moving them to main leaves one grid in the map;
    // their columns and rows do not collide with those of the main fields.
    FieldMap(u"下单日期").SetGridName(QStringLiteral("main"));
    FieldMap(u"金额合计").SetGridName(QStringLiteral("main"));
    TOrviSingleBizObjectSet &set = Init();
    MainGrid.ChangeCurrent(QPoint(4, 2), false, true);

    const QRect rect = set.GetScreenEditRect();

    EXPECT_EQ(set.GridMap()->Count(), 1);
    EXPECT_FALSE(set.IsEditing());
    // Only the size is compared, because the position is in screen coordinates.
    EXPECT_EQ(rect.size(), MainGrid.CalcRangeRect(QRect(QPoint(4, 2), QPoint(4, 2))).size());
    EXPECT_FALSE(rect.isEmpty());
}

TEST_F(TOrviSingleBizObjectSetTest, auto_select_without_a_selectable_field_focuses_the_first_grid_and_fails)
{
    // Button cells are never selected.
    for (int i = 0; i < Table().Count(); ++i) {
        const TOrviFieldMap &map = *Table().Items(i);
        // Fields without a cell have column -1 and are skipped; the others turn into buttons on
        // whichever grid they lie.
        if (map.Col >= 0)
            (map.GridName() == QStringLiteral("main") ? MainGrid : SecondGrid).SetCellTypes(map.Col, map.Row, cellButton);
    }
    TOrviSingleBizObjectSet &set = Init();
    std::vector<TGxCustomGrid *> focused;
    set.SetOnBeforeSetFocus([&focused](TOrviBizObjectSet *, TGxCustomGrid *AGrid) { focused.push_back(AGrid); });

    EXPECT_FALSE(set.AutoSelect());
    // The focus is set even though no field could be selected, and the second grid is not tried
    // for it.
    EXPECT_EQ(focused, std::vector<TGxCustomGrid *>({&MainGrid}));
}

TEST_F(TOrviSingleBizObjectSetTest, a_state_field_change_raises_the_state_event_and_no_value_change)
{
    // Gives the state field a cell at 6, 6. A change there must reach OnChangeStateValue and not
    // OnValueChanged.
    FieldMap(u"状态").Col = 6;
    FieldMap(u"状态").Row = 6;
    FieldMap(u"状态").SetGridName(QStringLiteral("main"));
    TOrviSingleBizObjectSet &set = Init();
    QStringList log;
    set.OnValueChanged = [&log](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) { log << "value"; };
    set.OnChangeStateValue = [&log](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField, TOrviBizCell *) {
        log << QStringLiteral("state ") + AField->Caption();
    };

    MainGrid.OnCellValueChanged2(&MainGrid, 6, 6);

    EXPECT_EQ(log, QStringList(QStringLiteral("state 状态")));
}

// A template saved with a state field on a grid but without its cell: the
// form opens with that field off the sheet and says which field it left.
TEST_F(TOrviSingleBizObjectSetTest, a_field_on_a_grid_without_a_cell_is_left_unmapped_with_a_message)
{
    FieldMap(u"状态").SetGridName(QStringLiteral("main"));
    // Makes sure the starting point is right: a grid name is set, but there is no column.
    ASSERT_EQ(FieldMap(u"状态").Col, -1);
    TOrviRecordingReporter reporter;
    // Reports go to the recorder while the scope lives, so it has to exist before Init.
    const TOrviReporterScope scope(reporter);

    TOrviSingleBizObjectSet &set = Init();

    EXPECT_EQ(set.GridMap()->FindCell(Field(u"状态")), nullptr);
    // One incomplete field must not keep the others from being mapped.
    EXPECT_NE(set.GridMap()->FindCell(Field(u"联系人")), nullptr);
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_TRUE(reporter.Messages()[0].Text.contains(QStringLiteral("数据项[状态]"))) << reporter.Messages()[0].Text.toStdString();
}

TEST_F(TOrviSingleBizObjectSetTest, style_file_values_come_back_with_init_data_true_only)
{
    // Text that stands in the cell before Init counts as a value of the style file, which InitData
    // can bring back.
    MainGrid.GetCells(4, 2).SetText(QStringLiteral("预填"));
    TOrviSingleBizObjectSet &set = Init();

    // With false the record starts empty, yet the style value is not lost, as the next call shows.
    set.InitData(false);
    EXPECT_TRUE(Cell(u"联系人")->IsValueEmpty(true));
    set.InitData(true);
    EXPECT_EQ(Cell(u"联系人")->AsString(), QStringLiteral("预填"));
    // Filling in start values is no edit by the user, so the set must not ask to be saved.
    EXPECT_FALSE(set.Changed());
}

TEST_F(TOrviSingleBizObjectSetTest, the_script_captions_answer_their_objects)
{
    TOrviSingleBizObjectSet &set = Init();
    Cell(u"联系人")->SetAsString(QStringLiteral("张三"));
    TGxFormulaValue cols;
    TGxFormulaValue column;

    ASSERT_TRUE(set.HookGetPropValue(set.MainBizObject(), QStringLiteral("SYS数据项"), cols));
    // The value type is checked before VObject is used, since it has meaning for object values.
    ASSERT_EQ(cols.ValueType, fvObject);
    auto *script = dynamic_cast<TOrviScriptObject *>(cols.VObject);
    ASSERT_NE(script, nullptr);
    script->GetPropValue(QStringLiteral("联系人"), column);
    auto *values = dynamic_cast<TOrviScriptArray *>(column.VObject);
    ASSERT_NE(values, nullptr);
    // A column holds one entry per record, so the master gives arrays of length 1.
    EXPECT_EQ(values->Count(), 1);
    EXPECT_EQ(values->GetItemStr(0), QStringLiteral("张三"));
    try {
        script->GetPropValue(QStringLiteral("x"), column);
        // Reached only if the call above did not raise, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("获取数据项时出错，无法找到数据项[x]"));
    }
    TGxFormulaValue area;
    // The prefix is written in lower case here and in upper case above; both are answered.
    EXPECT_TRUE(set.HookGetPropValue(set.MainBizObject(), QStringLiteral("sys表格区域"), area));
    EXPECT_NE(area.VObject, nullptr);
}

TEST_F(TOrviSingleBizObjectSetTest, the_style_control_colours_and_locks_its_field)
{
    TOrviSingleBizObjectSet &set = Init();
    std::unique_ptr<TOrviCellBaseStyleCtrl> ctrl = set.FindStyleCtrl(Field(u"联系人"));
    ASSERT_NE(ctrl, nullptr);
    TGxFormulaValue on;
    SetFormulaBoolean(on, true);

    // A colour is set first, so that the reset by the empty value can be seen: 16777215 is
    // 0xFFFFFF, white.
    MainGrid.GetCells(4, 2).GetStyle().SetBgColor(0x123456);
    ctrl->SetProp(QStringLiteral("背景颜色"), TGxFormulaValue());
    ctrl->SetProp(QStringLiteral("锁定"), on);

    EXPECT_EQ(MainGrid.GetCells(4, 2).GetStyle().BgColor(), 16777215u);
    EXPECT_TRUE(Field(u"联系人")->Locked());
    // A field without a cell has nothing to style, so callers have to expect a null pointer.
    EXPECT_EQ(set.FindStyleCtrl(Field(u"状态")), nullptr);
}

TEST_F(TOrviSingleBizObjectSetTest, lock_data_locks_and_unlocks_the_fields_cells)
{
    TOrviSingleBizObjectSet &set = Init();

    set.LockData(Field(u"联系人"), true);
    EXPECT_TRUE(Field(u"联系人")->Locked());
    // The lock has to reach the cell and not just the flag of the field, since editing is decided
    // per cell.
    EXPECT_FALSE(set.CanEditCell(&MainGrid, 4, 2));
    set.LockData(Field(u"联系人"), false);
    EXPECT_TRUE(set.CanEditCell(&MainGrid, 4, 2));
}

TEST_F(TOrviSingleBizObjectSetTest, can_edit_cell_follows_lock_formula_data_spec_and_handler)
{
    TOrviSingleBizObjectSet &set = Init();
    auto &customer = Source<TOrviListSelectSpecSrc>(u"客户");
    struct TCase
    {
        const char *Name;
        std::function<void()> Arrange;
        QPoint Cell;
        bool Editable;
    };
    // Most cases pair one obstacle with the answer it must give. A formula blocks editing also
    // during a drag fill, whereas the dialog input mode of 客户, which blocks it otherwise, does
    // not.
    const TCase cases[] = {
        {"plain", [] {}, {4, 2}, true},
        {"locked style", [&] { MainGrid.GetCells(4, 2).GetStyle().SetLocked(true); }, {4, 2}, false},
        {"formula", [&] { MainGrid.GetCells(4, 2).SetFormula(QStringLiteral("1+1")); }, {4, 2}, false},
        {"formula while drag filling",
         [&] {
             MainGrid.GetCells(4, 2).SetFormula(QStringLiteral("1+1"));
             bool allow = true;
             set.DoGridDragFill(&MainGrid, QRect(), QRect(), allow);
         },
         {4, 2}, false},
        {"plain while drag filling",
         [&] {
             bool allow = true;
             set.DoGridDragFill(&MainGrid, QRect(), QRect(), allow);
             customer.InputMode = imDialogSelect;
         },
         {2, 2}, true},
        {"auto code", [] {}, {2, 1}, false},
        {"list select by dialog", [&] { customer.InputMode = imDialogSelect; }, {2, 2}, false},
        {"list select by keyboard", [&] { customer.InputMode = imKeyboard; }, {2, 2}, true},
        {"list select by both", [&] { customer.InputMode = imKeyboardAndDialogSelect; }, {2, 2}, true},
        {"not editable set", [&] { set.SetAllowEdit(false); }, {4, 2}, false},
        {"no field", [] {}, {5, 5}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts afresh: cell 4, 2 loses formula and style, the set is editable again,
        // and the mouse release ends a drag fill begun by an earlier case. The input mode is not
        // reset, so cases that depend on it set it themselves.
        MainGrid.GetCells(4, 2).Clear(false, true);
        set.SetAllowEdit(true);
        set.DoMouseUp(&MainGrid, Qt::LeftButton, {}, -1, -1);
        c.Arrange();

        EXPECT_EQ(set.CanEditCell(&MainGrid, c.Cell.x(), c.Cell.y()), c.Editable);
    }
}

TEST_F(TOrviSingleBizObjectSetTest, a_can_edit_handler_decides_and_a_cell_without_record_never_edits)
{
    TOrviSingleBizObjectSet &set = Init();
    bool answer = false;
    set.SetOnCellCanEdit([&answer](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *, bool &AAllow) {
        AAllow = answer;
    });

    EXPECT_FALSE(set.CanEditCell(&MainGrid, 4, 2));
    // The handler captured the variable by reference, so the new answer counts from the next call
    // on.
    answer = true;
    EXPECT_TRUE(set.CanEditCell(&MainGrid, 4, 2));
    // The handler would answer true now, but a cell without a record is refused all the same.
    EXPECT_FALSE(set.CanEditCell(&OtherGrid, 4, 2));
}

TEST_F(TOrviSingleBizObjectSetTest, enter_moves_to_the_next_editable_cell_or_stays_where_asked)
{
    TOrviSingleBizObjectSet &set = Init();
    // The grid proposes the plain neighbour, and the set may replace it through this reference.
    QPoint target(5, 1);
    MainGrid.ChangeCurrent(QPoint(2, 1), false, true);

    MainGrid.OnMoveCurrent(&MainGrid, target, gdAuto);
    // From 2, 1 the move passes over 客户 at 2, 2 and lands on 联系人 at 4, 2.
    EXPECT_EQ(target, QPoint(4, 2));
    // No further field follows 4, 2 on this grid, so the proposal stands.
    target = QPoint(5, 2);
    set.DoMoveCurrent(&MainGrid, 4, 2, target, gdAuto);
    EXPECT_EQ(target, QPoint(5, 2));
    // An explicit direction, here down, is not redirected even though the target has no field.
    target = QPoint(3, 3);
    set.DoMoveCurrent(&MainGrid, 2, 1, target, gdDown);
    EXPECT_EQ(target, QPoint(3, 3));
    // Takes effect without another Init. The target then goes back to the cell the move started
    // from, which keeps the cursor in place.
    FieldMap(u"订单编号").ControlConfig().NextByReturn = cmdImmovable;
    target = QPoint(3, 1);
    set.DoMoveCurrent(&MainGrid, 2, 1, target, gdAuto);
    EXPECT_EQ(target, QPoint(2, 1));
}

TEST_F(TOrviSingleBizObjectSetTest, pastes_copy_values_not_formulas_and_spare_drop_down_lists)
{
    TOrviSingleBizObjectSet &set = Init();
    OtherGrid.GetCells(1, 1).SetFormula(QStringLiteral("2*3"));
    // The copy takes the value of the formula, so it must be calculated first: 2*3 arrives as the
    // text 6.
    OtherGrid.Calculate();
    OtherGrid.GetCells(1, 2).SetText(QStringLiteral("剪切"));
    // Starts as true, so that a false afterwards shows that the call really set it.
    bool handled = true;

    set.DoCellCustomCopy(&MainGrid, OtherGrid.GetCells(1, 1), MainGrid.GetCells(4, 2), TGxGridPasteMode(0), false);
    // The last argument tells a cut from a copy; with true the source cell is emptied.
    set.DoCellCustomCopy(&MainGrid, OtherGrid.GetCells(1, 2), MainGrid.GetCells(2, 3), TGxGridPasteMode(0), true);
    MainGrid.SetCellTypes(6, 6, cellDropDownList);
    set.DoCellCustomCopy(&MainGrid, OtherGrid.GetCells(1, 2), MainGrid.GetCells(6, 6), TGxGridPasteMode(0), true);
    set.DoClipboardBitmapPaste(&MainGrid, QRect(4, 2, 1, 1), TOrviClipboardBitmapGettor(), handled);

    EXPECT_FALSE(MainGrid.GetCells(4, 2).IsFormula());
    EXPECT_EQ(MainGrid.GetCells(4, 2).GetText(), QStringLiteral("6"));
    EXPECT_EQ(MainGrid.GetCells(2, 3).GetText(), QStringLiteral("剪切"));
    EXPECT_TRUE(OtherGrid.GetCells(1, 2).GetText().isEmpty());
    EXPECT_TRUE(MainGrid.GetCells(6, 6).GetText().isEmpty());
    EXPECT_FALSE(handled);
    EXPECT_EQ(MainGrid.DefaultPasteFormat(), pfText);
}

TEST_F(TOrviSingleBizObjectSetTest, a_master_freed_before_the_manager_leaves_later_events_safe)
{
    TOrviSingleBizObjectSet &set = Init();
    // A second set on the same event manager. It is destroyed first and has to remove itself, or
    // the events below would reach a dead object.
    auto loose = std::make_unique<TOrviSingleBizObjectSet>();
    loose->InitGridEventManager(Manager->GridEvents());
    int changes = 0;
    set.OnValueChanged = [&changes](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) { ++changes; };

    loose.reset();
    MainGrid.OnCellValueChanged2(&MainGrid, 4, 2);
    Click(MainGrid, 4, 2);

    EXPECT_EQ(Manager->GridEvents().ObserverCount(), 1);
    // The remaining set still gets its event, and exactly once.
    EXPECT_EQ(changes, 1);
}

TEST_F(TOrviSingleBizObjectSetTest, field_visibility_hides_the_row_of_its_cell_and_unknown_names_raise)
{
    TOrviSingleBizObjectSet &set = Init();

    set.SetFieldVisible(QStringLiteral("f3"), false);
    // The whole row is hidden, so other fields in row 2, such as 客户, disappear with it.
    EXPECT_FALSE(MainGrid.GetRowVisible(2));
    set.SetFieldVisible(QStringLiteral("f3"), true);
    EXPECT_TRUE(MainGrid.GetRowVisible(2));
    // A known field without a cell has no row to hide and is passed over; only an unknown name
    // raises.
    set.SetFieldVisible(QStringLiteral("f6"), false);
    EXPECT_THROW(set.SetFieldVisible(QStringLiteral("nope"), false), EOrviException);
}

TEST_F(TOrviSingleBizObjectSetTest, entering_a_mapped_grid_on_a_field_activates_the_set_and_auto_select_finds_a_field)
{
    TOrviSingleBizObjectSet &set = Init();
    MainGrid.ChangeCurrent(QPoint(4, 2), false, true);
    bool stop = false;

    set.DoGridEnter(&OtherGrid, stop);
    // A grid without fields is not for this set, so the flag stays false and other handlers may
    // still act.
    EXPECT_FALSE(stop);
    set.DoGridEnter(&MainGrid, stop);

    EXPECT_EQ(MainGrid.CurColRow(), QPoint(4, 2));
    // The set claims the event, and with it becomes selected and takes the grid as its active one.
    EXPECT_TRUE(stop);
    EXPECT_TRUE(set.GetSelected());
    EXPECT_EQ(set.GetActiveGrid(), &MainGrid);
    EXPECT_TRUE(set.AutoSelect());
}

TEST_F(TOrviSingleBizObjectSetTest, the_table_maps_key_columns_become_system_key_fields_that_notify_nothing)
{
    // The key columns are named before Init, because that is when the fields are marked as system
    // keys.
    Table().ObjIdFieldName = QStringLiteral("f6");
    Table().RecOrderFieldName = QStringLiteral("f5");
    TOrviSingleBizObjectSet &set = Init();
    QStringList changed;
    set.OnValueChanged = [&changed](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *AField) {
        changed << AField->Caption();
    };

    set.MainBizObject()->SetObjectID(QStringLiteral("A-1"));
    Cell(u"客户")->SetAsString(QStringLiteral("甲"));
    // The object id was written into 状态 just before, yet only 客户 is logged: key fields change
    // without notice.
    EXPECT_EQ(changed, QStringList(QStringLiteral("客户")));
    set.MainBizObject()->SetRecOrder(3);

    EXPECT_EQ(set.GetObjectIDField(), Field(u"状态"));
    EXPECT_EQ(set.GetRecOrderField(), Field(u"金额合计"));
    EXPECT_TRUE(Field(u"状态")->IsSysKeyField());
    EXPECT_TRUE(Field(u"金额合计")->IsSysKeyField());
    EXPECT_FALSE(Field(u"客户")->IsSysKeyField());
    EXPECT_EQ(set.MainBizObject()->GetObjectID(), QStringLiteral("A-1"));
    EXPECT_EQ(set.MainBizObject()->GetRecOrder(), 3.0);
}

TEST_F(TOrviSingleBizObjectSetTest, editor_text_goes_into_the_open_editor_of_the_first_editing_grid)
{
    TOrviSingleBizObjectSet &set = Init();
    SecondGrid.show();
    SecondGrid.ChangeCurrent(QPoint(2, 3), false, true);

    // No editor is open yet, so the text goes nowhere; above all it is not written into the cell.
    set.SetCellEditorText(QStringLiteral("1"), true);
    EXPECT_TRUE(SecondGrid.GetCells(2, 3).GetText().isEmpty());
    SecondGrid.ShowEditor(false);
    ASSERT_TRUE(set.IsEditing());
    // The second argument tells whether to close the editor. With false it stays open and the next
    // text can still replace 12.
    set.SetCellEditorText(QStringLiteral("12"), false);
    EXPECT_TRUE(SecondGrid.Editing());
    set.SetCellEditorText(QStringLiteral("42"), true);

    EXPECT_FALSE(SecondGrid.Editing());
    // Closing the editor stores its text, and the field converts it to the number 42.
    EXPECT_EQ(Cell(u"金额合计")->AsFloat(), 42.0);
}

TEST_F(TOrviSingleBizObjectSetTest, the_selection_frame_follows_the_field_and_the_sheet)
{
    // Two ways to hide the frame: this one for a single field, the next one for the whole sheet at
    // run time.
    FieldMap(u"联系人").ControlConfig().HideSelectionBox = true;
    static_cast<TOrviGridExInfo *>(Sheets.Find(QStringLiteral("second")))->SetHideSelectionBoxAtRunTime(true);
    Init();
    bool allow = true;
    // Calls the handler without moving the grid's current cell, then reads whether the frame is
    // visible. The shared flag must still be true at the end, since hiding a frame must not stop
    // the move.
    const auto moveTo = [&allow](TOrviDataGrid &AGrid, QPoint ACell) {
        AGrid.OnCurrentChanging(&AGrid, ACell, allow);
        return AGrid.Selection().Visible();
    };

    EXPECT_FALSE(moveTo(MainGrid, QPoint(4, 2)));
    // Follows a hidden case on the same grid, so it also shows that the frame is switched on
    // again.
    EXPECT_TRUE(moveTo(MainGrid, QPoint(2, 2)));
    EXPECT_FALSE(moveTo(SecondGrid, QPoint(4, 1)));
    EXPECT_TRUE(allow);
}

TEST_F(TOrviSingleBizObjectSetTest, entering_a_grid_hides_the_frames_of_other_grids_standing_on_fields)
{
    TOrviSingleBizObjectSet &set = Init();
    MainGrid.ChangeCurrent(QPoint(2, 2), false, true);
    bool stop = false;
    struct TCase
    {
        const char *Name;
        QPoint SecondCurrent;
        bool SecondVisible;
    };
    // The other grid loses its frame when it stands on a field of this set, and keeps it when it
    // stands elsewhere.
    const TCase cases[] = {{"second on a field", {4, 1}, false}, {"second off the fields", {6, 6}, true}};
    // Form grids select field cells and formulas only.
    SecondGrid.GetCells(6, 6).SetFormula(QStringLiteral("1"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        SecondGrid.ChangeCurrent(c.SecondCurrent, false, true);
        // Both frames start opposite to the result of the first case, so that a call without
        // effect would fail.
        MainGrid.Selection().SetVisible(false);
        SecondGrid.Selection().SetVisible(true);

        set.DoGridEnter(&MainGrid, stop);

        EXPECT_EQ(SecondGrid.CurColRow(), c.SecondCurrent);
        EXPECT_TRUE(MainGrid.Selection().Visible());
        EXPECT_EQ(SecondGrid.Selection().Visible(), c.SecondVisible);
        // A grid without fields is left alone.
        EXPECT_TRUE(OtherGrid.Selection().Visible());
    }
    // The saved status names the grid entered last, so that the selection can be restored there.
    const TspRef<IOrviUserFormBizObjectSetSelectStatus> status = set.SaveSelectStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(dynamic_cast<TOrviGridSelectStatus &>(*status).Grid(), &MainGrid);
}

TEST_F(TOrviSingleBizObjectSetTest, auto_select_shows_the_frame_of_the_chosen_field_only)
{
    TOrviSingleBizObjectSet &set = Init();

    EXPECT_TRUE(set.AutoSelect());

    // The choice falls on 订单编号, the first field of the first grid, even though its cell cannot be
    // edited.
    EXPECT_EQ(MainGrid.CurColRow(), QPoint(2, 1));
    EXPECT_TRUE(MainGrid.Selection().Visible());
    EXPECT_FALSE(SecondGrid.Selection().Visible());
}

namespace {

// The master's grids printed to a PDF file.
class TOrviSingleBizObjectSetPrintTest : public modelformstest::TMasterSetFixture<TGxPdfPrinterTest>
{
protected:
    void SetUp() override
    {
        // The fixture has to create its grids first, because the next lines write into them.
        TMasterSetFixture::SetUp();
        // Each grid gets its own word, by which the text of the printed page tells which one was
        // printed.
        MainGrid.GetCells(1, 1).SetText(QStringLiteral("MAINSHEET"));
        SecondGrid.GetCells(1, 1).SetText(QStringLiteral("SECONDSHEET"));
    }

    TVornGridPrinter Printer;
};

} // namespace

TEST_F(TOrviSingleBizObjectSetPrintTest, printing_a_print_area_prints_its_grid_through_a_grid_printer_only)
{
    TOrviSingleBizObjectSet &set = Init();
    // Holds a reference for the whole test, since the three calls below borrow the same raw
    // pointer.
    const TspRef<TOrviPrintParams> params(new TOrviPrintParams(3, false));
    QObject otherContainer;

    // A container that is not a grid printer is ignored without an exception.
    set.Print(nullptr, QStringLiteral("second"), &otherContainer, params.get());
    // So is the name of an area that does not exist.
    set.Print(nullptr, QStringLiteral("nowhere"), &Printer, params.get());
    // Still null, so neither call above got as far as giving the printer a grid.
    EXPECT_EQ(Printer.Grid(), nullptr);
    set.Print(nullptr, QStringLiteral("second"), &Printer, params.get());

    EXPECT_EQ(Printer.Grid(), &SecondGrid);
    // Asserted, because the text of page 1 is read next.
    ASSERT_EQ(quilltest::PdfPageCount(FileName), 1);
    const QString text = quilltest::PdfPageText(FileName, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("SECONDSHEET")));
    EXPECT_FALSE(text.contains(QStringLiteral("MAINSHEET")));
}

TEST_F(TOrviSingleBizObjectSetPrintTest, previewing_a_print_area_shows_its_grid_in_the_modal_preview)
{
    TOrviSingleBizObjectSet &set = Init();
    QObject otherContainer;
    QWidget *shown = nullptr;
    // Preview does not return until its dialog is closed, so a timer has to close it from within
    // the dialog's own event loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Kept just to be compared with null; the widget may be gone once Preview has
            // returned.
            shown = modal;
            modal->close();
        }
    });
    // The timer repeats, so it also catches a dialog that opens after the first 20 milliseconds.
    closer.start(20);

    set.Preview(nullptr, QStringLiteral("main"), &otherContainer);
    EXPECT_EQ(shown, nullptr);
    set.Preview(nullptr, QStringLiteral("main"), &Printer);

    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(Printer.Grid(), &MainGrid);
}

TEST_F(TOrviSingleBizObjectSetTest, a_bar_code_field_offers_editing_its_code_at_editable_positions_only)
{
    FieldMap(u"联系人").SetExCellType(ctBarCode);
    TOrviSingleBizObjectSet &set = Init();
    // Each entry is the caption followed by its number, and a lone dash is a separator.
    const QStringList common{QStringLiteral("剪切 24"), QStringLiteral("复制 25"), QStringLiteral("粘贴 26"),
                             QStringLiteral("-")};

    // The entry for editing the code is added behind the common ones, after one more separator.
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), common + QStringList({"-", "编辑条形码 -1"}));
    // With keyboard input 客户 can be edited, so the shorter list must come from its not being a bar
    // code and not from a lock.
    Source<TOrviListSelectSpecSrc>(u"客户").InputMode = imKeyboard;
    EXPECT_EQ(PopupAt(set, MainGrid, {2, 2}), common);
    set.LockData(Field(u"联系人"), true);
    // With the field locked, the entries that would change the cell, cut, paste and editing the
    // code, are gone; copy remains.
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), QStringList({"复制 25", "-"}));
}
