/*
 * Drives a data cell (TOrviDBData), a row of cells and a table of rows against test controls,
 * without any real database. A cell passes a value typed into one linked control on to the others
 * and tells its observer, while a value set on the cell goes to the controls silently. Fields fix
 * the width of the rows that a table makes, and binding links the cells of a row to controls by
 * field name. A table built on a data source also creates and drops a row control along with each
 * row. The fixtures share one test document in run status, which owns the controls.
 */
#include "OrviDataClasses.h"

#include "ControlTestKit.h"
#include "Exception.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using controltest::TTestDataSource;
using controltest::TTestDocument;
using controltest::TTestPanel;
using controltest::TTestValue;

namespace {

// An observer that counts the notices of its cells.
class TCellObserver : public TspInterfacedObject, public virtual IOrviDataMonitor
{
public:
    // Appends without looking for duplicates, so the size of the list is the number of notices and
    // not the number of different cells.
    void DataChanged(IOrviData *AData) override { Changed.push_back(AData); }

    std::vector<IOrviData *> Changed;
};

// FDoc has to stay the first member: A and B are initialised by Field(), which adds controls to
// the document.
class DataCell : public ::testing::Test
{
protected:
    // Both default controls carry the field name "a", as two controls showing the same field
    // would. The cell tests link them by pointer, so the equal names do no harm.
    TTestValue *Field(const QString &AName = QStringLiteral("a"))
    {
        TTestValue *field = FDoc.Add<TTestValue>(nullptr, 40, 20);
        field->SetFieldName(AName);
        return field;
    }

    TTestDocument FDoc{ssRun};
    TspRef<TOrviDBData> FCell = spNew<TOrviDBData>();
    TspRef<TCellObserver> FMonitor = spNew<TCellObserver>();
    TTestValue *A = Field();
    TTestValue *B = Field();
};

} // namespace

TEST_F(DataCell, links_a_control_once_and_numbers_a_second_one)
{
    // The result is the position in the cell: 0 for the first control and again 0 while it is the
    // only one, then 1 for the second. Once there are two, linking either again gives -1, as null
    // does.
    EXPECT_EQ(FCell->AddLink(A), 0);
    EXPECT_EQ(FCell->AddLink(A), 0);
    EXPECT_EQ(FCell->AddLink(B), 1);
    EXPECT_EQ(FCell->AddLink(B), -1);
    EXPECT_EQ(FCell->AddLink(A), -1);
    EXPECT_EQ(FCell->AddLink(nullptr), -1);

    // Five calls named A or B, yet each was attached once: repeated and refused links must not set
    // the monitor again.
    EXPECT_EQ(A->Monitors, 1);
    EXPECT_EQ(B->Monitors, 1);
    // The cast picks the IOrviCtlMonitor base of the cell, the pointer that the control holds.
    // Other bases of the same object may have other addresses.
    EXPECT_EQ(A->Monitor(), static_cast<IOrviCtlMonitor *>(FCell.get()));
}

TEST_F(DataCell, once_emptied_reads_nothing_and_sets_nobody)
{
    FCell->AddLink(A);
    FCell->AddLink(B);

    // Removing a control that is no longer linked gives false, but removing null counts as done
    // and gives true.
    EXPECT_TRUE(FCell->RemoveLink(A));
    EXPECT_TRUE(FCell->RemoveLink(B));
    EXPECT_FALSE(FCell->RemoveLink(B));
    EXPECT_TRUE(FCell->RemoveLink(nullptr));
    // With no control linked there is nowhere to put the value: the cell keeps no copy, so the
    // read below gives null and the former controls stay untouched.
    FCell->SetValue(QStringLiteral("x"));

    EXPECT_TRUE(FCell->GetValue().IsNull());
    EXPECT_FALSE(FCell->GetObjectValue());
    EXPECT_TRUE(A->Value.IsNull());
    EXPECT_TRUE(B->Value.IsNull());
    EXPECT_EQ(A->Monitor(), nullptr);
    EXPECT_EQ(FCell->AddLink(A), 0) << "the emptied list numbers from 0 again";
}

