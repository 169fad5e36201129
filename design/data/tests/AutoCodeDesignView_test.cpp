/*
 * Tests the auto number designer without a server: a definition is loaded from JSON into a view
 * with an owner template, edited through its grids and buttons, and read back from the controls or
 * from AutoCodeDefine(). In the parts grid row 0 is the header, column 1 holds a part's kind and
 * column 2 its value, and an empty row follows the last part. Messages are collected in Shown as
 * "title|text". The later tests also use the parameter page, whose renames and additions reach the
 * parts and the caption.
 */
#include "AutoCodeDesignView.h"

#include "FieldParamView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "JsonNode.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include "DataSpecDesignKit.h"

#include <gtest/gtest.h>

namespace autocodedesignviewtest {

// Opens a definition the way a page answer does, for a template that owns
// it (saving then posts nothing).
class TOpenedAutoCodeView : public TAutoCodeDesignView
{
public:
    // The order matters: the owner is set first, then the definition is loaded, then the controls
    // are filled from it. FOwner is already built here, since members are constructed before this
    // body runs.
    explicit TOpenedAutoCodeView(const char *AJson)
    {
        SetOwnerTemplate(&FOwner);
        LoadForm(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
        UpdateFormView();
    }
    // Sets the text and then calls the change handler itself, so the view reacts as it does to an
    // edit. Setting the text alone is not relied on for this grid.
    void SetCell(int ACol, int ARow, const QString &AText)
    {
        gridCode->GetCells(ACol, ARow).SetAsString(AText);
        gridCode->OnCellValueChanged2(gridCode, ACol, ARow);
    }
    QString Cell(int ACol, int ARow) { return gridCode->GetCells(ACol, ARow).GetAsString(); }

    TOrviUserTemplate FOwner;
};

using TAutoCodeDesignViewTest = dataspecdesigntest::TShownMessagesTest;

TEST_F(TAutoCodeDesignViewTest, parts_load_into_rows_with_an_empty_row_last_and_make_the_example)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"合同编号","seqenceByText":false,
        "formatList":[{"type":"text","value":"NO-"},{"type":"number","digits":20}]})j");

    // One header, two parts and the empty row make 4.
    EXPECT_EQ(view.gridCode->RowCount(), 4);
    EXPECT_EQ(view.Cell(1, 1), QStringLiteral("固定文字"));
    EXPECT_EQ(view.Cell(2, 2), QStringLiteral("20"));
    // With 20 digits the example number 1 is padded by 19 zeros, which gives 20 characters after
    // "NO-".
    EXPECT_EQ(view.lblExample->text(), QStringLiteral("NO-") + QString(19, u'0') + u'1');
    EXPECT_FALSE(view.chkSeqenceByText->isChecked());
    EXPECT_FALSE(view.GetIsChanged());
}

// The JSON has no name, and that marks the definition as new: both stored false values are
// overridden. The test above has a name and keeps its false seqenceByText.
TEST_F(TAutoCodeDesignViewTest, a_new_spec_checks_both_options_whatever_its_json_says)
{
    TOpenedAutoCodeView view(R"j({"type":1,"caption":"x","isCreateOnSave":false,"seqenceByText":false})j");

    EXPECT_TRUE(view.chkCreateOnSave->isChecked());
    EXPECT_TRUE(view.chkSeqenceByText->isChecked());
}

