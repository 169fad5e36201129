/*
 * Drives the print and print preview definition views through their controls and checks what
 * reaches the procedure's JSON. A test opens a view on a JSON text whose item list it supplies,
 * types or clicks, then compares cells, messages and saved text. Grid edits in the print view show
 * up in the procedure at once, while the label and check box are read back after SaveView. The
 * caller's layout decides what happens to stored sheets: with it, unknown ones are dropped;
 * without it, they are kept.
 */
#include "PrintDefineView.h"
#include "PrintPreviewDefineView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviPrintProcedures.h"
#include "OrviSession.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace printdefineviewstest {

using namespace logicdesigntest;

class TPrintDefineViewTest : public TLogicDesignFixture
{
protected:
    // AItems is the inside of the printList array, without brackets, so a null QString gives an
    // empty list and two objects need a comma between them. The faces are set first because the
    // view matches its sheets while it opens.
    TPrintDefineView &OpenPrint(const QString &AItems, unsigned AFaces = cfAll)
    {
        SetCallerFaces(AFaces);
        return OpenAs<TPrintDefineView>(QStringLiteral(R"({"name":"print","documentName":"\"订单\"",)"
                                                       R"("printerLabel":"票据","printType":"Sequence",)"
                                                       R"("isNotShowDialog":false,"printList":[%1]})")
                                            .arg(AItems));
    }
    TGxCustomDataGrid &Grid() const { return Control<TGxCustomDataGrid>("gridPrint"); }
    QString Cell(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetText(); }
    const TOrviPrintItemConfigManager &Items() const
    {
        // Reads the live list of the procedure, not a saved copy. The reference cast throws
        // std::bad_cast if the open procedure is of another type.
        return dynamic_cast<TOrviPrintDefine &>(*Procedure).PrintItemConfigList;
    }
    // One string of the list as it stands now, so a single comparison covers order, field names
    // and values.
    QString PrintList() const { return Procedure->SaveToJson()->Get(QStringLiteral("printList"))->AsJson(); }
};

void DoubleClick(QWidget &AWidget)
{
    // The position lies just inside the widget, and no press or release is sent. sendEvent
    // delivers synchronously, so whatever the double click triggers has run when the helper
    // returns.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), AWidget.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&AWidget, &click);
}

// sheet2 stands before sheet1, the reverse of the layout's order, so a view that listed its rows
// by layout instead of by item would fail the cell checks.
const QString TwoItems = QStringLiteral(R"({"viewAreaName":"sheet2","pageNumberType":"Series"},)"
                                        R"({"viewAreaName":"sheet1","pageNumberType":"Expression","pageNumberExpression":"3"})");

TEST_F(TPrintDefineViewTest, shows_the_items_on_the_layouts_captions_and_at_least_five_rows)
{
    OpenPrint(TwoItems);

    EXPECT_EQ(Cell(1, 1), "明细表格");
    EXPECT_EQ(Cell(2, 1), "连续");
    EXPECT_EQ(Cell(1, 2), "主表格");
    EXPECT_EQ(Cell(2, 2), "3");
    // Header row 0, two item rows and two empty ones.
    EXPECT_EQ(Grid().RowCount(), 5);
    EXPECT_TRUE(Control<QWidget>("pnlGrid").isEnabled());
    EXPECT_EQ(Control<QComboBox>("cbbPrintType").currentText(), "自动连续打印");
    // The box shows the opposite of the stored flag: isNotShowDialog false gives a ticked box.
    EXPECT_TRUE(Control<QCheckBox>("chkIsShowPrintDlg").isChecked());
    EXPECT_EQ(Control<QLineEdit>("edtBtnPrinterLabel").text(), "票据");
    EXPECT_FALSE(View->Changed());
}

