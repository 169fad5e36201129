/*
 * Tests two views that give fields a cell style: one lists the master and detail tables with their
 * fields, the other lists the fields of one chosen target table. A common base finds rows by
 * caption and drives selection, copy, paste and the style dialog, while the derived fixtures
 * supply the grid, the style list and the way a command is started. Edits are compared both in the
 * sample cell and in the procedure's list. The system clipboard is shared between tests, so a
 * paste test must set or clear it first.
 */
#include "SetDataCellStyleProcedureView.h"
#include "SetDataRowCellStyleProcedureView.h"

#include "GxCell.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "OrviBizClass.h"
#include "OrviBizViewClipboard.h"
#include "OrviCellStyleDefine.h"
#include "OrviStyleProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QAction>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

namespace fieldcellstyleviewstest {

using namespace logicdesigntest;

// What both views' grids are tested through: rows found by their field
// captions, the sample column 2 and the commands.
class TFieldStyleViewTest : public TLogicDesignFixture
{
protected:
    virtual TGxCustomDataGrid &Grid() const = 0;
    // Row 0 is the header, so the search starts at 1. It gives -1 for a caption that is not shown,
    // and the helpers pass that on unchecked, so a test must name a visible row.
    int RowOf(const QString &ACaption) const
    {
        for (int row = 1; row < Grid().RowCount(); ++row)
            if (Grid().GetCells(1, row).GetText() == ACaption)
                return row;
        return -1;
    }
    // The captions of the rows that show one.
    QStringList Captions() const
    {
        QStringList result;
        for (int row = 1; row < Grid().RowCount(); ++row)
            if (const QString caption = Grid().GetCells(1, row).GetText(); !caption.isEmpty())
                result << caption;
        return result;
    }
    TGxCell &Sample(const QString &ACaption) const { return Grid().GetCells(2, RowOf(ACaption)); }
    void Select(const QString &AFrom, const QString &ATo)
    {
        // QRect built from two corner points includes both, so the selection covers columns 1 and
        // 2 from AFrom's row to ATo's. AFrom has to be the upper row.
        Grid().Selection().Select(QRect(QPoint(1, RowOf(AFrom)), QPoint(2, RowOf(ATo))), false);
    }
    // Calls the grid's button handler directly, as if the button in the sample cell had been
    // clicked.
    void ClickSample(const QString &ACaption) { Grid().OnCellButtonClick(&Grid(), 2, RowOf(ACaption)); }
    // The style dialog, when it opens, takes "加粗" and is confirmed.
    void AnswerDialogsBold()
    {
        Spy.OnView = [](TApiView &AView) {
            // Row 2 of the font style list is the bold entry; the tests check for fsBold
            // afterwards.
            AView.findChild<QListWidget *>(QStringLiteral("lstFontStyle"))->setCurrentRow(2);
            AView.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        };
    }
    // The view's command of that name (an action or a button).
    virtual void Run(const char *ACommand) = 0;
    // Copies the style of ASource's row, then pastes it over the rows AFrom to ATo.
    void CopyAndPaste(const QString &ASource, const QString &AFrom, const QString &ATo, const char *ACopy,
                      const char *APaste)
    {
        Select(ASource, ASource);
        Run(ACopy);
        Select(AFrom, ATo);
        Run(APaste);
    }
    // Fills the clipboard without the view's copy command, so that pasting can be tested alone.
    // The font colour needs its apply flag as well as its value.
    static void PutStyleOnClipboard(TColor AFontColor)
    {
        TOrviCellStyleDefine style;
        style.SetIsApplyFontColor(true);
        style.SetFontColor(AFontColor);
        TOrviBizViewClipboard::SaveCellStyle(style);
    }
};

class TSetDataCellStyleViewTest : public TFieldStyleViewTest
{
protected:
    // AStyles is put between the brackets of the JSON array, so several styles are passed as
    // objects separated by commas.
    TSetDataCellStyleProcedureView &OpenCellStyle(const QString &AStyles)
    {
        return OpenAs<TSetDataCellStyleProcedureView>(
            QStringLiteral(R"({"name":"setDataCellStyle","styleList":[%1]})").arg(AStyles));
    }
    TGxCustomDataGrid &Grid() const override { return Control<TGxCustomDataGrid>("treeGridFieldStyle"); }
    // This is the list in the procedure itself, and tests see edits in it before any save.
    TOrviFieldCellStyleConfig &Styles() const
    {
        return dynamic_cast<TOrviSetDataCellStyleProcedure &>(*Procedure).FieldCellStyleList;
    }
    void Run(const char *AAction) override { Control<QAction>(AAction).trigger(); }
};

const QString MasterStyle = QStringLiteral(R"({"field":"本表单.客户","style":{"bgColor":"0xFF"}})");
const QString DetailStyle = QStringLiteral(R"({"field":"本表单.订单明细.数量","style":{"bgColor":"0xFF00"}})");

TEST_F(TSetDataCellStyleViewTest, styles_on_master_fields_alone_show_only_the_master_table)
{
    OpenCellStyle(MasterStyle);
    // Must be read before the view is opened again, because Grid looks up the control of the view
    // that is open at the time.
    const QStringList master = Captions();

    OpenCellStyle(MasterStyle + u',' + DetailStyle);

    // The table's own row comes first, followed by its five fields. Detail tables appear once a
    // style refers to a detail field, and then also those without a style, such as "收款计划".
    EXPECT_EQ(master, (QStringList{"销售订单", "订单编号", "客户", "联系人", "下单日期", "金额合计"}));
    EXPECT_TRUE(Captions().contains(QStringLiteral("订单明细")));
    EXPECT_TRUE(Captions().contains(QStringLiteral("收款计划")));
    EXPECT_EQ(Sample("数量").GetText(), "栖格Quillgrid");
    EXPECT_EQ(Sample("数量").GetStyle().BgColor(), 0xFF00u);
    EXPECT_EQ(Sample("客户").GetStyle().BgColor(), 0xFFu);
    EXPECT_EQ(Sample("联系人").GetText(), "");
    EXPECT_FALSE(View->Changed());
}

TEST_F(TSetDataCellStyleViewTest, pasting_styles_every_field_row_of_the_selection_and_skips_table_rows)
{
    // The detail style is needed to make the detail rows visible; without it the selection below
    // could not reach "数量".
    OpenCellStyle(MasterStyle + u',' + DetailStyle);
    PutStyleOnClipboard(0x00AA00);
    Select(QStringLiteral("金额合计"), QStringLiteral("数量"));

    Run("actPaste");

    // The selection spans three fields and one table row. "数量" already has a style and is updated,
    // while "金额合计" and "商品" are added: 2 + 2 = 4.
    ASSERT_EQ(Styles().Count(), 4);
    for (const char *caption : {"金额合计", "商品", "数量"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(Sample(QString::fromUtf8(caption)).GetStyle().FontColor(), 0x00AA00u);
        EXPECT_EQ(Sample(QString::fromUtf8(caption)).GetText(), "栖格Quillgrid");
    }
    EXPECT_EQ(Sample("订单明细").GetText(), "");
    // Index 1 is still the item loaded for "数量", changed in place. New items follow in row order,
    // so index 3 is "商品" of the detail table.
    EXPECT_EQ(Styles().Items(1)->Style().FontColor(), 0x00AA00u);
    EXPECT_EQ(Styles().Items(3)->TableMap()->GetCaption(), "订单明细");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TSetDataCellStyleViewTest, pasting_from_an_empty_clipboard_says_so_and_changes_nothing)
{
    OpenCellStyle(MasterStyle);
    // Removes whatever an earlier test may have copied.
    QGuiApplication::clipboard()->clear();
    Select(QStringLiteral("联系人"), QStringLiteral("联系人"));

    Run("actPaste");

    ASSERT_FALSE(Spy.Shown.isEmpty());
    EXPECT_EQ(Spy.Shown.last(), "提示|没有样式源可供粘贴，请先复制!");
    EXPECT_EQ(Styles().Count(), 1);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TSetDataCellStyleViewTest, copied_style_pastes_onto_another_row)
{
    OpenCellStyle(MasterStyle);

    CopyAndPaste(QStringLiteral("客户"), QStringLiteral("联系人"), QStringLiteral("联系人"), "actCopy", "actPaste");

    ASSERT_EQ(Styles().Count(), 2);
    EXPECT_EQ(Sample("联系人").GetStyle().BgColor(), 0xFFu);
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TSetDataCellStyleViewTest, the_copy_messages)
{
    struct TCase
    {
        const char *From;
        const char *To;
        const char *Shown;
    };
    // The first case starts on a styled row, so it is the number of rows that is refused. The
    // second selects one row and fails for lack of a style.
    const TCase cases[] = {{"客户", "联系人", "提示|复制源只能选择一行"},
                           {"联系人", "联系人", "提示|目标行上没有样式可以复制"}};
    OpenCellStyle(MasterStyle);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Shown);
        Spy.Shown.clear();
        Select(QString::fromUtf8(c.From), QString::fromUtf8(c.To));

        Run("actCopy");

        EXPECT_EQ(Spy.Shown, QStringList{QString::fromUtf8(c.Shown)});
    }
}