TEST_F(DataCell, a_single_control_is_removed_only_when_it_is_the_one)
{
    FCell->AddLink(A);

    // B was never linked, so the call must fail and leave A in place. The value written straight
    // into A below shows that the link survived, since the cell reads it from there.
    EXPECT_FALSE(FCell->RemoveLink(B));
    EXPECT_EQ(FCell->GetValue(), TOrviVariant());
    A->Value = QStringLiteral("v");
    EXPECT_EQ(FCell->GetValue(), TOrviVariant(QStringLiteral("v")));
    EXPECT_TRUE(FCell->RemoveLink(A));
    EXPECT_EQ(A->Monitor(), nullptr);
}

TEST_F(DataCell, typing_into_one_control_reaches_the_others_and_one_notice)
{
    FCell->AddLink(A);
    FCell->AddLink(B);
    FCell->SetMonitor(FMonitor.get());

    // Type plays the user's input, unlike a direct write to Value. Passing the text on to B must
    // not count as a second input, so the observer gets one notice and not two.
    A->Type(QStringLiteral("typed"));

    EXPECT_EQ(B->Value, TOrviVariant(QStringLiteral("typed")));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(FMonitor->Changed.size(), 1u);
    EXPECT_EQ(FMonitor->Changed[0], static_cast<IOrviData *>(FCell.get()));
}

TEST_F(DataCell, typing_into_the_only_control_sends_the_notice_alone)
{
    FCell->AddLink(A);
    FCell->SetMonitor(FMonitor.get());

    // With no second control there is nothing to pass on, but the observer must still hear of the
    // change.
    A->Type(QStringLiteral("typed"));

    EXPECT_EQ(FMonitor->Changed.size(), 1u);
    EXPECT_EQ(FCell->GetValue(), TOrviVariant(QStringLiteral("typed")));
}

TEST_F(DataCell, an_object_typed_into_one_control_reaches_the_others)
{
    FCell->AddLink(A);
    FCell->AddLink(B);
    FCell->SetMonitor(FMonitor.get());
    // Any reference-counted object will do as the value, since only its identity is compared. This
    // observer is not attached to the cell.
    const TspRef<IInterface> picture = spNew<TCellObserver>();

    // The input comes from the second control this time, so the value has to travel back to the
    // first.
    B->TypeObject(picture);

    EXPECT_EQ(A->Object, picture);
    EXPECT_EQ(FCell->GetObjectValue(), picture);
    EXPECT_EQ(FMonitor->Changed.size(), 1u);
}

TEST_F(DataCell, a_value_set_on_the_cell_reaches_every_control_without_a_notice)
{
    FCell->AddLink(A);
    FCell->AddLink(B);
    FCell->SetMonitor(FMonitor.get());

    // Setting through the cell is the program's own change, so neither the value nor the object
    // may come back as a notice.
    FCell->SetValue(QStringLiteral("x"));
    FCell->SetObjectValue(FMonitor.get());

    EXPECT_EQ(A->Value, TOrviVariant(QStringLiteral("x")));
    EXPECT_EQ(B->Value, TOrviVariant(QStringLiteral("x")));
    EXPECT_EQ(B->Object.get(), static_cast<IInterface *>(FMonitor.get()));
    EXPECT_TRUE(FMonitor->Changed.empty());
    // The silence lasts only for the set itself. Typing afterwards must produce a notice again, or
    // one SetValue would cut the observer off for good.
    A->Type(QStringLiteral("y"));
    EXPECT_EQ(FMonitor->Changed.size(), 1u) << "the observer is back";
}

TEST_F(DataCell, resetting_the_links_deletes_the_controls)
{
    // This reference keeps A alive after the document has dropped it, so that its monitor can be
    // read below. B has no such reference and is not touched after the reset.
    const TspRef<IOrviDBControl> keep(A);
    A->SetIsCanDelete(true);
    B->SetIsCanDelete(true);
    FCell->AddLink(A);
    FCell->AddLink(B);
    // Counted after both controls are in the document, so the drop of exactly 2 shows that they
    // were taken out of the root and not just unlinked.
    const int before = FDoc.Root->GetCount();

    FCell->ResetLinks();

    EXPECT_EQ(FDoc.Root->GetCount(), before - 2);
    EXPECT_EQ(A->Monitor(), nullptr);
    EXPECT_TRUE(FCell->GetValue().IsNull());
}

