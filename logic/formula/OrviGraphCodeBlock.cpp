/*
 * Expands the links between steps into a tree of nodes, depth first from the start step, and runs
 * it through nested continuations. The built tree is kept for later runs until AddLinkItem, Clear
 * or ReadFromJson drops it. Links and nodes only borrow their steps from the execute list, so both
 * have to be dropped before those steps are. In JSON a link names its steps, so the steps must be
 * read before the start step and the links can be resolved.
 */
#include "OrviGraphCodeBlock.h"

#include "FileLog.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviFormulaJson_p.h"

#include <algorithm>

namespace {

const QString StartName = QStringLiteral("dataSrc1");

// Links fanning out again and again expand into a tree that doubles with
// every level; past this many nodes the block is refused rather than built.
constexpr int MaxGraphItems = 10000;

} // namespace

TOrviGraphItemLink *TOrviGraphItemLinkList::AddLink(TOrviExecute *ASource, TOrviExecute *ATarget,
                                                    std::int32_t ASequence)
{
    auto link = std::make_unique<TOrviGraphItemLink>();
    link->SourceRef = ASource;
    link->TargetRef = ATarget;
    link->Sequence = ASequence;
    return Add(std::move(link));
}

// The list order matters: BuildSubItems adds child nodes in the order found here, and RunSubItems
// runs them in that order. Sequence is not compared.
void TOrviGraphItemLinkList::GetTargetRefLink(const TOrviExecute *ASoureRef,
                                              std::vector<TOrviGraphItemLink *> &AList) const
{
    for (TOrviGraphItemLink *link : *this)
        if (link->SourceRef == ASoureRef)
            AList.push_back(link);
}

plat::JsonPtr TOrviGraphItemLinkList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviGraphItemLink *link : *this) {
        if (link->IsEmptyLink())
            continue;
        plat::JsonPtr item = plat::TJsonNode::Object();
        // A link with only one end is still written, without the key of the missing end.
        // ReadFromJson keeps a link only when both ends are found.
        if (link->SourceRef)
            item->SetString(QStringLiteral("source"), link->SourceRef->Name);
        if (link->TargetRef)
            item->SetString(QStringLiteral("target"), link->TargetRef->Name);
        item->SetInteger(QStringLiteral("seq"), link->Sequence);
        result->Append(item);
    }
    return result;
}

void TOrviGraphItemLinkList::ReadFromJson(const plat::JsonPtr &ALinkListJo)
{
    // Clearing comes before the kind test, so a missing or malformed "linkList" leaves an empty
    // list rather than the old links.
    Clear();
    if (!IsFormulaJsonKind(ALinkListJo, plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : ALinkListJo->Elements()) {
        if (!IsFormulaJsonKind(element, plat::TJsonKind::Object))
            continue;
        TOrviExecute *source = FExecuteList.Find(element->GetString(QStringLiteral("source")));
        TOrviExecute *target = FExecuteList.Find(element->GetString(QStringLiteral("target")));
        if (source && target)
            AddLink(source, target, std::int32_t(element->GetInteger(QStringLiteral("seq"))));
    }
}

bool TOrviCodeGraphItem::DoExecute(IOrviCodeBlockContext &AContext)
{
    // Control passes to the step, which calls the lambda to run the level below. The lambda
    // captures this node, so the graph has to stay alive until Execute returns.
    return FExecute.Execute(*FCurProcedureHandler, AContext,
                            [this](IOrviCodeBlockContext &AChildContext) { return RunSubItems(AChildContext); });
}

bool TOrviCodeGraphItem::RunSubItems(IOrviCodeBlockContext &AContext)
{
    for (TOrviCodeGraphItem *sub : FSubList) {
        // The handler is passed down just before each child runs, because a kept graph may still
        // hold the handler of an earlier run.
        sub->SetProcedureHandler(*FCurProcedureHandler);
        if (!sub->DoExecute(AContext))
            return false;
    }
    return true;
}

TOrviCodeGraphItem &TOrviCodeGraph::Add(TOrviExecute &AExecute)
{
    // The vector holds pointers, so a node keeps its address while the vector grows. Root and the
    // sub lists rely on that.
    return *FItemList.emplace_back(std::make_unique<TOrviCodeGraphItem>(AExecute));
}

// The base part is constructed before the link list, so ExecuteList() can already be called here.
// The link list keeps the reference to look up step names in ReadFromJson.
TOrviGraphCodeBlock::TOrviGraphCodeBlock() : FLinkList(std::make_unique<TOrviGraphItemLinkList>(ExecuteList())) {}

TOrviGraphCodeBlock::~TOrviGraphCodeBlock() = default;

std::unique_ptr<TOrviClientCodeBlock> TOrviGraphCodeBlock::Clone() const
{
    return CloneCodeBlock(*this);
}

bool TOrviGraphCodeBlock::Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext)
{
    if (!PreConditionHolds(AContext))
        return true;
    if (!FCodeGraph)
        FCodeGraph = BuildGraph();
    // BuildGraph answers a graph even without a start step, and that empty graph is kept too. The
    // null Root is what marks it.
    if (!FCodeGraph->Root)
        return true;
    FCodeGraph->Root->SetProcedureHandler(AProcedureHandler);
    return FCodeGraph->Root->DoExecute(AContext);
}

void TOrviGraphCodeBlock::AddDefalut(std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    Clear();
    RootExecute = ExecuteList().CreateAndAdd();
    RootExecute->Name = StartName;
    AddLinkItem(RootExecute, std::move(AProcedure), 1);
}