TEST_F(TSetDataCellStyleViewTest, delete_asks_and_no_keeps_the_style)
{
    OpenCellStyle(MasterStyle);
    Select(QStringLiteral("客户"), QStringLiteral("客户"));

    Spy.Answers = {mrNo};
    Run("actDelete");
    // Counted between the two answers, since the second deletion empties the list.
    const int kept = Styles().Count();
    Spy.Answers = {mrYes};
    Run("actDelete");

    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Spy.Shown.first(), "询问|是否要删除选中项?");
    EXPECT_EQ(Styles().Count(), 0);
    EXPECT_EQ(Sample("客户").GetText(), "");
    // Deleting must also reset the look of the sample cell, not just remove its text.
    EXPECT_TRUE(Sample("客户").IsDefaultStyle());
    EXPECT_TRUE(View->Changed());
}

TEST_F(TSetDataCellStyleViewTest, a_cancelled_style_dialog_changes_nothing)
{
    OpenCellStyle(MasterStyle);

    // No handler is set in Spy.OnView, so the style dialog ends without being confirmed. This is
    // tried on a row without a style and on one that has a style.
    ClickSample(QStringLiteral("联系人"));
    ClickSample(QStringLiteral("客户"));

    EXPECT_EQ(Styles().Count(), 1);
    EXPECT_FALSE(Styles().Items(0)->Style().IsApplyFontCommStyle());
    EXPECT_FALSE(View->Changed());
    EXPECT_EQ(Notified, 0);
}

