/*
 * Checks the script value type through its public conversions: writing JSON, reading as number,
 * text or boolean, wrapping engine values and comparing. The small helpers build reference-counted
 * values, so the tests free nothing themselves. Engine objects are mostly locals of a test, which
 * lets it change or destroy them and watch what the wrapper then reports. The cases fix two
 * different lifetimes: a wrapped object is read live, while a column is copied when it is
 * converted.
 */
#include "JScriptObject.h"

#include "GxFormulaValue.h"
#include "ScriptFuncs.h"

#include <gtest/gtest.h>

namespace {

TJScriptRef JsText(const QString &AText)
{
    return spNew<TJScriptObject>(AText);
}

TJScriptRef JsNumber(double AValue)
{
    return spNew<TJScriptObject>(AValue);
}

TJScriptRef JsArray(TJScriptArray AElements)
{
    return spNew<TJScriptObject>(std::move(AElements));
}

} // namespace

TEST(TJScriptObject, writes_objects_unquoted_and_arrays_element_by_element)
{
    scripttest::TOrderObject order;
    const TJScriptRef object = spNew<TJScriptObject>(&order);
    // The fourth element is an empty reference, not a null value; it has to be written as null
    // rather than followed.
    const TJScriptRef array = JsArray({JsNumber(1), JsText("a"), spNew<TJScriptObject>(true), TJScriptRef(), object});

    EXPECT_EQ(object->AsJSon(), "[object Object]");
    EXPECT_EQ(array->AsJSon(), "[1,\"a\",true,null,[object Object]]");
    EXPECT_EQ(JsArray({})->AsJSon(), "[]");
    // Indented output breaks lines with CR LF and adds two spaces a level, so the inner "b" stands
    // four spaces in.
    EXPECT_EQ(JsArray({JsNumber(1), JsArray({JsText("b")})})->AsJSon(TJScriptIndent::Yes),
              "[\r\n  1,\r\n  [\r\n    \"b\"\r\n  ]\r\n]");
}

TEST(TJScriptObject, escapes_texts_as_asked)
{
    struct TCase
    {
        QString Text;
        const char *Escaped;
        const char *Plain;
    };
    const TCase cases[] = {
        {"é/", R"("\u00e9\/")", R"("é\/")"},
        {"a\"b\\c", R"("a\"b\\c")", R"("a\"b\\c")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")", "\"\b\t\n\f\r\""},
        {QString(QChar(1)) + QChar(0) + QChar(0x7F) + QChar(0x4E2D), R"("\u0001\u0000)" "\x7F" R"(\u4e2d")",
         "\"\x01\\u0000\x7F中\""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Escaped);
        EXPECT_EQ(JsText(c.Text)->AsJSon(TJScriptIndent::No, TJScriptEscape::Yes), QString::fromUtf8(c.Escaped));
        EXPECT_EQ(JsText(c.Text)->AsJSon(TJScriptIndent::No, TJScriptEscape::No), QString::fromUtf8(c.Plain));
    }
}

TEST(TJScriptObject, converts_by_kind)
{
    scripttest::TOrderObject order;
    const TJScriptRef object = spNew<TJScriptObject>(&order);

    EXPECT_TRUE(object->AsBoolean());
    EXPECT_EQ(JsText("x")->AsString(), "x");
    EXPECT_EQ(JsNumber(2.5)->AsString(), "2.5");
    // With the next line this fixes rounding of halves to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4.
    EXPECT_EQ(JsNumber(2.5)->AsInteger(), 2);
    EXPECT_EQ(JsNumber(3.5)->AsInteger(), 4);
    EXPECT_EQ(JsText("12.5")->AsDouble(), 12.5);
    EXPECT_EQ(JsText("abc")->AsDouble(), 0);
    EXPECT_EQ(JsText("")->AsBoolean(), false);
    // Currency is an integer count of ten-thousandths, so 25000 stands for 2.5. In the other
    // direction 1.23456 is 12345.6 units and rounds to 12346.
    EXPECT_EQ(spNew<TJScriptObject>(std::int64_t(25000), TJScriptDataType::stCurrency)->AsJSon(), "2.5");
    EXPECT_EQ(spNew<TJScriptObject>(std::int64_t(25000), TJScriptDataType::stCurrency)->AsDouble(), 2.5);
    EXPECT_EQ(JsNumber(1.23456)->AsCurrency(), 12346);
    EXPECT_EQ(spNew<TJScriptObject>(std::int64_t(7))->AsJSon(), "7");
    EXPECT_FALSE(spNew<TJScriptObject>()->AsBoolean());
    EXPECT_EQ(spNew<TJScriptObject>()->AsJSon(), "null");

    // An object's truth value comes from its default value, read at the time of the call, and the
    // text "否" counts as false.
    order.Default = TextValue("否");
    EXPECT_FALSE(object->AsBoolean());
}

