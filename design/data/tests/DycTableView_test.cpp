/*
 * Walks the wizard that turns a selected cell range into fields, either for the master table or
 * for a detail or cross table. A test fills cells and selects a range, queues its clicks with
 * WhenWizard and then calls Execute, which blocks until the wizard closes. The fill direction
 * decides the first page: titles for master fields, captions for a detail table, title counts for
 * a cross table. Values needed later are copied out inside the queued action, because the wizard
 * is gone when Execute returns. Template changes are judged by comparing design states and the
 * undo list.
 */
#include "DycTableView.h"

#include "TableDesignDlgKit.h"

#include "GxGridSelection.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

using namespace tabledesigntest;

namespace {

// A field as the wizard's last page shows it: caption, place and type.
struct TShownField
{
    QString Caption;
    int Col;
    int Row;
    TOrviFieldType Type;

    friend bool operator==(const TShownField &, const TShownField &) = default;
    // Lets a failed comparison print fields in readable form, for example a caption followed by
    // @8,5: and the number of its type.
    friend std::ostream &operator<<(std::ostream &AOut, const TShownField &AField)
    {
        return AOut << AField.Caption.toStdString() << '@' << AField.Col << ',' << AField.Row << ':'
                    << int(AField.Type);
    }
};

class TDycTableViewTest : public TTableDesignDlgTest
{
protected:
    // Passes on the selection the grid has at this moment, so cells and selection must be prepared
    // before the call. The answer is true when the wizard was finished and false when it was
    // cancelled or did not open.
    bool Execute(TOrviFillDirection AFillDirection)
    {
        return TDycTableView::Execute(&SpecHelper, Template.get(), FBizPageService, &CmdHelper, AFillDirection,
                                      Grid->Selection(), &Layout.GridManager(), &Layout.ContentSheetInfoList());
    }
    void Select(const QRect &ARange) const { Grid->SelectRange(ARange); }
    void Write(int ACol, int ARow, const QString &AText) const { Grid->GetCells(ACol, ARow).SetAsString(AText); }
    // Runs AAct on the wizard once it shows; a wizard the action leaves
    // open is closed unconfirmed.
    void WhenWizard(std::function<void(TDycTableView &)> AAct)
    {
        WhenShown<TDycTableView>([AAct](TDycTableView &AView) {
            // Captured by value, since the action runs later, from inside Execute.
            AAct(AView);
            if (AView.isVisible())
                AView.QDialog::done(mrCancel);
        });
    }
    template <class TControl>
    static TControl &Control(TDycTableView &AView, const char *AName)
    {
        // The result is used unchecked, so the object name and the control type must both match.
        return *AView.findChild<TControl *>(QString::fromLatin1(AName));
    }
    static QString PageName(TDycTableView &AView)
    {
        return Control<QStackedWidget>(AView, "pgcMain").currentWidget()->objectName();
    }
    // Reads the table the wizard is working on. AFrom skips the fields that were there before, so
    // that appended ones can be compared alone.
    static std::vector<TShownField> Fields(TDycTableView &AView, int AFrom = 0)
    {
        std::vector<TShownField> fields;
        const TOrviTableMap &table = *AView.TableMapView()->OperateTableMap();
        for (int i = AFrom; i < table.Count(); ++i)
            fields.push_back({table.Items(i)->Caption(), table.Items(i)->Col, table.Items(i)->Row,
                              table.Items(i)->FieldType()});
        return fields;
    }
    // Titles in row 3 of columns 7 to 9 over empty rows 4 to 6.
    void WriteDetailTitles() const
    {
        Write(7, 3, QStringLiteral("产品"));
        Write(8, 3, QStringLiteral("数量"));
        Write(9, 3, QStringLiteral("单价"));
        // Both corners belong to the range: it covers three columns and four rows, the title row
        // included.
        Select(QRect(QPoint(7, 3), QPoint(9, 6)));
    }

    // Taken when the fixture is built, before a test adds anything, so it is the index of the
    // first new master field.
    int MasterCount = Template->GetMasterTableMap()->Count();
};

} // namespace