TEST_F(DataCell, a_deleted_control_leaves_its_cell)
{
    const TspRef<IOrviDBControl> keep(A);
    A->SetIsCanDelete(true);
    FCell->AddLink(A);
    FCell->AddLink(B);

    // The deletion itself has to unlink A. The value set next therefore reaches B alone, and the
    // kept A still reads null.
    A->Delete();
    FCell->SetValue(QStringLiteral("x"));

    EXPECT_TRUE(A->Value.IsNull());
    EXPECT_EQ(A->Monitor(), nullptr);
    EXPECT_EQ(B->Value, TOrviVariant(QStringLiteral("x")));
}

TEST_F(DataCell, a_cell_that_goes_clears_the_monitor_of_its_controls)
{
    FCell->AddLink(A);
    FCell->AddLink(B);

    // Drops the fixture's reference while two controls still point at the cell. Their monitors
    // must be cleared on the way out, or the typing below would call into a destroyed object.
    FCell.reset();
    A->Type(QStringLiteral("nobody hears"));

    EXPECT_EQ(A->Monitor(), nullptr);
    EXPECT_EQ(B->Monitor(), nullptr);
    EXPECT_TRUE(B->Value.IsNull());
}

TEST_F(DataCell, a_control_linked_again_elsewhere_keeps_the_newer_cell)
{
    FCell->AddLink(A);
    const TspRef<TOrviDBData> other = spNew<TOrviDBData>();
    // The second link replaces A's monitor although the first cell still lists A. When that older
    // cell goes, it may clear a monitor only if it is still its own, otherwise A would lose the
    // newer cell.
    other->AddLink(A);

    FCell.reset();

    EXPECT_EQ(A->Monitor(), static_cast<IOrviCtlMonitor *>(other.get()));
}

// ---- rows and tables

TEST(DataRow, gives_its_cells_by_index_and_nothing_outside)
{
    // The cells exist as soon as the row does. For a count of 2 the valid indexes are 0 and 1;
    // both 2 and -1 give null instead of raising an error.
    const TspRef<TOrviDBRow> row = spNew<TOrviDBRow>(2);

    EXPECT_EQ(row->GetCount(), 2);
    EXPECT_TRUE(row->GetData(0));
    EXPECT_TRUE(row->GetData(1));
    EXPECT_FALSE(row->GetData(2));
    EXPECT_FALSE(row->GetData(-1));
    EXPECT_NE(row->GetData(0), row->GetData(1));
}

namespace {

// A null data source makes FMain the main table: it has no name and creates no row controls.
class DataTable : public ::testing::Test
{
protected:
    TTestDocument FDoc{ssRun};
    TspRef<TOrviDBSource> FMain = spNew<TOrviDBSource>(nullptr);
};

} // namespace

TEST_F(DataTable, keeps_one_field_per_name_whatever_its_letter_case)
{
    FMain->AddField(QStringLiteral("Name"));
    // Differs from the first name in case alone, so it adds nothing and "b" gets index 1, not 2.
    FMain->AddField(QStringLiteral("NAME"));
    FMain->AddField(QStringLiteral("b"));

    EXPECT_EQ(FMain->GetFieldCount(), 2);
    EXPECT_EQ(FMain->IndexOfFieldName(QStringLiteral("name")), 0);
    EXPECT_EQ(FMain->IndexOfFieldName(QStringLiteral("B")), 1);
    EXPECT_EQ(FMain->IndexOfFieldName(QStringLiteral("c")), -1);
    auto *field = dynamic_cast<TOrviDBField *>(FMain->GetField(1).get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFieldName(), QStringLiteral("b"));
    EXPECT_EQ(field->GetFieldIndex(), 1);
    EXPECT_FALSE(FMain->GetField(2));
}

