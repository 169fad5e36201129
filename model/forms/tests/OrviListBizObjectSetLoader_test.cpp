/*
 * Checks how a data table's rows become records of the detail table's record set, and how later
 * tables reach those records by id. FillRows builds the source with columns f1 and orviId,
 * ExecuteLoad turns it into records, and UpdateBizObjects and UpdateErrorInfo then look up the
 * record that each orviId names. A long load lets the event loop run now and then, so work that
 * must not meet a half-filled set goes through RunWhenLoaded. The fixture's SetUp has already
 * called Init, so the tests start with a ready set.
 */
#include "OrviListBizObjectSetLoader.h"

#include "DetailBandFixture.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

using namespace detailbandtest;
using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

namespace {

// Counts the passes of the event loop: each delivery posts the next event,
// which the loop delivers on its next pass only.
class TLoopPassCounter : public QObject
{
public:
    // The first event is posted here, so counting starts with the first loop pass after
    // construction.
    TLoopPassCounter() { Post(); }
    int Passes = 0;

protected:
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::User)
            return QObject::event(AEvent);
        ++Passes;
        Post();
        return true;
    }

private:
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
};

class TOrviListBizObjectSetLoaderTest : public TDetailBandTest
{
protected:
    void SetUp() override
    {
        TDetailBandTest::SetUp();
        SetVertRows(5, 5);
        Init();
    }
    // Rows of 商品 "商品<i>" and object id "A<i>", from 1.
    static void FillRows(TOrviDataTable &ATable, int ACount)
    {
        // The column order fixes the indexes used below: 0 is f1, 1 is orviId.
        ATable.AddColumn(QStringLiteral("f1"), lftString);
        ATable.AddColumn(QStringLiteral("orviId"), lftString);
        for (int i = 1; i <= ACount; ++i) {
            TOrviDataRow &row = *ATable.AddDataRow();
            row.SetAsString(0, QStringLiteral("商品%1").arg(i));
            row.SetAsString(1, QStringLiteral("A%1").arg(i));
        }
    }
    // ACount rows loaded as a list.
    void LoadList(int ACount)
    {
        FillRows(List, ACount);
        TOrviListBizObjectSetLoader::ExecuteLoad(VertSet(), List);
    }
    // The cast to a reference throws std::bad_cast if the record has another type, so a wrong set
    // cannot pass unnoticed.
    TOrviVertExBizObject &VertRecord(int AIndex) const
    {
        return dynamic_cast<TOrviVertExBizObject &>(Record(VertSet(), AIndex));
    }

    // LoadList adds columns and rows without clearing first, so a test calls it at most once.
    TOrviDataTable List;
};

} // namespace

TEST_F(TOrviListBizObjectSetLoaderTest, a_long_list_pauses_every_500_rows_and_a_clear_arriving_meanwhile_waits)
{
    TOrviDataTable table;
    FillRows(table, 1200);
    TOrviVertExBizTable &set = VertSet();
    int countAtClear = -1;
    bool wasLoadingAtClear = true;
    // Queued before the load starts, this call can run only when the event loop turns, which here
    // happens inside a pause of ExecuteLoad. That puts the request for a clear in the middle of
    // the load.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // The inner work runs later than this call, and both capture locals by reference. That
            // holds because the locals live until the test ends, after ExecuteLoad has returned.
            TOrviListBizObjectSetLoader::RunWhenLoaded(set, [&] {
                wasLoadingAtClear = TOrviListBizObjectSetLoader::IsListLoading(set) || set.IsLoading();
                countAtClear = set.GetObjectCount();
                set.Clear();
            });
        },
        Qt::QueuedConnection);
    auto counter = std::make_unique<TLoopPassCounter>();
    int rowsLoaded = 0;

    TOrviListBizObjectSetLoader::ExecuteLoad(
        set, table, [&](TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *) { ++rowsLoaded; });
    // Read directly after the load, before another turn of the event loop could raise the count.
    const int passes = counter->Passes;
    counter.reset();

    // 1200 rows give a pause after row 500 and one after row 1000; the last 200 rows end without
    // one.
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(rowsLoaded, 1200);
    // At least, not exactly, 1200, because the set may hold more records than the table has rows.
    EXPECT_GE(countAtClear, 1200) << "the clear ran after the load, not in its pause";
    EXPECT_FALSE(wasLoadingAtClear);
    // A cleared set may still keep one record.
    EXPECT_LE(set.GetObjectCount(), 1);
    EXPECT_FALSE(TOrviListBizObjectSetLoader::IsListLoading(set));
}

