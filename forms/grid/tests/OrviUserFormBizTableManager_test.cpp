#include "OrviUserFormBizTableManager.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxFormulaName.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviEventArgs.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviScriptEngine.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviStyleGridBuffer.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviUserFormListHabit.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace {

const TOrviUserFormBizObjectSetKind ManagerTestKinds[] = {uskSingle, uskVertEx, uskHorzEx, uskCross, uskFileList};

class TManagerTestRecord : public TOrviBizObject
{
public:
    TManagerTestRecord(TOrviBizFieldList *AFields, TOrviBizObjectSet *AOwner) : TOrviBizObject(AFields), FOwner(AOwner)
    {
    }
    TOrviBizObjectSet *OwnerSet() const override { return FOwner; }
    QString GetPath() const override { return FOwner->GetPath(); }

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *) override { return nullptr; }

private:
    TOrviBizObjectSet *FOwner;
};

// A set that records the manager's calls, makes one record, and claims the
// cells of its own rectangle on its grid.
class TManagerTestSet : public TOrviUserFormBizObjectSet
{
public:
    TManagerTestSet(TOrviUserFormBizObjectSetKind AKind, QStringList &ACalls) : Kind(AKind), FCalls(ACalls) {}

    void Init(const TOrviBizPageService &, TOrviFormCustomTemplateStruct *, TOrviTableMap *ATableMap,
              TOrviGetStyleGridProc AStyleGridLoader, IOrviGridMapQuery *AGridMapQuery) override
    {
        FCalls << "Init";
        if (ThrowOnInit)
            throw EOrviException(QStringLiteral("init failed"));
        SetTableMap(ATableMap);
        InitFieldList(*ATableMap);
        StyleGridLoader = std::move(AStyleGridLoader);
        GridMapQuery = AGridMapQuery;
    }
    TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType) override
    {
        FCalls << QStringLiteral("Key %1 %2").arg(AName).arg(int(AType));
        return TOrviUserFormBizObjectSet::AddSysKeyField(AName, AType);
    }
    void SetAllowEdit(bool AValue) override
    {
        FCalls << QStringLiteral("AllowEdit %1").arg(AValue);
        TOrviUserFormBizObjectSet::SetAllowEdit(AValue);
    }
    void InitObjects() override
    {
        FCalls << "InitObjects";
        FRecords.push_back(std::make_unique<TManagerTestRecord>(&FieldList(), this));
    }
    void InitImageCellHelper(TOrviFormImageCellHelper *) override { FCalls << "ImageCellHelper"; }
    void InitPivotParams(bool A, bool B, bool C, bool D) override
    {
        FCalls << QStringLiteral("Pivot %1%2%3%4").arg(A).arg(B).arg(C).arg(D);
    }
    TOrviBizObject *GetBizObject(int AIndex) const override { return FRecords.at(std::size_t(AIndex)).get(); }
    int GetObjectCount() const override { return int(FRecords.size()); }
    TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) override
    {
        return !AreaName.isEmpty() && AAreaName == AreaName ? Grid : nullptr;
    }
    TGxCustomDataGrid *GetActiveGrid() override { return Grid; }
    TGxComObject *GetScriptObject() override { return &ScriptObject; }
    void FinishEdit() override { FCalls << "FinishEdit"; }
    void Resize() override { FCalls << "Resize"; }
    bool AutoSelect() override
    {
        FCalls << QStringLiteral("AutoSelect %1").arg(TableMap()->Name());
        return true;
    }
    bool IsOnlyMapedOneTable() const override { return OnlyOneTable; }
    void LoadColUserHabitFromFile(const QString &AFileName) override { FCalls << "Habit " + AFileName; }

    bool IsInGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override
    {
        return AGrid == Grid && Claim.contains(ACol, ARow);
    }
    void DoCellValueChanged(TGxCustomGrid *, std::int32_t, std::int32_t) override { ++ValueChanges; }

    const TOrviUserFormBizObjectSetKind Kind;
    TGxCustomDataGrid *Grid = nullptr;
    QRect Claim;
    QString AreaName;
    bool OnlyOneTable = false;
    bool ThrowOnInit = false;
    int ValueChanges = 0;
    TOrviGetStyleGridProc StyleGridLoader;
    IOrviGridMapQuery *GridMapQuery = nullptr;
    TOrviScriptObject ScriptObject;

private:
    QStringList &FCalls;
    std::vector<std::unique_ptr<TManagerTestRecord>> FRecords;
};

