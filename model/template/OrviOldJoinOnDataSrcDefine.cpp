/*
 * Holds the old join definition in memory: a list of table paths and a list of field equalities,
 * both owned here. Reading replaces both lists and saving writes them back under the same keys,
 * where "table1" and "field1" are the left side and "table2" and "field2" the right. Only reading
 * merges table paths; copying takes the entries one by one.
 */
#include "OrviOldJoinOnDataSrcDefine.h"

TOrviDataSrcTable *TorviDataSrcTableList::Find(const QString &ATablePath) const
{
    if (ATablePath.isEmpty())
        return nullptr;
    for (TOrviDataSrcTable *table : *this)
        if (table->TablePath.compare(ATablePath, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

void TorviDataSrcTableList::UniqueAdd(const QString &ATablePath)
{
    if (ATablePath.isEmpty())
        return;
    // Only the part before the first dot is looked up, against whole stored paths. With "Orders"
    // stored, adding "Orders.Items" turns that entry into "Orders.Items" and the count stays the
    // same. A path without a dot is its own head, so adding "orders" just changes the letter case
    // of "Orders".
    TOrviDataSrcTable *table = Find(ATablePath.section(u'.', 0, 0));
    if (!table)
        table = Add(std::make_unique<TOrviDataSrcTable>());
    table->TablePath = ATablePath;
}

void TOrviOldJoinOnDataSrcDefineV1_2::Assign(const TOrviOldJoinOnDataSrcDefineV1_2 &ASrc)
{
    Version = ASrc.Version;
    FLinkedFormTableList.Clear();
    // Uses plain Add, not UniqueAdd, so the copy has the same entries in the same order.
    for (const TOrviDataSrcTable *table : ASrc.FLinkedFormTableList)
        FLinkedFormTableList.Add(std::make_unique<TOrviDataSrcTable>(*table));
    FJoinOnManager.Clear();
    for (const TOrviTableJoinOn *joinOn : ASrc.FJoinOnManager)
        FJoinOnManager.Add(std::make_unique<TOrviTableJoinOn>(*joinOn));
}

std::unique_ptr<TOrviOldJoinOnDataSrcDefineV1_2> TOrviOldJoinOnDataSrcDefineV1_2::Clone() const
{
    auto result = std::make_unique<TOrviOldJoinOnDataSrcDefineV1_2>();
    result->Assign(*this);
    return result;
}

void TOrviOldJoinOnDataSrcDefineV1_2::ReadFromJson(const plat::JsonPtr &ASrcTableListJo, int AVersion)
{
    // The version comes from the caller; the "version" member of the JSON is not looked at here.
    // It is set before the early return, so a missing source still leaves an empty definition with
    // the given version.
    Version = AVersion;
    FLinkedFormTableList.Clear();
    FJoinOnManager.Clear();
    if (!ASrcTableListJo || !ASrcTableListJo->Contains(QStringLiteral("tableList")))
        return;
    for (const plat::JsonPtr &path : ASrcTableListJo->Get(QStringLiteral("tableList"))->Elements())
        FLinkedFormTableList.UniqueAdd(path->AsString());
    const plat::JsonPtr joinOns = ASrcTableListJo->Get(QStringLiteral("joinOnList"));
    if (!joinOns)
        return;
    for (const plat::JsonPtr &element : joinOns->Elements()) {
        auto joinOn = std::make_unique<TOrviTableJoinOn>();
        joinOn->LeftTablePath = element->GetString(QStringLiteral("table1"));
        joinOn->RightTablePath = element->GetString(QStringLiteral("table2"));
        joinOn->LeftTableField = element->GetString(QStringLiteral("field1"));
        joinOn->RightTableField = element->GetString(QStringLiteral("field2"));
        FJoinOnManager.Add(std::move(joinOn));
    }
}

plat::JsonPtr TOrviOldJoinOnDataSrcDefineV1_2::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("version"), Version);
    plat::JsonPtr tables = plat::TJsonNode::Array();
    for (const TOrviDataSrcTable *table : FLinkedFormTableList)
        tables->Append(plat::TJsonNode::String(table->TablePath));
    result->Set(QStringLiteral("tableList"), tables);
    plat::JsonPtr joinOns = plat::TJsonNode::Array();
    // Without tables "joinOnList" is still written, as an empty array, so the object has the same
    // three keys either way.
    if (FLinkedFormTableList.Count() > 0) {
        for (const TOrviTableJoinOn *joinOn : FJoinOnManager) {
            plat::JsonPtr element = plat::TJsonNode::Object();
            element->SetString(QStringLiteral("table1"), joinOn->LeftTablePath);
            element->SetString(QStringLiteral("table2"), joinOn->RightTablePath);
            element->SetString(QStringLiteral("field1"), joinOn->LeftTableField);
            element->SetString(QStringLiteral("field2"), joinOn->RightTableField);
            joinOns->Append(element);
        }
    }
    result->Set(QStringLiteral("joinOnList"), joinOns);
    return result;
}
