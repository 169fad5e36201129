/*
 * Ties a document's shape controls to the cells of business records and checks that values travel
 * both ways. Open puts a document on the fixture's panel, hands panel and manager to the layout
 * and shows the values; records exist only when LoadForm ran before it. Enter then pushes text
 * from a control towards its cell, Stored reads the cell back by field type, and RowTexts reads
 * what the detail rows show. Binding errors are compared by their message text.
 */
#include "OrviShapeFormLayout.h"

#include "GxDrawPanel.h"
#include "OrviBizField.h"
#include "OrviFormShapeControl.h"
#include "OrviFormatDateTime.h"
#include "OrviListBox.h"
#include "ShapeFormTestKit.h"

#include <QtWidgets/QLineEdit>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviShapeFormLayout_test {

using Orvi_Form_ShapeControl::TOrviShapeControl;
using shapeformtest::TShapeFormFixture;

// Counts the notices of one business cell.
class TCellNotices : public IOrviBizCellValueObserver
{
public:
    // The cell holds a pointer to this object until the destructor takes it off again, so the cell
    // must outlive the counter.
    explicit TCellNotices(TOrviBizCell &ACell) : FCell(ACell) { FCell.RegiesterDataObserver(this); }
    ~TCellNotices() override { FCell.FreeRegiesterDataObserver(this); }
    void BizCellValueChanged() override { ++Count; }
    int Count = 0;

private:
    TOrviBizCell &FCell;
};

class TShapeFormLayoutTest : public TShapeFormFixture
{
protected:
    // The layout goes before the panel whose document it holds.
    void TearDown() override
    {
        // Layout refers to the same object, so from here on it must not be used.
        FLayout.reset();
        TShapeFormFixture::TearDown();
    }
    // The document on the panel, the layout on both, the form's values shown.
    void Open(const QString &ADocument = shapeformtest::ShapeDocument())
    {
        // The document has to be there before InitDrawPanel: a panel without one leaves the layout
        // with HasNoStyle set, and Init then builds nothing.
        Panel->SetAsJson(ADocument);
        Layout.InitDrawPanel(*Panel);
        Layout.Init(Manager);
        Layout.UpdateFormValue();
    }
    TOrviShapeControl *BizCtrlOf(const QString &AFieldName) const
    {
        // A field that no control names gives null, which passes through the cast unchanged. Enter
        // uses the result directly, so it needs a bound field.
        const TOrviBizCtrlList &list = Layout.BaseInfoShapeList()->BizCtrlList();
        return static_cast<TOrviShapeControl *>(list.FindCtrl(Master().FindField(AFieldName)));
    }
    // AText arrives from the field's controls as a user's edit would bring it.
    void Enter(const QString &AFieldName, const QString &AText) const
    {
        TOrviShapeControl *control = BizCtrlOf(AFieldName);
        // DataChanged is handed the data cell and not the text, so the text has to be in the cell
        // first.
        control->ShapeCtrl()->SetValue(AText);
        control->DataChanged(control->ShapeCtrl());
    }
    // Needs a document whose data source matches the detail set; without a match FindDetailGroup
    // gives null.
    Orvi_Form_Layout::TOrviDetailGroup &Lines() const { return *Layout.FindDetailGroup(&Detail()); }
    IOrviTable &LinesTable() const { return *Root().FindDataSource(QStringLiteral("tableDefine1")); }
    TOrviListBox &LinesBox() const { return *Control<TOrviListBox>(QStringLiteral("lines")); }
    // The f1 text of each row control, in child order.
    QStringList RowTexts() const
    {
        QStringList texts;
        // Child 0 is not a row control, so the walk starts at 1: three rows mean four children.
        // The cast to a reference throws if a child is no data control.
        for (int i = 1; i < LinesBox().GetCount(); ++i)
            texts << dynamic_cast<IOrviDBControl &>(*LinesBox().GetChildControl(i)).GetValue().ToText();
        return texts;
    }

