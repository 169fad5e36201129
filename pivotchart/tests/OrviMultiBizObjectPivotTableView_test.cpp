/*
 * Drives a pivot table view over the records of a business object set, from laying out the grid to
 * menus, export, printing and toolbar buttons. The fixture loads the records from short literal
 * lines, builds the view on a host widget and reads results back through grid cells addressed by
 * column, then row. Load has to run before MakeView, because the view is created on the set that
 * Load fills. A test then calls Show with a JSON configuration where it needs a computed pivot;
 * two tests let the set's render toggle create the view instead.
 */
#include "OrviMultiBizObjectPivotTableView.h"

#include "../../model/forms/tests/DetailBandFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPrintGridRange.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataTable.h"
#include "OrviExcelParams.h"
#include "OrviMenuItemConstructor.h"
#include "OrviPivotTableControler.h"
#include "OrviPrintParams.h"
#include "CurrentPrinter.h"
#include "PdfOracle.h"
#include "Registry.h"
#include "OrviToolBar.h"
#include "OrviToolBar2000.h"
#include "PivotTableConfigView.h"
#include "PivotTestKit.h"
#include "QuillTest.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace pivottest::pivotviewtest {

// One record to load. The amount is not given here, since Load works it out from the other two
// numbers.
struct TLine
{
    const char *Goods;
    double Quantity;
    double Price;
};

// 订单明细 of the sales order (商品 f1, 数量 f2, 单价 f3, 金额 f4) under a
// pivot view on a host widget.
class TPivotViewTest : public detailbandtest::TDetailBandTest
{
protected:
    // Initialises the set and replaces its rows with the given lines. The line {苹果, 2, 3} becomes
    // the texts 苹果, 2, 3 and 6, the last being quantity times price.
    void Load(std::initializer_list<TLine> ALines)
    {
        Init();
        TOrviDataTable rows;
        // The column names must match the field names of the set, and the order must match the
        // indexes used in SetAsString below.
        for (const char *name : {"f1", "f2", "f3", "f4"})
            rows.AddColumn(QString::fromLatin1(name), lftString);
        for (const TLine &line : ALines) {
            TOrviDataRow &row = *rows.AddDataRow();
            row.SetAsString(0, QString::fromUtf8(line.Goods));
            row.SetAsString(1, QString::number(line.Quantity));
            row.SetAsString(2, QString::number(line.Price));
            row.SetAsString(3, QString::number(line.Quantity * line.Price));
        }
        TOrviBizObjectSetLoader::ExecuteInit(VertSet(), rows, false);
    }
    // Call this once per test, after Load. Host can carry a single layout, and a second call would
    // replace View and leave earlier references to the view dangling.
    TOrviMultiBizObjectPivotTableView &MakeView(bool AFloating = false)
    {
        new QVBoxLayout(&Host);
        View = std::make_unique<TOrviMultiBizObjectPivotTableView>(&Host, TOrviConifgViewParams{AFloating},
                                                                   TOrviPivotTableOptions{},
                                                                   InitPivotSourceItem(false, &VertSet()));
        return *View;
    }
    // Needs MakeView first, because View is null until then. Tests that get their view from the
    // toggle use CellText instead.
    TVornDataGrid &PivotGrid() const { return *View->PivotTableGrid(); }
    QString Text(int ACol, int ARow) const { return CellText(*View, ACol, ARow); }
    // Takes the view as an argument so that views made by the toggle can be read too. A cell that
    // SeekCell does not find reads as an empty string.
    static QString CellText(TOrviMultiBizObjectPivotTableView &AView, int ACol, int ARow)
    {
        TGxCell *cell = nullptr;
        return AView.PivotTableGrid()->SeekCell(ACol, ARow, cell) ? cell->GetAsString() : QString();
    }
    double Number(int ACol, int ARow) const { return double(PivotGrid().GetCells(ACol, ARow).GetAsFloat()); }

