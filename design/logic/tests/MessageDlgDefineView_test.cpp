/*
 * Tests the views that define a question box with its button grid and a prompt box. A test opens a
 * view on stored JSON, edits through the grid, the buttons or the text boxes, saves with SaveView
 * and compares what Procedure then writes as JSON. For the grid, the rows on screen and the saved
 * list are different things: a row without a known caption may stay in the grid but is left out of
 * the JSON. Opening must never count as an edit, so View->Changed() is checked as well.
 */
#include "MessageDlgDefineView.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "PromptViewDefineView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace messagedlgviewtest {

using namespace logicdesigntest;

// Grid coordinates are column first, then row. Column 1 holds the button caption, column 2 its
// result expression and column 3 the default tick; the first button stands in row 1.
class TMessageDlgDefineViewTest : public TLogicDesignFixture
{
protected:
    // A question box "是否继续" with the stored buttons (type, value) and default.
    TMessageDlgDefineView &OpenDlg(const QString &AButtons, const QString &ADefBtn)
    {
        // AButtons goes into the array as it stands, so an empty string gives an empty button
        // list.
        return OpenAs<TMessageDlgDefineView>(
            QStringLiteral(R"({"name":"messageDlg","caption":"询问","viewCaption":"\"确认\"","msg":"\"是否继续\"",)"
                           R"("btnList":[%1],"defBtn":"%2"})")
                .arg(AButtons, ADefBtn));
    }
    TGxCustomDataGrid &Grid() const { return Control<TGxCustomDataGrid>("gridButton"); }
    QString Cell(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetText(); }
    bool IsDefault(int ARow) const { return Grid().GetCheckBoxCells(3, ARow).Checked(); }
    void TickDefault(int ARow) { Grid().GetCheckBoxCells(3, ARow).SetChecked(true); }
    // The saved buttons as "type=value" and the default.
    QString SavedButtons() const
    {
        // Reads what the procedure would store and not what the grid shows, for example
        // "yes=1|yes" for one button that is also the default. With no buttons only the bar and
        // the default remain.
        const plat::JsonPtr json = Procedure->SaveToJson();
        QStringList buttons;
        const plat::JsonPtr list = json->Get(QStringLiteral("btnList"));
        for (int i = 0; i < list->Count(); ++i)
            buttons << list->At(i)->GetString(QStringLiteral("type")) + u'=' +
                           list->At(i)->GetString(QStringLiteral("value"));
        return buttons.join(u',') + u'|' + json->GetString(QStringLiteral("defBtn"));
    }
    void ApplySet(const QString &ACaption)
    {
        // A caption that is not in the menu triggers nothing and raises no error here; the
        // expectations after the call have to catch it.
        for (QAction *action : Control<QToolButton>("btnButtonSets").menu()->actions())
            if (action->text() == ACaption)
                action->trigger();
    }
};

TEST_F(TMessageDlgDefineViewTest, the_grid_shows_the_stored_buttons_without_counting_as_an_edit)
{
    // The JSON holds type ids while the grid shows captions: ok appears as 确定 and close as 关闭. The
    // default is stored by type too, so close ticks row 2.
    OpenDlg(QStringLiteral(R"({"type":"ok","value":"1"},{"type":"close","value":"2"})"), QStringLiteral("close"));

    EXPECT_EQ(Grid().RowCount(), 10);
    EXPECT_EQ(Cell(1, 1), "确定");
    EXPECT_EQ(Cell(2, 1), "1");
    EXPECT_EQ(Cell(1, 2), "关闭");
    EXPECT_FALSE(IsDefault(1));
    EXPECT_TRUE(IsDefault(2));
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Control<QLineEdit>("edtViewCaption").text(), "\"确认\"");
    EXPECT_EQ(Control<QLineEdit>("edtMsg").text(), "\"是否继续\"");
    // The grid is filled by the view itself here, which must neither mark it as changed nor notify
    // the host.
    EXPECT_FALSE(View->Changed());
    EXPECT_EQ(Notified, 0);
}

TEST_F(TMessageDlgDefineViewTest, the_button_column_offers_every_caption_but_help)
{
    OpenDlg(QString(), QStringLiteral("yes"));

    // The order is part of the check. 帮助 is left out of the list on purpose of the test's name.
    EXPECT_EQ(Grid().Columns(1).CellItems(),
              (QStringList{"是", "否", "确定", "取消", "终止", "重试", "忽略", "全部", "全否", "全是", "关闭"}));
}

