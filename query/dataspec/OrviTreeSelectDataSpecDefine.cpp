/*
 * Converts a tree selector's settings to and from JSON on three levels: the form keys and view
 * size, the table source, and the rule that builds the tree. Saving descends from the select
 * define through the table value to the chosen rule; reading follows the same path and sets the
 * source flag or rule kind before filling the object below. The table value and the rules are made
 * lazily, so the const savers have to cope with null pointers. Null JSON leaves these objects as
 * they were, except the group list, which is emptied.
 */
#include "OrviTreeSelectDataSpecDefine.h"

#include "OrviClientFormulaJson.h"
#include "OrviFieldParam.h"

#include <algorithm>

namespace OrviTreeSelectP {

// Later calls return the same object, so edits made through the reference last as long as the
// owner.
template <class T>
T &MadeOnFirstUse(std::unique_ptr<T> &AOwned)
{
    if (!AOwned)
        AOwned = std::make_unique<T>();
    return *AOwned;
}

// The rule's JSON, or that of an empty rule when it was never made.
template <class T>
plat::JsonPtr RuleJo(const std::unique_ptr<T> &ARule)
{
    // The temporary keeps saving free of side effects. With TreeMadeBy set to ltbCode and no code
    // rule made, "codeDefine" is still written from a default TOrviTreeMadeByCode, and
    // FCodeTreeInfo stays null.
    return ARule ? ARule->SaveToJson() : T().SaveToJson();
}

void SetSortType(const plat::JsonPtr &AJson, TOrviFieldSortType ASortType)
{
    // The enum's number itself is stored, so renumbering TOrviFieldSortType would change the
    // meaning of saved trees.
    AJson->SetInteger(QStringLiteral("sortType"), ASortType);
}

TOrviFieldSortType SortTypeOf(const plat::JsonPtr &AJson)
{
    return OrviFieldSortTypeOf(AJson->GetInteger(QStringLiteral("sortType")));
}

} // namespace OrviTreeSelectP

// The list owns the new item; the returned pointer is for further edits and must not be deleted.
// Repeated fields are not checked for here.
TOrviTreeByGroupItem *TOrviTreeMadeByGroup::AddItem(const QString &AGroupField, const QString &AValueField,
                                                    TOrviFieldSortType ASortType)
{
    TOrviTreeByGroupItem *item = Add(std::make_unique<TOrviTreeByGroupItem>());
    item->GroupField = AGroupField;
    item->ValueField = AValueField;
    item->SortType = ASortType;
    return item;
}

plat::JsonPtr TOrviTreeMadeByGroup::SaveToJson() const
{
    plat::JsonPtr fields = plat::TJsonNode::Array();
    // The array keeps the item order and reading appends in that order, so the grouping sequence
    // survives a round trip.
    for (const TOrviTreeByGroupItem *item : *this) {
        plat::JsonPtr itemJo = plat::TJsonNode::Object();
        itemJo->SetString(QStringLiteral("valueField"), item->ValueField);
        itemJo->SetString(QStringLiteral("groupField"), item->GroupField);
        OrviTreeSelectP::SetSortType(itemJo, item->SortType);
        fields->Append(itemJo);
    }
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("fieldList"), fields);
    return result;
}

void TOrviTreeMadeByGroup::ReadFromJson(const plat::JsonPtr &AJson)
{
    // Clearing comes before the null checks, so a second read replaces the items instead of adding
    // to them, and JSON without "fieldList" leaves the list empty.
    Clear();
    const plat::JsonPtr fields = AJson ? AJson->Get(QStringLiteral("fieldList")) : plat::JsonPtr();
    if (!fields)
        return;
    for (const plat::JsonPtr &itemJo : fields->Elements()) {
        const QString valueField = itemJo->GetString(QStringLiteral("valueField"));
        // Preset before ReadString, which leaves it alone when the key is absent:
        // {"valueField":"city"} adds an item with both fields "city".
        QString groupField = valueField;
        itemJo->ReadString(QStringLiteral("groupField"), groupField);
        AddItem(groupField, valueField, OrviTreeSelectP::SortTypeOf(itemJo));
    }
}