TEST_F(TPrintDefineViewTest, bound_rows_are_tinted_and_empty_rows_keep_their_colour)
{
    OpenPrint(TwoItems);
    TGxCustomDataGrid &grid = Grid();

    const auto colour = [&grid](int ACol, int ARow) {
        // Starts at 0, so a handler that leaves the colour alone is seen as 0, which is what the
        // empty row 3 expects.
        TColor result = 0;
        grid.OnCellGetColor(&grid, QPoint(ACol, ARow), result);
        return result;
    };

    EXPECT_EQ(colour(1, 1), 16772846u);
    EXPECT_EQ(colour(2, 2), 16772846u);
    EXPECT_EQ(colour(1, 3), 0u);
}

TEST_F(TPrintDefineViewTest, without_the_layout_the_sheets_are_disabled_and_the_items_stay_byte_equal)
{
    // With a layout the third item would be dropped. Here the view cannot tell which sheets exist,
    // so all three must survive.
    const QString items = TwoItems + QStringLiteral(R"(,{"viewAreaName":"gone","pageNumberType":"Series"})");
    OpenPrint(items, cfAll & ~cfLayout);
    const QString before = PrintList();

    // An edit outside the grid gives the save something to write, which shows that it ran and
    // still left the list alone.
    Type("edtBtnPrinterLabel", QStringLiteral("发票"));
    ASSERT_TRUE(SaveView());

    EXPECT_FALSE(Control<QWidget>("pnlGrid").isEnabled());
    EXPECT_FALSE(Control<QComboBox>("cbbPrintType").isEnabled());
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(PrintList(), before);
    EXPECT_EQ(Items().Count(), 3);
    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("printerLabel")), "发票");
}

TEST_F(TPrintDefineViewTest, items_of_sheets_the_layout_lacks_are_removed)
{
    // The item to be dropped comes first, so the others must move up: sheet2 from index 1 to 0 and
    // sheet1 from 2 to 1.
    OpenPrint(QStringLiteral(R"({"viewAreaName":"gone","pageNumberType":"Series"},)") + TwoItems);

    ASSERT_EQ(Items().Count(), 2);
    EXPECT_EQ(Items().Items(0)->ViewAreaName, "sheet2");
    EXPECT_EQ(Items().Items(1)->ViewAreaName, "sheet1");
}

TEST_F(TPrintDefineViewTest, a_sheet_chosen_on_an_empty_row_makes_a_series_item_and_a_page_makes_an_expression)
{
    OpenPrint(QString());

    TypeCell("gridPrint", 1, 1, QStringLiteral("明细表格"));
    // Taken before the page is typed, because the next edit changes the same item in place.
    const QString series = PrintList();
    const QString seriesCell = Cell(2, 1);
    TypeCell("gridPrint", 2, 1, QStringLiteral("3"));

    EXPECT_EQ(series, R"([{"viewAreaName":"sheet2","pageNumberType":"Series"}])");
    EXPECT_EQ(seriesCell, "连续");
    EXPECT_EQ(PrintList(), R"([{"viewAreaName":"sheet2","pageNumberType":"Expression","pageNumberExpression":"3"}])");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TPrintDefineViewTest, choosing_a_sheet_in_the_last_row_appends_an_empty_row)
{
    OpenPrint(TwoItems);
    // Rows 3 and 4 are the empty rows of the five-row grid. Filling row 3 leaves row 4 free;
    // filling row 4 uses up the last one, so row 5 is added and RowCount becomes 6. The same sheet
    // may stand in several items.
    for (int row = 3; row <= 4; ++row)
        TypeCell("gridPrint", 1, row, QStringLiteral("主表格"));

    EXPECT_EQ(Grid().RowCount(), 6);
    EXPECT_EQ(Cell(1, 5), "");
    EXPECT_EQ(Items().Count(), 4);
}