    // Rows by 商品, the sum of 数量.
    static QString ByGoods()
    {
        // The fieldName entries tie the labels to the loaded columns f1 and f2. The placement
        // "row" puts the sum among the normal value columns.
        return QStringLiteral(R"({"name":"v","indexList":[{"name":"商品","fieldName":"f1"}],)"
                              R"("valueList":[{"name":"s","fieldName":"f2","aggFunc":"sum","subtotalDataArea":"row"}]})");
    }

    QWidget Host;
    // Declared after Host, so the view is destroyed first, while its host widget still exists.
    std::unique_ptr<TOrviMultiBizObjectPivotTableView> View;
};


TEST_F(TPivotViewTest, show_lays_the_records_out_from_column_1_row_0)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}, {"苹果", 4, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();

    view.Show(ByGoods());

    EXPECT_EQ(Text(1, 0), QStringLiteral("商品"));
    // The header shows the caption of the field, not the label name "s" from the configuration.
    EXPECT_EQ(Text(2, 0), QStringLiteral("数量"));
    EXPECT_EQ((QStringList{Text(1, 1), Text(1, 2), Text(1, 3)}), (QStringList{"苹果", "梨", "汇总"}));
    // The two 苹果 records add up to 2 + 4 = 6. With 1 for 梨 the total row gives 7.
    EXPECT_EQ(Number(2, 1), 6);
    EXPECT_EQ(Number(2, 2), 1);
    EXPECT_EQ(Number(2, 3), 7);
    EXPECT_EQ(view.GetRenderName(), QStringLiteral("pivotTableView"));
    EXPECT_FALSE(view.BgPanel()->isHidden());
}

TEST_F(TPivotViewTest, the_registered_factory_makes_this_view_the_tables_pivot_rendering)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    RegisterPivotTableRender();
    TOrviBizObjectSetRenderToggle &toggle = VertSet().RenderToggle();

    toggle.Toggle(QStringLiteral("pivotTableView"), ByGoods(), true);
    // The factory is set through a static call and would outlast this test. Clearing it keeps
    // later tests from using it, and the render already created stays current.
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory({});

    auto *view = dynamic_cast<TOrviMultiBizObjectPivotTableView *>(toggle.CurrRender());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(toggle.GetCurrRenderName(), QStringLiteral("pivotTableView"));
    // The fixture's View is empty here, so the cells are read from the view that the toggle made.
    EXPECT_EQ((QStringList{CellText(*view, 1, 1), CellText(*view, 1, 2)}), (QStringList{"苹果", "梨"}));
}

// The toggle's items: back to the data list, and the pivot exported to the
// file the user picks, proposed and titled after 订单明细's class.
TEST_F(TPivotViewTest, the_tables_pivot_menu_goes_back_to_the_list_and_exports_under_the_class_caption)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    RegisterPivotTableRender();
    TOrviBizObjectSetRenderToggle &toggle = VertSet().RenderToggle();
    toggle.Toggle(QStringLiteral("pivotTableView"), ByGoods(), true);
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory({});
    // The reference form of the cast throws if the toggle holds some other render, which ends the
    // test here.
    auto &view = dynamic_cast<TOrviMultiBizObjectPivotTableView &>(*toggle.CurrRender());
    // Starting from an empty directory means that the file's existence later proves the export
    // wrote it.
    const QString file = quilltest::MakeEmptyTempDir(QStringLiteral("pivotmenu")) + QStringLiteral("pivot.xlsx");
    QString offered;
    TOrviChoiceDialogs choices;
    // Plays the user in the save dialog: it notes the proposed name, swaps in the temporary path
    // and returns true to accept.
    choices.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        offered = AChoice.FileName;
        AChoice.FileName = file;
        return true;
    };
    const TOrviChoiceDialogsScope dialogs(choices);
    // Searches the menu at the time of the call, so it sees what the last right click put there.
    // It gives null when no action has the text.
    const auto item = [&view](const QString &AText) {
        for (QAction *action : view.PopupMenu()->actions())
            if (action->text() == AText)
                return action;
        return static_cast<QAction *>(nullptr);
    };

    // The menu is filled by the click, so it has to come before the items are listed.
    view.GridMouseUp(5, 5);

    QStringList items;
    // Joins text and image index into one string per action, so that a single comparison covers
    // order, captions and icons.
    for (QAction *action : view.PopupMenu()->actions())
        items << QStringLiteral("%1 %2").arg(action->text()).arg(TOrviMenuItemConstructor::ImageIndex(*action));
    EXPECT_EQ(items, QStringList({"返回数据列表 50", "导出Excel 7"}));
    // The popup is closed by hand, as the actions are triggered directly below and no user picks
    // one.
    view.PopupMenu()->hide();

    item(QStringLiteral("导出Excel"))->trigger();

    EXPECT_EQ(offered, VertSet().GetBizClassCaption());
    EXPECT_TRUE(QFile::exists(file));

    item(QStringLiteral("返回数据列表"))->trigger();

    EXPECT_TRUE(toggle.GetIsDefView());
    view.GridMouseUp(5, 5);
    EXPECT_TRUE(view.PopupMenu()->actions().isEmpty()) << "only while the pivot shows";
}