class TManagerTestEventArgs : public TOrviEventArgs
{
public:
    TManagerTestEventArgs(TOrviBizObjectSet *ASet, TOrviBizObject *AObject) : FSet(ASet), FObject(AObject) {}
    TOrviBizObject *GetTriggerBizObject() const override { return FObject; }
    TOrviBizObjectSet *GetTriggerBizObjectSet() const override { return FSet; }
    std::unique_ptr<TOrviEventArgs> Clone() const override
    {
        return std::make_unique<TManagerTestEventArgs>(FSet, FObject);
    }

private:
    TOrviBizObjectSet *FSet;
    TOrviBizObject *FObject;
};

// The sales order (master, vertical table, horizontal table) over the grids
// "main" and "second", with recording sets registered for every kind.
class TOrviUserFormBizTableManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        AddGrid("main", MainGrid);
        AddGrid("second", SecondGrid);
        for (const TOrviUserFormBizObjectSetKind kind : ManagerTestKinds) {
            Registered.emplace_back(kind, TOrviUserFormBizObjectSetClasses::Register(kind, [this, kind] {
                                        auto set = std::make_unique<TManagerTestSet>(kind, Calls);
                                        Made.push_back(set.get());
                                        return set;
                                    }));
        }
        Page.Url = QStringLiteral("http://habits.example/app/form");
    }
    void TearDown() override
    {
        Manager.reset();
        // The kinds the process had registered before, for the tests after.
        for (auto &[kind, factory] : Registered)
            TOrviUserFormBizObjectSetClasses::Register(kind, std::move(factory));
    }

    void AddGrid(const QString &AName, TOrviDataGrid &AGrid)
    {
        AGrid.setObjectName(AName);
        AGrid.SetColCount(8);
        AGrid.SetRowCount(14);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", AName, AName))->SetGrid(&AGrid);
    }

    void Init()
    {
        Made.clear();
        Calls.clear();
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
    }
    QString InitError()
    {
        try {
            Init();
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return {};
    }

    TOrviTableMap &Table(int AIndex) const { return *Template->TableMaps().Items(AIndex); }
    TManagerTestSet &Set(int AIndex) const { return *static_cast<TManagerTestSet *>(Manager->GetFormObjectSet(AIndex)); }
    static TGxComObject *Bound(TOrviScriptEngine &AEngine, const QString &AName)
    {
        std::int32_t index = -1;
        return AEngine.Names().Find(AName, index) ? AEngine.Names().GetItem(index)->Value().VObject : nullptr;
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid MainGrid;
    TOrviDataGrid SecondGrid;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
    QStringList Calls;
    std::vector<TManagerTestSet *> Made;
    std::vector<std::pair<TOrviUserFormBizObjectSetKind, TOrviUserFormBizObjectSetClasses::TFactory>> Registered;
};

} // namespace

TEST_F(TOrviUserFormBizTableManagerTest, a_master_and_a_vertical_table_give_two_sets_and_only_the_vertical_flag)
{
    Template->TableMaps().Delete(2);

    Init();

    ASSERT_EQ(Manager->GetCount(), 2);
    EXPECT_EQ(Set(0).Kind, uskSingle);
    EXPECT_EQ(Set(1).Kind, uskVertEx);
    EXPECT_EQ(Manager->GetMainBizObjectSet(), &Set(0));
    EXPECT_EQ(Manager->GetMainBizObject(), Set(0).GetBizObject(0));
    EXPECT_TRUE(Manager->HasVertTable());
    EXPECT_FALSE(Manager->HasHorzTable());
}

TEST_F(TOrviUserFormBizTableManagerTest, each_fill_direction_gets_its_set_kind_and_flags)
{
    struct TCase
    {
        TOrviFillDirection Direction;
        TOrviTableType Type;
        TOrviUserFormBizObjectSetKind Kind;
        bool Vert, Horz;
    };
    for (const TCase &c : {TCase{lfdHorz, lttComm, uskHorzEx, false, true}, TCase{lfdCross, lttComm, uskCross, true, true},
                           TCase{lfdVect, lttComm, uskVertEx, true, false},
                           TCase{lfdVect, lttFileList, uskFileList, true, false}}) {
        SCOPED_TRACE(int(c.Kind));
        Template = servicestest::SalesOrderTemplate();
        Template->TableMaps().Delete(1);
        Table(1).FillDirection = c.Direction;
        Table(1).TableType = c.Type;

        Init();

        ASSERT_EQ(Manager->GetCount(), 2);
        EXPECT_EQ(Set(1).Kind, c.Kind);
        EXPECT_EQ(Manager->HasVertTable(), c.Vert);
        EXPECT_EQ(Manager->HasHorzTable(), c.Horz);
    }
}

