/*
 * Checks how JSON text from a device event or from the clipboard becomes a data table and the
 * table map that describes its columns. InterchangeDocument wraps the rows in the document
 * envelope, an arguments object takes the text as it is, and BuildDataTable parses it and fills
 * the two pointers passed in. Bad text therefore raises in BuildDataTable and not on construction.
 * Both kinds of arguments face similar rows but word their errors differently, so the messages are
 * compared in full. Column types follow the values, with null fitting any type and integers giving
 * way to floats.
 */
#include "OrviDataInterchangeArgs.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>

#include <gtest/gtest.h>

namespace {

// The rows are put in verbatim and need not be an array, which lets the tests pass {} or [] to
// reach the structural checks.
QString InterchangeDocument(const QString &ARows)
{
    return QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"订单"},"dataSet":%1})").arg(ARows);
}

// The message the device arguments raise for the rows, empty when none.
QString InterchangeDeviceError(const QString &AText)
{
    // Built outside the try, so an exception from the constructor would reach the test instead of
    // passing for a message of BuildDataTable.
    const TOrviDeviceEventDataArgs args(u"scale"_qs, AText, u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;
    try {
        args.BuildDataTable(table, tableMap);
    } catch (const EOrviException &E) {
        // The message is handed back whole for exact comparison. When nothing is raised the result
        // is an empty string, which matches none of the expected texts.
        return E.Message();
    }
    return QString();
}

} // namespace

