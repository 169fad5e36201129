/*
 * Builds display texts in which the own template appears under a fixed alias. A class is traced up
 * its parents to its template to decide whether the alias applies; a bare table path has the
 * template's name replaced in the text instead, and stays as it is without an own template.
 */
#include "OrviBizClassDlg.h"

#include "OrviBizClass.h"
#include "OrviExpressionHelper.h"

namespace OrviBizClassDlgP {

const QString LocalTemplateAlias = QStringLiteral("本模板");

} // namespace OrviBizClassDlgP

bool TOrviBizClassDlg::IsLocalTemplate(const IOrviBizTemplate *ATemplate) const
{
    // IsSame decides, not the pointer, so another object for the same template can match too.
    return FLocalTemplate && ATemplate && FLocalTemplate->IsSame(ATemplate);
}

IOrviBizTemplate *TOrviBizClassDlg::GetBizClassTemplate(const IOrviBizClass *ABizClass)
{
    if (!ABizClass)
        return nullptr;
    const IOrviBizClass *top = ABizClass;
    while (const IOrviBizClass *parent = top->GetParent())
        top = parent;
    return top->QueryBizTemplate();
}

QString TOrviBizClassDlg::GetBizClassPath(const IOrviBizClass *ABizClass) const
{
    if (!ABizClass)
        return QString();
    const bool isLocal = FLocalTemplate && IsLocalTemplate(GetBizClassTemplate(ABizClass));
    return ABizClass->GetPath(isLocal ? OrviBizClassDlgP::LocalTemplateAlias : QString());
}

QString TOrviBizClassDlg::GetDisplayTablePath(const QString &ATablePath) const
{
    if (ATablePath.isEmpty() || !FLocalTemplate)
        return ATablePath;
    // With a template named "Orders", "Orders.Items" is shown as "本模板.Items".
    return TOrviExpressionHelper::ReplaceObjName(ATablePath, FLocalTemplate->GetName(), OrviBizClassDlgP::LocalTemplateAlias);
}

QString TOrviBizClassDlg::GetDisplayText(const IOrviBizClass *ABizClass, const QString &ATablePath) const
{
    return ABizClass ? GetBizClassPath(ABizClass) : GetDisplayTablePath(ATablePath);
}
