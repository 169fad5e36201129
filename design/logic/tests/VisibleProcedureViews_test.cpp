/*
 * Checks the editors of steps that show or hide rows, columns and positions of a form: their
 * hints, the fields they offer and what saving stores. Each test opens a view from JSON, works its
 * boxes, saves and reads the procedure, which is cast to its class first. Expressions come from
 * ExpressAnswer, while the field picker is worked by a Spy.OnView handler that has to be set
 * before the click that opens it.
 */
#include "VisibleProcedureViews.h"

#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "OrviVisibleProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"
#include "FieldSelectView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "VornTreeView.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace visibleprocedureviewstest {

using namespace logicdesigntest;

class TVisibleViewTest : public TLogicDesignFixture
{
protected:
    // isVisibleTo asks whether the label would show if the view did, so the answer does not depend
    // on the window being on the screen, as isVisible would.
    bool HintShown() const { return Control<QLabel>("lblHint").isVisibleTo(&Shown()); }
    QString Hint() const { return Control<QLabel>("lblHint").text(); }
};

TEST_F(TVisibleViewTest, the_detail_field_hint_follows_the_table)
{
    OpenAs<TDetailFieldVisibleProcedureView>(QStringLiteral(R"({"name": "detailFieldVisible"})"));

    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Shown().windowTitle(), "设置行列可视");

    // The hint appears only once a table is chosen, and its text depends on the choice: rows for
    // the form itself, columns for a detail table.
    Choose("cbbTable", QStringLiteral("本表单"));
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Hint(), "显示与隐藏数据项所在行");

    Choose("cbbTable", QStringLiteral("订单明细"));
    EXPECT_EQ(Hint(), "显示与隐藏数据项所在表格中对应的列");
    Choose("cbbField", QStringLiteral("数量"));
    ExpressAnswer = QStringLiteral("  数量>0 ");
    Click("btnVisible");
    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviDetailFieldVisibleProcedure &>(*Procedure);
    EXPECT_EQ(saved.VisibleExpression, "数量>0");
    // An assertion, since the next line goes through the pointer.
    ASSERT_TRUE(saved.Field());
    EXPECT_EQ(saved.Field()->Caption(), "数量");
}

TEST_F(TVisibleViewTest, the_master_position_view_names_its_kind_and_offers_no_state_field)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"({"name": "setMasterTableRowVisible"})", "显示或隐藏基本数据项所在行"},
        {R"({"name": "setMasterTableColVisible", "fieldName": "f2", "fieldCaption": "客户"})",
         "显示或隐藏基本数据项所在列"}};
    for (const auto &[json, hint] : cases) {
        SCOPED_TRACE(json);

        OpenAs<TSetMasterTablePosVisibleProcedureView>(QString::fromUtf8(json));

        EXPECT_EQ(Hint(), QString::fromUtf8(hint));
        // findText gives -1 when the text is missing. An empty list would pass that as well, so
        // the count is checked too.
        EXPECT_EQ(Control<QComboBox>("cbbField").findText(QStringLiteral("状态")), -1);
        EXPECT_GT(Control<QComboBox>("cbbField").count(), 0);
    }
    // The view of the second case is still open here; its fieldName f2 is what selects 客户.
    EXPECT_EQ(Control<QComboBox>("cbbField").currentText(), "客户");

    Choose("cbbField", QStringLiteral("联系人"));

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(dynamic_cast<TOrviSetMasterTablePosVisibleProcedure &>(*Procedure).Field()->Caption(), "联系人");
}

TEST_F(TVisibleViewTest, saving_the_master_position_without_a_field_drops_the_stored_caption)
{
    // The JSON has a caption but no fieldName, so no field is found and the box has no selection,
    // while the procedure still carries the old caption.
    OpenAs<TSetMasterTablePosVisibleProcedureView>(
        QStringLiteral(R"({"name": "setMasterTableRowVisible", "fieldCaption": "旧数据项", "visible": "true"})"));
    auto &procedure = dynamic_cast<TOrviSetMasterTablePosVisibleProcedure &>(*Procedure);
    EXPECT_EQ(procedure.FieldCaption(), "旧数据项");
    EXPECT_EQ(Control<QComboBox>("cbbField").currentIndex(), -1);

    View->Save();

    EXPECT_EQ(procedure.Field(), nullptr);
    // Saving without a selection clears the caption along with the field, so no name of a field
    // that is not bound stays behind. The visible expression is kept.
    EXPECT_EQ(procedure.FieldCaption(), "");
    EXPECT_EQ(procedure.VisibleExpression, "true");
}