TEST_F(TOrviUserFormBizTableManagerTest, an_unknown_fill_direction_raises_and_keeps_the_sets_built_so_far)
{
    Table(2).FillDirection = TOrviFillDirection(4);

    EXPECT_EQ(InitError(), "暂时只支持基础数据, 向下明细表，交叉表");

    EXPECT_EQ(Manager->GetCount(), 2);
    EXPECT_EQ(Manager->GridEvents().ObserverCount(), 2);
}

TEST_F(TOrviUserFormBizTableManagerTest, a_kind_nobody_registered_raises)
{
    TOrviUserFormBizObjectSetClasses::Register(uskHorzEx, {});

    EXPECT_FALSE(InitError().isEmpty());

    EXPECT_EQ(Manager->GetCount(), 2);
}

TEST_F(TOrviUserFormBizTableManagerTest, a_set_failing_its_set_up_is_freed_and_forgotten_by_the_events)
{
    TOrviUserFormBizObjectSetClasses::Register(uskHorzEx, [this] {
        auto set = std::make_unique<TManagerTestSet>(uskHorzEx, Calls);
        set->ThrowOnInit = true;
        return set;
    });

    EXPECT_EQ(InitError(), "init failed");

    EXPECT_EQ(Manager->GetCount(), 2);
    EXPECT_EQ(Manager->GridEvents().ObserverCount(), 2);
    MainGrid.OnCellValueChanged2(&MainGrid, 2, 2);
}

TEST_F(TOrviUserFormBizTableManagerTest, every_set_is_initialised_in_order_with_the_options_and_key_fields)
{
    Init();

    const QStringList expected{"Init", QStringLiteral("Key %1 %2").arg(Table(1).RecOrderFieldName).arg(int(lftDouble)),
                               QStringLiteral("Key %1 %2").arg(Table(1).ObjIdFieldName).arg(int(lftString)),
                               "AllowEdit 1", "InitObjects", "ImageCellHelper", "Pivot 1010"};
    EXPECT_EQ(Calls.mid(6, 7), expected);
    EXPECT_EQ(Calls.mid(0, 6), expected.mid(0, 6));
    for (int i = 0; i < Manager->GetCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Set(i).GetOptions(), (1 << uboCopyStyle) | (1 << uboAtLeastOneObj) | (1 << uboAutoImgDBClick)
                                           | (1 << uboFilerRow));
        EXPECT_EQ(Set(i).FindField(Table(i).RecOrderFieldName)->FieldType(), lftDouble);
        EXPECT_EQ(Set(i).FindField(Table(i).ObjIdFieldName)->FieldType(), lftString);
        EXPECT_TRUE(Set(i).AllowEdit());
        EXPECT_NE(Set(i).GridMapQuery, nullptr);
    }
}

TEST_F(TOrviUserFormBizTableManagerTest, the_sets_style_grids_are_the_buffers_pristine_copies)
{
    MainGrid.GetCells(2, 2).SetAsString("样式");
    Init();

    TGxCustomDataGrid &copy = Set(1).StyleGridLoader(MainGrid);
    MainGrid.GetCells(2, 2).SetAsString("改过");

    EXPECT_EQ(&Set(2).StyleGridLoader(MainGrid), &copy);
    EXPECT_EQ(copy.GetCells(2, 2).GetAsString(), "样式");
    EXPECT_EQ(copy.parentWidget(), &GridParent);
    EXPECT_FALSE(copy.isVisibleTo(&GridParent));
    EXPECT_EQ(Manager->StyleGridBuffer().Count(), 1);

    Manager->Clear();

    EXPECT_EQ(Manager->StyleGridBuffer().Count(), 0);
    EXPECT_TRUE(GridParent.children().isEmpty());
}

TEST_F(TOrviUserFormBizTableManagerTest, grid_events_reach_the_first_set_claiming_the_cell_and_clear_forgets_all)
{
    Init();
    Set(1).Grid = &MainGrid;
    Set(1).Claim = QRect(2, 2, 1, 1);
    Set(2).Grid = &MainGrid;
    Set(2).Claim = QRect(2, 2, 1, 1);

    MainGrid.OnCellValueChanged2(&MainGrid, 2, 2);

    EXPECT_EQ(Set(1).ValueChanges, 1);
    EXPECT_EQ(Set(2).ValueChanges, 0);

    Manager->Clear();

    EXPECT_EQ(Manager->GetCount(), 0);
    EXPECT_EQ(Manager->GridEvents().ObserverCount(), 0);
    EXPECT_EQ(Manager->GetMainBizObjectSet(), nullptr);
    EXPECT_FALSE(Manager->HasVertTable());
}

