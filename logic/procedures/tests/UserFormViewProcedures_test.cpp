// The procedures on a real sheet form: form 5001 of the local platform
// server (订单明细: 笔记本 2, 鼠标 4, 键盘 1), opened in its view.
#include "../../../forms/view/tests/UserFormPageFixture.h"
#include "CodeBlockTestBed.h"
#include "CurrentPrinter.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "OrviFormExtraDataManager.h"
#include "OrviGridCell.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"
#include "OrviUserTemplate.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace UserFormViewProceduresTest {

// Runs steps on a form that is really opened, so the tests check the resulting cells, grid and
// files instead of a log of calls. Every test starts with form 5001 already open.
class TUserFormViewProcedures : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    // The logic is registered before the form is opened, so that it is in place for everything the
    // form and the steps need.
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        RegisterLogic();
        Open();
    }

    bool Run(const QString &ASteps)
    {
        return blocktest::RunFormSteps(*FView, FView->FormController().Template(), ASteps);
    }
    TOrviUserFormBizObjectSet &Lines() const
    {
        return *FView->BizTableManager().GetFormObjectSet(QStringLiteral("tableDefine1"));
    }
    // The grid cell of the line's field of that caption.
    TGxCell &Cell(int ALine, const char16_t *AField) const
    {
        // Goes from the line to its field by caption and from there to the grid cell. The results
        // are dereferenced unchecked, so ALine, counted from 0, and AField must name an existing
        // line and field.
        TOrviBizObject &line = *Lines().GetBizObject(ALine);
        TGxCell *cell = nullptr;
        dynamic_cast<TOrviGridCell &>(*line.GetCellByField(Lines().FindBizFieldByCaption(QString::fromUtf16(AField))))
            .TryGetCell(cell);
        return *cell;
    }
};

TEST_F(TUserFormViewProcedures, extra_data_goes_to_the_forms_next_save)
{
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"addExtraData","destList":"发货","fieldList":[{"name":"单号","value":"本表单.订单编号"}]})")));

    // The list holds the calculated order number SO0001 and not the expression, and it stays with
    // the view until a save.
    EXPECT_EQ(FView->GetExtraObjectList(QStringLiteral("发货")).SaveToJson()->AsJson(),
              QStringLiteral(R"([{"单号":"SO0001"}])"));
}

TEST_F(TUserFormViewProcedures, a_tree_kind_on_a_table_that_is_no_tree_says_so_and_changes_nothing)
{
    const int lines = Lines().GetObjectCount();

    // The step has no caption, which is why the brackets in the expected message are empty.
    const QString error =
        logictest::RaisedLines([&] { Run(QStringLiteral(R"({"name":"addSlibingNode","tableName":"tableDefine1"})")); });

    EXPECT_EQ(Lines().GetObjectCount(), lines);
    EXPECT_EQ(error, QStringLiteral("执行[]操作时出错\n当前明细不是树型结构，请联系设计人员检查"));
}

TEST_F(TUserFormViewProcedures, row_styles_by_condition_style_the_lines_that_meet_it)
{
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"setDataRowStyle","target":{"name":"tableDefine1"},"matchType":"byCondition",)"
                                   R"("condition":"本表单.订单明细.数量>1","style":{"bgColor":"0xFF"}},)"
                                   R"({"name":"setDataRowCellStyle","target":{"name":"tableDefine1"},"matchType":"all",)"
                                   R"("cellStyleConfig":[{"fieldName":"f3","style":{"bgColor":"0xFF00"}}]})")));

    // The quantities are 2, 4 and 1, so the condition >1 holds for the first two lines and leaves
    // the third unstyled.
    EXPECT_EQ(Cell(0, u"商品").GetStyle().BgColor(), 0xFFu);
    EXPECT_EQ(Cell(1, u"商品").GetStyle().BgColor(), 0xFFu);
    EXPECT_NE(Cell(2, u"商品").GetStyle().BgColor(), 0xFFu);
    // The second step matches all lines but styles only field f3, whose caption is 单价, so 商品 keeps
    // the result of the first step.
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(Cell(line, u"单价").GetStyle().BgColor(), 0xFF00u);
}

TEST_F(TUserFormViewProcedures, a_hidden_detail_field_hides_its_column)
{
    TGxCell &price = Cell(0, u"单价");
    // Makes sure the column starts out visible, since otherwise the check after the step would
    // prove nothing.
    ASSERT_TRUE(price.Grid().GetColVisible(price.GetCol()));

    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"detailFieldVisible","field":"本表单.订单明细.单价","visible":"1=2"})")));

    EXPECT_FALSE(price.Grid().GetColVisible(price.GetCol()));
    // Guards against hiding more than the named column.
    EXPECT_TRUE(Cell(0, u"数量").Grid().GetColVisible(Cell(0, u"数量").GetCol()));
}

TEST_F(TUserFormViewProcedures, the_cursor_goes_to_the_matching_line)
{
    EXPECT_TRUE(Run(QStringLiteral(R"({"name":"location","location":"本表单.订单明细.数量","notSetFocus":true,)"
                                   R"("multiRecordOption":{"type":"Match","locationExpression":"本表单.订单明细.数量=4"}})")));

    // The quantity 4 stands in the second line. The grid's current cell moves there even though
    // notSetFocus asks for the focus to be left alone.
    const TGxCell &quantity = Cell(1, u"数量");
    EXPECT_EQ(quantity.Grid().CurRow(), quantity.GetRow());
    EXPECT_EQ(quantity.Grid().CurCol(), quantity.GetCol());
}

TEST_F(TUserFormViewProcedures, a_label_of_a_pdf_printer_prints_the_form_there)
{
    QTemporaryDir dir;
    // Maps the printer name to an output file in dir. The list is global, so it is emptied again
    // right after the run and does not reach later tests.
    plat::CurrentPrinter::SetPdfSystemPrinters({{QStringLiteral("PDF-B"), dir.filePath(QStringLiteral("b.pdf"))}});

    const bool goesOn = Run(QStringLiteral(R"({"name":"print","printerLabel":"PDF-B","printList":[]})"));

    plat::CurrentPrinter::SetPdfSystemPrinters({});
    EXPECT_TRUE(goesOn);
    // A size above 0 shows that the label alone was enough to send the form to that file, as
    // printList is empty.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("b.pdf"))).size(), 0);
    EXPECT_NE(plat::CurrentPrinter::PrinterName(), QStringLiteral("PDF-B"));
}

} // namespace UserFormViewProceduresTest
