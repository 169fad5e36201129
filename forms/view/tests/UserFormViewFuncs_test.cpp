/*
 * Checks what the open form's view offers to procedures and to a calling form: operation
 * interfaces, data tables, controls, row operations and returned data. The calls go through the
 * view's interfaces, often reached by dynamic_cast, as code that knows only IOrviBizView would
 * make them. The tests share the order's three detail records with the quantities 2, 4 and 1, so
 * the condition 数量>1 selects two of them. SetUp opens the form anew for each test, which lets one
 * of them delete rows.
 */
#include "UserFormView.h"

#include "ClientRegistration.h"
#include "OrviBizContentProcess.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataSrcDefine.h"
#include "OrviDataTable.h"
#include "OrviFitlerInfo.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"
#include "UserFormPageFixture.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <gtest/gtest.h>

namespace UserFormViewFuncsTest {

// What a dialog form returned: the main table's and the kept table's row
// counts, and whether they were one table.
class TRecordingReservoir : public IOrviFormReturnDataReservoir
{
public:
    explicit TRecordingReservoir(const QString &AName) : FName(AName) {}
    QString GetReturnDataName() override { return FName; }
    // Takes ownership of ADataTable. AFormMainTable is only borrowed and may be the very same
    // object.
    void SaveDataTable(TOrviDataTable &AFormMainTable, std::unique_ptr<TOrviDataTable> ADataTable) override
    {
        MainRows = AFormMainTable.GetDataRowCount();
        // Compared before the move, since ADataTable is null after it.
        IsMainTable = &AFormMainTable == ADataTable.get();
        FDataTable = std::move(ADataTable);
    }
    // Still owned by the reservoir; null until SaveDataTable has run.
    TOrviDataTable *GetDataTable() override { return FDataTable.get(); }

    // No valid row count, so a reservoir that was never filled cannot pass for one with an empty
    // main table.
    int MainRows = -1;
    bool IsMainTable = false;

private:
    QString FName;
    std::unique_ptr<TOrviDataTable> FDataTable;
};

// A view of the page process, form 5001 open.
class TUserFormViewFuncsTest : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        // The base starts the page process and registers the views first; Open needs both.
        TUserFormPageFixture::SetUp();
        Open();
    }

    TOrviUserFormBizObjectSet &Details() const
    {
        return *FView->BizTableManager().GetFormObjectSet(QStringLiteral("tableDefine1"));
    }
};

TEST_F(TUserFormViewFuncsTest, procedures_find_every_operation_interface_on_the_view)
{
    // Held as the base interface, so each cast below has to cross from it to another interface of
    // the same object. That works only while the view class itself inherits them all; a dropped
    // base still compiles here and shows as null.
    IOrviBizView *view = FView.get();

    EXPECT_NE(dynamic_cast<IOrviBizTableHorzMergeFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizTableMergeSameValueFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizObjectCtrlFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviDetailTableRowFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviDetailTableColFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviAutoRowHeightFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizTableFilterFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviRowPagebreakFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviTargetObjectFinder *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizTableStyleFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizTableTreeFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviGridFieldMapVisibleFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviFieldPositionVisibleFunc *>(view), nullptr);
    EXPECT_NE(dynamic_cast<IOrviBizTableLocateFunc *>(view), nullptr);
}

TEST_F(TUserFormViewFuncsTest, data_sources_and_tables_come_from_the_open_form)
{
    IOrviBizView &view = *FView;
    const auto filter = spNew<TOrviFitlerInfo>(QStringLiteral("本表单.订单明细.数量>1"), false);

    // Of the quantities 2, 4 and 1 the filter keeps 2 and 4.
    EXPECT_EQ(view.BuildSrcDataTable(QStringLiteral("tableDefine1"), *filter)->GetDataRowCount(), 2);
    EXPECT_EQ(view.FindBizClass(QStringLiteral("tableDefine1")),
              FView->FormController().FindBizClass(QStringLiteral("tableDefine1")));
    // The comparison above would also hold for two nulls; this rules that out.
    EXPECT_NE(view.FindBizClass(QStringLiteral("tableDefine1")), nullptr);
}