plat::JsonPtr TOrviTreeMadeByCode::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("codeField"), CodeField);
    result->SetString(QStringLiteral("codeSplitLen"), CodeSplitLen);
    result->SetString(QStringLiteral("valueField"), ValueField);
    result->SetString(QStringLiteral("sortField"), SortField);
    OrviTreeSelectP::SetSortType(result, SortType);
    return result;
}

void TOrviTreeMadeByCode::ReadFromJson(const plat::JsonPtr &AJson)
{
    // When "byCode" comes without a "codeDefine", the rule keeps the values it already had.
    if (!AJson)
        return;
    CodeField = AJson->GetString(QStringLiteral("codeField"));
    CodeSplitLen = AJson->GetString(QStringLiteral("codeSplitLen"));
    ValueField = AJson->GetString(QStringLiteral("valueField"));
    SortField = AJson->GetString(QStringLiteral("sortField"));
    SortType = OrviTreeSelectP::SortTypeOf(AJson);
}

plat::JsonPtr TOrviTreeMadeByParent::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("keyField"), KeyField);
    result->SetString(QStringLiteral("parentField"), ParentField);
    result->SetString(QStringLiteral("valueField"), ValueField);
    result->SetString(QStringLiteral("sortField"), SortField);
    OrviTreeSelectP::SetSortType(result, SortType);
    return result;
}

void TOrviTreeMadeByParent::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    KeyField = AJson->GetString(QStringLiteral("keyField"));
    ParentField = AJson->GetString(QStringLiteral("parentField"));
    ValueField = AJson->GetString(QStringLiteral("valueField"));
    SortField = AJson->GetString(QStringLiteral("sortField"));
    SortType = OrviTreeSelectP::SortTypeOf(AJson);
}

// Unlike the rules, the parameter manager is made up front, because ParamManager(), saving and
// reading dereference it without a check.
TOrviTreeTableValueDefine::TOrviTreeTableValueDefine()
    : FFieldParamManager(std::make_unique<TOrviFieldParamManager>())
{
}

// Defined here because destroying the unique_ptr needs the complete TOrviFieldParamManager type.
TOrviTreeTableValueDefine::~TOrviTreeTableValueDefine() = default;

TOrviTreeMadeByCode &TOrviTreeTableValueDefine::GetCodeTreeInfo()
{
    return OrviTreeSelectP::MadeOnFirstUse(FCodeTreeInfo);
}

TOrviTreeMadeByGroup &TOrviTreeTableValueDefine::GetGroupTreeInfo()
{
    return OrviTreeSelectP::MadeOnFirstUse(FGroupTreeInfo);
}

TOrviTreeMadeByParent &TOrviTreeTableValueDefine::GetParentTreeInfo()
{
    return OrviTreeSelectP::MadeOnFirstUse(FParentTreeInfo);
}

// Writes just the rule that TreeMadeBy selects. After a switch from code to group, the code rule
// still exists in memory but is absent from the saved JSON.
plat::JsonPtr TOrviTreeTableValueDefine::TreeOptionsJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // A new TOrviTreeMadeBy value needs a case here and a branch in ReadTreeOptions; without them
    // it would save an empty object, which reads back as grouping.
    switch (TreeMadeBy) {
    case ltbCode:
        result->SetString(QStringLiteral("treeMadeBy"), QStringLiteral("byCode"));
        result->Set(QStringLiteral("codeDefine"), OrviTreeSelectP::RuleJo(FCodeTreeInfo));
        break;
    case ltbParent:
        result->SetString(QStringLiteral("treeMadeBy"), QStringLiteral("byParent"));
        result->Set(QStringLiteral("parentDefine"), OrviTreeSelectP::RuleJo(FParentTreeInfo));
        break;
    case ltbGroup:
        result->SetString(QStringLiteral("treeMadeBy"), QStringLiteral("byGroup"));
        result->Set(QStringLiteral("groupDefine"), OrviTreeSelectP::RuleJo(FGroupTreeInfo));
        break;
    }
    return result;
}

plat::JsonPtr TOrviTreeTableValueDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("tableName"), TablePath);
    // The filter writes its keys straight into this object, beside "tableName", and is read back
    // from the same level.
    FFilter.SaveToJson(result);
    result->Set(QStringLiteral("treeOptions"), TreeOptionsJo());
    result->Set(QStringLiteral("paramList"), FFieldParamManager->SaveToJson());
    return result;
}