TEST_F(TDycTableViewTest, a_selection_that_clashes_opens_nothing)
{
    struct TCase
    {
        TOrviFillDirection Direction;
        QRect First;
        QRect Second;
        QString Hint;
    };
    // The first two cases use ranges that lie side by side, columns 7 to 8 and column 9, and are
    // refused for their number alone. The third uses no fill direction, where several ranges are
    // possible, and fails because both contain cell (8, 2).
    const TCase cases[] = {
        {lfdVect, QRect(QPoint(7, 1), QPoint(8, 2)), QRect(QPoint(9, 1), QPoint(9, 2)),
         "提示|定义明细数据项不允许有多个选择区域!"},
        {lfdCross, QRect(QPoint(7, 1), QPoint(8, 2)), QRect(QPoint(9, 1), QPoint(9, 2)),
         "提示|定义明细数据项不允许有多个选择区域!"},
        {lfdNone, QRect(QPoint(7, 1), QPoint(8, 2)), QRect(QPoint(8, 2), QPoint(9, 3)),
         "提示|选择的多个区域存在交叉,请检查!"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Hint.toStdString());
        Shown.clear();
        // SelectRange sets up one range and AddRange puts the other beside it. The assertion on
        // the count makes sure that the case really has two.
        Select(c.Second);
        Grid->Selection().AddRange(c.First);
        ASSERT_EQ(Grid->Selection().RangeCount(), 2);

        EXPECT_FALSE(Execute(c.Direction));

        EXPECT_EQ(Shown, QStringList{c.Hint});
        // No action was queued, so a wizard that opened here would have nothing to close it.
        EXPECT_EQ(Dialogs, 0);
        Grid->Selection().ClearRanges();
    }
}

TEST_F(TDycTableViewTest, a_selection_over_a_master_field_makes_its_cell_current)
{
    Select(QRect(QPoint(1, 3), QPoint(3, 4)));

    EXPECT_FALSE(Execute(lfdNone));

    EXPECT_EQ(Shown, QStringList{"提示|区域B3已存在基本数据项定义[金额合计!]"});
    // The field lies in column 2, row 3, which the message names B3. The current cell moves there
    // from the wider range, so the user sees what is in the way.
    EXPECT_EQ(Grid->Selection().Current(), QPoint(2, 3));
    EXPECT_EQ(Dialogs, 0);
}

TEST_F(TDycTableViewTest, a_selection_over_a_detail_table_selects_its_range)
{
    Select(QRect(QPoint(3, 8), QPoint(6, 9)));

    EXPECT_FALSE(Execute(lfdVect));

    EXPECT_EQ(Shown, QStringList{"提示|选中区域已存在明细数据定义项!"});
    // The selection touched a part of the table, from (3, 8) on, and is replaced by its whole
    // range, (1, 5) to (4, 9).
    EXPECT_EQ(Grid->Selection().Bounds(), QRect(QPoint(1, 5), QPoint(4, 9)));
    EXPECT_EQ(Dialogs, 0);
}

TEST_F(TDycTableViewTest, left_titles_give_fields_right_of_them_captioned_and_typed_by_them)
{
    Write(7, 5, QStringLiteral("单价"));
    Write(7, 6, QStringLiteral("数量合计"));
    Write(7, 7, QStringLiteral("开始日期时间"));
    // Row 8 stays empty between the titles and must give no field.
    Write(7, 9, QStringLiteral("备注说明"));
    Select(QRect(QPoint(7, 5), QPoint(7, 9)));
    std::vector<TShownField> fields;
    QString page;
    QString next;
    WhenWizard([&](TDycTableView &AView) {
        EXPECT_EQ(PageName(AView), QStringLiteral("tsMaster"));
        EXPECT_TRUE(Control<QRadioButton>(AView, "rbLeftTitle").isChecked());
        EXPECT_FALSE(Control<QPushButton>(AView, "btnPrior").isEnabled());
        // One click leads from the title page to the fields, as master fields need no table name.
        Click(AView, "btnNext");
        page = PageName(AView);
        next = Control<QPushButton>(AView, "btnNext").text();
        fields = Fields(AView, MasterCount);
    });

    // The action leaves the wizard open, so it is closed unconfirmed and the answer is false.
    EXPECT_FALSE(Execute(lfdNone));

    EXPECT_EQ(page, QStringLiteral("tsFields"));
    EXPECT_EQ(next, QStringLiteral("完成"));
    // A title in column 7 places its field in column 8 of the same row. The type follows the
    // wording of the title, and 备注说明 ends up as plain text.
    EXPECT_EQ(fields, (std::vector<TShownField>{{"单价", 8, 5, lftDouble},
                                                {"数量合计", 8, 6, lftBigInt},
                                                {"开始日期时间", 8, 7, lftTimestamp},
                                                {"备注说明", 8, 9, lftString}}));
}