TEST_F(TPrintDefineViewTest, the_check_refuses_the_first_incomplete_row)
{
    struct TCase
    {
        const char *Page;
        // Null when the save must succeed without a message.
        const char *Message;
    };
    const TCase cases[] = {
        {"x", "提示|第1行的首页页码值为非正数，请检查！"},
        {"", "提示|第1行的首页页码值为空，请检查！"},
        {"0", nullptr},
        {"-2", nullptr},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Page);
        OpenPrint(QString());
        // Leaves the comparison below with the messages of this case alone.
        Spy.Shown.clear();
        // The sheet goes in first, since choosing it creates the item that the page then changes.
        TypeCell("gridPrint", 1, 1, QStringLiteral("主表格"));
        TypeCell("gridPrint", 2, 1, QString::fromUtf8(c.Page));

        const bool saved = SaveView();

        EXPECT_EQ(saved, c.Message == nullptr);
        EXPECT_EQ(Spy.Shown, c.Message ? QStringList{QString::fromUtf8(c.Message)} : QStringList());
        if (c.Message) {
            // The refusal also moves the cursor to the page cell, column 2, where the value has to
            // be corrected.
            EXPECT_EQ(Grid().CurColRow(), QPoint(2, 1));
        }
    }
}

TEST_F(TPrintDefineViewTest, an_item_without_a_sheet_is_refused_on_its_row)
{
    OpenPrint(TwoItems);
    // Clearing the sheet keeps the item in the list, so the save finds a row without a sheet.
    TypeCell("gridPrint", 1, 2, QString());

    EXPECT_FALSE(SaveView());

    EXPECT_EQ(Spy.Shown, QStringList{"提示|第2行的表格为空，请检查！"});
    EXPECT_EQ(Grid().CurColRow(), QPoint(1, 2));
}

TEST_F(TPrintDefineViewTest, the_toolbar_moves_and_deletes_the_items)
{
    OpenPrint(TwoItems);
    // The button acts on the current row: row 2 holds sheet1, which changes places with sheet2 in
    // row 1.
    Grid().Selection().SetCurrent(QPoint(1, 2));

    Click("btnUp");
    const QString moved = Cell(1, 1);
    // A QRect built from two points includes both, so this selects columns 1 and 2 of row 1, where
    // the moved item now is.
    Grid().Selection().Select(QRect(QPoint(1, 1), QPoint(2, 1)), false);
    // Queued before the click, because the question is asked while the click is being handled.
    Spy.Answers = {mrYes};
    Click("btnDelete");

    EXPECT_EQ(moved, "主表格");
    EXPECT_EQ(Spy.Shown, QStringList{"询问|是否要删除选中项?"});
    EXPECT_EQ(PrintList(), R"([{"viewAreaName":"sheet2","pageNumberType":"Series"}])");
    EXPECT_EQ(Cell(1, 1), "明细表格");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TPrintDefineViewTest, save_writes_the_controls_back)
{
    OpenPrint(TwoItems);

    Choose("cbbPrintType", QStringLiteral("让用户选择"));
    // Unticking must store true, since the JSON field holds the negated setting.
    Control<QCheckBox>("chkIsShowPrintDlg").setChecked(false);
    ASSERT_TRUE(SaveView());

    const plat::JsonPtr json = Procedure->SaveToJson();
    EXPECT_EQ(json->GetString(QStringLiteral("printType")), "UserCustom");
    EXPECT_TRUE(json->GetBoolean(QStringLiteral("isNotShowDialog")));
    EXPECT_EQ(json->GetString(QStringLiteral("documentName")), "\"订单\"");
}

TEST_F(TPrintDefineViewTest, a_double_click_on_the_printer_label_opens_the_config_folder)
{
    TPrintDefineView &view = OpenPrint(QString());
    std::vector<QUrl> opened;
    // Stands in for the call that opens a folder: the URL is recorded and true reports success, so
    // no file manager starts during the test.
    view.OpenUrl = [&opened](const QUrl &AUrl) {
        opened.push_back(AUrl);
        return true;
    };

    DoubleClick(Control<QLineEdit>("edtBtnPrinterLabel"));

    const QString file =
        TOrviLocalPrinterConfig::GetPrinterConfigFile(*View->GetBizPageService().CreateSessionInfo());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    // absolutePath leaves off the file name: for /a/LocalPrinter.conf the view must open /a.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/LocalPrinter.conf")));
}

