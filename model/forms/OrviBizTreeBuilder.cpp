#include "OrviBizTreeBuilder.h"

#include "GxTreeGrid.h"
#include "OrviException.h"

TOrviBizTreeByParentBuilder::TOrviBizTreeByParentBuilder(TOrviVertExBizTable &AOwnerSet,
                                                         TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode)
    : FOwnerSet(AOwnerSet), FHasStyle(AOwnerSet.HasOption(uboCopyStyle)), FOnLoadTreeNode(std::move(AOnLoadTreeNode)),
      FTreeBuilder(AOwnerSet.TreeGrid()->CreateTreeBuilder())
{
    FOwnerSet.TreeGrid()->OnTreeLoadRow = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode, void *AData, const QString &) {
        TOrviVertExBizObject &record = FOwnerSet.AddNodeBizObject(*ANode, FHasStyle);
        if (FOnLoadTreeNode)
            FOnLoadTreeNode(ANode, &FOwnerSet, &record, AData);
    };
}

TOrviBizTreeByParentBuilder::~TOrviBizTreeByParentBuilder()
{
    if (TGxCustomTreeGrid *grid = FOwnerSet.TreeGrid())
        grid->OnTreeLoadRow = nullptr;
}

void TOrviBizTreeByParentBuilder::Add(const QString &AKey, const QString &AParentKey, void *AParam)
{
    if (AKey == AParentKey)
        throw EOrviException(
            QStringLiteral("构建树中,出现关键节点与父节点值[%1]相同记录，请联系设计人员检查!").arg(AKey));
    FTreeBuilder->AddItem(AKey, AParentKey, QString(), AParam);
}

void TOrviBizTreeByParentBuilder::BuildTree()
{
    FTreeBuilder->Build();
}
