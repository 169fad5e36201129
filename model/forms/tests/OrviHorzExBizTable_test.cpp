#include "DetailBandFixture.h"

#include "GxCustomGrid.h"
#include "GxGridSelection.h"
#include "OrviBizObjectManager.h"
#include "OrviBizObjectSetRender.h"
#include "OrviGridAreaRange.h"
#include "OrviMenuItemConstructor.h"
#include "OrviSelectCol.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

using namespace detailbandtest;

namespace {

class TOrviHorzExBizTableTest : public TDetailBandTest
{
protected:
    TOrviHorzExBizTable &Open()
    {
        Init();
        return HorzSet();
    }
};

// A second rendering that logs what it is asked.
class TLogRender : public IOrviBizObjectSetRender
{
public:
    TLogRender(QString AName, QStringList &ALog) : FName(std::move(AName)), FLog(ALog) {}
    void Show(const QString &AParam) override { FLog << FName + QStringLiteral(" show ") + AParam; }
    void Hide() override { FLog << FName + QStringLiteral(" hide"); }
    void Rebuild() override {}
    void Refresh() override {}
    void ActivateView(bool) override {}
    QString GetRenderName() const override { return FName; }
    void UpdateToolBar(TOrviToolbarManager &) override {}

private:
    QString FName;
    QStringList &FLog;
};

class TLogToggle : public TOrviBizObjectSetRenderToggle
{
public:
    explicit TLogToggle(QStringList &ALog)
        : TOrviBizObjectSetRenderToggle(std::make_unique<TLogRender>(QStringLiteral("dataListView"), ALog)),
          FOther(QStringLiteral("pivotTableView"), ALog)
    {
    }

protected:
    IOrviBizObjectSetRender &FindRender(const QString &ARenderName) override
    {
        return ARenderName == FOther.GetRenderName() ? static_cast<IOrviBizObjectSetRender &>(FOther) : DefRender();
    }

private:
    TLogRender FOther;
};

} // namespace

TEST_F(TOrviHorzExBizTableTest, loading_binds_one_record_per_column_band)
{
    TOrviHorzExBizTable &set = Open();

    ASSERT_EQ(set.GetObjectCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Record(set, i).SrcPos(), 2 + i);
    EXPECT_EQ(set.GetMapTableType(), QStringLiteral("横向明细表"));
    EXPECT_EQ(set.DirectionCaption(), QStringLiteral("水平方向"));
    EXPECT_EQ(Record(set, 1).RefName(), QStringLiteral("记录列:4"));
    EXPECT_EQ(set.GetCellBizField(&Grid, 3, 12), Field(set, u"收款金额"));
    EXPECT_EQ(set.GetCellBizObject(&Grid, 3, 12), &Record(set, 1));
    EXPECT_EQ(set.BizColMap().FindItem(Field(set, u"收款金额"))->GetSrcPos(), 12);
}

TEST_F(TOrviHorzExBizTableTest, inserting_right_of_a_band_at_the_last_column_grows_the_column_count)
{
    TOrviHorzExBizTable &set = Open();
    ASSERT_EQ(Grid.ColCount(), 7);

    set.InsertObjects(4, false, 1);

    EXPECT_EQ(Grid.ColCount(), 8);
    ASSERT_EQ(set.GetObjectCount(), 6);
    EXPECT_EQ(Record(set, 5).SrcPos(), 7);
}

TEST_F(TOrviHorzExBizTableTest, inserting_left_of_a_record_moves_the_bands_right)
{
    TOrviHorzExBizTable &set = Open();
    TOrviDetailBizObject *first = &Record(set, 0);
    CellOf(set, 0, u"期数").SetText(QStringLiteral("1"));

    set.InsertObjects(0, true, 2);

    EXPECT_EQ(Record(set, 0).SrcPos(), 2);
    EXPECT_EQ(first->SrcPos(), 4);
    EXPECT_EQ(Grid.GetCells(4, 11).GetText(), QStringLiteral("1"));
    EXPECT_EQ(Grid.ColCount(), 9);
}

TEST_F(TOrviHorzExBizTableTest, typing_appends_only_where_horizontal_extension_is_allowed)
{
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        TearDown();
        Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
        Horz().SetIsAllowHoriExtendData(allowed);
        TOrviHorzExBizTable &set = Open();

        Grid.GetCells(3, 11).SetText(QStringLiteral("2"));
        EXPECT_EQ(set.GetObjectCount(), 5);
        Grid.GetCells(6, 11).SetText(QStringLiteral("5"));

        EXPECT_EQ(set.GetObjectCount(), allowed ? 6 : 5);
    }
}

TEST_F(TOrviHorzExBizTableTest, with_no_record_the_range_has_left_and_right_zero)
{
    TOrviHorzExBizTable &set = Open();

    set.Clear();

    EXPECT_EQ(set.GetObjectCount(), 0);
    EXPECT_EQ(set.GetGridSrcRange(0).left(), 0);
    EXPECT_EQ(set.GetGridSrcRange(0).right(), 0);
    EXPECT_EQ(set.GetGridSrcRange(0).top(), 11);
}

