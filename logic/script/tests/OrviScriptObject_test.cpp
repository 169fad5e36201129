#include "OrviScriptObject.h"

#include "FormatSettings.h"
#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// An object reached through interfaces that answers one property.
class TCountedScriptObject : public TOrviScriptObject, public IInterface
{
public:
    int _AddRef() override { return ++FRefs; }
    int _Release() override { return --FRefs; }
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        AResult = TextValue(FName + u'.' + APropCaption);
    }

    QString FName;
    int FRefs = 0;
};

class TPlainItem : public IInterface
{
public:
    int _AddRef() override { return 1; }
    int _Release() override { return 1; }
};

template <typename TCall>
QString MessageOf(TCall ACall)
{
    try {
        ACall();
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(TOrviScriptObject, values_render_as_text_and_kind_names)
{
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());
    struct TCase
    {
        TGxFormulaValue Value;
        const char *Text;
        const char *Kind;
    };
    const TCase cases[] = {
        {TGxFormulaValue(), "NULL", "空值"},
        {BooleanValue(true), "-1", "Boolean"},
        {BooleanValue(false), "0", "Boolean"},
        {NumberValue(fvNumber, 0.1L + 0.2L), "0.3", "数字"},
        {TextValue(QStringLiteral("ab")), "ab", "字符串"},
        {ErrorValue(2), "错误对象", "错误对象"},
        {NumberValue(fvDate, 45413), "2024/5/1", "日期"},
        {NumberValue(fvDateTime, 45413), "2024/5/1", "日期时间"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);

        EXPECT_EQ(TOrviScriptObject::GetValueStr(c.Value), QString::fromUtf8(c.Text));
        EXPECT_EQ(TOrviScriptObject::GetValueTypeStr(c.Value), QString::fromUtf8(c.Kind));
    }
}

TEST(TOrviScriptObject, what_a_class_does_not_offer_raises)
{
    TCountedScriptObject object;
    TGxFormulaValue result;

    EXPECT_EQ(MessageOf([&] { object.Invoke(QStringLiteral("f"), NumberValue(fvNumber, 1), result); }),
              QStringLiteral("对象未实现方法[f],请检查"));
    EXPECT_EQ(MessageOf([&] { object.GetDefaultPropValue(result); }), QStringLiteral("没有默认值"));
    EXPECT_EQ(MessageOf([&] { object.TOrviScriptObject::GetPropValue(QStringLiteral("x"), result); }),
              QStringLiteral("x属性无实现,请联系开发人员检查"));
}

TEST(TOrviScriptObjectIntfListProxy, forwards_to_the_selected_item_and_holds_one_reference)
{
    TCountedScriptObject first;
    first.FName = QStringLiteral("a");
    TCountedScriptObject second;
    second.FName = QStringLiteral("b");
    const std::vector<IInterface *> items{&first, &second};
    TGxFormulaValue result;

    {
        TOrviScriptObjectIntfListProxy proxy(items);
        proxy.UpdateIndex(0);
        proxy.UpdateIndex(1);
        proxy.GetPropValue(QStringLiteral("x"), result);

        EXPECT_EQ(result.VString, QStringLiteral("b.x"));
        EXPECT_EQ(first.FRefs, 0);
        EXPECT_EQ(second.FRefs, 1);
    }
    EXPECT_EQ(second.FRefs, 0);
}

TEST(TOrviScriptObjectIntfListProxy, an_item_without_property_access_leaves_no_current_item)
{
    TCountedScriptObject object;
    TPlainItem plain;
    const std::vector<IInterface *> items{&object, &plain};
    TOrviScriptObjectIntfListProxy proxy(items);
    TGxFormulaValue result;
    proxy.UpdateIndex(0);

    const QString message = MessageOf([&] { proxy.UpdateIndex(1); });

    EXPECT_EQ(message, QStringLiteral("当前控件不支持IOrviScriptObject, 请联系开发人员检查！"));
    EXPECT_EQ(object.FRefs, 0);
    EXPECT_EQ(MessageOf([&] { proxy.GetPropValue(QStringLiteral("x"), result); }), message);
    EXPECT_THROW(proxy.UpdateIndex(2), EListError);
}