TEST(TJScriptObject, reads_an_engine_object_by_caption_until_its_end)
{
    auto order = std::make_unique<scripttest::TOrderObject>();
    const TJScriptRef object = TJScriptObject::ConvertObj(TGxFormulaValue([&] {
        TGxFormulaValue value;
        value.ValueType = fvObject;
        value.VObject = order.get();
        return value;
    }()));
    // Cloned before the object ends, so the checks below cover a second wrapper of the same
    // object.
    const TJScriptRef clone = object->Clone();

    EXPECT_EQ(object->I("数量"), 3);
    // The change comes after the conversion; seeing 8 shows that the wrapper reads the property
    // again and keeps no copy.
    order->Quantity = NumberValue(fvNumber, 8);
    EXPECT_EQ(object->O("数量")->AsDouble(), 8);
    EXPECT_EQ(object->S("名称"), "订单一");
    EXPECT_TRUE(clone->IsType(TJScriptDataType::stObject));

    // From here both wrappers would hold a dangling pointer if they did not learn of the object's
    // end. They turn into null, and property reads give an empty reference or 0.
    order.reset();

    EXPECT_TRUE(object->IsType(TJScriptDataType::stNull));
    EXPECT_TRUE(clone->IsType(TJScriptDataType::stNull));
    EXPECT_FALSE(object->O("数量"));
    EXPECT_EQ(object->I("数量"), 0);
    EXPECT_EQ(object->AsJSon(), "null");
}

TEST(TJScriptObject, converts_engine_values_and_arrays_once)
{
    scripttest::TTextColumn column;
    column.Items = {NumberValue(fvDate, 45000), TextValue("a"), BooleanValue(true), ErrorValue(3)};
    TGxFormulaValue columnValue;
    columnValue.ValueType = fvObject;
    columnValue.VObject = &column;

    const TJScriptRef array = TJScriptObject::ConvertObj(columnValue);
    // Emptied after the conversion, so the texts below can come only from elements already copied.
    // The error value in the column arrives as null.
    column.Items.clear();

    EXPECT_EQ(array->AsJSon(), "[45000,\"a\",true,null]");
    EXPECT_EQ(array->Clone()->AsJSon(), "[45000,\"a\",true,null]");
    // A null, an error and an object value without an object each give an empty reference, not a
    // null script value.
    EXPECT_FALSE(TJScriptObject::ConvertObj(TGxFormulaValue()));
    EXPECT_FALSE(TJScriptObject::ConvertObj(ErrorValue(3)));
    TGxFormulaValue noObject;
    noObject.ValueType = fvObject;
    EXPECT_FALSE(TJScriptObject::ConvertObj(noObject));

    TGxFormulaArrayItem items[3];
    items[0].ValueType = fvNumber;
    items[0].VNumber = 1;
    items[1].ValueType = fvString;
    items[1].VString = "b";
    // The third item was never filled in and is written as null.
    EXPECT_EQ(TJScriptObject::ConvertArray(items, 3)->AsJSon(), "[1,\"b\",null]");
}

TEST(TJScriptObject, compares_numbers_by_value_and_texts_ignoring_case)
{
    struct TCase
    {
        TJScriptRef Left;
        TJScriptRef Right;
        TJScriptCompareResult Result;
    };
    // Numbers, booleans and currency compare by value: true equals 1, and 30000 currency units are
    // 3, more than 2.5. A text against a number compares as text, so "10" is less than 9 because
    // "1" sorts before "9". Null against a text, or an array against a number, has no order and
    // gives cpError.
    const TCase cases[] = {
        {JsNumber(1), spNew<TJScriptObject>(true), TJScriptCompareResult::cpEqu},
        {JsNumber(2.5), spNew<TJScriptObject>(std::int64_t(3)), TJScriptCompareResult::cpLess},
        {spNew<TJScriptObject>(std::int64_t(30000), TJScriptDataType::stCurrency), JsNumber(2.5),
         TJScriptCompareResult::cpGreat},
        {JsText("abc"), JsText("ABC"), TJScriptCompareResult::cpEqu},
        {JsText("10"), JsNumber(9), TJScriptCompareResult::cpLess},
        {JsText("a"), spNew<TJScriptObject>(), TJScriptCompareResult::cpError},
        {JsArray({}), JsNumber(1), TJScriptCompareResult::cpError},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Left->AsJSon().toStdString() + " " + c.Right->AsJSon().toStdString());
        EXPECT_EQ(c.Left->Compare(*c.Right), c.Result);
    }
    // This overload reads its argument as JSON, so "2.0" is the number 2, a text needs its own
    // quotes, and what doesn't parse gives cpError.
    EXPECT_EQ(JsNumber(2)->Compare("2.0"), TJScriptCompareResult::cpEqu);
    EXPECT_EQ(JsText("b")->Compare("\"A\""), TJScriptCompareResult::cpGreat);
    EXPECT_EQ(JsNumber(2)->Compare("not json"), TJScriptCompareResult::cpError);
}
