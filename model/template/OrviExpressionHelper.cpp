#include "OrviExpressionHelper.h"

#include <QtCore/QStringList>

bool TOrviSystemTemplateNameList::IsSystem(const QString &AName)
{
    static const QStringList names{
        "待办事项", "已完成事项", "设计关于界面", "设计登入界面", "组织机构", "角色",     "用户",       "用户分类",
        "模块权限", "已处理消息", "待发送消息",   "系统服务",     "系统邮件发件箱", "计划任务", "错误日志", "系统日志",
        "EDI设置",  "EDI规则",    "系统变量",     "下拉列表",     "自动编号", "树形列表", "列表选择",   "表单模板",
        "流程模板", "统计模板",   "报表定义",     "ivr变量",      "外部数据源", "附件"};
    return names.contains(AName, Qt::CaseInsensitive);
}

namespace OrviExpressionHelperP {

bool MayPrecedeName(QChar AChar)
{
    return !(AChar == u'.' || AChar == u'_' || AChar.isLetter());
}

bool MayFollowName(QChar AChar)
{
    return !(AChar == u'_' || AChar.isLetterOrNumber());
}

} // namespace OrviExpressionHelperP

QString TOrviExpressionHelper::ReplaceObjName(const QString &AExpression, const QString &AOldObjName,
                                              const QString &ANewObjName)
{
    using namespace OrviExpressionHelperP;
    if (AOldObjName.isEmpty() || ANewObjName.isEmpty())
        return AExpression;
    QString result;
    qsizetype done = 0;
    qsizetype found = 0;
    while ((found = AExpression.indexOf(AOldObjName, done, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = found + AOldObjName.size();
        const bool whole = (found == 0 || MayPrecedeName(AExpression[found - 1])) &&
                           (end == AExpression.size() || MayFollowName(AExpression[end]));
        if (whole) {
            result += QStringView(AExpression).mid(done, found - done);
            result += ANewObjName;
            done = end;
            continue;
        }
        // The occurrence is part of a longer name: copy it with the letters
        // and underscores that follow, so the search resumes after the name.
        qsizetype next = end;
        while (next < AExpression.size() && (AExpression[next].isLetter() || AExpression[next] == u'_'))
            ++next;
        result += QStringView(AExpression).mid(done, next - done);
        done = next;
    }
    result += QStringView(AExpression).mid(done);
    return result;
}