TEST_F(TOrviUserFormBizTableManagerTest, activating_a_set_deselects_the_one_before)
{
    Init();
    Set(1).Grid = &SecondGrid;

    Set(0).Activate();
    Set(1).Activate();

    EXPECT_EQ(Manager->ActiveBizObjectSet(), &Set(1));
    EXPECT_FALSE(Set(0).GetSelected());
    EXPECT_TRUE(Set(1).GetSelected());
    EXPECT_EQ(Manager->GetActiveGrid(), &SecondGrid);
}

TEST_F(TOrviUserFormBizTableManagerTest, the_walks_reach_every_set_and_auto_select_goes_from_the_last)
{
    Init();
    Calls.clear();

    Manager->FinishEdit();
    Manager->Resize();
    Manager->AutoSelect();

    EXPECT_EQ(Calls, QStringList({"FinishEdit", "FinishEdit", "FinishEdit", "Resize", "Resize", "Resize",
                                  "AutoSelect " + Table(2).Name(), "AutoSelect " + Table(1).Name(),
                                  "AutoSelect " + Table(0).Name()}));
    EXPECT_FALSE(MainGrid.Selection().Visible());
    EXPECT_FALSE(SecondGrid.Selection().Visible());
}

TEST_F(TOrviUserFormBizTableManagerTest, the_area_name_finds_the_later_of_two_sets)
{
    Init();
    Set(1).AreaName = "区域";
    Set(1).Grid = &MainGrid;
    Set(2).AreaName = "区域";
    Set(2).Grid = &SecondGrid;

    EXPECT_EQ(Manager->FindBizObjectSetByAreaName("区域"), &Set(2));
    EXPECT_EQ(Manager->FindBizObjectSetByAreaName("别处"), nullptr);
}

TEST_F(TOrviUserFormBizTableManagerTest, master_fields_on_main_and_a_detail_naming_no_grid_lie_in_one_grid)
{
    for (const auto &field : *Template->GetMasterTableMap())
        field->SetGridName("main");
    Table(1).GridName.clear();
    Table(2).GridName.clear();
    Init();
    TGxCustomDataGrid *grid = nullptr;

    EXPECT_TRUE(Manager->IsInOneGrid(grid));
    EXPECT_EQ(grid, &MainGrid);

    Table(2).GridName = "second";

    EXPECT_FALSE(Manager->IsInOneGrid());
}

TEST_F(TOrviUserFormBizTableManagerTest, the_trigger_set_is_bound_by_its_trigger_record_and_the_arguments_when_asked)
{
    Init();
    TManagerTestEventArgs args(&Set(1), Set(1).GetBizObject(0));

    for (const bool addArgs : {false, true}) {
        SCOPED_TRACE(addArgs);
        TOrviScriptEngine engine;

        Manager->BuildScriptEngine(engine, &args, addArgs);

        EXPECT_EQ(Bound(engine, Set(1).GetPath()), Set(1).GetBizObject(0));
        EXPECT_EQ(Bound(engine, Set(0).GetPath()), &Set(0).ScriptObject);
        EXPECT_EQ(Bound(engine, Set(2).GetPath()), &Set(2).ScriptObject);
        EXPECT_EQ(Bound(engine, "事件参数"), addArgs ? &args : nullptr);
    }
}

TEST_F(TOrviUserFormBizTableManagerTest, a_vertical_table_alone_on_its_grid_loads_its_column_habits_from_a_checked_name)
{
    TOrviUserFormBizObjectSetClasses::Register(uskVertEx, [this] {
        auto set = std::make_unique<TManagerTestSet>(uskVertEx, Calls);
        set->OnlyOneTable = true;
        return set;
    });
    const QString expected = TOrviUserFormListHabit::GetFormListHabitFile(
        *Page.CreateSessionInfo(), Template->GetName() + "_明细", fhtForm);

    for (const QString caption : {"明细", "../x", "a\\b"}) {
        SCOPED_TRACE(caption.toStdString());
        Table(1).SetCaption(caption);

        Init();

        const QStringList habits = Calls.filter("Habit ");
        EXPECT_EQ(habits, caption == u"明细" ? QStringList{"Habit " + expected} : QStringList());
    }
}