// One part gives 3 rows: header, part and empty row. A kind typed into row 2, the empty one, makes
// 4, so an empty row is still last.
TEST_F(TAutoCodeDesignViewTest, another_kind_clears_the_value_and_a_kind_in_the_last_row_adds_a_row)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x","formatList":[{"type":"curDate","format":"yyMM"}]})j");

    view.SetCell(1, 1, QStringLiteral("系统变量"));
    EXPECT_EQ(view.Cell(2, 1), QString());
    view.SetCell(1, 1, QStringLiteral("日期变量"));
    EXPECT_EQ(view.Cell(2, 1), QString());
    view.SetCell(1, 2, QStringLiteral("固定文字"));

    EXPECT_EQ(view.gridCode->RowCount(), 4);
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TAutoCodeDesignViewTest, a_second_digits_row_is_refused_on_save)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x",
        "formatList":[{"type":"number","digits":4},{"type":"number","digits":3}]})j");

    EXPECT_FALSE(view.DoSave(false));

    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|只能设置一个顺序号")});
    // The cursor lands on the second of the two digits rows, the one that has to go.
    EXPECT_EQ(view.gridCode->CurRow(), 2);
    EXPECT_FALSE(view.SavedDataSpec());
}

// Row 1 keeps its part, row 2 becomes a digits part, and the new empty row 3 has no kind and is
// left out, so two parts are saved.
TEST_F(TAutoCodeDesignViewTest, saving_rebuilds_the_parts_from_the_rows_with_a_kind)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x","formatList":[{"type":"text","value":"A"}]})j");
    view.SetCell(1, 2, QStringLiteral("顺序号位数"));
    view.SetCell(2, 2, QStringLiteral("5"));
    view.edtCaption->setText(QStringLiteral(" 合同 编号 "));

    EXPECT_TRUE(view.DoSave(false));

    const plat::JsonPtr parts = view.AutoCodeDefine().SaveToJson()->Get(QStringLiteral("formatList"));
    ASSERT_EQ(parts->Count(), 2);
    // Parts count from 0 and grid rows from 1, so At(1) is row 2.
    EXPECT_EQ(parts->At(1)->GetInteger(QStringLiteral("digits")), 5);
    EXPECT_EQ(view.AutoCodeDefine().Caption, QStringLiteral("合同编号"));
    EXPECT_EQ(view.AutoCodeDefine().ClassTemplateName(), QStringLiteral("自动编号"));
}

} // namespace autocodedesignviewtest

namespace autocodedesignviewtest {

TEST_F(TAutoCodeDesignViewTest, rows_move_within_the_parts_and_not_past_either_end)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x",
        "formatList":[{"type":"text","value":"A"},{"type":"text","value":"B"}]})j");
    // Makes the row current first, because the buttons act on the current row.
    const auto moveFrom = [&](int ARow, const char *AButton) {
        view.gridCode->ChangeCurrent(QPoint(1, ARow), true, true);
        view.findChild<QToolButton *>(QString::fromLatin1(AButton))->click();
    };

    // Row 1 has only the header above it, and row 3 is the empty row below both parts. Neither
    // move may alter the order or mark the view as changed.
    moveFrom(1, "btnUp");
    moveFrom(3, "btnDown");
    EXPECT_EQ(view.lblExample->text(), QStringLiteral("AB"));
    EXPECT_FALSE(view.GetIsChanged());

    moveFrom(2, "btnUp");
    EXPECT_EQ(view.lblExample->text(), QStringLiteral("BA"));
    // The cursor follows the moved part from row 2 to row 1, so a further click would act on the
    // same part.
    EXPECT_EQ(view.gridCode->CurRow(), 1);
    EXPECT_TRUE(view.GetIsChanged());
}

// Without parts the grid has the header and one empty row. The question is still asked, but the
// count stays 2, so there is always a row to type in.
TEST_F(TAutoCodeDesignViewTest, deleting_asks_and_keeps_the_last_row)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x","formatList":[]})j");
    view.gridCode->ChangeCurrent(QPoint(1, 1), true, true);

    view.findChild<QToolButton *>(QStringLiteral("btnDelete"))->click();

    EXPECT_EQ(Shown, QStringList{QStringLiteral("询问|是否删除选中行")});
    EXPECT_EQ(view.gridCode->RowCount(), 2);
}

} // namespace autocodedesignviewtest