TEST_F(TSetDataCellStyleViewTest, a_styled_field_is_updated_and_an_unstyled_one_added_once)
{
    OpenCellStyle(MasterStyle);
    AnswerDialogsBold();

    ClickSample(QStringLiteral("客户"));
    ClickSample(QStringLiteral("联系人"));
    // The second click on the same field must find the item added by the first. Otherwise the list
    // would hold three items instead of two.
    ClickSample(QStringLiteral("联系人"));

    ASSERT_EQ(Styles().Count(), 2);
    EXPECT_TRUE(Styles().Items(0)->Style().FontCommStyles().Contains(fsBold));
    // Adding bold keeps the background colour that the style already had.
    EXPECT_EQ(Styles().Items(0)->Style().BgColor(), 0xFFu);
    EXPECT_EQ(Styles().Items(1)->Field()->Caption(), "联系人");
    EXPECT_EQ(Styles().Items(1)->TableMap()->GetCaption(), "销售订单");
    EXPECT_TRUE(Sample("联系人").GetStyle().FontStyle().Contains(fsBold));
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(Procedure->SaveToJson()->Get(QStringLiteral("styleList"))->At(1)->GetString(QStringLiteral("field")),
              "本表单.联系人");
}

class TSetDataRowCellStyleViewTest : public TFieldStyleViewTest
{
protected:
    // ATarget is inserted in front of matchType, so it must be empty or a complete JSON member
    // with its trailing comma.
    TSetDataRowCellStyleProcedureView &OpenRowCellStyle(const QString &ATarget)
    {
        return OpenAs<TSetDataRowCellStyleProcedureView>(
            QStringLiteral(R"({"name":"setDataRowCellStyle",%1"matchType":"all",)"
                           R"("cellStyleConfig":[{"fieldName":"f2","style":{"bgColor":"0xFF"}}]})")
                .arg(ATarget));
    }
    // The row view has its own grid, and its commands are buttons instead of actions; the base
    // class reaches both through these overrides.
    TGxCustomDataGrid &Grid() const override { return Control<TGxCustomDataGrid>("gridFieldStyle"); }
    TOrviGridCellStyleConfig &Styles() const
    {
        return dynamic_cast<TOrviSetDataRowCellStyleProcedure &>(*Procedure).StyleConfig;
    }
    void Run(const char *AButton) override { Click(AButton); }
};