TEST_F(DataTable, removing_a_field_takes_its_cell_out_of_every_row)
{
    FMain->AddField(QStringLiteral("a"));
    FMain->AddField(QStringLiteral("b"));
    FMain->AddField(QStringLiteral("c"));
    const TspRef<IOrviRow> first = FMain->AddRow();
    const TspRef<IOrviRow> second = FMain->AddRow();
    // The cell of "c" at index 2. Once "b" is gone the same object must stand at index 1, which
    // shows that rows lose the right cell and keep the others.
    const TspRef<IOrviData> kept = first->GetData(2);
    // Held across the removal so that the field can still be asked for its index, which becomes -1
    // when it belongs to no table.
    const TspRef<IInterface> field = FMain->GetField(1);

    EXPECT_FALSE(FMain->RemoveField(QStringLiteral("x")));
    EXPECT_EQ(first->GetCount(), 3);
    EXPECT_TRUE(FMain->RemoveField(QStringLiteral("B")));

    EXPECT_EQ(FMain->GetFieldCount(), 2);
    EXPECT_EQ(first->GetCount(), 2);
    EXPECT_EQ(second->GetCount(), 2);
    EXPECT_EQ(first->GetData(1), kept);
    EXPECT_EQ(dynamic_cast<TOrviDBField *>(field.get())->GetFieldIndex(), -1);
}

TEST_F(DataTable, the_main_table_adds_rows_only_with_fields_and_inserts_none)
{
    // A row without fields would have no cells, so the table returns null and adds nothing.
    EXPECT_FALSE(FMain->AddRow());
    FMain->AddField(QStringLiteral("a"));

    const TspRef<IOrviRow> row = FMain->AddRow();

    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetCount(), 1);
    // Inserting is refused here even at a valid index; the row count of 1 below confirms that
    // nothing slipped in.
    EXPECT_FALSE(FMain->InsertRow(0));
    EXPECT_EQ(FMain->GetRowCount(), 1);
    EXPECT_EQ(FMain->GetRow(0), row);
    EXPECT_FALSE(FMain->GetRow(1));
    EXPECT_EQ(FMain->GetDataSourceName(), QString());
}

TEST_F(DataTable, binds_a_row_to_the_controls_named_by_its_fields)
{
    auto *panel = FDoc.Add<TTestPanel>(nullptr, 200, 100);
    auto *a = FDoc.Add<TTestValue>(panel, 40, 20);
    auto *b = FDoc.Add<TTestValue>(panel, 40, 20);
    a->SetFieldName(QStringLiteral("A"));
    b->SetFieldName(QStringLiteral("b"));
    FMain->AddField(QStringLiteral("a"));
    FMain->AddField(QStringLiteral("B"));
    const TspRef<IOrviRow> row = FMain->AddRow();

    // The panel has no field name of its own: the binding searches its children and matches "A" to
    // "a" and "b" to "B" without regard to case.
    FMain->BindingControl(row.get(), panel);
    row->GetData(0)->SetValue(1);
    row->GetData(1)->SetValue(2);

    EXPECT_EQ(a->Value, TOrviVariant(1));
    EXPECT_EQ(b->Value, TOrviVariant(2));
}

TEST_F(DataTable, binding_a_row_of_another_width_links_nothing)
{
    auto *a = FDoc.Add<TTestValue>(nullptr, 40, 20);
    a->SetFieldName(QStringLiteral("a"));
    FMain->AddField(QStringLiteral("a"));
    // Made while the table had one field, so the row holds one cell. The field added next makes
    // the table 2 wide, and the binding then refuses the row instead of linking part of it.
    const TspRef<IOrviRow> row = FMain->AddRow();
    FMain->AddField(QStringLiteral("b"));

    FMain->BindingControl(row.get(), a);
    FMain->BindingControl(nullptr, a);
    FMain->BindingControl(row.get(), nullptr);

    EXPECT_EQ(a->Monitors, 0);
}