TEST_F(TDycTableViewTest, titles_above_give_fields_below_them_and_empty_titles_only_when_asked)
{
    Write(7, 1, QStringLiteral("账期"));
    // Column 8 is left without a title. The blank in this one is dropped from the caption, which
    // becomes Starttime.
    Write(9, 1, QStringLiteral("Start time"));
    Select(QRect(QPoint(7, 1), QPoint(9, 1)));
    std::vector<TShownField> onlyText;
    std::vector<TShownField> all;
    WhenWizard([&](TDycTableView &AView) {
        Control<QRadioButton>(AView, "rbTopTitle").setChecked(true);
        Click(AView, "btnNext");
        onlyText = Fields(AView, MasterCount);
        // Going back and forth builds the fields again with the new setting. Were they added to
        // the earlier ones, the second list would hold more than three.
        Click(AView, "btnPrior");
        Control<QCheckBox>(AView, "chkOnlyTextCell").setChecked(false);
        Click(AView, "btnNext");
        all = Fields(AView, MasterCount);
    });

    EXPECT_FALSE(Execute(lfdNone));

    EXPECT_EQ(onlyText, (std::vector<TShownField>{{"账期", 7, 2, lftDate}, {"Starttime", 9, 2, lftTime}}));
    ASSERT_EQ(all.size(), 3u);
    // The untitled column 8 gets a field with an empty caption between the two others.
    EXPECT_EQ(all[1].Caption, QString());
    EXPECT_EQ(all[1].Col, 8);
}

TEST_F(TDycTableViewTest, one_selected_cell_is_named_by_hand_and_holds_its_field)
{
    Write(8, 4, QStringLiteral("本表单"));
    Select(QRect(QPoint(8, 4), QPoint(8, 4)));
    bool manual = false;
    std::vector<TShownField> fields;
    WhenWizard([&](TDycTableView &AView) {
        manual = Control<QRadioButton>(AView, "rbManualName").isChecked();
        Click(AView, "btnNext");
        fields = Fields(AView, MasterCount);
    });

    EXPECT_FALSE(Execute(lfdNone));

    EXPECT_TRUE(manual);
    // The text of the cell is 本表单 but the field is called 本表单1. It sits in the selected cell
    // itself, not beside it.
    EXPECT_EQ(fields, (std::vector<TShownField>{{"本表单1", 8, 4, lftString}}));
}

TEST_F(TDycTableViewTest, the_table_name_page_proposes_the_first_free_name)
{
    WriteDetailTitles();
    struct TCase
    {
        QStringList Taken;
        QString Proposed;
    };
    for (const TCase &c : {TCase{{}, "明细"}, TCase{{"明细"}, "明细1"}, TCase{{"明细", "明细1"}, "明细2"}}) {
        SCOPED_TRACE(c.Proposed.toStdString());
        // Index 0 is left alone and the tables after it are renamed. The lists of taken names grow
        // from case to case, so names set earlier need no resetting.
        for (int i = 0; i < c.Taken.size(); ++i)
            Template->TableMaps().Items(i + 1)->SetCaption(c.Taken[i]);
        QString proposed;
        WhenWizard([&](TDycTableView &AView) {
            Click(AView, "btnNext");
            EXPECT_EQ(PageName(AView), QStringLiteral("tsTableName"));
            EXPECT_TRUE(Control<QPushButton>(AView, "btnPrior").isEnabled());
            proposed = Control<QLineEdit>(AView, "edtTableName").text();
        });

        // The wizard is left unfinished, so no table is added that would take a name from the next
        // case.
        EXPECT_FALSE(Execute(lfdVect));

        EXPECT_EQ(proposed, c.Proposed);
    }
}