TEST_F(TPrintDefineViewTest, a_double_click_on_the_document_name_edits_it_as_an_expression)
{
    OpenPrint(QString());
    // The blanks around the answer must be gone after the save; the quotes belong to the
    // expression and stay.
    ExpressAnswer = QStringLiteral(" \"发货单\" ");

    DoubleClick(Control<QLineEdit>("edtBtnDocumentName"));
    ASSERT_TRUE(SaveView());

    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("documentName")), "\"发货单\"");
}

class TPrintPreviewDefineViewTest : public TLogicDesignFixture
{
protected:
    // ANames is the inside of previewList: quoted names joined by commas, plain strings rather
    // than the objects of the print list.
    TPrintPreviewDefineView &OpenPreview(const QString &ANames, unsigned AFaces = cfAll)
    {
        SetCallerFaces(AFaces);
        return OpenAs<TPrintPreviewDefineView>(
            QStringLiteral(R"({"name":"preview","documentName":"\"单据\"","previewList":[%1]})").arg(ANames));
    }
    QListWidget &List() const { return Control<QListWidget>("lstViewArea"); }
    QString PreviewList() const { return Procedure->SaveToJson()->Get(QStringLiteral("previewList"))->AsJson(); }
};

TEST_F(TPrintPreviewDefineViewTest, ticks_the_saved_sheets_without_counting_as_an_edit)
{
    OpenPreview(QStringLiteral(R"("sheet2")"));

    ASSERT_EQ(List().count(), 2);
    EXPECT_EQ(List().item(0)->text(), "主表格");
    EXPECT_EQ(List().item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(List().item(1)->checkState(), Qt::Checked);
    // QListWidget emits itemChanged when a check state is set, so the ticks made while loading
    // must not count as edits.
    EXPECT_FALSE(View->Changed());
    EXPECT_EQ(Notified, 0);
}

TEST_F(TPrintPreviewDefineViewTest, a_saved_sheet_the_layout_lacks_disappears_and_the_view_is_changed)
{
    // The unknown name goes while the view opens: the procedure's list is shorter before any save,
    // and the view reports a change.
    OpenPreview(QStringLiteral(R"("gone","sheet1")"));

    EXPECT_EQ(PreviewList(), R"(["sheet1"])");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TPrintPreviewDefineViewTest, save_stores_the_ticked_sheets_in_list_order)
{
    struct TCase
    {
        std::vector<int> Ticked;
        const char *Saved;
    };
    // The second case ticks row 1 before row 0 and still expects sheet1 first, so the order of
    // ticking must not reach the result.
    const TCase cases[] = {{{}, "[]"}, {{1, 0}, R"(["sheet1","sheet2"])"}, {{1}, R"(["sheet2"])"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Saved);
        OpenPreview(QStringLiteral(R"("sheet1")"));
        // Opening has ticked sheet1 in row 0; unticking it lets Ticked alone decide the outcome.
        List().item(0)->setCheckState(Qt::Unchecked);
        for (const int row : c.Ticked)
            List().item(row)->setCheckState(Qt::Checked);

        ASSERT_TRUE(SaveView());

        EXPECT_EQ(PreviewList(), QString::fromUtf8(c.Saved));
    }
}

TEST_F(TPrintPreviewDefineViewTest, without_the_layout_the_saved_sheets_stay)
{
    OpenPreview(QStringLiteral(R"("sheet2","gone")"), cfAll & ~cfLayout);

    ASSERT_TRUE(SaveView());

    // With no rows in the list, a save that rebuilt previewList from them would wipe both names.
    EXPECT_EQ(List().count(), 0);
    EXPECT_EQ(PreviewList(), R"(["sheet2","gone"])");
    EXPECT_EQ(Procedure->SaveToJson()->GetString(QStringLiteral("documentName")), "\"单据\"");
}

} // namespace printdefineviewstest