TEST_F(TPivotViewTest, the_same_text_is_read_once_and_rebuild_clears_the_configuration)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    view.Show(ByGoods());
    // The edited caption is a probe: it shows whether the second Show reads the unchanged text
    // again.
    view.PivotTableConfig().SetCaption(QStringLiteral("edited"));

    view.Show(ByGoods());
    EXPECT_EQ(view.PivotTableConfig().Caption(), QStringLiteral("edited"));

    // Rebuild empties the configuration, including the row label that came from the JSON text.
    view.Rebuild();
    EXPECT_TRUE(view.PivotTableConfig().RowLabelList().IsEmpty());
}

TEST_F(TPivotViewTest, hidden_records_are_left_out)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}, {"苹果", 4, 3}});
    // Hides the third record, 苹果 with quantity 4, before the view is made.
    Record(VertSet(), 2).SetVisible(false);
    TOrviMultiBizObjectPivotTableView &view = MakeView();

    view.Show(ByGoods());

    EXPECT_EQ(view.DataSrc().GetRowCount(), 2);
    // Without the hidden 4, 苹果 stays at 2 and the total is 2 + 1 = 3. Counting all the records
    // would give 6 and 7.
    EXPECT_EQ(Number(2, 1), 2);
    EXPECT_EQ(Number(2, 3), 3);
}

TEST_F(TPivotViewTest, an_edit_while_hidden_is_computed_at_the_next_show)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    view.Show(ByGoods());
    view.Hide();

    CellOf(VertSet(), 0, u"数量").SetText(QStringLiteral("10"));
    // Still the old figure: an edit made while the view is hidden does not touch the grid.
    EXPECT_EQ(Number(2, 1), 2);
    // The text is the same as before, so it is the changed data, not a new configuration, that
    // makes this call compute again. The total becomes 10 + 1 = 11.
    view.Show(ByGoods());

    EXPECT_EQ(Number(2, 1), 10);
    EXPECT_EQ(Number(2, 3), 11);
}