TEST_F(TDycTableViewTest, a_taken_table_name_keeps_the_page_with_a_free_one_proposed)
{
    Table("订单明细")->SetCaption(QStringLiteral("明细"));
    WriteDetailTitles();
    QString hint;
    QString page;
    QString invalid;
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        // Types over the proposed name with one that another table already has.
        Control<QLineEdit>(AView, "edtTableName").setText(QStringLiteral("明细"));
        Click(AView, "btnNext");
        hint = Control<QLabel>(AView, "lblHint").text();
        page = PageName(AView);
        // A name that starts with a digit is refused for its form, with a different hint from that
        // of a taken name.
        Control<QLineEdit>(AView, "edtTableName").setText(QStringLiteral("1明"));
        Click(AView, "btnNext");
        invalid = Control<QLabel>(AView, "lblHint").text();
    });

    EXPECT_FALSE(Execute(lfdVect));

    EXPECT_EQ(hint, QStringLiteral("明细表名称[明细]已经存在，请修改!\n    你可以使用表名: 明细1"));
    EXPECT_EQ(page, QStringLiteral("tsTableName"));
    EXPECT_TRUE(invalid.startsWith(QStringLiteral("表名不合法: "))) << invalid.toStdString();
}

TEST_F(TDycTableViewTest, detail_fields_sit_on_the_first_empty_row_under_their_titles_once_enter_names_the_table)
{
    // Text further down in the selection does not move the fields: row 4 is still the first empty
    // row below the titles.
    Write(8, 6, QStringLiteral("x"));
    WriteDetailTitles();
    std::vector<TShownField> fields;
    plat::TRect range;
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        // Emits the signal of the Enter key directly; it has to lead on to the field page just as
        // the next button does.
        Q_EMIT Control<QLineEdit>(AView, "edtTableName").returnPressed();
        fields = Fields(AView);
        range = AView.TableMapView()->OperateTableMap()->GridRange;
        EXPECT_EQ(AView.TableMapView()->OperateTableMap()->Caption(), QStringLiteral("明细"));
    });

    EXPECT_FALSE(Execute(lfdVect));

    EXPECT_EQ(fields, (std::vector<TShownField>{{"产品", 7, 4, lftString},
                                                {"数量", 8, 4, lftBigInt},
                                                {"单价", 9, 4, lftDouble}}));
    // The range of the table starts below the title row 3 and reaches to the end of the selection,
    // so row 6 with its text belongs to it.
    EXPECT_EQ(range, (plat::TRect{7, 4, 9, 6}));
}

TEST_F(TDycTableViewTest, left_titles_give_a_horizontal_table_and_titles_outside_the_sheet_are_numbered)
{
    // The title stands in column 8, just left of the selection, which starts at column 9. Row 3
    // has no text there, so its field comes out without a caption.
    Write(8, 2, QStringLiteral("期数"));
    Select(QRect(QPoint(9, 2), QPoint(11, 3)));
    std::vector<TShownField> horizontal;
    std::vector<TShownField> outside;
    TOrviFillDirection direction = lfdNone;
    WhenWizard([&](TDycTableView &AView) {
        Control<QRadioButton>(AView, "rbLeftCaption").click();
        Click(AView, "btnNext");
        Click(AView, "btnNext");
        horizontal = Fields(AView);
        direction = AView.TableMapView()->OperateTableMap()->FillDirection;
    });
    EXPECT_FALSE(Execute(lfdVect));
    // The field lands in row 1, so a title above it would lie in row 0, outside the sheet. A
    // numbered caption, 数据项1, takes its place.
    Select(QRect(QPoint(1, 1), QPoint(1, 2)));
    // The action is queued afresh, because each Execute opens a wizard of its own.
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        Click(AView, "btnNext");
        outside = Fields(AView);
    });

    EXPECT_FALSE(Execute(lfdVect));

    EXPECT_EQ(direction, lfdHorz);
    EXPECT_EQ(horizontal, (std::vector<TShownField>{{"期数", 9, 2, lftString}, {"", 9, 3, lftString}}));
    EXPECT_EQ(outside, (std::vector<TShownField>{{"数据项1", 1, 1, lftString}}));
}