    // The cell's value as its type reads it.
    static QString Stored(TOrviBizCell &ACell)
    {
        // QString::number keeps six significant digits of a floating value, enough for a table of
        // expected texts but not for an exact comparison.
        switch (ACell.GetFieldType()) {
        case lftBoolean:
            return ACell.AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
        case lftInteger:
        case lftBigInt:
            return QString::number(ACell.AsInteger());
        case lftFloat:
        case lftDouble:
            return QString::number(ACell.AsFloat());
        default:
            return ACell.Text();
        }
    }

    // Must stay declared before Layout: members are initialised in this order, and the reference
    // binds to the object created here.
    std::unique_ptr<TOrviShapeFormLayout> FLayout = std::make_unique<TOrviShapeFormLayout>(nullptr);
    TOrviShapeFormLayout &Layout = *FLayout;
};

} // namespace OrviShapeFormLayout_test

using namespace OrviShapeFormLayout_test;

// Binding errors.

TEST_F(TShapeFormLayoutTest, a_panel_whose_root_is_no_shape_root_is_refused)
{
    TDrawPanel plain;

    EXPECT_EQ(bizobjecttest::RaisedText([&] { Layout.InitDrawPanel(plain); }),
              QStringLiteral("图形控件ShapeRoot未找到，请联系开发人员检查!"));
}

TEST_F(TShapeFormLayoutTest, a_panel_without_document_has_no_style_and_builds_nothing)
{
    Layout.InitDrawPanel(*Panel);

    // Neither call may raise here, although the main table is missing; the no-style flag keeps
    // them from looking for it.
    Layout.Init(Manager);
    Layout.UpdateFormValue();

    EXPECT_TRUE(Layout.HasNoStyle());
    EXPECT_EQ(Layout.BaseInfoShapeList(), nullptr);
    EXPECT_EQ(Layout.DetailGroupCount(), 0);
}

TEST_F(TShapeFormLayoutTest, a_missing_main_table_or_main_row_stops_the_build)
{
    Layout.InitDrawPanel(*Panel);
    // Clearing the flag by hand lets Init go on to build, so the panel without a document now
    // gives the missing table error.
    Layout.SetHasNoStyle(false);

    EXPECT_EQ(bizobjecttest::RaisedText([&] { Layout.Init(Manager); }),
              QStringLiteral("基本信息控件表IOrviTable未找到，请联系开发人员检查!"));

    Panel->SetAsJson(shapeformtest::ShapeDocument());
    // The empty name finds the main table. With row 0 deleted the table is found but its row is
    // not, which leads to the second message. InitDrawPanel runs again because the document was
    // replaced.
    Root().FindDataSource(QString())->DeleteRow(0);
    Layout.InitDrawPanel(*Panel);

    EXPECT_EQ(bizobjecttest::RaisedText([&] { Layout.Init(Manager); }),
              QStringLiteral("基本信息控件表的控件为空，请联系开发人员检查!"));
}

TEST_F(TShapeFormLayoutTest, a_document_without_master_controls_opens_without_master_row)
{
    LoadForm();

    // Only a list box, with no control for a master field: this must open without the missing row
    // error and still give each detail record its row.
    Open(R"({"version":"1.2.0","lines":{"className":"OrviListBox","dataSource":"tableDefine1",)"
         R"("item":{"className":"OrviEdit","fieldName":"f1"}}})");

    EXPECT_EQ(Layout.BaseInfoShapeList()->ShapeCtrlRow(), nullptr);
    EXPECT_EQ(Layout.BaseInfoShapeList()->BizCtrlList().Count(), 0);
    EXPECT_EQ(RowTexts(), (QStringList{"笔记本", "鼠标", "键盘"}));
}

// Binding.