TEST_F(DataTable, deleting_a_row_outside_the_list_raises_the_list_index_error)
{
    FMain->AddField(QStringLiteral("a"));
    FMain->AddRow();

    // With one row, 0 is the only valid index. DeleteRow raises on 1 and -1, whereas GetRow
    // answers an index past the end with null.
    EXPECT_TRUE(quilltest::Raised<EListError>([this] { FMain->DeleteRow(1); }));
    EXPECT_TRUE(quilltest::Raised<EListError>([this] { FMain->DeleteRow(-1); }));
    FMain->DeleteRow(0);
    EXPECT_EQ(FMain->GetRowCount(), 0);
}

namespace {

// A data source with one row template that holds a field "qty".
class SourceTable : public ::testing::Test
{
protected:
    // The child added here is the template at index 0 of the data source. Its name matches the
    // table's field, which is what lets a new row bind to its copy.
    void SetUp() override
    {
        FSource->SetFieldName(QStringLiteral("Orders"));
        FDoc.Add<TTestValue>(FSource, 40, 20)->SetFieldName(QStringLiteral("qty"));
        FTable->AddField(QStringLiteral("qty"));
    }

    TTestDocument FDoc{ssRun};
    TTestDataSource *FSource = FDoc.Add<TTestDataSource>(nullptr, 300, 200);
    TspRef<TOrviDBSource> FTable = spNew<TOrviDBSource>(FSource);
};

} // namespace

TEST_F(SourceTable, a_row_comes_with_its_row_control_bound_to_it)
{
    const TspRef<IOrviRow> row = FTable->AddRow();

    ASSERT_TRUE(row);
    EXPECT_EQ(FTable->GetDataSourceName(), QStringLiteral("Orders"));
    // The template at index 0 plus the copy made for the row at index 1. Setting 7 on the row's
    // cell must reach the copy.
    EXPECT_EQ(FSource->GetCount(), 2);
    auto *copy = dynamic_cast<TTestValue *>(FSource->GetChild(1)->GetObject());
    ASSERT_NE(copy, nullptr);
    row->GetData(0)->SetValue(7);
    EXPECT_EQ(copy->Value, TOrviVariant(7));
}

TEST_F(SourceTable, rows_leave_with_their_row_controls)
{
    const TspRef<IOrviRow> first = FTable->AddRow();
    // Goes in front, so the order is now second, first. That decides the indexes expected in
    // Deleted below.
    const TspRef<IOrviRow> second = FTable->InsertRow(0);
    ASSERT_TRUE(second);
    EXPECT_EQ(FTable->GetRow(0), second);

    // Removes index 1; the repeat finds no such row and must not delete another. DeleteRow(0) then
    // takes the second row, giving {1, 0}. ClearRows drops the last one through a single clear of
    // the data source, so no third index is recorded.
    FTable->RemoveRow(first.get());
    FTable->RemoveRow(first.get());
    FTable->DeleteRow(0);
    FTable->AddRow();
    FTable->ClearRows();

    EXPECT_EQ(FSource->Deleted, std::vector<int>({1, 0}));
    EXPECT_EQ(FSource->Cleared, 1);
    EXPECT_EQ(FTable->GetRowCount(), 0);
}

TEST_F(SourceTable, no_row_control_gives_no_row)
{
    // Takes the template away. Without a row control the table must give up the whole row, not
    // keep one that nothing shows.
    FSource->ClearChild();

    EXPECT_FALSE(FTable->AddRow());
    EXPECT_EQ(FTable->GetRowCount(), 0);
}

TEST_F(SourceTable, an_update_brackets_the_data_source_and_its_context)
{
    // One call marks both the data source and the drawing context as busy. EndUpdate must undo
    // both, and the context's update count returning to 0 shows that the calls balance.
    FTable->BeginUpdate();

    EXPECT_TRUE(FSource->Updating());
    EXPECT_TRUE(FDoc.Context.GetStatus() & ssRealigning);
    FTable->EndUpdate();
    EXPECT_FALSE(FSource->Updating());
    EXPECT_FALSE(FDoc.Context.GetStatus() & ssRealigning);
    EXPECT_EQ(FDoc.Context.UpdateCount(), 0);
}