TEST_F(TDycTableViewTest, a_cross_table_without_titles_is_its_value_field)
{
    Select(QRect(QPoint(8, 3), QPoint(10, 6)));
    std::vector<TShownField> fields;
    std::vector<TShownField> titled;
    WhenWizard([&](TDycTableView &AView) {
        EXPECT_EQ(PageName(AView), QStringLiteral("tsCross"));
        EXPECT_EQ(Control<QSpinBox>(AView, "seLeftTitleCols").value(), 1);
        EXPECT_EQ(Control<QSpinBox>(AView, "seTopTitleRows").value(), 1);
        // With no title rows or columns left, the value field is the whole table.
        for (const char *count : {"seLeftTitleCols", "seTopTitleRows", "seRightTitleCols", "seBottomTitleRows"})
            Control<QSpinBox>(AView, count).setValue(0);
        Click(AView, "btnNext");
        // A cross table is not offered the choice of being added to an existing table.
        EXPECT_FALSE(Control<QRadioButton>(AView, "rbAppendTable").isVisible());
        Click(AView, "btnNext");
        fields = Fields(AView);
        // Two steps back lead over the table name page to the title counts.
        Click(AView, "btnPrior");
        Click(AView, "btnPrior");
        Control<QSpinBox>(AView, "seLeftTitleCols").setValue(1);
        Control<QSpinBox>(AView, "seTopTitleRows").setValue(2);
        Click(AView, "btnNext");
        Click(AView, "btnNext");
        titled = Fields(AView);
    });
    // Written after the action is queued but before Execute, so the text is there when the wizard
    // reads the cells.
    Write(7, 5, QStringLiteral("地区"));

    EXPECT_FALSE(Execute(lfdCross));

    EXPECT_EQ(fields, (std::vector<TShownField>{{"数值", 8, 3, lftString}}));
    // Titles are taken from outside the selection, which starts at (8, 3): one column to the left
    // gives column 7 and two rows above give rows 1 and 2. The text in (7, 5) captions the left
    // title although its field sits in row 3. The rows above hold no text and get numbered
    // captions, and the value field stays where it was.
    EXPECT_EQ(titled, (std::vector<TShownField>{{"地区", 7, 3, lftString},
                                                {"上边标题1", 8, 1, lftString},
                                                {"上边标题2", 8, 2, lftString},
                                                {"数值", 8, 3, lftString}}));
}

TEST_F(TDycTableViewTest, finishing_records_one_step_that_undo_gives_back_with_locks_and_specs)
{
    SetDetailSpecs();
    WriteDetailTitles();
    const TDesignState before = State();
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        Control<QLineEdit>(AView, "edtTableName").setText(QStringLiteral("明细1"));
        Click(AView, "btnNext");
        TVornDataGrid &grid = FieldGrid(*AView.TableMapView());
        // Row 2 of the field grid is the second field, 数量, which lies in column 8 of the sheet.
        // Making it read-only is what locks H4 to H6 later.
        grid.GetCheckBoxCells(grid.ColumnByName(QStringLiteral("ReadOnly")).ColIndex(), 2).SetChecked(true);
        // Up to the last click the wizard must not have changed the template, the locks or the
        // specs.
        EXPECT_TRUE(State() == before);
        Click(AView, "btnNext");
    });

    EXPECT_TRUE(Execute(lfdVect));

    // Table, fields and locks form one undo step, so a single Undo has to bring back the state
    // from before.
    EXPECT_EQ(UndoList(), QStringList{"添加数据表[明细1]"});
    ASSERT_NE(Table(QStringLiteral("明细1")), nullptr);
    EXPECT_EQ(Table(QStringLiteral("明细1"))->Count(), 3);
    const TDesignState after = State();
    // The lock covers the column of the field over the rows of the table, 4 to 6, and leaves out
    // the title in row 3.
    EXPECT_EQ(after.LockedCells, (QStringList{"H4", "H5", "H6"}));
    History.Undo();
    EXPECT_TRUE(State() == before);
    History.Redo();
    EXPECT_TRUE(State() == after);
}