TEST_F(TUserFormViewFuncsTest, a_data_source_of_the_form_itself_fills_the_callers_table)
{
    IOrviBizView &view = *FView;
    const TspRef<IOrviCodeBlockContext> context = FView->CreateExceuteContext(nullptr);
    TOrviSelfData define;
    define.ObjClassName = QStringLiteral("tableDefine1");
    define.SetFilter(QStringLiteral("本表单.订单明细.数量>1"));
    TOrviDataTable table;

    // True tells that the form supplied the data; the rows are in the caller's own table, which is
    // checked next.
    ASSERT_TRUE(view.BuildSrcDataTable(*context, define, table));

    EXPECT_EQ(table.GetDataRowCount(), 2);
    // An index from 0 up means that the column was found by its caption.
    EXPECT_GE(table.FindDataColumnIndexByFieldCaption(QStringLiteral("数量")), 0);
}

TEST_F(TUserFormViewFuncsTest, form_controls_come_from_the_controller_else_from_the_base_view)
{
    IOrviBizView &view = *FView;

    // The controller is cast to the interface so that both sides are pointers to the same base
    // part of the object.
    EXPECT_EQ(view.FindFormCtrl(QStringLiteral("form"), QStringLiteral("selfForm")),
              static_cast<IOrviFormCtrl *>(&FView->FormController()));
    EXPECT_NE(view.FindFormCtrl(QStringLiteral("fieldStyle"), QStringLiteral("订单明细.数量.style")), nullptr);
    // The table exists but the field does not: the search ends with null and not with some other
    // control.
    EXPECT_EQ(view.FindFormCtrl(QStringLiteral("fieldStyle"), QStringLiteral("订单明细.没有.style")), nullptr);
}

TEST_F(TUserFormViewFuncsTest, row_operations_and_targets_reach_the_forms_tables)
{
    const TspRef<IOrviCodeBlockContext> context = FView->CreateExceuteContext(nullptr);
    TOrviBizObjectList found;

    dynamic_cast<IOrviTargetObjectFinder &>(*FView).Find(
        *context, {nullptr, FView->FindBizClass(QStringLiteral("tableDefine1")), sdtByCondition,
                   QStringLiteral("本表单.订单明细.数量>1")},
        found);
    EXPECT_EQ(found.size(), 2u);

    // Removes the two records found above, so one of three is left. The count below is taken from
    // a table built anew, without a condition.
    dynamic_cast<IOrviDetailTableRowFunc &>(*FView).DeleRowByCondition(QStringLiteral("tableDefine1"), *context,
                                                                      QStringLiteral("本表单.订单明细.数量>1"));
    EXPECT_EQ(FView->BuildSrcDataTable(QStringLiteral("tableDefine1"), *spNew<TOrviFitlerInfo>(QString(), true))
                  ->GetDataRowCount(),
              1);
}

TEST_F(TUserFormViewFuncsTest, returned_data_is_the_named_table_with_the_main_table_beside_it)
{
    struct TCase
    {
        const char *Name;
        int Rows;
        bool IsMainTable;
    };
    // The detail table is handed over beside the main table, so they are two objects; when the
    // main table itself is asked for, one object comes in both roles. The main table has one row
    // in either case.
    for (const TCase &c : {TCase{"tableDefine1", 3, false}, TCase{"tableDefine0", 1, true}}) {
        SCOPED_TRACE(c.Name);
        TRecordingReservoir reservoir{QString::fromLatin1(c.Name)};
        // The view is given a plain pointer to a local of this loop, so each round sets its own
        // before BuildReturnData.
        FView->SetReturnDataReservoir(&reservoir);

        FView->BuildReturnData();

        ASSERT_NE(reservoir.GetDataTable(), nullptr);
        EXPECT_EQ(reservoir.GetDataTable()->GetDataRowCount(), c.Rows);
        EXPECT_EQ(reservoir.MainRows, 1);
        EXPECT_EQ(reservoir.IsMainTable, c.IsMainTable);
    }
    // The last reservoir is gone with the loop while the view lives until TearDown, so the pointer
    // is cleared here.
    FView->SetReturnDataReservoir(nullptr);
}

} // namespace UserFormViewFuncsTest
