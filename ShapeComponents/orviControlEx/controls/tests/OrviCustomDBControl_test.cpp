#include "OrviCustomDBControl.h"

#include "ControlTestKit.h"
#include "OrviDataIntfs.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using controltest::TTestField;
using controltest::TTestPanel;
using controltest::TTestTable;

namespace {

// A data cell that records the controls linked to it.
class TRecordingCell : public TspInterfacedObject, public virtual IOrviData, public virtual IOrviDataLink
{
public:
    TOrviVariant GetValue() override { return {}; }
    TspRef<IInterface> GetObjectValue() override { return nullptr; }
    void SetValue(const TOrviVariant &) override {}
    void SetObjectValue(const TspRef<IInterface> &) override {}
    void SetMonitor(IOrviDataMonitor *) override {}
    int AddLink(IOrviDBControl *AControl) override
    {
        Linked.push_back(AControl);
        return int(Linked.size()) - 1;
    }
    bool RemoveLink(IOrviDBControl *) override { return false; }

    std::vector<IOrviDBControl *> Linked;
};

// A table that records the fields added to it.
class TRecordingTable : public TspInterfacedObject, public virtual IOrviTable
{
public:
    QString GetDataSourceName() override { return {}; }
    int GetRowCount() override { return 0; }
    int GetFieldCount() override { return int(Fields.size()); }
    TspRef<IOrviRow> GetRow(int) override { return nullptr; }
    TspRef<IInterface> GetField(int) override { return nullptr; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void BindingControl(IOrviRow *, IOrviDBRowControl *) override {}
    TspRef<IOrviRow> AddRowFormControl(IOrviDBRowControl *) override { return nullptr; }
    TspRef<IOrviRow> InsertRowFormControl(int, IOrviDBRowControl *) override { return nullptr; }
    TspRef<IOrviRow> AddRow() override { return nullptr; }
    TspRef<IOrviRow> InsertRow(int) override { return nullptr; }
    void ClearRows() override {}
    void DeleteRow(int) override {}
    void RemoveRow(IOrviRow *) override {}
    void AddField(const QString &AFieldName) override { Fields << AFieldName; }
    bool RemoveField(const QString &) override { return false; }
    int IndexOfFieldName(const QString &AFieldName) override { return int(Fields.indexOf(AFieldName)); }

    QStringList Fields;
};

// A monitor that records what the controls tell it.
class TRecordingMonitor : public TspInterfacedObject, public virtual IOrviCtlMonitor
{
public:
    void AssignValueFrom(IOrviDBControl *AControl) override { Values.push_back(AControl); }
    void AssignObjectFrom(IOrviDBControl *AControl) override { Objects.push_back(AControl); }

    std::vector<IOrviDBControl *> Values;
    std::vector<IOrviDBControl *> Objects;
};

// A field control that reports a change of its value.
class TChangingField : public TTestField
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestField, TChangingField>::Record("TChangingField");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    void UserChanged() { ValueChanged(); }
    void UserChangedPicture() { ObjectValueChanged(); }
};

class DBControlFixture : public ::testing::Test
{
protected:
    TOrviCustomDBControl *Load(const QString &AMembers, const char *AClass = "TestField")
    {
        const QString text = QStringLiteral(R"({"className":"%1",%2})").arg(QLatin1StringView(AClass), AMembers);
        return dynamic_cast<TOrviCustomDBControl *>(FDoc.Load(text, FPanel));
    }

    TTestDocument FDoc;
    TTestPanel *FPanel = FDoc.Add<TTestPanel>(nullptr, 400, 300);
};

} // namespace

TEST_F(DBControlFixture, a_field_binds_to_its_name_ignoring_case_through_the_cell)
{
    TOrviCustomDBControl *field = Load(QStringLiteral(R"("fieldName":"Name")"));
    TOrviCustomDBControl *other = Load(QStringLiteral(R"("fieldName":"Other")"));
    const TspRef<TRecordingCell> cell = spNew<TRecordingCell>();

    FPanel->BindData(cell.get(), QStringLiteral("NAME"));

    ASSERT_EQ(cell->Linked.size(), 1u);
    EXPECT_EQ(cell->Linked[0], static_cast<IOrviDBControl *>(field));
    EXPECT_EQ(field->GetFieldName(), QStringLiteral("Name"));
    EXPECT_EQ(other->GetPropertyValue(QStringLiteral("数据项")), TOrviVariant(QStringLiteral("Other")));
    FPanel->BindData(cell.get(), QString());
    EXPECT_EQ(cell->Linked.size(), 1u);
}

