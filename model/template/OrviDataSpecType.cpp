/*
 * Supplies the Chinese caption of a data interface kind and the warning shown when an interface is
 * missing.
 */
#include "OrviDataSpecType.h"

#include "OrviReporter.h"

QString GetDataSpecTypeCaption(TOrviDataSpecType AType)
{
    switch (AType) {
    case lrtSystemVariant:
        return QStringLiteral("系统变量");
    case lrtAutoCode:
        return QStringLiteral("自动编号");
    case lrtDropList:
        return QStringLiteral("下拉列表");
    case lrtListSelect:
        return QStringLiteral("列表选择");
    case lrtTreeSelect:
        return QStringLiteral("树形列表");
    }
    // Reached only by a value outside the enumeration, which gets an empty caption.
    return {};
}

void ShowDataSpecNotFoundWarning(const QString &AAction, const QString &ADataSpecName)
{
    // Both texts are filled in by one arg call, so a "%2" inside AAction is not replaced.
    OrviReporter().ShowMessage(TOrviMsgKind::Warning,
                               QStringLiteral("执行%1时出错,因为数据接口(%2)没有找到,请检查!").arg(AAction, ADataSpecName));
}