void TOrviGraphCodeBlock::AddDefalut(std::unique_ptr<TOrviClientProcedure> AProcedure1,
                                     std::unique_ptr<TOrviClientProcedure> AProcedure2)
{
    AddDefalut(std::move(AProcedure1));
    AddLinkItem(RootExecute, std::move(AProcedure2), 2);
}

// AIndex becomes both the name suffix and the link's sequence: 3 gives the step "execute3" and
// sequence 3. Saved links refer to steps by name, so the caller should pass an index not yet used
// in this block.
TOrviExecute *TOrviGraphCodeBlock::AddLinkItem(TOrviExecute *AParent, std::unique_ptr<TOrviClientProcedure> AProcedure,
                                               int AIndex)
{
    if (!AParent)
        RaiseOrviError(QStringLiteral("Parent is null"));
    FCodeGraph.reset();
    TOrviExecute *result = ExecuteList().AddByProcedure(std::move(AProcedure));
    result->Name = QStringLiteral("execute") + QString::number(AIndex);
    FLinkList->AddLink(AParent, result, AIndex);
    return result;
}

void TOrviGraphCodeBlock::ConvertFrom(const TOrviConditionCodeBlock &AConditionCodeBlock)
{
    Clear();
    InitBizTemplate(AConditionCodeBlock.BizTemplate());
    const TOrviExecuteManager &source = AConditionCodeBlock.ExecuteList();
    for (int i = 0; i < source.Count(); ++i) {
        const TOrviClientProcedure *procedure = source.Items(i)->ExecuteProcedure();
        std::unique_ptr<TOrviClientProcedure> copy = procedure ? procedure->Clone() : nullptr;
        // The first step goes through AddDefalut, which clears the block and creates the start
        // step that later rounds link from. A source of three steps gives "dataSrc1" with links to
        // "execute1", "execute2" and "execute3".
        if (i == 0)
            AddDefalut(std::move(copy));
        else
            AddLinkItem(RootExecute, std::move(copy), i + 1);
    }
    // Only the last step's condition is carried over, as the condition of the whole block. An
    // empty source has no last step, hence the count test.
    if (source.Count() > 0)
        PreConidition = source.Last()->Condition;
    SetCodeName(AConditionCodeBlock.CodeName());
    Caption = AConditionCodeBlock.Caption;
}

// The order matters: the graph, the start pointer and the links all refer to steps, so they go
// before the step list is cleared.
void TOrviGraphCodeBlock::Clear()
{
    FCodeGraph.reset();
    RootExecute = nullptr;
    FLinkList->Clear();
    ExecuteList().Clear();
}

std::unique_ptr<TOrviCodeGraph> TOrviGraphCodeBlock::BuildGraph() const
{
    auto result = std::make_unique<TOrviCodeGraph>();
    if (!RootExecute)
        return result;
    result->Root = &result->Add(*RootExecute);
    // The path starts with the root, so a link back to the start step is recognised as well.
    std::vector<const TOrviExecute *> path{RootExecute};
    BuildSubItems(*result, *result->Root, path);
    return result;
}

// Depth first along APath, the steps from the start down to AItem's.
void TOrviGraphCodeBlock::BuildSubItems(TOrviCodeGraph &AGraph, TOrviCodeGraphItem &AItem,
                                        std::vector<const TOrviExecute *> &APath) const
{
    std::vector<TOrviGraphItemLink *> links;
    FLinkList->GetTargetRefLink(&AItem.Execute(), links);
    for (const TOrviGraphItemLink *link : links) {
        // Only the steps above this node are tested, not all steps placed so far. With start to A,
        // start to B, A to C and B to C, step C gets two nodes, five in all; a link from C back to
        // A is skipped only below A.
        if (std::find(APath.begin(), APath.end(), link->TargetRef) != APath.end()) {
            WriteLog(QStringLiteral("代码块[%1]中从[%2]到[%3]的连线回到了已执行的步骤，不再展开")
                         .arg(Caption, link->SourceRef->Name, link->TargetRef->Name),
                     TLogLevel::Warn);
            continue;
        }
        // The test runs before the node is added and the count includes the root, so a graph holds
        // at most 10000 nodes.
        if (AGraph.Count() >= MaxGraphItems)
            RaiseOrviErrorFmt(QStringLiteral("代码块[%1]的连线展开后超过%2个步骤，请检查连线!"), Caption, MaxGraphItems);
        TOrviCodeGraphItem &sub = AGraph.Add(*link->TargetRef);
        AItem.Add(sub);
        APath.push_back(link->TargetRef);
        BuildSubItems(AGraph, sub, APath);
        // Taking the step off again lets a sibling branch reach the same step.
        APath.pop_back();
    }
}

plat::JsonPtr TOrviGraphCodeBlock::SaveToJson() const
{
    plat::JsonPtr result = TOrviConditionCodeBlock::SaveToJson();
    result->SetString(QStringLiteral("start"), RootExecute ? RootExecute->Name : QString());
    result->Set(QStringLiteral("linkList"), FLinkList->SaveToJson());
    return result;
}

void TOrviGraphCodeBlock::ReadFromJson(const plat::JsonPtr &ACodeBlockJo)
{
    FCodeGraph.reset();
    RootExecute = nullptr;
    FLinkList->Clear();
    // The base reads the steps first, since the start name and the link ends below are looked up
    // among them.
    TOrviConditionCodeBlock::ReadFromJson(ACodeBlockJo);
    if (!IsFormulaJsonKind(ACodeBlockJo, plat::TJsonKind::Object))
        return;
    RootExecute = ExecuteList().Find(ACodeBlockJo->GetString(QStringLiteral("start")));
    FLinkList->ReadFromJson(ACodeBlockJo->Get(QStringLiteral("linkList")));
}