TEST_F(TPivotViewTest, the_source_answers_types_and_refuses_bad_rows_and_writes)
{
    // Five distinct records make index 4 the last valid row and index 5 the first one out of
    // range.
    Load({{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}, {"d", 1, 1}, {"e", 1, 1}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    TOrviPivotTableDataSrc &source = view.DataSrc();

    ASSERT_EQ(source.GetRowCount(), 5);
    EXPECT_EQ(source.GetColumnCount(), 4);
    EXPECT_EQ(source.GetColumnName(1), QStringLiteral("f2"));
    // The rows were loaded as strings, yet the source reports a different type for each of the
    // first three columns: goods, quantity and price.
    EXPECT_EQ((std::vector<int>{source.GetColumnType(0), source.GetColumnType(1), source.GetColumnType(2)}),
              (std::vector<int>{0, 1, 2}));
    // Columns carry field names such as f2, but this lookup goes by caption and answers -1 for an
    // unknown one.
    EXPECT_EQ(source.IndexOfColumn(QStringLiteral("单价")), 2);
    EXPECT_EQ(source.IndexOfColumn(QStringLiteral("利润")), -1);
    EXPECT_EQ(source.GetRow(4).GetDisplayText(0), QStringLiteral("e"));
    // An index equal to the row count is already refused with an exception that names the index.
    EXPECT_EQ(MessageOf([&] { source.GetRow(5); }),
              QStringLiteral("获取透视表数据行5时越界,请联系开发人员检查！"));
    // Rows of the source are for reading: both setters raise, each with its own name in the
    // message.
    EXPECT_EQ(MessageOf([&] { source.GetRow(0).SetStringValue(0, QStringLiteral("x")); }),
              QStringLiteral("PivotTableDataSrcRow的方法SetStringValue暂不支持，如果需要请联系开发人员!"));
    EXPECT_EQ(MessageOf([&] { source.GetRow(0).SetDisplayText(0, QStringLiteral("x")); }),
              QStringLiteral("PivotTableDataSrcRow的方法SetDisplayText暂不支持，如果需要请联系开发人员!"));
    EXPECT_EQ(view.FindFieldByName(QStringLiteral("f3"))->Caption(), QStringLiteral("单价"));
    // The caption is compared exactly. The trailing space is not trimmed, so no field matches and
    // the result is null.
    EXPECT_EQ(view.FindFieldByCaption(QStringLiteral("单价 ")), nullptr);
}

TEST_F(TPivotViewTest, load_config_applies_a_configuration_without_changing_the_last_text)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    // Makes the empty string the last text shown, which LoadConfig must then leave as it is.
    view.Show(QString());

    view.LoadConfig(ByGoods());

    // Quantities 2 and 1 give the total 3, so LoadConfig has computed the pivot without another
    // Show.
    EXPECT_EQ(Number(2, 3), 3);
    EXPECT_EQ(view.PivotTableConfigView()->ListBox(pcaRow).count(), 1);
    // This repeats the last text, so the loaded configuration stays. Had LoadConfig stored its own
    // text, the empty string would count as a change here.
    view.Show(QString());
    EXPECT_EQ(view.PivotTableConfig().RowLabelList().Count(), 1);
}

TEST_F(TPivotViewTest, the_docked_panel_sits_right_of_the_grid)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();

    // The cast gives null unless the grid's direct parent is a splitter, which is what docking
    // means here.
    auto *splitter = qobject_cast<QSplitter *>(view.PivotTableGrid()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    // Positions in the splitter give the order of the two widgets: grid first, panel second.
    EXPECT_EQ(splitter->indexOf(view.PivotTableGrid()), 0);
    EXPECT_EQ(splitter->indexOf(view.PivotTableConfigView()), 1);
}

TEST_F(TPivotViewTest, the_floating_panel_is_a_tool_window_that_refuses_to_close)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView(true);
    Host.show();
    view.Show(ByGoods());
    TPivotTableConfigView &panel = *view.PivotTableConfigView();

    EXPECT_EQ(panel.windowTitle(), QStringLiteral("透视表配置"));
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.isVisible());
    // QWidget::close returns false when the widget ignores the close event, so the panel stays
    // open. Hiding the view is what takes it away.
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(panel.isVisible());

    view.Hide();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(TPivotViewTest, excel_exports_pick_the_writer_by_extension_and_keep_the_old_file_on_failure)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    view.Show(ByGoods());
    const QString dir = quilltest::MakeTempDir(QStringLiteral("pivot-export"));
    // Reads the first four bytes, enough to tell the file formats apart. A file that cannot be
    // opened gives an empty array, which matches neither expectation.
    const auto head = [](const QString &AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    };

    // The upper-case extension checks that the choice of writer ignores case.
    view.SaveToExcel(TOrviExcelSaveParams(dir + "out.XLSX", QStringLiteral("透视"), 1), nullptr);
    view.SaveToExcel(TOrviExcelSaveParams(dir + "out.xls", QStringLiteral("透视"), 1), nullptr);

    EXPECT_EQ(head(dir + "out.XLSX"), QByteArray("PK\x03\x04", 4));
    EXPECT_EQ(head(dir + "out.xls"), QByteArray("\xD0\xCF\x11\xE0", 4));

    // A directory that is not empty occupies the target name, so the export cannot put its file
    // there and has to fail.
    QDir().mkpath(dir + "busy.xlsx/inside");
    // The text compared with is the one MessageOf gives when no exception came, so this demands an
    // exception without fixing its wording.
    EXPECT_NE(MessageOf([&] {
                  view.SaveToExcel(TOrviExcelSaveParams(dir + "busy.xlsx", QStringLiteral("透视"), 1), nullptr);
              }),
              QStringLiteral("(nothing raised)"));
    EXPECT_TRUE(QDir(dir + "busy.xlsx/inside").exists());
    // Just the two successful exports may remain. Hidden files are listed as well, so a temporary
    // file left by the failed export would raise the count.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(MessageOf([&] { view.SaveToCSV(TOrviExcelSaveParams(dir + "out.csv", QString(), 1)); }),
              QStringLiteral("PivotTableView的方法SaveToCSV未实现，请联系开发人员检查!"));
}