TEST_F(TDycTableViewTest, fields_appended_to_a_master_are_saved_as_its_settings)
{
    Write(7, 1, QStringLiteral("快递费"));
    Select(QRect(QPoint(7, 1), QPoint(7, 1)));
    WhenWizard([&](TDycTableView &AView) {
        // A single selected cell would otherwise be named by hand and hold the field itself. With
        // a left title, the field goes to column 8, beside its title.
        Control<QRadioButton>(AView, "rbLeftTitle").setChecked(true);
        Click(AView, "btnNext");
        Click(AView, "btnNext");
    });

    EXPECT_TRUE(Execute(lfdNone));

    // Extending the master table is recorded as a change of its settings, not as a new table.
    EXPECT_EQ(UndoList(), QStringList{"保存基本信息[销售订单]设置"});
    const TOrviFieldMap *field = Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("快递费"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(QPoint(field->Col, field->Row), QPoint(8, 1));
    EXPECT_EQ(field->FieldType(), lftDouble);
}

TEST_F(TDycTableViewTest, fields_appended_to_an_existing_detail_table_follow_its_fields)
{
    Write(5, 4, QStringLiteral("折扣"));
    // 订单明细 covers columns 1 to 4 and rows 5 to 9. The selection is the next column, with the title
    // in row 4 above it.
    Select(QRect(QPoint(5, 4), QPoint(5, 9)));
    QString emptyChoice;
    std::vector<TShownField> fields;
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        EXPECT_TRUE(Control<QRadioButton>(AView, "rbAppendTable").isVisible());
        EXPECT_EQ(Control<QComboBox>(AView, "cbbTables").currentText(), QStringLiteral("订单明细"));
        Control<QRadioButton>(AView, "rbAppendTable").setChecked(true);
        // A typed name that matches no table is refused with a hint and the page stays, so the
        // choice can be corrected in the next step.
        Control<QComboBox>(AView, "cbbTables").setEditText(QStringLiteral("不存在"));
        Click(AView, "btnNext");
        emptyChoice = Control<QLabel>(AView, "lblHint").text();
        EXPECT_EQ(PageName(AView), QStringLiteral("tsTableName"));
        Control<QComboBox>(AView, "cbbTables").setCurrentIndex(0);
        Click(AView, "btnNext");
        // The table has four fields already, so the new one is found at index 4.
        fields = Fields(AView, 4);
        Click(AView, "btnNext");
    });

    EXPECT_TRUE(Execute(lfdVect));

    EXPECT_EQ(emptyChoice, QStringLiteral("请选择一个已有的明细表!"));
    // The title is in row 4 and the field in row 5, the first row of the table it joins.
    EXPECT_EQ(fields, (std::vector<TShownField>{{"折扣", 5, 5, lftDouble}}));
    EXPECT_EQ(UndoList(), QStringList{"保存数据项表[订单明细]设置"});
    EXPECT_EQ(Table(QStringLiteral("订单明细"))->Count(), 5);
}

TEST_F(TDycTableViewTest, cancelling_on_the_field_page_leaves_template_and_specs_as_they_were)
{
    SetDetailSpecs();
    WriteDetailTitles();
    const TDesignState before = State();
    WhenWizard([&](TDycTableView &AView) {
        Click(AView, "btnNext");
        Click(AView, "btnNext");
        FieldCell(*AView.TableMapView(), "FieldCaption", 2).SetAsString(QStringLiteral("件数"));
        // Changes the template itself while the wizard is open, besides the edit in the field
        // grid, so cancelling has something to take back.
        Template->Functions().Clear();
        Click(AView, "btnCancel");
    });

    EXPECT_FALSE(Execute(lfdVect));

    EXPECT_TRUE(State() == before);
    EXPECT_TRUE(UndoList().isEmpty());
    // The selection is kept too, so the user can start the wizard again on the same cells.
    EXPECT_EQ(Grid->Selection().Bounds(), QRect(QPoint(7, 3), QPoint(9, 6)));
}
