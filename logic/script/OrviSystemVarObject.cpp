/*
 * Turns the caption read from a script object into a formula value. The session object computes
 * the date, the time and a new identifier on the spot, and takes the user's details from cookies
 * of the address last given to InitUrl. The constant objects search fixed tables or a short chain
 * of comparisons. A caption that matches nothing ends in the same raised error in all of them, so
 * a GetPropValue that returns has set its result. InitUrl has to come before a session value is
 * read, because the address starts out empty.
 */
#include "OrviSystemVarObject.h"

#include "CookieStore.h"
#include "GxFormulaEnvironment.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviTextUtils.h"

#include <QtCore/QStringView>

#include <utility>

namespace OrviSystemVars {

struct TNumberConst
{
    const char16_t *Caption;
    int Value;
};

[[noreturn]] void RaisePropNotFound(const QString &APropCaption)
{
    RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), APropCaption);
}

// N is deduced from the table, so a row can be added without keeping a count in step. On a miss
// the raise comes before any assignment and AResult stays as the caller passed it.
template <std::size_t N>
void NumberConstValue(const TNumberConst (&ATable)[N], const QString &APropCaption, TGxFormulaValue &AResult)
{
    for (const TNumberConst &item : ATable) {
        if (APropCaption == QStringView(item.Caption)) {
            AResult = NumberValue(fvNumber, item.Value);
            return;
        }
    }
    RaisePropNotFound(APropCaption);
}

// The value of one session cookie for the address; empty without it. The
// first cookie wins where several paths hold the name.
QString SessionCookie(const QString &AUrl, const QString &AName)
{
    // The pairs are cut as "name=value; name=value": "orviUser=Ann; orviUser=Bob" is first reduced
    // to "orviUser=Ann", and dropping the 8 letters of the name plus the equals sign leaves "Ann".
    const QString pairs = plat::TCookieStore::GetCookies(AUrl, plat::TCookieHttpOnly::Include, AName);
    const QString first = pairs.section(QStringLiteral("; "), 0, 0);
    // Without a cookie the text is empty and the start lies beyond its end; mid then gives an
    // empty text, so a missing session value is no error.
    return first.mid(AName.size() + 1);
}

// The session values by caption, with the cookie each is read from; the
// second spelling of the account is accepted but not listed.
const std::pair<const char16_t *, const char16_t *> SessionValues[] = {
    {u"当前用户姓名", u"orviUser"},
    {u"当前用户登录账号", u"orviAccount"},
    {u"当前用户登录帐号", u"orviAccount"},
    {u"当前用户部门编号", u"orviDepartCode"},
    {u"当前用户所在部门", u"orviDepartName"},
    {u"当前用户部门全称", u"orviDepartFullName"},
    {u"当前用户所在机构", u"orviOrgName"},
    {u"当前用户所在机构全称", u"orviOrgFullName"},
};

// Kept by hand beside SessionValues and the comparisons in GetPropValue: a caption added here
// alone would be listed but raise when read.
const char16_t *const VarList[] = {
    u"当前日期",         u"当前日期时间",     u"当前用户姓名",       u"当前用户登录账号", u"当前用户部门编号",
    u"当前用户所在部门", u"当前用户部门全称", u"当前用户所在机构", u"当前用户所在机构全称", u"UUID",
};

const TNumberConst AgentStates[] = {
    {u"准备中", 0}, {u"准备就绪", 1}, {u"用户锁定", 2}, {u"通话中", 3}, {u"线路忙", 4},
};

const TNumberConst CMCOperateTypes[] = {
    {u"班长监听", 0},     {u"呼叫转接", 1}, {u"准备就绪", 2}, {u"坐席咨询", 3},
    {u"咨询转移呼叫", 4}, {u"咨询返回", 5}, {u"三方通话", 6}, {u"用户静音", 7},
    {u"取消用户静音", 8}, {u"坐席主动外呼", 9}, {u"坐席强插", 10}, {u"坐席强拆", 11},
};

const TNumberConst MessageDlgResults[] = {
    {u"确定", 1}, {u"取消", 2}, {u"终止", 3}, {u"重试", 4},  {u"忽略", 5},  {u"是", 6},
    {u"否", 7},   {u"全部", 8}, {u"全否", 9}, {u"全是", 10}, {u"关闭", 11},
};

} // namespace OrviSystemVars

TOrviSystemVarObject &TOrviSystemVarObject::SingleInstance()
{
    static TOrviSystemVarObject instance;
    return instance;
}

void TOrviSystemVarObject::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (APropCaption == u"当前日期") {
        AResult = NumberValue(fvDate, TOrviFormatDateTime::GetDefaultDate());
        return;
    }
    if (APropCaption == u"当前日期时间") {
        AResult = NumberValue(fvDateTime, TGxFormulaEnvironment::Current().Now());
        return;
    }
    // Each read makes a new identifier, so an expression that names it twice gets two separate
    // calls.
    if (APropCaption == u"UUID") {
        AResult = TextValue(NewGuidText());
        return;
    }
    for (const auto &[caption, cookie] : OrviSystemVars::SessionValues) {
        if (APropCaption == QStringView(caption)) {
            AResult = TextValue(OrviSystemVars::SessionCookie(FUrl, QString::fromUtf16(cookie)));
            return;
        }
    }
    OrviSystemVars::RaisePropNotFound(APropCaption);
}

void TOrviSystemVarObject::GetVarList(QStringList &AVarList)
{
    for (const char16_t *name : OrviSystemVars::VarList)
        AVarList.append(QString::fromUtf16(name));
}

TOrviConstObj &TOrviConstObj::SingleInstance()
{
    static TOrviConstObj instance;
    return instance;
}

void TOrviConstObj::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    // The two truth captions give booleans here, whereas the question box object answers the same
    // captions with the numbers 6 and 7.
    if (APropCaption == u"是")
        AResult = BooleanValue(true);
    else if (APropCaption == u"否")
        AResult = BooleanValue(false);
    else if (APropCaption == u"空")
        AResult = TGxFormulaValue();
    else if (APropCaption == u"换行符")
        AResult = TextValue(QStringLiteral("\r\n"));
    else
        OrviSystemVars::RaisePropNotFound(APropCaption);
}

TOrviAgentStateObj &TOrviAgentStateObj::SingleInstance()
{
    static TOrviAgentStateObj instance;
    return instance;
}

void TOrviAgentStateObj::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    OrviSystemVars::NumberConstValue(OrviSystemVars::AgentStates, APropCaption, AResult);
}

TOrviCMCOperateTypeObj &TOrviCMCOperateTypeObj::SingleInstance()
{
    static TOrviCMCOperateTypeObj instance;
    return instance;
}

void TOrviCMCOperateTypeObj::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    OrviSystemVars::NumberConstValue(OrviSystemVars::CMCOperateTypes, APropCaption, AResult);
}

TOrviMessageDlgBtnConstObj &TOrviMessageDlgBtnConstObj::SingleInstance()
{
    static TOrviMessageDlgBtnConstObj instance;
    return instance;
}

void TOrviMessageDlgBtnConstObj::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    OrviSystemVars::NumberConstValue(OrviSystemVars::MessageDlgResults, APropCaption, AResult);
}
