#include "OrviTreeDataTable.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDataRow.h"

TOrviTreeDataTable::TOrviTreeDataTable() : FTree(std::make_unique<TGxTree>()) {}

TOrviTreeDataTable::~TOrviTreeDataTable() = default;

TOrviDataRow *TOrviTreeDataTable::RowOf(const TGxTreeNode &ANode)
{
    return static_cast<TOrviDataRow *>(ANode.Data());
}

void TOrviTreeDataTable::Clear()
{
    FTree->Clear();
    TOrviDataTable::Clear();
}

void TOrviTreeDataTable::InitDataTable(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    SetTableCaption(AJson->GetString(QStringLiteral("tableCaption")));
    FTree->BeginUpdate();
    ReadNodes(nullptr, AJson->Get(QStringLiteral("treeList")));
    FTree->EndUpdate();
    if (const plat::JsonPtr metaList = AJson->Get(QStringLiteral("metaList")))
        InitColumnsFromFieldList(metaList);
}

void TOrviTreeDataTable::ReadNodes(TGxTreeNode *AParent, const plat::JsonPtr &ANodesJo)
{
    if (!ANodesJo)
        return;
    for (const plat::JsonPtr &nodeJo : ANodesJo->Elements()) {
        TGxTreeNode *node = FTree->AddNode(AParent);
        auto row = std::make_unique<TOrviDataRow>(nodeJo->Get(QStringLiteral("valueRec")));
        node->SetData(row.get());
        Add(row.release());
        ReadNodes(node, nodeJo->Get(QStringLiteral("childList")));
    }
}

plat::JsonPtr TOrviTreeDataTable::NodesJo(const TGxTreeNode &AParent) const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < AParent.ChildCount(); ++i) {
        const TGxTreeNode &node = *AParent.Items(i);
        plat::JsonPtr nodeJo = plat::TJsonNode::Object();
        const TOrviDataRow *row = RowOf(node);
        nodeJo->Set(QStringLiteral("valueRec"), row ? row->SaveToJson() : plat::TJsonNode::Array());
        nodeJo->Set(QStringLiteral("childList"), NodesJo(node));
        result->Append(nodeJo);
    }
    return result;
}

plat::JsonPtr TOrviTreeDataTable::MetaListJo() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < GetDataColumnCount(); ++i) {
        const TOrviDataColumn &column = *DataColumns(i);
        plat::JsonPtr meta = plat::TJsonNode::Object();
        meta->SetString(QStringLiteral("fieldName"), column.FieldName());
        meta->SetString(QStringLiteral("fieldCaption"), column.FieldCaption());
        meta->SetInteger(QStringLiteral("fieldType"), column.FieldType());
        result->Append(meta);
    }
    return result;
}

plat::JsonPtr TOrviTreeDataTable::ToCummitJSON()
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("tableCaption"), GetTableCaption());
    result->Set(QStringLiteral("metaList"), MetaListJo());
    result->Set(QStringLiteral("treeList"), NodesJo(*FTree->VirtualRoot()));
    return result;
}