TEST_F(TMessageDlgDefineViewTest, the_default_falls_to_the_smallest_saved_button)
{
    // Ticked is a grid row, with 0 for none. In the first case the stored yes is not among the
    // buttons, and no wins although it stands below cancel: smallest goes by button type and not
    // by row. In the last case the tick sits on the unknown caption in row 1 and is lost with it,
    // so retry, the one button left, becomes the default.
    const struct
    {
        const char *Name;
        QStringList Captions;
        int Ticked;
        QString StoredDefault;
        QString Expected;
    } cases[] = {
        {"no default ticked", {"取消", "否"}, 0, "yes", "cancel=,no=|no"},
        {"the ticked default", {"取消", "否"}, 1, "yes", "cancel=,no=|cancel"},
        {"no buttons keep the stored default", {}, 0, "retry", "|retry"},
        {"unknown captions are dropped", {"稍后", "重试"}, 1, "yes", "retry=|retry"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh view for each case, as the typed rows and the tick of the last one would
        // otherwise remain in the grid.
        OpenDlg(QString(), c.StoredDefault);
        for (int i = 0; i < c.Captions.size(); ++i)
            TypeCell("gridButton", 1, i + 1, c.Captions[i]);
        if (c.Ticked)
            TickDefault(c.Ticked);

        ASSERT_TRUE(SaveView());

        EXPECT_EQ(SavedButtons(), c.Expected);
    }
}

TEST_F(TMessageDlgDefineViewTest, a_button_set_fills_the_first_rows_and_keeps_the_results_below)
{
    OpenDlg(QStringLiteral(R"({"type":"ok","value":"1"},{"type":"cancel","value":"2"},{"type":"retry","value":"3"})"),
            QStringLiteral("retry"));

    // The set has two buttons and the grid three. Rows 1 and 2 are overwritten. Row 3 loses its
    // caption and its default tick but keeps the result 3, and without a caption it is not saved.
    ApplySet(QStringLiteral("[是][否]"));

    EXPECT_EQ(Cell(1, 1), "是");
    // The result is the caption as a string constant, so the quotes belong to the expression.
    EXPECT_EQ(Cell(2, 1), "\"是\"");
    EXPECT_EQ(Cell(1, 2), "否");
    EXPECT_EQ(Cell(2, 2), "\"否\"");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Cell(2, 3), "3");
    EXPECT_FALSE(IsDefault(1));
    // The stored default was retry in row 3; the set moves it to 否, its last button.
    EXPECT_TRUE(IsDefault(2));
    EXPECT_FALSE(IsDefault(3));
    EXPECT_TRUE(View->Changed());
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedButtons(), "yes=\"是\",no=\"否\"|no");
}

TEST_F(TMessageDlgDefineViewTest, the_three_button_set_makes_cancel_the_default)
{
    OpenDlg(QString(), QStringLiteral("yes"));

    // The stored default is yes, and yes is among the buttons, yet the set decides: its last
    // button, cancel, becomes the default.
    ApplySet(QStringLiteral("[是][否][取消]"));
    ASSERT_TRUE(SaveView());

    EXPECT_EQ(SavedButtons(), "yes=\"是\",no=\"否\",cancel=\"取消\"|cancel");
}

TEST_F(TMessageDlgDefineViewTest, ticking_one_default_clears_the_others)
{
    OpenDlg(QStringLiteral(R"({"type":"yes","value":"1"},{"type":"no","value":"2"},{"type":"ok","value":"3"})"),
            QStringLiteral("yes"));

    // Row 1 carries the stored default, so this tick has to take that one away. The default is a
    // single value in the JSON, and the grid must not show two.
    TickDefault(3);

    EXPECT_FALSE(IsDefault(1));
    EXPECT_FALSE(IsDefault(2));
    EXPECT_TRUE(IsDefault(3));
    EXPECT_TRUE(View->Changed());
}

TEST_F(TMessageDlgDefineViewTest, deleting_empties_the_selected_rows_and_keeps_them)
{
    OpenDlg(QStringLiteral(R"({"type":"yes","value":"1"},{"type":"no","value":"2"})"), QStringLiteral("no"));
    // Makes column 1 of row 2 the current cell, so that the delete button works on the row of 否.
    Grid().ChangeCurrent(QPoint(1, 2), true, true);

    Click("btnDelete");
    ASSERT_TRUE(SaveView());

    // Deleting clears the cells and leaves the row count alone, so the grid keeps its fixed number
    // of rows.
    EXPECT_EQ(Grid().RowCount(), 10);
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_FALSE(IsDefault(2));
    // The deleted row was the default, so the save falls back to the smallest button left, which
    // is yes.
    EXPECT_EQ(SavedButtons(), "yes=1|yes");
}

TEST_F(TMessageDlgDefineViewTest, the_result_button_edits_the_cell_in_the_expression_editor)
{
    OpenDlg(QStringLiteral(R"({"type":"yes","value":"1"})"), QStringLiteral("yes"));
    QString shown;
    // Called when the editor opens, before it answers, so shown holds the expression the editor
    // was given.
    OnExpressView = [&shown](TExpressView &AView) { shown = AView.ExpressStr(); };
    ExpressAnswer = QStringLiteral("  2 + 3  ");

    // Calls the grid's handler directly with column 2 and row 1, which needs no mouse event or
    // painted button.
    Grid().OnCellButtonClick(&Grid(), 2, 1);

    EXPECT_EQ(shown, "1");
    // The blanks around the answer are cut and those within the expression stay.
    EXPECT_EQ(Cell(2, 1), "2 + 3");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TMessageDlgDefineViewTest, the_data_source_is_one_integer_field)
{
    TMessageDlgDefineView &view = OpenDlg(QString(), QStringLiteral("yes"));

    IOrviBizClass *dataSrc = view.GetDataSrcClass();

    ASSERT_TRUE(dataSrc);
    ASSERT_EQ(dataSrc->GetBasePropDefineCount(), 1);
    EXPECT_EQ(dataSrc->GetBasePropDefine(0)->Caption(), "返回值");
    EXPECT_EQ(dataSrc->GetBasePropDefine(0)->Name(), "返回值");
    EXPECT_EQ(dataSrc->GetBasePropDefine(0)->FieldType(), lftInteger);
    // A second call must return the same object and not build a new one, so callers may compare or
    // keep the pointer while the view lives.
    EXPECT_EQ(view.GetDataSrcClass(), dataSrc);
}