TEST(TOrviInterchangeEventArgs, columns_take_the_type_of_their_values_and_integers_widen_to_floats)
{
    // Column a holds 1 and then 2.5, b holds strings, and c is null before it is true. The three
    // columns thus cover widening, a plain type and a type settled late.
    const TOrviDeviceEventDataArgs args(u"scale"_qs, InterchangeDocument(R"([{"a":1,"b":"x","c":null},{"a":2.5,"b":"y","c":true}])"),
                                        u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;

    args.BuildDataTable(table, tableMap);

    ASSERT_EQ(table->GetDataColumnCount(), 3);
    EXPECT_EQ(table->DataColumns(0)->FieldType(), lftFloat);
    EXPECT_EQ(table->DataColumns(1)->FieldType(), lftString);
    EXPECT_EQ(table->DataColumns(2)->FieldType(), lftBoolean);
    ASSERT_EQ(table->GetDataRowCount(), 2);
    // Row 0 held the integer 1. It has to read as 1.0 once the 2.5 of the next row has made the
    // column a float.
    EXPECT_EQ(table->DataRows(0)->GetAsFloat(0), 1.0);
    EXPECT_EQ(table->DataRows(1)->GetAsFloat(0), 2.5);
    EXPECT_EQ(table->DataRows(1)->GetAsString(1), u"y"_qs);
    // The null stays null after the column has become boolean and does not turn into false.
    EXPECT_TRUE(table->DataRows(0)->IsNull(2));
    ASSERT_EQ(tableMap->Count(), 3);
    EXPECT_EQ(tableMap->FillDirection, lfdVect);
    EXPECT_NE(tableMap->FindFieldMapByCaption(u"b"_qs), nullptr);
    EXPECT_EQ(args.GetDataName(), u"订单"_qs);
    EXPECT_EQ(args.DeviceName(), u"scale"_qs);
}

TEST(TOrviInterchangeEventArgs, a_row_may_end_early_but_not_reorder_its_members)
{
    // The second row stops after b. Missing members at the end are allowed, and the cell for c is
    // left null.
    const TOrviDeviceEventDataArgs args(u"scale"_qs, InterchangeDocument(R"([{"a":1,"b":2,"c":3},{"a":1,"b":2}])"), u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;
    args.BuildDataTable(table, tableMap);
    ASSERT_EQ(table->GetDataRowCount(), 2);
    EXPECT_EQ(table->DataRows(1)->GetAsInt64(1), 2);
    EXPECT_TRUE(table->DataRows(1)->IsNull(2));
    // Here the second row leaves out b, so c comes second where the first row had it third. The
    // error names the member met out of place, and rows are counted from 1.
    EXPECT_EQ(InterchangeDeviceError(InterchangeDocument(R"([{"a":1,"b":2,"c":3},{"a":1,"c":3}])")),
              u"加载设备数据中的\"DataSet\"数组内容时出错, 错误原因设备数据集的第2行的【c】值的顺序与前面不一置, 请检查!!"_qs);
}

TEST(TOrviInterchangeEventArgs, bad_rows_raise_inside_the_wrapping_of_their_source)
{
    // Numbers widen from integer to float and nothing else converts, so a boolean followed by 1 is
    // refused. In the third case the null leaves the type open, "x" in row 2 makes the column a
    // string, and 1.5 is refused in row 3. Objects and arrays have no column type at all.
    const struct
    {
        QString Rows;
        // The inner part of the message. The comparison below adds the text that BuildDataTable
        // puts around it.
        QString Reason;
    } cases[] = {
        {R"([{"a":1},{"a":"x"}])", u"设备的数据集的第2行的【a】值的类型与前面不一置, 请检查!"_qs},
        {R"([{"a":true},{"a":1}])", u"设备的数据集的第2行的【a】值的类型与前面不一置, 请检查!"_qs},
        {R"([{"a":null},{"a":"x"},{"a":1.5}])", u"设备的数据集的第3行的【a】值的类型与前面不一置, 请检查!"_qs},
        {R"([{"a":{"b":1}}])", u"转换a的Json类型到数据项类型时出错: 不支持对象"_qs},
        {R"([{"a":[1]}])", u"转换a的Json类型到数据项类型时出错: 不支持数组"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rows.toStdString());
        // The wrapping adds its own exclamation mark, so a reason that already ends in one gives
        // two in a row, while the object and array reasons end in a single one.
        EXPECT_EQ(InterchangeDeviceError(InterchangeDocument(c.Rows)),
                  u"加载设备数据中的\"DataSet\"数组内容时出错, 错误原因"_qs + c.Reason + u'!');
    }
}

TEST(TOrviInterchangeEventArgs, a_document_without_rows_names_what_is_missing)
{
    // Each text passes the check that stopped the one before: not JSON at all, JSON without the
    // array member, a member that is no array, and an array without rows. These messages come
    // bare, without the prefix that row errors get.
    const struct
    {
        QString Text;
        QString Device;
        QString Clipboard;
    } cases[] = {
        {u"not json"_qs, u"设备数据不是json格式，请检查!"_qs, u"剪贴板的文本不是json格式，请检查!"_qs},
        {u"{}"_qs, u"设备数据中缺少\"DataSet\"数组属性节点，请检查!"_qs, u"剪贴板的文本缺少\"DataSet\"数组属性节点，请检查!"_qs},
        {InterchangeDocument(u"{}"_qs), u"设备数据中的\"DataSet\"不是数组json节点，请检查!"_qs,
         u"剪贴板中文本中的\"DataSet\"不是数组json节点，请检查!"_qs},
        {InterchangeDocument(u"[]"_qs), u"设备数据中\"DataSet\"数组json节点为空，请检查!"_qs,
         u"剪贴板中文本中的\"DataSet\"数组json节点为空，请检查!"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const TOrviClipboardChangedEventArgs clipboard(c.Text, u"订单"_qs);
        std::unique_ptr<TOrviDataTable> table;
        std::unique_ptr<TOrviTableMap> tableMap;
        // Stays empty when nothing is raised, as with the device helper, and so fails the
        // comparison.
        QString clipboardError;
        try {
            clipboard.BuildDataTable(table, tableMap);
        } catch (const EOrviException &E) {
            clipboardError = E.Message();
        }

        EXPECT_EQ(InterchangeDeviceError(c.Text), c.Device);
        EXPECT_EQ(clipboardError, c.Clipboard);
    }
}

TEST(TOrviInterchangeEventArgs, a_clone_carries_text_and_names)
{
    const TOrviDeviceEventDataArgs args(u"scale"_qs, InterchangeDocument(u"[{\"a\":1}]"_qs), u"订单"_qs);

    const std::unique_ptr<TOrviEventArgs> clone = args.Clone();

    // Clone answers the base type. The cast to a reference throws if the copy is of another class,
    // so a sliced copy cannot pass.
    const auto &copy = dynamic_cast<const TOrviDeviceEventDataArgs &>(*clone);
    EXPECT_EQ(copy.DeviceName(), u"scale"_qs);
    EXPECT_EQ(copy.Data(), args.Data());
    EXPECT_EQ(copy.GetDataName(), u"订单"_qs);
}

TEST(TOrviInterchangeEventArgs, the_clipboard_words_its_row_errors_as_its_own)
{
    const struct
    {
        QString Rows;
        // Swapping a and b in the second row makes b the first member out of place, so b is the
        // one named.
        QString Reason;
    } cases[] = {
        {R"([{"a":1,"b":2},{"b":2,"a":1}])", u"剪贴板中的数据集的第2行的【b】值的顺序与前面不一置, 请检查!"_qs},
        {R"([{"a":1},{"a":"x"}])", u"剪贴板中的数据集的第2行的【a】值的类型与前面不一置, 请检查!"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Rows.toStdString());
        const TOrviClipboardChangedEventArgs args(InterchangeDocument(c.Rows), u"订单"_qs);
        std::unique_ptr<TOrviDataTable> table;
        std::unique_ptr<TOrviTableMap> tableMap;

        const QString message = quilltest::RaisedMessage<Exception>([&] { args.BuildDataTable(table, tableMap); });

        EXPECT_EQ(message, u"加载剪贴板中的\"DataSet\"数组内容时出错, 错误原因"_qs + c.Reason + u'!');
        // The first row was good in both cases, yet the caller's pointers stay empty. A failure in
        // a later row must not hand out a table filled halfway.
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(tableMap, nullptr);
    }
}

TEST(TOrviInterchangeEventArgs, a_failed_structural_check_creates_no_table)
{
    // Valid JSON, but without the array member, so the build stops before any row is read.
    const TOrviClipboardChangedEventArgs args(u"{\"other\":1}"_qs, u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { args.BuildDataTable(table, tableMap); }),
              u"剪贴板的文本缺少\"DataSet\"数组属性节点，请检查!"_qs);

    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(tableMap, nullptr);
}

TEST(TOrviInterchangeEventArgs, a_column_of_nulls_takes_the_type_of_its_first_value)
{
    // The leading null leaves the type open, true in the second row settles it as boolean, and the
    // null in the third does not change it.
    const TOrviDeviceEventDataArgs args(u"scale"_qs, InterchangeDocument(R"([{"a":null},{"a":true},{"a":null}])"),
                                        u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;

    args.BuildDataTable(table, tableMap);

    EXPECT_EQ(table->DataColumns(0)->FieldType(), lftBoolean);
    // The field map has to report the same type as the column, although the type was not known
    // when the first row was read.
    EXPECT_EQ(tableMap->FindFieldMapByCaption(u"a"_qs)->FieldType(), lftBoolean);
    EXPECT_TRUE(table->DataRows(1)->GetAsBoolean(0));
    EXPECT_TRUE(table->DataRows(2)->IsNull(0));
}

TEST(TOrviInterchangeEventArgs, a_key_first_seen_last_in_a_later_row_adds_a_field_there)
{
    // c follows the known members a and b, so it extends the columns and does not count as out of
    // order.
    const TOrviDeviceEventDataArgs args(u"scale"_qs, InterchangeDocument(R"([{"a":1,"b":"x"},{"a":2,"b":"y","c":3}])"),
                                        u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;

    args.BuildDataTable(table, tableMap);

    ASSERT_EQ(tableMap->Count(), 3);
    const TOrviFieldMap *added = tableMap->Items(2);
    EXPECT_EQ(added->Caption(), u"c"_qs);
    EXPECT_EQ(added->Name(), u"c"_qs);
    // Grid columns count from 1 while items count from 0, so item 2 lies in column 3. Its row
    // stays 1 even though the value first came with the second data row.
    EXPECT_EQ(added->Col, 3);
    EXPECT_EQ(added->Row, 1);
    EXPECT_EQ(added->FieldType(), lftInteger);
    // The row read before c appeared gets a null in the new column.
    EXPECT_TRUE(table->DataRows(0)->IsNull(2));
    EXPECT_EQ(table->DataRows(1)->GetAsInt64(2), 3);
    // The range ends one past the last field: three fields in columns 1 to 3 give 4. The second
    // data row does not add to its height.
    EXPECT_EQ(tableMap->GridRange, (plat::TRect{1, 1, 4, 1}));
}

TEST(TOrviInterchangeEventArgs, two_keys_give_fields_in_columns_1_and_2_and_a_range_to_column_3)
{
    const TOrviClipboardChangedEventArgs args(InterchangeDocument(R"([{"名称":"钢笔","数量":2}])"), u"订单"_qs);
    std::unique_ptr<TOrviDataTable> table;
    std::unique_ptr<TOrviTableMap> tableMap;

    args.BuildDataTable(table, tableMap);

    // Two fields in columns 1 and 2, so the end of the range is 3.
    EXPECT_EQ(tableMap->GridRange, (plat::TRect{1, 1, 3, 1}));
    EXPECT_EQ(tableMap->FillDirection, lfdVect);
    EXPECT_EQ(tableMap->Items(0)->Col, 1);
    EXPECT_EQ(tableMap->Items(1)->Col, 2);
    EXPECT_EQ(tableMap->Items(1)->Row, 1);
    // With no fraction in the column the 2 stays an integer.
    EXPECT_EQ(table->DataColumns(1)->FieldType(), lftInteger);
}

TEST(TOrviInterchangeEventArgs, expressions_cannot_read_a_property_of_the_arguments)
{
    TOrviClipboardChangedEventArgs clipboard(InterchangeDocument(u"[{\"a\":1}]"_qs), u"订单"_qs);
    TOrviDeviceEventDataArgs device(u"scale"_qs, InterchangeDocument(u"[{\"a\":1}]"_qs), u"订单"_qs);
    TGxFormulaValue value;

    // The refusal begins with the property name as it was asked for, here 数据 and for the device
    // 设备名.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { clipboard.GetPropValue(u"数据"_qs, value); }),
              u"数据属性无实现,请联系开发人员检查"_qs);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { device.GetPropValue(u"设备名"_qs, value); }),
              u"设备名属性无实现,请联系开发人员检查"_qs);
    EXPECT_EQ(device.GetTriggerBizObject(), nullptr);
    EXPECT_EQ(device.GetTriggerBizObjectSet(), nullptr);
}

TEST(TOrviInterchangeEventArgs, a_clipboard_clone_keeps_its_texts)
{
    // The text is not JSON, and cloning still carries it over unchanged, so a copy can be made
    // without the text being parsed.
    const TOrviClipboardChangedEventArgs args(u"剪贴板文本"_qs, u"订单"_qs);

    const std::unique_ptr<TOrviEventArgs> clone = args.Clone();

    const auto &copy = dynamic_cast<const TOrviClipboardChangedEventArgs &>(*clone);
    EXPECT_EQ(copy.Data(), u"剪贴板文本"_qs);
    EXPECT_EQ(copy.GetDataName(), u"订单"_qs);
}