// AOptionsJo must not be null; the caller checks this.
void TOrviTreeTableValueDefine::ReadTreeOptions(const plat::JsonPtr &AOptionsJo)
{
    const QString madeBy = AOptionsJo->GetString(QStringLiteral("treeMadeBy"));
    if (madeBy == u"byCode") {
        TreeMadeBy = ltbCode;
        GetCodeTreeInfo().ReadFromJson(AOptionsJo->Get(QStringLiteral("codeDefine")));
    } else if (madeBy == u"byParent") {
        TreeMadeBy = ltbParent;
        GetParentTreeInfo().ReadFromJson(AOptionsJo->Get(QStringLiteral("parentDefine")));
    } else {
        // Takes everything but the two exact spellings above: "byGroup", a missing key and even
        // "ByCode" all end up as grouping.
        TreeMadeBy = ltbGroup;
        GetGroupTreeInfo().ReadFromJson(AOptionsJo->Get(QStringLiteral("groupDefine")));
    }
}

void TOrviTreeTableValueDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    TablePath = AJson->GetString(QStringLiteral("tableName"));
    FFilter.ReadFromJson(AJson);
    if (const plat::JsonPtr options = AJson->Get(QStringLiteral("treeOptions")))
        ReadTreeOptions(options);
    // Without the key the parameters already held stay, just as absent "treeOptions" leave the
    // rule unchanged.
    if (AJson->Contains(QStringLiteral("paramList")))
        FFieldParamManager->ReadFromJson(AJson->Get(QStringLiteral("paramList")));
}

// Starts from the formula that null JSON yields, so a define that was never read still has one to
// save.
TOrviTreeSelectDataSpecDefine::TOrviTreeSelectDataSpecDefine() : FClientFormula(ReadClientFormulaJo({})) {}

TOrviTreeSelectDataSpecDefine::~TOrviTreeSelectDataSpecDefine() = default;

// GetParamManager also comes through here, so asking for the parameters creates the table value
// even while IsDataFromTable is false.
TOrviTreeTableValueDefine &TOrviTreeSelectDataSpecDefine::GetTreeTableValueDefine()
{
    return OrviTreeSelectP::MadeOnFirstUse(FTreeTableValueDefine);
}

plat::JsonPtr TOrviTreeSelectDataSpecDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetBoolean(QStringLiteral("isOnlySelectLeafNode"), IsOnlySelectLeafNode);
    result->SetBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
    plat::JsonPtr size = plat::TJsonNode::Object();
    size->SetInteger(QStringLiteral("width"), ViewSize.x());
    size->SetInteger(QStringLiteral("height"), ViewSize.y());
    result->Set(QStringLiteral("viewSize"), size);
    // With 0, "tableValueList" is left out even if a table value exists in memory.
    result->SetInteger(QStringLiteral("valueFrom"), IsDataFromTable ? 1 : 0);
    if (IsDataFromTable)
        result->Set(QStringLiteral("tableValueList"), OrviTreeSelectP::RuleJo(FTreeTableValueDefine));
    result->Set(QStringLiteral("clientFormula"), FClientFormula);
    return result;
}

void TOrviTreeSelectDataSpecDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    ReadFormKeys(AJson);
    IsOnlySelectLeafNode = AJson->GetBoolean(QStringLiteral("isOnlySelectLeafNode"));
    IsAllowInput = AJson->GetBoolean(QStringLiteral("isAllowInput"));
    // Reset first, so a define that is read again without "viewSize" does not keep its old size.
    // When the key is present each side is raised to its minimum: 150 by 400 becomes 200 by 400.
    ViewSize = QPoint(360, 495);
    if (const plat::JsonPtr size = AJson->Get(QStringLiteral("viewSize")))
        ViewSize = QPoint(std::max(int(size->GetInteger(QStringLiteral("width"))), 200),
                          std::max(int(size->GetInteger(QStringLiteral("height"))), 250));
    // Any nonzero number means a table source, but saving writes 1, so a stored 2 comes back as 1.
    IsDataFromTable = AJson->GetInteger(QStringLiteral("valueFrom")) != 0;
    if (IsDataFromTable)
        GetTreeTableValueDefine().ReadFromJson(AJson->Get(QStringLiteral("tableValueList")));
    FClientFormula = ReadClientFormulaJo(AJson);
}