TEST_F(TMessageDlgDefineViewTest, the_title_and_text_are_saved_trimmed)
{
    OpenDlg(QString(), QStringLiteral("yes"));
    // The title takes the way through the expression editor, while the text is put straight into
    // its box; the outer blanks of the text are cut on saving.
    ExpressAnswer = QStringLiteral("\"删除\"");

    Click("btnViewCaption");
    Control<QLineEdit>("edtMsg").setText(QStringLiteral("  \"确定删除?\"  "));
    ASSERT_TRUE(SaveView());

    const plat::JsonPtr json = Procedure->SaveToJson();
    EXPECT_EQ(json->GetString(QStringLiteral("viewCaption")), "\"删除\"");
    EXPECT_EQ(json->GetString(QStringLiteral("msg")), "\"确定删除?\"");
}

class TPromptViewDefineViewTest : public TLogicDesignFixture
{
protected:
    // The stored title 注意 differs on purpose from 警告, the title that the warning type would set,
    // so a test can tell a kept title from a replaced one.
    TPromptViewDefineView &OpenPrompt()
    {
        return OpenAs<TPromptViewDefineView>(
            QStringLiteral(R"({"name":"promptView","caption":"提示框","promptType":"warning","viewCaption":"\"注意\"",)"
                           R"("msg":"\"已保存\"","isContinue":true,"isVibrateDevice":false})"));
    }
};

TEST_F(TPromptViewDefineViewTest, the_controls_show_the_procedure_quietly)
{
    OpenPrompt();

    EXPECT_EQ(Control<QComboBox>("cbbPromptType").currentText(), "警告");
    // The title is still the stored one: showing the type on opening must not run the step that
    // puts in the type's own title.
    EXPECT_EQ(Control<QLineEdit>("edtViewCaption").text(), "\"注意\"");
    EXPECT_EQ(Control<QLineEdit>("edtMsg").text(), "\"已保存\"");
    EXPECT_TRUE(Control<QCheckBox>("chkIsContinue").isChecked());
    EXPECT_FALSE(Control<QCheckBox>("chkIsVibrateDevice").isChecked());
    EXPECT_FALSE(View->Changed());
}

TEST_F(TPromptViewDefineViewTest, a_type_puts_its_title_as_a_string_constant)
{
    // Title has its quotes because the box holds an expression. It is not always the caption: 错误
    // gives the title 出错.
    const struct
    {
        const char *Type;
        const char *Title;
        const char *Stored;
    } cases[] = {{"错误", "\"出错\"", "error"}, {"提示", "\"提示\"", "info"}, {"警告", "\"警告\"", "warning"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type);
        OpenPrompt();
        // The view opens on 警告, so choosing that item right away would change nothing. Going to 错误
        // first makes the last row a real change.
        Choose("cbbPromptType", QStringLiteral("错误"));

        Choose("cbbPromptType", QString::fromUtf8(c.Type));
        ASSERT_TRUE(SaveView());

        EXPECT_EQ(Control<QLineEdit>("edtViewCaption").text(), QString::fromUtf8(c.Title));
        const plat::JsonPtr json = Procedure->SaveToJson();
        EXPECT_EQ(json->GetString(QStringLiteral("viewCaption")), QString::fromUtf8(c.Title));
        EXPECT_EQ(json->GetString(QStringLiteral("promptType")), QString::fromUtf8(c.Stored));
    }
}

TEST_F(TPromptViewDefineViewTest, the_flags_and_texts_are_saved)
{
    OpenPrompt();

    // The flags start as true and false, and each click turns one over, so the JSON below shows
    // them exchanged.
    Click("chkIsContinue");
    Click("chkIsVibrateDevice");
    Control<QLineEdit>("edtMsg").setText(QStringLiteral(" \"完成\" "));
    ASSERT_TRUE(SaveView());

    // Asks only for some notification, as the number depends on how many edits report one.
    EXPECT_TRUE(Notified > 0);
    // Compares the whole text, so the values left alone, such as the type and the title, are
    // checked too.
    EXPECT_EQ(SavedJson(), R"({"caption":"提示框","name":"promptView","msg":"\"完成\"","viewCaption":"\"注意\"",)"
                           R"("isContinue":false,"promptType":"warning","isVibrateDevice":true})");
}

} // namespace messagedlgviewtest