TEST_F(TShapeFormLayoutTest, master_fields_bind_by_name_ignoring_case_and_the_rest_stay_apart)
{
    LoadForm();

    Open();

    EXPECT_EQ(ValueOf("edtCode"), QStringLiteral("SO0001")) << "the control names F1";
    EXPECT_EQ(ValueOf("lblCode"), QStringLiteral("SO0001"));
    EXPECT_EQ(BizCtrlOf("f2"), nullptr) << "no control names f2";
    EXPECT_NE(BizCtrlOf("f4"), nullptr);
    EXPECT_GE(LinesTable().GetFieldCount(), 1);
    // The data table does have this field, so the loop below shows that the layout left it
    // unbound, not that the document lacks it.
    EXPECT_GE(Root().FindDataSource(QString())->IndexOfFieldName("nosuch"), 0);
    for (int i = 0; i < Layout.BaseInfoShapeList()->BizCtrlList().Count(); ++i)
        EXPECT_NE(Layout.BaseInfoShapeList()->BizCtrlList().Items(i)->BizField()->FieldName(), u"nosuch");
    EXPECT_EQ(ValueOf("edtOrphan"), QString());
}

TEST_F(TShapeFormLayoutTest, a_detail_set_binds_only_to_a_data_source_of_its_exact_class_name)
{
    QString document = shapeformtest::ShapeDocument();
    // Only the case of the first letter changes. Field names bind regardless of case, data source
    // names do not.
    document.replace(QStringLiteral("\"tableDefine1\""), QStringLiteral("\"TableDefine1\""));

    Open(document);

    EXPECT_EQ(Layout.FindDetailGroup(&Detail()), nullptr);
    EXPECT_EQ(Layout.DetailGroupCount(), 0);
}

// Detail rows.

TEST_F(TShapeFormLayoutTest, appended_records_get_rows_and_row_controls_in_order)
{
    Open();
    ASSERT_EQ(LinesTable().GetRowCount(), 0);

    for (const char *goods : {"a", "b", "c"}) {
        // The row and its control exist before the text is set, so each text reaches the screen
        // through the binding and not through the initial fill.
        TOrviBizObject *record = Lines().AddItem()->BizObject();
        record->GetCellByField(record->GetField("f1"))->SetAsString(QString::fromLatin1(goods));
    }

    EXPECT_EQ(LinesTable().GetRowCount(), 3);
    EXPECT_EQ(RowTexts(), (QStringList{"a", "b", "c"}));

    Lines().Delete(1);

    EXPECT_EQ(LinesTable().GetRowCount(), 2);
    EXPECT_EQ(RowTexts(), (QStringList{"a", "c"}));
}

TEST_F(TShapeFormLayoutTest, a_record_deleted_elsewhere_takes_its_row_along)
{
    LoadForm();
    Open();

    // Removed from the set itself and not through Lines().Delete, so the group has to notice the
    // loss and drop item, row and row control.
    Detail().RemoveObject(Detail().GetBizObject(0));

    EXPECT_EQ(Lines().ItemCount(), 2);
    EXPECT_EQ(LinesTable().GetRowCount(), 2);
    EXPECT_EQ(RowTexts(), (QStringList{"鼠标", "键盘"}));
}

TEST_F(TShapeFormLayoutTest, a_row_answers_its_set_and_record)
{
    LoadForm();
    Open();
    TOrviBizObjectSet *set = nullptr;
    TOrviBizObject *record = nullptr;

    EXPECT_TRUE(Layout.GetBizObject(&LinesTable(), LinesTable().GetRow(1).get(), set, record));
    EXPECT_EQ(set, &Detail());
    EXPECT_EQ(record, Detail().GetBizObject(1));

    IOrviTable *main = Root().FindDataSource(QString()).get();
    EXPECT_TRUE(Layout.GetBizObject(main, main->GetRow(0).get(), set, record));
    EXPECT_EQ(set, &Master());
    EXPECT_EQ(record, Master().GetBizObject(0));

    // A null row is answered with false, not with an error.
    EXPECT_FALSE(Layout.GetBizObject(main, nullptr, set, record));
}

// Value flow.