TEST_F(TOrviListBizObjectSetLoaderTest, outside_a_list_load_the_work_runs_at_once)
{
    bool ran = false;

    TOrviListBizObjectSetLoader::RunWhenLoaded(VertSet(), [&] { ran = true; });

    EXPECT_TRUE(ran);
}

TEST_F(TOrviListBizObjectSetLoaderTest, updating_records_by_id_skips_unknown_ids)
{
    LoadList(3);
    TOrviDataTable update;
    update.AddColumn(QStringLiteral("f1"), lftString);
    update.AddColumn(QStringLiteral("orviId"), lftString);
    // A2 matches the second loaded record and ZZ matches none, so the callback must fire once and
    // no record may be created for ZZ.
    for (const auto &[goods, id] : {std::pair{u"新商品", u"A2"}, std::pair{u"无主", u"ZZ"}}) {
        TOrviDataRow &row = *update.AddDataRow();
        row.SetAsString(0, QString::fromUtf16(goods));
        row.SetAsString(1, QString::fromUtf16(id));
    }
    int told = 0;

    TOrviListBizObjectSetLoader::UpdateBizObjects(
        VertSet(), update, [&](TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *) { ++told; });

    EXPECT_EQ(told, 1);
    EXPECT_EQ(CellOf(VertSet(), 1, u"商品").GetText(), QStringLiteral("新商品"));
    EXPECT_EQ(CellOf(VertSet(), 0, u"商品").GetText(), QStringLiteral("商品1"));
    EXPECT_EQ(VertSet().FindBizObject(QStringLiteral("ZZ")), nullptr);
}

TEST_F(TOrviListBizObjectSetLoaderTest, error_info_without_its_message_column_raises_and_changes_nothing)
{
    LoadList(2);
    // Taken before the failing call, so that the comparison afterwards shows the record kept its
    // colour.
    const TColor before = VertRecord(1).SrcGridRow()->Style().BgColor();
    TOrviDataTable errors;
    // The caption is set because the expected message quotes it together with the missing column.
    errors.SetTableCaption(QStringLiteral("结果"));
    errors.AddColumn(QStringLiteral("orviId"), lftString);
    errors.AddColumn(QStringLiteral("m_error_code"), lftString);
    errors.AddDataRow()->SetAsString(0, QStringLiteral("A2"));

    const QString message = MessageOf([&] { TOrviListBizObjectSetLoader::UpdateErrorInfo(VertSet(), errors); });

    EXPECT_EQ(message, QStringLiteral("数据表[结果]中数据列[m_error_msg]未找到，请联系设计人员!"));
    EXPECT_EQ(VertRecord(1).SrcGridRow()->Style().BgColor(), before);
    EXPECT_TRUE(CellOf(VertSet(), 1, u"商品").Postil().isEmpty());
}

TEST_F(TOrviListBizObjectSetLoaderTest, error_info_turns_the_record_yellow_and_notes_the_error_at_its_leftmost_field)
{
    LoadList(2);
    TOrviDataTable errors;
    errors.AddColumn(QStringLiteral("orviId"), lftString);
    errors.AddColumn(QStringLiteral("m_error_code"), lftString);
    errors.AddColumn(QStringLiteral("m_error_msg"), lftString);
    // The id without a record comes along to show that it neither raises nor colours another
    // record.
    for (const char16_t *id : {u"A2", u"ZZ"}) {
        TOrviDataRow &row = *errors.AddDataRow();
        row.SetAsString(0, QString::fromUtf16(id));
        row.SetAsString(1, QStringLiteral("E7"));
        row.SetAsString(2, QStringLiteral("库存不足"));
    }

    TOrviListBizObjectSetLoader::UpdateErrorInfo(VertSet(), errors);

    // The value has its two low bytes full; as yellow this means red is the lowest byte and blue
    // the highest.
    EXPECT_EQ(VertRecord(1).SrcGridRow()->Style().BgColor(), TColor(0x00FFFF));
    EXPECT_EQ(CellOf(VertSet(), 1, u"商品").Postil(), QStringLiteral("E7, 错误信息:库存不足"));
    EXPECT_NE(VertRecord(0).SrcGridRow()->Style().BgColor(), TColor(0x00FFFF));
}