TEST_F(TOrviHorzExBizTableTest, a_selection_covering_one_record_twice_deletes_it_once)
{
    TOrviHorzExBizTable &set = Open();
    TOrviDetailBizObject *fourth = &Record(set, 3);
    Grid.SelectRange(3, 11, 3, 12);
    Grid.Selection().AddRange(QRect(QPoint(3, 12), QPoint(3, 12)));

    EXPECT_TRUE(set.DelSelectCol());

    EXPECT_EQ(set.GetObjectCount(), 4);
    EXPECT_EQ(&Record(set, 2), fourth);
    EXPECT_EQ(fourth->SrcPos(), 4);
}

TEST_F(TOrviHorzExBizTableTest, the_popup_menu_moves_records_left_and_right)
{
    TOrviHorzExBizTable &set = Open();
    TOrviDetailBizObject *second = &Record(set, 1);
    Grid.SelectRange(3, 11, 3, 12);
    set.InitPopupMenu();

    set.UpdatePopupMenuAtCell(&Grid, Field(set, u"收款金额"), false, second);

    const QList<QAction *> actions = set.PopupMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isSeparator());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("向左移"));
    EXPECT_EQ(TOrviMenuItemConstructor::ImageIndex(*actions[1]), 71);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("向右移"));
    EXPECT_EQ(TOrviMenuItemConstructor::ImageIndex(*actions[2]), 72);
    ASSERT_TRUE(actions[1]->isEnabled());
    actions[1]->trigger();
    EXPECT_EQ(&Record(set, 0), second);
}

TEST_F(TOrviHorzExBizTableTest, the_grid_area_of_a_field_runs_along_its_row)
{
    TOrviHorzExBizTable &set = Open();

    auto *area = dynamic_cast<TOrviGridAreaRange *>(set.GetGridArea(Field(set, u"收款金额")));

    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(&area->Items(i), &Grid.GetCells(2 + i, 12)) << i;
}

TEST_F(TOrviHorzExBizTableTest, a_horizontal_table_has_no_selection_column)
{
    TOrviHorzExBizTable &set = Open();

    EXPECT_EQ(MessageOf([&] { set.GetSelectCol(); }), QStringLiteral("HorzBizTable未实现CreateSelectCol"));
    EXPECT_FALSE(set.HasInitSelctCol());
}

TEST_F(TOrviHorzExBizTableTest, without_a_style_grid_each_record_is_one_column)
{
    Struct.InitTemplate(Template.get());
    TOrviHorzExBizTable set;
    set.InitSheetInfoList(&Sheets);
    set.Init(Page, &Struct, &Horz(), {}, nullptr);
    set.InitObjects();

    set.InsertObjects(1, false, 1);

    ASSERT_EQ(set.GetObjectCount(), 6);
    EXPECT_EQ(set.GetTopStyleInfo(), nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Record(set, i).SrcSpan(), 1);
        EXPECT_EQ(Record(set, i).SrcPos(), 2 + i);
    }
}

TEST_F(TOrviHorzExBizTableTest, the_detail_toggle_knows_only_its_grid_rendering)
{
    TOrviHorzExBizTable &set = Open();
    int before = 0;
    set.RenderToggle().OnBeforeToggle = [&before](IOrviBizObjectSetRender *, const QString &) { ++before; };

    set.RenderToggle().Toggle(QStringLiteral("DATALISTVIEW"), QString(), true);

    EXPECT_EQ(before, 0);
    EXPECT_EQ(MessageOf([&] { set.RenderToggle().Toggle(QStringLiteral("x"), QString(), false); }),
              QStringLiteral("明细区域的显示器[x]未实现，请联系开始人员检查！"));
    EXPECT_EQ(set.RenderToggle().GetCurrRenderName(), QStringLiteral("dataListView"));
    EXPECT_TRUE(set.IsDataListRenderType());
}

TEST(TOrviBizObjectSetRenderToggle, toggling_hides_the_current_rendering_and_negating_returns_to_the_default)
{
    QStringList log;
    TLogToggle toggle(log);
    QStringList events;
    toggle.OnBeforeToggle = [&events](IOrviBizObjectSetRender *ACurr, const QString &AName) {
        events << ACurr->GetRenderName() + QStringLiteral("->") + AName;
    };
    toggle.OnAfterToggle = [&events](IOrviBizObjectSetRender *ARender) { events << ARender->GetRenderName(); };

    toggle.Toggle(QStringLiteral("pivotTableView"), QStringLiteral("p"), true);
    const bool pivotIsDefault = toggle.GetIsDefView();
    toggle.Toggle(QStringLiteral("PIVOTTABLEVIEW"), QString(), false);
    toggle.Toggle(QStringLiteral("PivotTableView"), QString(), true);

    EXPECT_FALSE(pivotIsDefault);
    EXPECT_TRUE(toggle.GetIsDefView());
    EXPECT_EQ(log, QStringList({QStringLiteral("dataListView hide"), QStringLiteral("pivotTableView show p"),
                                QStringLiteral("pivotTableView hide"), QStringLiteral("dataListView show ")}));
    EXPECT_EQ(events, QStringList({QStringLiteral("dataListView->pivotTableView"), QStringLiteral("pivotTableView"),
                                   QStringLiteral("pivotTableView->dataListView"), QStringLiteral("dataListView")}));
}
