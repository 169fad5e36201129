/*
 * Drives the object picker dialog in its single and multi modes over three fixture objects. Tests
 * that open it hand over a column declarer and a row loader, and a form watch acts on the open
 * dialog, since the Execute calls return only once it is closed. Values read inside the watch go
 * into locals and are checked afterwards. Objects are compared by address, and grid row n shows
 * object n - 1 of the list.
 */
#include "ObjSelectView.h"

#include "../../design/template/tests/DesignFormWatch.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolBar>

namespace {

struct TPickObj
{
    QString Name;
    double Price = 0;
    bool Flag = false;
};

// Caller columns start at 2, behind the check column at 1, in the order DeclarePickColumns adds
// them.
constexpr int PickNameCol = 2, PickPriceCol = 3, PickFlagCol = 4, PickNoteCol = 5;

// A locked name column, an unlocked price column without a format, a
// Boolean flag column and an unlocked note column with its own format.
void DeclarePickColumns(TOrviObjGrid &AGrid)
{
    AGrid.AddColumn("名称", lptString, 100, 0xFFFFFF, true, QString());
    AGrid.AddColumn("价格", lptFloat, 60, 0xFFFFFF, false, QString());
    AGrid.AddColumn("标记", lptBoolean, 40, 0xFFFFFF, false, "0.000");
    AGrid.AddColumn("备注", lptInt, 60, 0xFFFFFF, false, "0000");
}

// The object comes back as a bare pointer, so the lists may hold only TPickObj addresses.
// AFirstCol is the first caller column, and the offsets follow the declaring order. The note is 7
// in each row.
void LoadPickRow(int AFirstCol, void *AObject, TOrviObjRow &ARow)
{
    const auto &obj = *static_cast<TPickObj *>(AObject);
    ARow.SetValue(AFirstCol, obj.Name);
    ARow.SetValue(AFirstCol + 1, obj.Price);
    ARow.SetValue(AFirstCol + 2, obj.Flag);
    ARow.SetValue(AFirstCol + 3, 7);
}

class ObjSelectViewTest : public ::testing::Test
{
protected:
    TOrviObjList Objects() { return {&A, &B, &C}; }

    TOrviViewInfo Info{"请选择要打印的表格", 426, 224, "确定", "取消", false};
    TPickObj A{"a", 1.5, true}, B{"b", 2, false}, C{"c", 3.25, false};
};

} // namespace

TEST_F(ObjSelectViewTest, an_empty_list_answers_false_without_a_dialog)
{
    // Cancels a dialog that opens after all, so a failure shows in the count instead of hanging
    // the test.
    designtest::TFormWatch<TObjSelectView> watch([](TObjSelectView &AView) { AView.CancelButton().click(); });
    void *single = &A;
    TOrviObjList multi{&B};

    EXPECT_FALSE(TObjSelectView::SingleExecute(Info, {}, DeclarePickColumns, LoadPickRow, single));
    EXPECT_FALSE(TObjSelectView::Execute(Info, {}, DeclarePickColumns, LoadPickRow, multi));

    // Gives a dialog still waiting in the event queue the chance to appear before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Seen(), 0);
    EXPECT_EQ(single, &A);
    EXPECT_EQ(multi, TOrviObjList{&B});
}

TEST_F(ObjSelectViewTest, the_view_info_shapes_the_dialog)
{
    QString caption, ok, cancel;
    QSize size;
    // Starts as the opposite of what is expected, so the check fails if the watch did not run.
    bool toolBarShown = true;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        caption = AView.windowTitle();
        size = AView.size();
        ok = AView.OkButton().text();
        cancel = AView.CancelButton().text();
        toolBarShown = AView.ToolBar().isVisible();
        AView.CancelButton().click();
    });
    Info = {"请选择要预览的表格", 300, 150, "预览", "取消", false};
    void *selected = nullptr;

    EXPECT_FALSE(TObjSelectView::SingleExecute(Info, Objects(), DeclarePickColumns, LoadPickRow, selected));

    EXPECT_EQ(caption, "请选择要预览的表格");
    EXPECT_EQ(size, QSize(300, 150));
    EXPECT_EQ(ok, "预览");
    EXPECT_EQ(cancel, "取消");
    EXPECT_FALSE(toolBarShown);
    EXPECT_EQ(selected, nullptr);
}

TEST_F(ObjSelectViewTest, multi_mode_refuses_ok_with_nothing_checked_and_stays_open)
{
    designtest::TQuestionWatch hints("OK");
    bool openAfterOk = false;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        AView.OkButton().click();
        // Read between the two clicks: a refused OK must leave the dialog up, and Cancel then ends
        // it.
        openAfterOk = AView.isVisible();
        AView.CancelButton().click();
    });
    TOrviObjList selection;

    EXPECT_FALSE(TObjSelectView::Execute(Info, Objects(), DeclarePickColumns, LoadPickRow, selection));

    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(hints.Texts(), QStringList{"当前选择为空, 请选择一行数据！"});
    EXPECT_EQ(hints.Captions(), QStringList{"提示"});
    EXPECT_TRUE(selection.empty());
}

