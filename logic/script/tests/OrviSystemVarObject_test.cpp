#include "OrviSystemVarObject.h"

#include "CookieStore.h"
#include "OrviException.h"
#include "OrviScriptEngine.h"
#include "QuillTest.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString PageUrl = QStringLiteral("http://127.0.0.1:8080/app/form/1");

TGxFormulaValue SystemValue(const QString &AExpression)
{
    TOrviScriptEngine engine;
    return engine.CalcExpression(AExpression);
}

} // namespace

TEST(TOrviSystemVarObject, constants_answer_their_captions)
{
    struct TCase
    {
        const char *Expression;
        TGxFormulaValueType Kind;
        long double Number;
    };
    const TCase cases[] = {
        {"常量.是", fvBoolean, 0},
        {"询问框结果常量.全否", fvNumber, 9},
        {"询问框结果常量.确定", fvNumber, 1},
        {"询问框结果常量.关闭", fvNumber, 11},
        {"通讯操作类型常量.坐席强拆", fvNumber, 11},
        {"通讯操作类型常量.班长监听", fvNumber, 0},
        {"座席状态常量.线路忙", fvNumber, 4},
        {"座席状态常量.准备中", fvNumber, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Expression);

        const TGxFormulaValue value = SystemValue(QString::fromUtf8(c.Expression));

        EXPECT_EQ(value.ValueType, c.Kind);
        if (c.Kind == fvNumber) {
            EXPECT_EQ(value.VNumber, c.Number);
        }
    }
    EXPECT_TRUE(SystemValue(QStringLiteral("常量.是")).VBoolean);
    EXPECT_EQ(SystemValue(QStringLiteral("常量.换行符")).VString, QStringLiteral("\r\n"));
    EXPECT_EQ(SystemValue(QStringLiteral("常量.空")).ValueType, fvNull);
}

TEST(TOrviSystemVarObject, unknown_captions_raise_whatever_the_spelling)
{
    TGxFormulaValue value;
    const QString captions[] = {QStringLiteral("是 "), QStringLiteral(" 是"), QStringLiteral("YES")};
    for (const QString &caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        try {
            TOrviConstObj::SingleInstance().GetPropValue(caption, value);
            FAIL() << "no error";
        } catch (const EOrviException &E) {
            EXPECT_EQ(E.Message(), QStringLiteral("属性[%1]未找到!").arg(caption));
        }
    }
    EXPECT_THROW(TOrviSystemVarObject::SingleInstance().GetPropValue(QStringLiteral("uuid"), value), EOrviException);
    EXPECT_THROW(TOrviAgentStateObj::SingleInstance().GetPropValue(QStringLiteral("忙"), value), EOrviException);
}

TEST(TOrviSystemVarObject, every_uuid_is_new)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

    const QString first = SystemValue(QStringLiteral("系统变量.UUID")).VString;
    const QString second = SystemValue(QStringLiteral("系统变量.UUID")).VString;

    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST(TOrviSystemVarObject, user_values_come_from_the_cookies_of_the_page_address)
{
    TOrviSystemVarObject &vars = TOrviSystemVarObject::SingleInstance();
    ASSERT_TRUE(plat::TCookieStore::SetCookie(PageUrl, QStringLiteral("orviUser=zhang; Path=/app/")));
    ASSERT_TRUE(plat::TCookieStore::SetCookie(PageUrl, QStringLiteral("orviAccount=z001; Path=/app/")));

    vars.InitUrl(PageUrl);
    const QString user = SystemValue(QStringLiteral("系统变量.当前用户姓名")).VString;
    const QString account = SystemValue(QStringLiteral("系统变量.当前用户登录帐号")).VString;
    const TGxFormulaValue depart = SystemValue(QStringLiteral("系统变量.当前用户所在部门"));
    vars.InitUrl(QStringLiteral("http://127.0.0.2/app/"));
    const QString elsewhere = SystemValue(QStringLiteral("系统变量.当前用户姓名")).VString;

    EXPECT_EQ(user, QStringLiteral("zhang"));
    EXPECT_EQ(account, QStringLiteral("z001"));
    EXPECT_EQ(depart.ValueType, fvString);
    EXPECT_EQ(depart.VString, QString());
    EXPECT_EQ(elsewhere, QString());
}

TEST(TOrviSystemVarObject, the_var_list_names_the_captions_in_order)
{
    QStringList list = {QStringLiteral("已有")};

    TOrviSystemVarObject::GetVarList(list);

    EXPECT_EQ(list, QStringList({"已有", "当前日期", "当前日期时间", "当前用户姓名", "当前用户登录账号",
                                 "当前用户部门编号", "当前用户所在部门", "当前用户部门全称", "当前用户所在机构",
                                 "当前用户所在机构全称", "UUID"}));
}
