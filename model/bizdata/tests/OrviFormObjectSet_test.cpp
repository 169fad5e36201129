#include "OrviFormObjectSet.h"

#include "BizObjectFixture.h"

#include <gtest/gtest.h>

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviFormObjectSet_test {

// Every change it is told of as "<field caption>@<record index>".
class TChangeRecorder : public IOrviValueChangedObserver
{
public:
    QStringList Changes;
    void ValueChanged(TOrviBizField *AField, TOrviBizObject *ABizObject) override
    {
        Changes << AField->FieldCaption() + u'@' + QString::number(ABizObject->GetObjectIndex());
    }
};

class TOrviFormObjectSet : public bizobjecttest::TSalesOrderForm
{
protected:
    void SetUp() override
    {
        TSalesOrderForm::SetUp();
        LoadForm();
    }

    // The record orders of the detail table, from AFrom on.
    QString Orders(int AFrom = 0) const
    {
        QStringList orders;
        for (int i = AFrom; i < Detail().GetObjectCount(); ++i)
            orders << QString::number(Detail().GetBizObject(i)->GetRecOrder());
        return orders.join(u',');
    }
    void SetOrders(std::initializer_list<double> AOrders)
    {
        int i = 0;
        for (double order : AOrders)
            Detail().GetBizObject(i++)->SetRecOrder(order);
    }
};

TEST_F(TOrviFormObjectSet, inserted_records_take_orders_between_their_neighbours)
{
    const struct
    {
        std::initializer_list<double> Orders;
        int Index;
        bool IsUp;
        const char *Expected;
    } cases[] = {
        {{1, 2, 3}, 0, false, "1,1.25,1.5,1.75,2,3"},
        {{4, 4, 5}, 1, true, "4,4.5,5,5.5,4,5"},
        {{1, 2, 3}, 0, true, "-2,-1,0,1,2,3"},
        {{1, 2, 3}, 7, true, "1,2,3,4,5,6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected);
        Manager.Build(Template, true);
        LoadForm();
        SetOrders(c.Orders);

        ASSERT_TRUE(Detail().InsertObjects(c.Index, c.IsUp, 3));

        EXPECT_EQ(Orders(), c.Expected);
    }
}

TEST_F(TOrviFormObjectSet, inserting_nothing_does_nothing)
{
    EXPECT_FALSE(Detail().InsertObjects(1, false, 0));
    EXPECT_EQ(Detail().GetObjectCount(), 3);
}

TEST_F(TOrviFormObjectSet, field_observers_hear_edits_but_not_loads_or_system_fields)
{
    TChangeRecorder recorder;
    TOrviFormObject &record = *Detail().GetFormObject(1);
    TOrviBizField *amount = Detail().FindFieldByCaption(QStringLiteral("数量"));
    record.RegisterObserver(amount, &recorder);
    record.RegisterObserver(amount, &recorder);

    record.SetValue(QStringLiteral("数量"), TextValue(QStringLiteral("5")));
    record.SetValue(QStringLiteral("单价"), TextValue(QStringLiteral("5")));
    record.SetObjectID(QStringLiteral("9100"));
    LoadForm();
    record.UnregisterObserver(amount, &recorder);
    record.SetValue(QStringLiteral("数量"), TextValue(QStringLiteral("6")));

    EXPECT_EQ(recorder.Changes.join(u','), "数量@1");
}

TEST_F(TOrviFormObjectSet, master_record_is_never_empty_and_always_sent)
{
    TOrviFormObject &master = *Master().GetFormObject(0);

    EXPECT_EQ(master.State(), ldsModify);
    master.SetState(ldsNone);
    EXPECT_EQ(master.State(), ldsModify);
    master.ClearValue();
    EXPECT_FALSE(master.IsEmpty(true));
    EXPECT_EQ(master.GetObjectID(), "5001");
}

TEST_F(TOrviFormObjectSet, recreated_saved_record_leaves_its_id_as_removed)
{
    TOrviFormObject &record = *Detail().GetFormObject(0);

    record.Recreate();

    QStringList removed;
    Detail().GetRemovedObject(removed);
    EXPECT_EQ(removed, QStringList{QStringLiteral("9001")});
    EXPECT_TRUE(record.IsNew());
    EXPECT_EQ(record.State(), ldsNew);
    EXPECT_TRUE(record.IsEmpty(true));
}

TEST_F(TOrviFormObjectSet, deleting_keeps_saved_ids_and_clearing_deletes_every_record)
{
    Detail().AddBizObject();
    Detail().DelObject(1);
    Detail().DelObjectByCondition(Context, QString());

    QStringList removed;
    Detail().GetRemovedObject(removed);
    EXPECT_EQ(removed.join(u','), "9002,9003,9001");
    EXPECT_EQ(Detail().GetObjectCount(), 0);
}

} // namespace OrviFormObjectSet_test