TEST_F(ObjSelectViewTest, pre_checked_objects_absent_from_the_list_are_ignored_and_the_result_follows_grid_order)
{
    TPickObj stranger{"x"};
    std::vector<bool> checks;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        for (int row = 1; row < AView.GridObject().RowCount(); ++row)
            checks.push_back(AView.GridObject().GetCheckBoxCells(TObjSelectView::CheckCol, row).Checked());
        AView.OkButton().click();
    });
    // C comes before A here, and stranger is in no row. Rows 1 and 3 start checked, and the result
    // is A, C.
    TOrviObjList selection{&C, &stranger, &A};

    EXPECT_TRUE(TObjSelectView::Execute(Info, Objects(), DeclarePickColumns, LoadPickRow, selection));

    EXPECT_EQ(checks, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(selection, (TOrviObjList{&A, &C}));
}

// The format depends on the type: an empty one on a float column becomes 0.00, so 1.5 reads 1.50;
// a Boolean column drops the given 0.000 and becomes a check box; the integer column keeps its
// 0000.
TEST_F(ObjSelectViewTest, columns_take_their_kinds_and_formats_from_their_types)
{
    QString priceFormat, flagFormat, noteFormat, priceText;
    TGxCellType flagType = cellDefault, priceType = cellDefault;
    bool nameLocked = false, priceLocked = true;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        TVornDataGrid &grid = AView.GridObject();
        priceFormat = grid.Columns(PickPriceCol).Style().FormatString();
        flagFormat = grid.Columns(PickFlagCol).Style().FormatString();
        noteFormat = grid.Columns(PickNoteCol).Style().FormatString();
        priceType = grid.Columns(PickPriceCol).CellType();
        flagType = grid.Columns(PickFlagCol).CellType();
        priceText = grid.GetCells(PickPriceCol, 1).GetText();
        nameLocked = grid.Columns(PickNameCol).Style().Locked();
        priceLocked = grid.Columns(PickPriceCol).Style().Locked();
        AView.CancelButton().click();
    });
    void *selected = nullptr;

    TObjSelectView::SingleExecute(Info, Objects(), DeclarePickColumns, LoadPickRow, selected);

    EXPECT_EQ(priceFormat, "0.00");
    EXPECT_EQ(priceText, "1.50");
    EXPECT_EQ(priceType, cellTextBox);
    EXPECT_EQ(flagType, cellCheckBox);
    EXPECT_EQ(flagFormat, QString());
    EXPECT_EQ(noteFormat, "0000");
    EXPECT_TRUE(nameLocked);
    EXPECT_FALSE(priceLocked);
}

TEST_F(ObjSelectViewTest, a_choice_column_appends_its_items)
{
    TObjSelectView view;
    TOrviGridWrapper wrapper(view.GridObject());
    const int col = wrapper.AddColumn("类型", lptString, 60, 0xFFFFFF, false, QString());

    // The second call adds to the first one's items instead of replacing them, leaving three in
    // call order.
    wrapper.InitColumnCombobox(col, true, {"甲", "乙"});
    wrapper.InitColumnCombobox(col, false, {"丙"});

    // A new view already has its check column, so the first added column lands at 2.
    EXPECT_EQ(col, 2);
    EXPECT_EQ(view.GridObject().Columns(col).CellType(), cellComboBox);
    EXPECT_EQ(view.GridObject().Columns(col).CellItems(), (QStringList{"甲", "乙", "丙"}));
}

// OK is pressed at once, so the answer is the row the dialog started on. B opens on row 2 and
// comes back itself; null and an unlisted object open on row 1, and A replaces them.
TEST_F(ObjSelectViewTest, single_mode_starts_on_the_preselected_row_else_on_row_1)
{
    TPickObj stranger{"x"};
    struct TCase
    {
        const char *Name;
        void *Preselected;
        int WantRow;
    };
    const TCase cases[] = {{"no preselection", nullptr, 1}, {"not listed", &stranger, 1}, {"listed", &B, 2}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QPoint start;
        bool checkColumnShown = true;
        designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
            start = AView.GridObject().CurColRow();
            checkColumnShown = AView.GridObject().GetColVisible(TObjSelectView::CheckCol);
            AView.OkButton().click();
        });
        void *selected = c.Preselected;

        EXPECT_TRUE(TObjSelectView::SingleExecute(Info, Objects(), DeclarePickColumns, LoadPickRow, selected));

        EXPECT_EQ(start, QPoint(PickNameCol, c.WantRow));
        EXPECT_FALSE(checkColumnShown);
        EXPECT_EQ(selected, Objects()[std::size_t(c.WantRow - 1)]);
    }
}

