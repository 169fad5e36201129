#pragma once
// Graph code blocks: steps joined by links into a tree walked from a start
// step. A step's continuation runs its children, in link order, each with
// its own children below it; its executor decides how often (once after an
// action, once per row after a data source, not at all when the step's
// condition is false), and the first false answer travels up to the root.
//
//     {..., "preCondition", "executeList", "start": <step name>,
//      "linkList": [{"source": <step name>, "target": <step name>, "seq"}]}
//
// The walk runs over a graph of nodes built at the first run from the
// links then present: every link target gets a node of its own, so a step
// reached by two links runs in both places. A link leading back to a step
// already on the path from the start is not followed (each such link is
// logged as a warning); the stored links stay as they are.

#include "OrviClientCodeBlock.h"

#include <memory>
#include <vector>

class TOrviGraphItemLink
{
public:
    // Steps of the block, borrowed.
    TOrviExecute *SourceRef = nullptr;
    TOrviExecute *TargetRef = nullptr;
    std::int32_t Sequence = 0;

    bool IsEmptyLink() const { return !SourceRef && !TargetRef; }
};

class TOrviGraphItemLinkList : public TOrviList<TOrviGraphItemLink>
{
public:
    explicit TOrviGraphItemLinkList(const TOrviExecuteManager &AExecuteList) : FExecuteList(AExecuteList) {}

    TOrviGraphItemLink *AddLink(TOrviExecute *ASource, TOrviExecute *ATarget, std::int32_t ASequence);
    // Appends the links whose source is ASoureRef, in list order.
    void GetTargetRefLink(const TOrviExecute *ASoureRef, std::vector<TOrviGraphItemLink *> &AList) const;

    // Empty links are skipped.
    plat::JsonPtr SaveToJson() const;
    // Keeps the links whose "source" and "target" both name steps.
    void ReadFromJson(const plat::JsonPtr &ALinkListJo);

private:
    const TOrviExecuteManager &FExecuteList;
};

class TOrviProcedureHandler;

// One node of a built graph: a step and the nodes below it.
class TOrviCodeGraphItem
{
public:
    explicit TOrviCodeGraphItem(TOrviExecute &AExecute) : FExecute(AExecute) {}

    TOrviExecute &Execute() const { return FExecute; }
    void Add(TOrviCodeGraphItem &ASub) { FSubList.push_back(&ASub); }
    int SubCount() const { return int(FSubList.size()); }
    TOrviCodeGraphItem &GetSubItem(int AIndex) const { return *FSubList.at(std::size_t(AIndex)); }
    void InitSubList() { FSubList.clear(); }
    void SetProcedureHandler(TOrviProcedureHandler &AHandler) { FCurProcedureHandler = &AHandler; }

    // The step's answer, its continuation running the children.
    bool DoExecute(IOrviCodeBlockContext &AContext);

private:
    bool RunSubItems(IOrviCodeBlockContext &AContext);

    TOrviProcedureHandler *FCurProcedureHandler = nullptr;
    TOrviExecute &FExecute;
    std::vector<TOrviCodeGraphItem *> FSubList;
};

// The nodes of a walk; Root is none for a block without start step.
class TOrviCodeGraph
{
public:
    TOrviCodeGraphItem *Root = nullptr;

    TOrviCodeGraphItem &Add(TOrviExecute &AExecute);
    int Count() const { return int(FItemList.size()); }

private:
    std::vector<std::unique_ptr<TOrviCodeGraphItem>> FItemList;
};

class TOrviGraphCodeBlock : public TOrviConditionCodeBlock
{
public:
    TOrviGraphCodeBlock();
    ~TOrviGraphCodeBlock() override;

    TOrviGraphItemLinkList &LinkList() { return *FLinkList; }
    const TOrviGraphItemLinkList &LinkList() const { return *FLinkList; }
    // One of the steps, or none.
    TOrviExecute *RootExecute = nullptr;

    QString GetCodeTemplateType() const override { return QStringLiteral("graphcBlock"); }
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;
    // A false pre-condition skips the block (true); without a start step
    // true; otherwise the root node's answer.
    bool Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext) override;

    // A start step "dataSrc1" without procedure and, linked from it, the
    // step "execute1" holding AProcedure (and "execute2" holding
    // AProcedure2), in place of everything the block held.
    void AddDefalut(std::unique_ptr<TOrviClientProcedure> AProcedure);
    void AddDefalut(std::unique_ptr<TOrviClientProcedure> AProcedure1, std::unique_ptr<TOrviClientProcedure> AProcedure2);
    // Adds the step "execute<n>" holding AProcedure and a link of sequence
    // n to it from AParent; without a parent raises "Parent is null".
    TOrviExecute *AddLinkItem(TOrviExecute *AParent, std::unique_ptr<TOrviClientProcedure> AProcedure, int AIndex);
    // The condition block's steps as clones linked from a new start step;
    // the pre-condition becomes the condition of its last step.
    void ConvertFrom(const TOrviConditionCodeBlock &AConditionCodeBlock);
    // Removes the links and the steps.
    void Clear();
    // The graph from the links now present.
    std::unique_ptr<TOrviCodeGraph> BuildGraph() const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;

private:
    void BuildSubItems(TOrviCodeGraph &AGraph, TOrviCodeGraphItem &AItem, std::vector<const TOrviExecute *> &APath) const;

    std::unique_ptr<TOrviGraphItemLinkList> FLinkList;
    // Dropped whenever the steps or links are replaced, so it never refers
    // to a freed step.
    std::unique_ptr<TOrviCodeGraph> FCodeGraph;
};
