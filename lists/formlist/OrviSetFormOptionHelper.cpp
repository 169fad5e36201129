#include "OrviSetFormOptionHelper.h"

#include "OrviDataRow.h"

#include <JsonNode.h>

#include <algorithm>

namespace {

plat::JsonPtr FormEntry(const TOrviDataRow &ARow, int AVersionColIndex)
{
    const plat::JsonPtr entry = plat::TJsonNode::Object();
    entry->SetString(QStringLiteral("formId"), ARow.GetStringValue(QStringLiteral("orviId")));
    entry->SetInteger(QStringLiteral("orviVersion"), ARow.GetAsInt64(AVersionColIndex));
    return entry;
}

QString BatchJson(const QString &AFieldName, bool AOptionValue, const plat::JsonPtr &AFormList)
{
    const plat::JsonPtr body = plat::TJsonNode::Object();
    body->SetString(QStringLiteral("fieldName"), AFieldName);
    body->SetBoolean(QStringLiteral("stateValue"), AOptionValue);
    body->Set(QStringLiteral("formList"), AFormList);
    return body->AsJson();
}

} // namespace

QString TOrviSetFormOptionHelper::GetSetFormOptionJson(const QString &AFieldName, bool AOptionValue,
                                                       std::int64_t AVersion)
{
    const plat::JsonPtr body = plat::TJsonNode::Object();
    body->SetBoolean(AFieldName, AOptionValue);
    body->SetInteger(QStringLiteral("orviVersion"), AVersion);
    return body->AsJson();
}

QString TOrviSetFormOptionHelper::GetBatchSetFormOptionJson(const QString &AFieldName, bool AOptionValue,
                                                            int AVersionColIndex,
                                                            const std::vector<TOrviDataRow *> &ABizRowList,
                                                            int AListStartIndex, int AListEndIndex)
{
    const plat::JsonPtr forms = plat::TJsonNode::Array();
    const int last = std::min(AListEndIndex, int(ABizRowList.size()) - 1);
    for (int i = std::max(AListStartIndex, 0); i <= last; ++i)
        forms->Append(FormEntry(*ABizRowList[i], AVersionColIndex));
    return BatchJson(AFieldName, AOptionValue, forms);
}

QString TOrviSetFormOptionHelper::GetBatchSetFormOptionJson(const QString &AFieldName, bool AOptionValue,
                                                            int AVersionColIndex, const TOrviDataRow &ABizRow,
                                                            int, int)
{
    const plat::JsonPtr forms = plat::TJsonNode::Array();
    forms->Append(FormEntry(ABizRow, AVersionColIndex));
    return BatchJson(AFieldName, AOptionValue, forms);
}