const QString LinesTarget = QStringLiteral(R"("target":{"name":"tableDefine1"},)");

TEST_F(TSetDataRowCellStyleViewTest, shows_the_target_tables_fields_with_their_styles)
{
    TSetDataRowCellStyleProcedureView &view = OpenRowCellStyle(LinesTarget);

    // Just the fields are listed, without a row for the table. The loaded style names its field
    // "f2", which shows up at "数量".
    EXPECT_EQ(Captions(), (QStringList{"商品", "数量", "单价", "金额"}));
    EXPECT_EQ(Sample("数量").GetText(), "栖格Quillgrid");
    EXPECT_EQ(Sample("数量").GetStyle().BgColor(), 0xFFu);
    EXPECT_EQ(Sample("商品").GetText(), "");
    EXPECT_TRUE(Control<QToolBar>("tbrStyle").isEnabled());
    EXPECT_EQ(view.GetMinHeight(), 365);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TSetDataRowCellStyleViewTest, without_a_table_the_grid_keeps_its_header_and_the_commands_are_off)
{
    OpenRowCellStyle(QString());

    // The header alone remains, so RowOf would find no caption here.
    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_FALSE(Control<QToolBar>("tbrStyle").isEnabled());
}

TEST_F(TSetDataRowCellStyleViewTest, changing_the_table_rebuilds_the_rows_and_keeps_the_old_items)
{
    OpenRowCellStyle(LinesTarget);
    AnswerDialogsBold();
    ClickSample(QStringLiteral("单价"));

    Choose("cbbTable", QStringLiteral("收款计划"));
    // Taken while the other table is chosen, because the next choice rebuilds the rows again.
    const QStringList plan = Captions();
    const int kept = Styles().Count();
    Choose("cbbTable", QStringLiteral("订单明细"));

    EXPECT_EQ(plan, (QStringList{"期数", "收款金额"}));
    // One loaded style and the new one for "单价". Neither belongs to a field of "收款计划", yet both
    // stay in the list, and so the samples return with the first table.
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(Sample("单价").GetText(), "栖格Quillgrid");
    EXPECT_TRUE(Sample("单价").GetStyle().FontStyle().Contains(fsBold));
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(Procedure->SaveToJson()->Get(QStringLiteral("cellStyleConfig"))->Count(), 2);
}

TEST_F(TSetDataRowCellStyleViewTest, copy_and_paste_work_as_in_the_cell_view)
{
    OpenRowCellStyle(LinesTarget);

    CopyAndPaste(QStringLiteral("数量"), QStringLiteral("商品"), QStringLiteral("单价"), "btnCopy", "btnPaste");

    // The target range holds three fields, including the source "数量" itself. That one is updated
    // and the other two are added: 1 + 2 = 3.
    ASSERT_EQ(Styles().Count(), 3);
    EXPECT_EQ(Styles().Find(QStringLiteral("f3"))->Style->BgColor(), 0xFFu);
    EXPECT_EQ(Sample("商品").GetStyle().BgColor(), 0xFFu);
    EXPECT_TRUE(View->Changed());

    Select(QStringLiteral("商品"), QStringLiteral("单价"));
    // Clears earlier messages so that the comparison sees just the one from this copy.
    Spy.Shown.clear();
    Run("btnCopy");
    EXPECT_EQ(Spy.Shown, QStringList{"提示|复制源只能选择一行"});
}

TEST_F(TSetDataRowCellStyleViewTest, delete_removes_the_selected_styles_after_asking)
{
    OpenRowCellStyle(LinesTarget);
    // The range includes "商品", which has no style. Deleting must cope with that and still remove
    // the one of "数量", so the count goes from 1 to 0.
    Select(QStringLiteral("商品"), QStringLiteral("数量"));
    Spy.Answers = {mrYes};

    Run("btnDelete");

    EXPECT_EQ(Styles().Count(), 0);
    EXPECT_EQ(Sample("数量").GetText(), "");
}

} // namespace fieldcellstyleviewstest
