// "图形数据项定义" driven through the modal hook over a table of a user template.
#include "FieldView.h"

#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

class TFieldViewTest : public ::testing::Test
{
protected:
    TFieldViewTest()
    {
        for (const QString &caption : {QStringLiteral("客户"), QStringLiteral("金额"), QStringLiteral("日期")})
            AddField(caption);
        Table().Items(1)->SetFriendlyName(QStringLiteral("订单金额"));
        Table().Items(2)->Visible = false;
        Table().Items(2)->MustFill = true;
    }

    TOrviTableMap &Table() const { return *FTemplate.GetMasterTableMap(); }
    void AddField(const QString &ACaption)
    {
        std::unique_ptr<TOrviFieldMap> field = Table().CreateDataField();
        field->SetCaption(ACaption);
        Table().Add(std::move(field));
        Table().FixedUpFieldName();
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (const auto &field : Table())
            captions << field->Caption();
        return captions;
    }
    // Runs Execute, acting on the dialog with AAct.
    bool Run(const std::function<void(TFieldView &)> &AAct, TOrviFieldMap *AField = nullptr)
    {
        FSpy.OnView = [&](TApiView &AView) {
            if (auto *view = dynamic_cast<TFieldView *>(&AView))
                AAct(*view);
        };
        return AField ? TFieldView::Execute(&Table(), AField) : TFieldView::Execute(&Table());
    }
    template <class TButton>
    static void Click(QWidget &AView, const char *AName)
    {
        AView.findChild<TButton *>(QString::fromLatin1(AName))->click();
    }
    static QString Cell(TFieldView &AView, int ACol, int ARow)
    {
        return AView.FieldGrid().GetCells(ACol, ARow).GetText();
    }

    TOrviUserTemplate FTemplate;
    netviewstest::TModalSpy FSpy;
};

} // namespace

TEST_F(TFieldViewTest, each_row_shows_its_field_and_the_data_type_stays_empty)
{
    QStringList rows;
    bool boxes[4] = {};

    const bool ok = Run([&](TFieldView &AView) {
        EXPECT_EQ(AView.windowTitle(), QStringLiteral("图形数据项定义"));
        EXPECT_FALSE(AView.ToolBar().isHidden());
        for (int row = 1; row < AView.FieldGrid().RowCount(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 4; ++col)
                cells << Cell(AView, col, row);
            rows << cells.join(u'|');
        }
        for (int col = 5; col <= 8; ++col)
            boxes[col - 5] = AView.FieldGrid().GetCells(col, 3).GetAsBoolean();
        Click<QPushButton>(AView, "btnOK");
    });

    EXPECT_TRUE(ok);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("f1|客户||"), QStringLiteral("f2|金额|订单金额|"),
                                 QStringLiteral("f3|日期||")}));
    EXPECT_TRUE(boxes[0]);  // 必填
    EXPECT_FALSE(boxes[1]); // 只读
    EXPECT_FALSE(boxes[2]); // 主键
    EXPECT_TRUE(boxes[3]);  // 隐藏
}

TEST_F(TFieldViewTest, edits_go_into_the_fields_a_taken_caption_is_made_unique_and_cancel_keeps_them)
{
    QString shownCaption;

    const bool ok = Run([&](TFieldView &AView) {
        AView.FieldGrid().GetCells(2, 1).SetEditText(QStringLiteral("金额"));
        shownCaption = Cell(AView, 2, 1);
        AView.FieldGrid().GetCells(3, 1).SetEditText(QStringLiteral("购买方"));
        AView.FieldGrid().GetCells(7, 1).SetValue(true);
        AView.FieldGrid().GetCells(8, 3).SetValue(false);
        Click<QPushButton>(AView, "btnCancel");
    });

    EXPECT_FALSE(ok);
    const TOrviFieldMap *first = Table().Items(0);
    EXPECT_NE(first->Caption(), QStringLiteral("金额"));
    EXPECT_EQ(shownCaption, first->Caption());
    EXPECT_EQ(first->FriendlyName(), QStringLiteral("购买方"));
    EXPECT_TRUE(first->IsPrimaryKey);
    EXPECT_TRUE(Table().Items(2)->Visible);
}

TEST_F(TFieldViewTest, the_tool_bar_adds_removes_and_moves_fields_in_the_table)
{
    int currentAfterAdd = 0;
    int currentAfterMove = 0;
    FSpy.Answers = {mrYes};

    Run([&](TFieldView &AView) {
        Click<QToolButton>(AView, "btnAdd");
        currentAfterAdd = AView.FieldGrid().CurRow();
        AView.FieldGrid().SetCurRow(1);
        Click<QToolButton>(AView, "btnDelete");
        AView.FieldGrid().SetCurRow(2);
        Click<QToolButton>(AView, "btnDown");
        currentAfterMove = AView.FieldGrid().CurRow();
        Click<QToolButton>(AView, "btnDown");
        Click<QPushButton>(AView, "btnOK");
    });

    EXPECT_EQ(currentAfterAdd, 4);
    EXPECT_EQ(currentAfterMove, 3);
    ASSERT_EQ(Table().Count(), 3);
    EXPECT_EQ(Table().Items(0)->Caption(), QStringLiteral("金额"));
    EXPECT_EQ(Table().Items(2)->Caption(), QStringLiteral("日期"));
    EXPECT_FALSE(Table().Items(1)->Name().isEmpty());
    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown.front().contains(QStringLiteral("是否要删除选中数据项?")));
}

TEST_F(TFieldViewTest, one_field_is_edited_alone_without_the_tool_bar)
{
    int rows = 0;
    bool toolBarHidden = false;

    Run(
        [&](TFieldView &AView) {
            rows = AView.FieldGrid().RowCount();
            toolBarHidden = AView.ToolBar().isHidden();
            EXPECT_EQ(Cell(AView, 2, 1), QStringLiteral("金额"));
            Click<QPushButton>(AView, "btnOK");
        },
        Table().Items(1));

    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(toolBarHidden);
}