TEST_F(TShapeFormLayoutTest, typing_into_an_edit_changes_the_cell_once_and_shows_in_every_control)
{
    LoadForm();
    Open();
    // Registered after loading, so the notices of the initial fill are not counted.
    TCellNotices notices(*MasterCell("f1"));

    // The point must lie on edtCode, whose editor Input() then returns.
    QTest::mouseClick(Panel->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    auto *editor = qobject_cast<QLineEdit *>(Panel->Input());
    ASSERT_NE(editor, nullptr);
    // The typed text has to replace SO0001; without the selection it would be mixed into it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("SO9"));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(ValueOf("edtCode"), QStringLiteral("SO9"));
    EXPECT_EQ(MasterCell("f1")->AsString(), QStringLiteral("SO9"));
    // Two controls show this cell, yet one edit may raise one notice only; an echo from the second
    // control would make it more.
    EXPECT_EQ(notices.Count, 1);
    EXPECT_EQ(ValueOf("lblCode"), QStringLiteral("SO9"));

    // The opposite direction: a change of the cell reaches both controls and must not be written
    // back, so the count goes from 1 to 2.
    MasterCell("f1")->SetAsString(QStringLiteral("SO7"));

    EXPECT_EQ(notices.Count, 2);
    EXPECT_EQ(ValueOf("edtCode"), QStringLiteral("SO7"));
    EXPECT_EQ(ValueOf("lblCode"), QStringLiteral("SO7"));
}

TEST_F(TShapeFormLayoutTest, values_convert_by_the_field_type)
{
    LoadForm();
    Open();
    // Made by the formatter itself, so the case does not depend on a particular date pattern.
    const QString date = TOrviFormatDateTime::DateToStr(45400);
    struct TCase
    {
        const char *Field;
        QString Text;
        QString Stored;
    };
    // For g1, "TRUE" and a number other than 0 read as true, while "yes" reads as false.
    // 2147483648 is one more than a signed 32-bit integer holds, so g7 gets 0, whereas g2 keeps
    // 3000000000.
    const TCase cases[] = {
        {"g1", "TRUE", "true"},       {"g1", "0", "false"},         {"g1", "yes", "false"},
        {"g1", "5", "true"},          {"g7", "2147483648", "0"},    {"g7", "-12", "-12"},
        {"g2", "3000000000", "3000000000"}, {"g3", "0.1", "0.1"}, {"f4", date, date},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QString::fromLatin1(test.Field), test.Text).toStdString());

        Enter(test.Field, test.Text);

        EXPECT_EQ(Stored(*MasterCell(test.Field)), test.Stored);
    }
    // Stored compares texts only; these two check the exact values.
    EXPECT_EQ(MasterCell("g2")->AsInteger(), 3000000000);
    EXPECT_EQ(MasterCell("g3")->AsFloat(), 0.1);
}

TEST_F(TShapeFormLayoutTest, a_cleared_date_is_null_and_an_unreadable_one_changes_nothing)
{
    LoadForm();
    Open();
    const QString loaded = MasterCell("f4")->Text();

    // Text that is no date leaves the cell alone, and the control goes back to the loaded date
    // instead of keeping the "x".
    Enter("f4", "x");

    EXPECT_EQ(MasterCell("f4")->Text(), loaded);
    EXPECT_EQ(ValueOf("edtDate"), loaded);

    for (const char *field : {"f4", "g4", "g5"}) {
        Enter(field, "");

        EXPECT_TRUE(MasterCell(field)->IsNull()) << field;
    }
    EXPECT_EQ(ValueOf("edtDate"), QString());
}

TEST_F(TShapeFormLayoutTest, the_business_side_shows_through_the_data_cells)
{
    LoadForm();
    Open();

    MasterCell("g1")->SetAsBoolean(true);
    // Too large for 32 bits, so a narrowing anywhere between cell and control would change the
    // shown digits.
    MasterCell("g2")->SetAsInteger(3000000000);
    MasterCell("g5")->SetAsDateTime(45413.5);

    EXPECT_EQ(ValueOf("edtFlag"), QStringLiteral("True"));
    EXPECT_EQ(ValueOf("edtBig"), QStringLiteral("3000000000"));
    EXPECT_EQ(ValueOf("edtStamp"), TOrviFormatDateTime::DateTimeToStr(45413.5));
}