TEST_F(TPivotViewTest, the_print_area_is_the_pivot_with_one_title_row_per_row_label)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    // Two row labels, 商品 and 单价, are what lead to two title rows below.
    view.Show(QStringLiteral(R"({"name":"v","indexList":[{"name":"商品","fieldName":"f1"},{"name":"单价","fieldName":"f3"}],)"
                             R"("valueList":[{"name":"s","fieldName":"f2","aggFunc":"sum","subtotalDataArea":"row"}]})"));

    view.UpdatePrintGridPrintRange();

    const TGxPrintGridRange &print = PivotGrid().PageSetup().PrintRange();
    const QRect range = view.PivotTableControler()->GetPivotRange();
    EXPECT_FALSE(print.IsPrintAll());
    // One title row per row label gives 2 here, repeated from the top row of the pivot itself.
    EXPECT_EQ(print.TopTitleRowCount, 2);
    EXPECT_EQ(print.TopTitleRow, range.top());
    // The print range stores a corner and counts, so it is turned into a rectangle to compare with
    // the pivot's range.
    EXPECT_EQ(QRect(print.LeftCol, print.TopRow, print.ColCount, print.RowCount), range);

    view.Rebuild();
    TGxPrintGridRange &kept = PivotGrid().PageSetup().PrintRange();
    // An arbitrary marker. After Rebuild there is no pivot to measure, so the update must leave
    // the print range alone and the 7 must stay.
    kept.LeftCol = 7;
    view.UpdatePrintGridPrintRange();
    EXPECT_EQ(kept.LeftCol, 7);
    // The 2 title rows set before the rebuild are gone.
    EXPECT_EQ(kept.TopTitleRowCount, 0);
}