namespace autocodedesignviewtest {

// The page "自定义参数", whose parameter view is made when first shown.
TFieldParamView &ShowParams(TAutoCodeDesignView &AView)
{
    // Switching the tab is what makes the parameter view. Before that ParamView() is null and
    // could not be dereferenced below.
    AView.pgcCode->setCurrentWidget(AView.tsParam);
    return *AView.ParamView();
}

// Unlike SetCell this calls no handler: in the parameter grid, setting the text is enough to make
// the designer follow the new name.
void TypeParamCell(TFieldParamView &AParams, int ACol, int ARow, const QString &AText)
{
    AParams.gridParam->GetCells(ACol, ARow).SetAsString(AText);
}

TEST_F(TAutoCodeDesignViewTest, the_parameter_page_edits_the_specs_parameters_with_names_only)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x","paramList":[{"name":"p"}]})j");
    EXPECT_EQ(view.ParamView(), nullptr);

    TFieldParamView &params = ShowParams(view);

    EXPECT_EQ(params.parentWidget(), view.tsParam);
    EXPECT_EQ(params.gridParam->GetCells(1, 1).GetAsString(), QStringLiteral("p"));
    // Columns 2 and 6 and the field bar are hidden here.
    EXPECT_FALSE(params.gridParam->GetColVisible(2));
    EXPECT_FALSE(params.gridParam->GetColVisible(6));
    EXPECT_FALSE(params.pnlFieldBar->isVisibleTo(&params));
}

// Renaming p to q changes the parameter part and the caption's "x(p)", but not the fixed text that
// happens to read "p". The example therefore goes from "pp" to "qp".
TEST_F(TAutoCodeDesignViewTest, renaming_a_parameter_rewrites_the_parts_that_hold_it)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x(p)","paramList":[{"name":"p"}],
        "formatList":[{"type":"param","name":"p"},{"type":"text","value":"p"}]})j");

    TypeParamCell(ShowParams(view), 1, 1, QStringLiteral("q"));

    EXPECT_EQ(view.Cell(2, 1), QStringLiteral("q"));
    EXPECT_EQ(view.Cell(2, 2), QStringLiteral("p")) << "fixed text keeps its value";
    EXPECT_EQ(view.lblExample->text(), QStringLiteral("qp"));
    EXPECT_EQ(view.edtCaption->text(), QStringLiteral("x(q)"));
    EXPECT_TRUE(view.GetIsChanged());
}

// The caption lists the parameters in brackets. The added row 2, once named d, turns "ab(c)" into
// "ab(c,d)" before the save, and saving keeps that text.
TEST_F(TAutoCodeDesignViewTest, an_added_parameter_shows_in_the_caption_at_once_and_is_saved_so)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"ab(c)","paramList":[{"name":"c"}],
        "formatList":[{"type":"text","value":"A"}]})j");
    TFieldParamView &params = ShowParams(view);

    params.btnAdd->click();
    TypeParamCell(params, 1, 2, QStringLiteral("d"));

    EXPECT_EQ(view.edtCaption->text(), QStringLiteral("ab(c,d)"));
    EXPECT_TRUE(view.DoSave(false));
    EXPECT_EQ(view.AutoCodeDefine().Caption, QStringLiteral("ab(c,d)"));
}

// The names "a" and "A" count as duplicates, so the comparison ignores case.
TEST_F(TAutoCodeDesignViewTest, a_failing_parameter_check_brings_the_parameter_page_to_front)
{
    TOpenedAutoCodeView view(R"j({"type":1,"name":"n1","caption":"x","paramList":[{"name":"a"},{"name":"A"}],
        "formatList":[{"type":"text","value":"A"}]})j");
    ShowParams(view);
    // Goes back to the first page, so that finding the parameter page in front afterwards proves
    // that the failed check switched to it.
    view.pgcCode->setCurrentIndex(0);

    EXPECT_FALSE(view.DoSave(false));

    EXPECT_EQ(view.pgcCode->currentWidget(), view.tsParam);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|第1行与第2行, 参数名重复!")});
    EXPECT_FALSE(view.SavedDataSpec());
}

} // namespace autocodedesignviewtest