TEST_F(TVisibleViewTest, the_count_edits_refuse_letters_typed_or_pasted_and_an_empty_count_saves_zero)
{
    OpenAs<TPositionVisibleProcedureView>(
        QStringLiteral(R"({"name": "positionVisible", "includeUpRowCount": 2, "includeDownRowCount": 3})"));
    EXPECT_EQ(Control<QLineEdit>("edtUpRowCount").text(), "2");

    // The typed text replaces the 2 that was loaded: 1 is taken, a is refused, 2 is taken, which
    // leaves 12.
    Type("edtUpRowCount", QStringLiteral("1a2"));
    // Pasting does not go through key presses, so it is tried separately. Everything is selected
    // first, so an accepted "x" would replace the 3.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    Control<QLineEdit>("edtDownRowCount").selectAll();
    Control<QLineEdit>("edtDownRowCount").paste();
    EXPECT_EQ(Control<QLineEdit>("edtUpRowCount").text(), "12");
    EXPECT_EQ(Control<QLineEdit>("edtDownRowCount").text(), "3");

    // An emptied box is saved as the number 0, not as the 3 loaded before.
    Type("edtDownRowCount", QString());
    Click("chkColPosition");
    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviPositionVisibleProcedure &>(*Procedure);
    EXPECT_EQ(saved.IncludeUpRowCount, 12);
    EXPECT_EQ(saved.IncludeDownRowCount, 0);
    EXPECT_TRUE(saved.IsColPosition);
}

TEST_F(TVisibleViewTest, a_detail_field_picked_in_the_position_view_binds_its_table)
{
    OpenAs<TPositionVisibleProcedureView>(QStringLiteral(R"({"name": "positionVisible"})"));
    // Starts as true so that the check below fails if the handler never ran.
    bool stateOffered = true;
    Spy.OnView = [&stateOffered](TApiView &AView) {
        auto &picker = dynamic_cast<TFieldSelectView &>(AView);
        const TGxTree &tree = picker.TableProp().Tree();
        stateOffered = false;
        for (int i = 0; i < tree.Count(); ++i) {
            stateOffered = stateOffered || tree.Items(i)->Caption() == u"状态";
            // The grid's row is the row where the tree begins plus the item's MajorIndex; the
            // index alone would leave out that offset.
            if (tree.Items(i)->Caption() == u"数量")
                picker.TableProp().SetCurRow(picker.TableProp().TreeRow() + tree.Items(i)->MajorIndex());
        }
        // Confirms the picker from inside the handler, after the row was chosen, so that the view
        // receives the field.
        picker.findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();
    };

    Click("btnField");

    EXPECT_FALSE(stateOffered);
    const auto &procedure = dynamic_cast<TOrviPositionVisibleProcedure &>(*Procedure);
    // No table was chosen in this view: the picked field alone must bind the procedure to its
    // detail table.
    EXPECT_EQ(procedure.BizClass(), Template->FindDetailTableByCaption(QStringLiteral("订单明细")));
    ASSERT_TRUE(procedure.Field());
    EXPECT_EQ(procedure.Field()->Caption(), "数量");
    // Kept as a string because the view is opened again below from the saved JSON, and the new box
    // must show the same path.
    const QString path = Template->GetBasePropPath(procedure.Field());
    EXPECT_EQ(Control<QLineEdit>("btnEdtField").text(), path);
    EXPECT_TRUE(View->Changed());
    ASSERT_TRUE(SaveView());

    OpenAs<TPositionVisibleProcedureView>(SavedJson());

    EXPECT_EQ(Control<QLineEdit>("btnEdtField").text(), path);
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(path.isEmpty());
}

} // namespace visibleprocedureviewstest