TEST_F(TPivotViewTest, print_takes_a_vorn_grid_printer_only)
{
    Load({{"苹果", 2, 3}, {"梨", 1, 5}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    view.Show(ByGoods());
    const QString file = quilltest::MakeTempDir(QStringLiteral("pivot-print")) + QStringLiteral("pivot.pdf");
    // Removes a file left by an earlier run, as the checks below rely on whether the file exists.
    QFile::remove(file);
    plat::CurrentPrinter::SelectPdf(file);
    // The guard runs however the test is left, so a failure does not leave the PDF printer
    // selected or its registry key behind for later tests.
    const auto restore = qScopeGuard([] {
        plat::CurrentPrinter::SelectNone();
        plat::TRegistry().DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\PDF"));
    });
    const TspRef<TOrviPrintParams> params(new TOrviPrintParams(1, false));
    TGxGridPrinter other;

    // A printer of the general grid type is passed over without printing, so no file appears.
    view.Print(other, *params);
    EXPECT_FALSE(QFile::exists(file));
    TVornGridPrinter printer;
    view.Print(printer, *params);

    EXPECT_EQ(quilltest::PdfPageCount(file), 1);
    // Print sets the print range itself, as this test does not call UpdatePrintGridPrintRange. One
    // row label gives one title row.
    EXPECT_EQ(PivotGrid().PageSetup().PrintRange().TopTitleRowCount, 1);
}

TEST_F(TPivotViewTest, the_toolbar_keeps_four_buttons_and_hide_gives_the_pivot_button_back)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    QToolBar control;
    TOrviToolbarManager manager;
    TOrviToolBar &bar = *manager.Add(std::make_unique<TOrviToolBar2000>(control));
    // Besides the four buttons that stay usable, the list holds one visible outsider, s_print, and
    // one that is made invisible below, s_hidden.
    for (const char *name : {"s_refresh", "s_exportExcel", "s_pivotTable", "s_openDudedododQueryPage", "s_print", "s_hidden"}) {
        TOrviToolBarBtn *btn = bar.Add(bar.CreateBtn());
        btn->SetName(QString::fromLatin1(name));
        btn->SetCaption(QString::fromLatin1(name));
    }
    manager.FindBtn(QStringLiteral("s_hidden"))->SetVisible(false);

    view.UpdateToolBar(manager);

    const auto enabled = [&](const char *AName) { return manager.FindBtn(QString::fromLatin1(AName))->Enabled(); };
    EXPECT_TRUE(enabled("s_refresh"));
    EXPECT_TRUE(enabled("s_exportExcel"));
    EXPECT_TRUE(enabled("s_pivotTable"));
    EXPECT_TRUE(enabled("s_openDudedododQueryPage"));
    // s_print is visible and not among the four, so it is disabled. s_hidden is not among them
    // either, but an invisible button is left untouched.
    EXPECT_FALSE(enabled("s_print"));
    EXPECT_TRUE(enabled("s_hidden"));
    TOrviToolBarBtn &pivot = *manager.FindBtn(QStringLiteral("s_pivotTable"));
    // While the pivot shows, the button offers the way back, with the same image index 50 as the
    // menu item that returns to the list.
    EXPECT_EQ(pivot.Caption(), QStringLiteral("数据列表"));
    EXPECT_EQ(pivot.ImageIndex(), 50);

    // Hide is given no toolbar, so the view has to remember the button or its manager from
    // UpdateToolBar in order to restore caption and image.
    view.Hide();
    EXPECT_EQ(pivot.Caption(), QStringLiteral("数据透视表"));
    EXPECT_EQ(pivot.ImageIndex(), 49);
}

TEST_F(TPivotViewTest, a_right_click_shows_the_menu_the_event_fills)
{
    Load({{"苹果", 2, 3}});
    TOrviMultiBizObjectPivotTableView &view = MakeView();
    // The handler adds one action per call, which makes repeated filling visible in the count.
    view.SetOnPopupMenu([](QMenu &AMenu, IOrviBizObjectSetRender &ARender) {
        AMenu.addAction(QStringLiteral("返回数据列表"));
        EXPECT_EQ(ARender.GetRenderName(), QStringLiteral("pivotTableView"));
    });

    // Two clicks in a row must still leave one action, so the menu has to be cleared before the
    // handler fills it again.
    view.GridMouseUp(5, 5);
    view.GridMouseUp(5, 5);

    ASSERT_NE(view.PopupMenu(), nullptr);
    EXPECT_EQ(view.PopupMenu()->actions().size(), 1);
    view.PopupMenu()->hide();
}

} // namespace pivottest::pivotviewtest