TEST_F(ObjSelectViewTest, a_double_click_confirms_only_on_a_locked_column_in_single_mode)
{
    bool openAfterUnlocked = false;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        // DoGridDblClick is called directly, so the row is made current first; the confirmed
        // object is then C in row 3.
        AView.GridObject().SetCurRow(3);
        AView.DoGridDblClick(PickPriceCol, 3);
        // The price column is unlocked, and the dialog must survive a double click there; the
        // locked name column then closes it without an OK click.
        openAfterUnlocked = AView.isVisible();
        AView.DoGridDblClick(PickNameCol, 3);
    });
    void *selected = nullptr;

    EXPECT_TRUE(TObjSelectView::SingleExecute(Info, Objects(), DeclarePickColumns, LoadPickRow, selected));

    EXPECT_TRUE(openAfterUnlocked);
    EXPECT_EQ(selected, &C);
}

TEST_F(ObjSelectViewTest, a_double_click_in_multi_mode_checks_nothing)
{
    std::vector<bool> checks;
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        // Neither the check column nor the locked name column may tick row 2 or confirm the
        // dialog, which still needs Cancel at the end.
        AView.DoGridDblClick(TObjSelectView::CheckCol, 2);
        AView.DoGridDblClick(PickNameCol, 2);
        for (int row = 1; row < AView.GridObject().RowCount(); ++row)
            checks.push_back(AView.GridObject().GetCheckBoxCells(TObjSelectView::CheckCol, row).Checked());
        AView.CancelButton().click();
    });
    TOrviObjList selection;

    EXPECT_FALSE(TObjSelectView::Execute(Info, Objects(), DeclarePickColumns, LoadPickRow, selection));

    EXPECT_EQ(checks, (std::vector<bool>{false, false, false}));
}

TEST_F(ObjSelectViewTest, edits_in_caller_columns_reach_the_change_callback_and_checks_do_not)
{
    std::vector<QString> heard;
    const TOrviObjPropChangedProc changed = [&](int ACheckCol, int ACol, void *AObject, TOrviObjectPropValue &AValue) {
        heard.push_back(QString("%1 %2 %3 %4")
                            .arg(ACheckCol)
                            .arg(ACol)
                            .arg(static_cast<TPickObj *>(AObject)->Name)
                            .arg(AValue.AsFloat()));
    };
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        // Ticking row 2 selects B but must stay silent. The price edit in the same row is the one
        // call expected, heard as 1 3 b 4.5.
        AView.GridObject().GetCheckBoxCells(TObjSelectView::CheckCol, 2).SetChecked(true);
        AView.GridObject().GetCells(PickPriceCol, 2).SetAsFloat(4.5);
        AView.OkButton().click();
    });
    TOrviObjList selection;

    EXPECT_TRUE(TObjSelectView::Execute(Info, Objects(), DeclarePickColumns, LoadPickRow, changed, selection));

    EXPECT_EQ(heard, std::vector<QString>{"1 3 b 4.5"});
    EXPECT_EQ(selection, TOrviObjList{&B});
}

// CheckOk runs on a view that was not filled, and its message differs from the one for rows with
// nothing checked.
TEST_F(ObjSelectViewTest, ok_without_rows_says_there_is_no_data)
{
    TObjSelectView view;
    designtest::TQuestionWatch hints("OK");

    EXPECT_FALSE(view.CheckOk());

    EXPECT_EQ(hints.Texts(), QStringList{"没有数据, 请检查！"});
    EXPECT_EQ(hints.Captions(), QStringList{"提示"});
}

TEST_F(ObjSelectViewTest, the_value_wrapper_reads_a_cell_as_each_type)
{
    TObjSelectView view;
    // These are counts, not last indexes: 3 columns and 2 rows make column 2, row 1 the last cell.
    view.GridObject().SetColCount(3);
    view.GridObject().SetRowCount(2);
    TGxCell &cell = view.GridObject().GetCells(2, 1);
    cell.SetAsInteger(12);

    const TOrviPropValueWraper value(cell);

    EXPECT_EQ(value.AsString(), "12");
    EXPECT_EQ(value.AsInteger(), 12);
    EXPECT_EQ(value.AsFloat(), 12.0);
    EXPECT_TRUE(value.AsBoolean());
}

TEST_F(ObjSelectViewTest, double_clicking_a_locked_cell_with_the_mouse_confirms_its_row)
{
    designtest::TFormWatch<TObjSelectView> watch([&](TObjSelectView &AView) {
        TVornDataGrid &grid = AView.GridObject();
        // The range is column 2, row 2, one cell wide and high. The point is used as a viewport
        // position, so the events go to the viewport.
        const QPoint at = grid.CalcRangeRect(QRect(PickNameCol, 2, 1, 1)).center();
        const auto mouse = [&](QEvent::Type AType) {
            // Qt reports the buttons still held after the event, so a left release carries none,
            // while press and double click carry the left one.
            const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(AType, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(grid.viewport(), &event);
        };
        // The order Qt delivers for a real double click, where the second press arrives as the
        // double-click event. No OK click follows, so a true answer proves that the grid passed
        // the double click on.
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        mouse(QEvent::MouseButtonDblClick);
        mouse(QEvent::MouseButtonRelease);
    });
    void *selected = nullptr;

    EXPECT_TRUE(TObjSelectView::SingleExecute(Info, Objects(), DeclarePickColumns, LoadPickRow, selected));

    EXPECT_EQ(selected, &B);
}