TEST_F(DBControlFixture, a_table_control_writes_its_data_source_and_has_no_field_name)
{
    TOrviCustomDBControl *table = Load(QStringLiteral(R"("dataSource":"Orders","fieldName":"x")"), "TestTable");

    const plat::JsonPtr json = plat::TJsonNode::Parse(table->GetAsJson());

    EXPECT_EQ(json->GetString(QStringLiteral("dataSource")), QStringLiteral("Orders"));
    EXPECT_FALSE(json->Contains(QStringLiteral("fieldName")));
    EXPECT_EQ(table->GetFieldName(), QString());
    EXPECT_EQ(table->FieldName(), QStringLiteral("Orders"));
    EXPECT_EQ(table->GetPropertyValue(QStringLiteral("数据表")), TOrviVariant(QStringLiteral("Orders")));
    EXPECT_TRUE(table->GetPropertyValue(QStringLiteral("数据项")).IsNull());
}

TEST_F(DBControlFixture, an_empty_field_name_is_neither_written_nor_registered)
{
    TOrviCustomDBControl *empty = Load(QStringLiteral(R"("w":"10")"));
    TOrviCustomDBControl *named = Load(QStringLiteral(R"("fieldName":"Amount")"));
    const TspRef<TRecordingTable> table = spNew<TRecordingTable>();

    FPanel->RegisterFields(table.get());

    const plat::JsonPtr json = plat::TJsonNode::Parse(empty->GetAsJson());
    EXPECT_FALSE(json->Contains(QStringLiteral("fieldName")));
    EXPECT_FALSE(json->Contains(QStringLiteral("dataSource")));
    EXPECT_EQ(table->Fields, QStringList({QStringLiteral("Amount")}));
    EXPECT_EQ(named->GetRowIndex(), 0);
}

TEST_F(DBControlFixture, fields_inside_a_field_control_register_too)
{
    TOrviCustomDBControl *outer = Load(QStringLiteral(R"("fieldName":"A")"));
    TTestField *inner = FDoc.Add<TTestField>(outer, 10, 10);
    inner->SetPropertyValue(QStringLiteral("数据项"), QStringLiteral("B"));
    const TspRef<TRecordingTable> table = spNew<TRecordingTable>();

    FPanel->RegisterFields(table.get());

    EXPECT_EQ(table->Fields, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DBControlFixture, a_changed_value_reaches_the_monitor_until_it_is_cleared)
{
    controltest::RegisterTestControls();
    auto *field = static_cast<TChangingField *>(TGxShape::Create(TChangingField::ClassRecord(), FPanel)->GetObject());
    const TspRef<TRecordingMonitor> monitor = spNew<TRecordingMonitor>();

    field->SetMonitor(monitor.get());
    field->UserChanged();
    field->UserChangedPicture();
    field->SetMonitor(nullptr);
    field->UserChanged();

    ASSERT_EQ(monitor->Values.size(), 1u);
    EXPECT_EQ(monitor->Values[0], static_cast<IOrviDBControl *>(field));
    EXPECT_EQ(monitor->Objects.size(), 1u);
}

TEST_F(DBControlFixture, the_data_source_of_a_field_is_its_nearest_bound_ancestors)
{
    TOrviCustomDBControl *field = Load(QStringLiteral(R"("fieldName":"A")"));

    EXPECT_FALSE(field->GetDataSource());
    EXPECT_EQ(field->GetDataSourceName(), QString());
    EXPECT_FALSE(field->GetShapeRoot());
}

TEST_F(DBControlFixture, a_copy_keeps_the_field_name)
{
    TOrviCustomDBControl *field = Load(QStringLiteral(R"("fieldName":"A")"));

    const TspRef<IOrviUIControl> clone = field->CloneControl(nullptr);

    EXPECT_EQ(dynamic_cast<TOrviCustomDBControl *>(clone.get())->FieldName(), QStringLiteral("A"));
}

TEST_F(DBControlFixture, a_table_control_collects_the_fields_of_its_children)
{
    TOrviCustomDBControl *table = Load(QStringLiteral(R"("dataSource":"Orders")"), "TestTable");
    TOrviCustomDBControl *field = Load(QStringLiteral(R"("fieldName":"A")"));
    TTestField *inner = FDoc.Add<TTestField>(table, 10, 10);
    inner->SetFieldName(QStringLiteral("Qty"));
    const TspRef<TRecordingTable> rows = spNew<TRecordingTable>();

    table->CollectChildFields(rows.get());
    field->CollectChildFields(rows.get());

    EXPECT_EQ(rows->Fields, QStringList({QStringLiteral("Qty")}));
}
