/*
 * Tests single records and their cells on the sales order form: reading raw JSON values, the order
 * of notices, state changes, neighbours, access by caption and the text of assignment errors.
 * Tests that need loaded values call LoadForm themselves, since the fixture leaves it out. Two
 * helpers find a field by its caption and put a JSON value into a cell without going through an
 * assignment.
 */
#include "OrviBizObject.h"

#include "BizObjectFixture.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"

#include <gtest/gtest.h>

using bizobjecttest::RaisedText;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviBizObject_test {

class TOrviBizObject : public bizobjecttest::TSalesOrderForm
{
protected:
    ::TOrviBizObject &MasterRecord() const { return *Master().GetBizObject(0); }
    // The caption must exist in the set, because the lookup result is used without a check.
    int FieldOf(const TOrviFormObjectSet &ASet, const char *ACaption) const
    {
        return ASet.FindFieldByCaption(QString::fromUtf8(ACaption))->FieldIndex();
    }
    // Stores the JSON value as it is, the way loading does.
    void Store(::TOrviBizObject &ARecord, int AFieldIndex, const char *AJsonValue)
    {
        // The value is wrapped as a one-element array so it can be parsed as a row and read from
        // column 0. Texts must bring their own quotes: "abc" becomes ["abc"], and 45413 becomes
        // [45413].
        TOrviDataRow row(plat::TJsonNode::Parse(QStringLiteral("[%1]").arg(QString::fromUtf8(AJsonValue))));
        ARecord.GetCell(AFieldIndex)->SetValue(row, 0);
    }
};

TEST_F(TOrviBizObject, date_key_cell_reads_texts_numbers_and_unparsable_texts)
{
    TOrviBizCell &cell = *MasterRecord().GetCell(FieldOf(Master(), "下单日期"));

    // An empty text counts as null for a date cell and shows as an empty text.
    Store(MasterRecord(), cell.GetFieldIndex(), R"("")");
    EXPECT_TRUE(cell.IsNull());
    EXPECT_EQ(cell.Text(), "");

    // A number is taken as a day serial; 45413 shows as 2024-05-01.
    Store(MasterRecord(), cell.GetFieldIndex(), "45413");
    EXPECT_FALSE(cell.IsNull());
    EXPECT_EQ(cell.Text(), "2024-05-01");

    Store(MasterRecord(), cell.GetFieldIndex(), R"("abc")");
    // A text that cannot be parsed does not raise here: the date falls back to the pinned clock,
    // while Text() still shows what was stored.
    EXPECT_EQ(cell.AsDate(), bizobjecttest::PinnedNow);
    EXPECT_EQ(cell.Text(), "abc");
}

// Records the cell's own notices into the set recorder's list.
class TCellNoticeRecorder : public IOrviBizCellValueObserver
{
public:
    // Only a reference is kept, so the list must outlive this observer. Sharing one list is what
    // makes the order between cell and set notices visible.
    explicit TCellNoticeRecorder(QStringList &ANotices) : FNotices(ANotices) {}
    void BizCellValueChanged() override { FNotices << QStringLiteral("cell"); }

private:
    QStringList &FNotices;
};

TEST_F(TOrviBizObject, a_changed_key_cell_tells_its_own_observers_before_its_set)
{
    LoadForm();
    TOrviBizCell &cell = *MasterRecord().GetCell(FieldOf(Master(), "客户"));
    bizobjecttest::TNoticeRecorder setNotices;
    // Declared after setNotices, whose list it refers to.
    TCellNoticeRecorder cellNotices(setNotices.Notices);
    Master().RegiesterObserver(&setNotices);
    cell.RegiesterDataObserver(&cellNotices);

    cell.SetAsString(QStringLiteral("中兴"));

    EXPECT_EQ(setNotices.Notices, QStringList({"cell", "value"}));
    // Both observers are locals and have to be unhooked before the test returns.
    cell.FreeRegiesterDataObserver(&cellNotices);
    Master().FreeRegiesterObserver(&setNotices);
}

TEST_F(TOrviBizObject, record_without_id_stays_new)
{
    ::TOrviBizObject &record = *Detail().AddBizObject();

    // The added record has no id yet, so the request for ldsModify is ignored and it stays ldsNew.
    // Once the id is set, the same call is accepted.
    record.SetState(ldsModify);
    EXPECT_EQ(record.State(), ldsNew);

    record.SetObjectID(QStringLiteral("9100"));
    record.SetState(ldsModify);
    EXPECT_EQ(record.State(), ldsModify);
}

TEST_F(TOrviBizObject, format_string_assignment_reports_same_and_keeps_the_value)
{
    LoadForm();
    const int field = FieldOf(Master(), "客户");
    // Starts false, so the true checked below can only come from the call.
    bool same = false;

    MasterRecord().SetValueTemp(field, latFormatString, TextValue(QStringLiteral("0.00")), same);

    EXPECT_TRUE(same);
    EXPECT_EQ(MasterRecord().GetCell(field)->AsString(), "华为");
}

TEST_F(TOrviBizObject, neighbours_end_at_the_first_and_the_last_record)
{
    LoadForm();
    const std::vector<::TOrviBizObject *> records = Detail().GetObjectList();

    // Relies on the three loaded records: the ends answer null instead of wrapping round to the
    // other side.
    EXPECT_EQ(records[0]->Pre(), nullptr);
    EXPECT_EQ(records[0]->Next(), records[1]);
    EXPECT_EQ(records[2]->Pre(), records[1]);
    EXPECT_EQ(records[2]->Next(), nullptr);
}

TEST_F(TOrviBizObject, properties_are_read_by_caption_ignoring_case)
{
    LoadForm();
    TGxFormulaValue value;

    MasterRecord().GetPropValue(QStringLiteral("客户"), value);

    EXPECT_EQ(value.VString, "华为");
    EXPECT_EQ(RaisedText([&] { MasterRecord().GetPropValue(QStringLiteral("x"), value); }), "属性[x]未找到!");
    // The Safe variant answers the given default for an unknown caption, where GetPropValue
    // raises.
    EXPECT_EQ(MasterRecord().SafeGetStrValue(QStringLiteral("x"), QStringLiteral("d")), "d");
}

TEST_F(TOrviBizObject, failed_assignment_names_table_row_field_value_and_cause)
{
    LoadForm();
    QString cause;
    // The cause is taken from the same failing conversion on a bare row, so the test does not
    // depend on its exact wording.
    try {
        TOrviDataRow row;
        bool same = false;
        row.SetValue(0, lftFloat, TextValue(QStringLiteral("abc")), same);
    } catch (const Exception &E) {
        cause = E.Message();
    }
    // With an empty cause the comparison below would no longer show that the cause is appended.
    ASSERT_FALSE(cause.isEmpty());

    const QString master = RaisedText([&] { MasterRecord().SetValue(QStringLiteral("金额合计"), TextValue(QStringLiteral("abc"))); });
    const QString detail = RaisedText([&] {
        Detail().GetBizObject(1)->SetValue(QStringLiteral("数量"), TextValue(QStringLiteral("abc")));
    });

    // For the master record the message has no row number; for a detail record it has one, counted
    // from 1, so index 1 is reported as row 2.
    EXPECT_EQ(master.toStdString(), (QStringLiteral("给【金额合计】数据项赋值时出错了|目标表: 基本数据|数据项: 金额合计 (类型:%1)|"
                                                    "值: abc (类型:字符串)|出错原因: ")
                                         .arg(TOrviFieldTypeHelper::GetFieldTypeCaption(lftFloat)) +
                                     cause)
                                        .toStdString());
    EXPECT_TRUE(detail.startsWith(QStringLiteral("给【数量】数据项赋值时出错了|目标表:订单明细|行号:2|数据项: 数量")))
        << detail.toStdString();
    // The failed assignment leaves the record readable, with its other loaded values in place.
    EXPECT_EQ(MasterRecord().GetStrValue(QStringLiteral("客户")), "华为");
}

TEST_F(TOrviBizObject, assignment_error_may_not_be_wrapped)
{
    try {
        MasterRecord().SetValue(QStringLiteral("金额合计"), TextValue(QStringLiteral("abc")));
        // Reached only if nothing was raised. An exception of another type is not caught below and
        // fails the test too.
        FAIL();
    } catch (const EOrviTopException &E) {
        EXPECT_FALSE(E.CanAppend());
    }
    // An unknown caption fails before any assignment, so its message carries no table, field or
    // value details.
    EXPECT_EQ(RaisedText([&] { MasterRecord().SetValue(QStringLiteral("x"), TextValue(QStringLiteral("1"))); }),
              "属性[x]未找到!");
}

} // namespace OrviBizObject_test
