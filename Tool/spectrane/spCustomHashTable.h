#pragma once
// The library's keyed collection: a height-balanced (AVL) search tree of
// nodes ordered by a 32-bit hash of their key, then by the key itself. The
// tree keeps no parent links; insertion and removal record the path they
// walk, so both are O(log n) and allocate nothing beyond the node. Walks use
// an explicit stack, never recursion (Assign alone recurses, to tree height).
//
// Visiting order, which is also the JSON member order of the typed data
// objects: descending hash, and for equal hashes ascending key.

#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TspCustomHashNode : public TspInterfacedObject
{
public:
    TspCustomHashNode(const QString &AKey, std::uint32_t AHash);

    TspCustomHashNode *Greater() const { return FGreater; }
    TspCustomHashNode *Less() const { return FLess; }
    const QString &Key() const { return FKey; }
    std::uint32_t Hash() const { return FHash; }
    int Balance() const { return FBalance; }

    // Copies the value part of another node of the same table kind.
    virtual void Assign(const TspCustomHashNode &ASource) = 0;

    // Rotate left by 2 bits, then xor the UTF-16 unit, for every unit.
    static std::uint32_t HashOf(QStringView AKey);
    static TspCustomHashNode *FindNode(TspCustomHashNode *ANode, const QString &AKey);
    // The new root of a subtree whose balance reached -2 or +2.
    static TspCustomHashNode *BalanceTree(TspCustomHashNode *ANode);

private:
    friend class TspCustomHashTable;

    // -1 selects FLess, +1 FGreater, so balance arithmetic reads as directions.
    TspCustomHashNode *&Child(int ADirection) { return ADirection < 0 ? FLess : FGreater; }
    // Where AKey goes from this node: -1, +1, or 0 when it is this node's key.
    int DirectionOf(std::uint32_t AHash, const QString &AKey) const;
    static TspCustomHashNode *Rotate(TspCustomHashNode *ANode, int AHeavy);

    TspCustomHashNode *FGreater = nullptr;
    TspCustomHashNode *FLess = nullptr;
    int FBalance = 0; // height of FGreater minus height of FLess
    std::uint32_t FHash;
    QString FKey;
};

// Yields the nodes of a tree in visiting order; the tree must not change
// while it is walked.
class TspHashTableEnumerator
{
public:
    explicit TspHashTableEnumerator(TspCustomHashNode *ARoot);

    bool MoveNext();
    TspCustomHashNode *GetCurrent() const { return FStackTop >= 0 ? FStack[FStackTop] : nullptr; }
    TspCustomHashNode *Current() const { return GetCurrent(); }

private:
    void PushLessPath(TspCustomHashNode *ANode);

    TspCustomHashNode *FRoot;
    // Nodes whose FLess side has been visited; the top is the current one.
    // 64 levels hold any AVL tree that fits in memory.
    std::array<TspCustomHashNode *, 64> FStack{};
    int FStackTop = -1;
    bool FStarted = false;
};

class TspCustomHashTable : public TspInterfacedObject
{
public:
    ~TspCustomHashTable() override;

    TspCustomHashNode *Root() const { return FRoot; }
    int Count() const { return FCount; }

    TspCustomHashNode *LocateNode(const QString &AKey, bool AFindOnly);
    // The node of AKey, added when absent, for callers that know the key's
    // hash (TspCustomHashNode::HashOf) already.
    TspCustomHashNode *LocateNode(const QString &AKey, std::uint32_t AHash) { return Insert(AKey, AHash); }
    TspCustomHashNode *Find(const QString &AKey) const;
    void Remove(const QString &AKey);
    void Clear();
    bool IsEmpty() const { return FRoot == nullptr; }
    // AAbort arrives true with the last node; setting it true stops the walk.
    void ForEach(const std::function<void(TspCustomHashNode *ANode, bool &AAbort)> &ACallback) const;
    std::unique_ptr<TspHashTableEnumerator> GetEnumerator() const;
    // A structural copy: same shape and balances, values copied by the nodes.
    virtual void Assign(const TspCustomHashTable &ASource);

protected:
    TspCustomHashTable() = default;

    virtual std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) = 0;
    // Called just before Remove or Clear frees the node.
    virtual void NodeRemoved(const QString &AKey, TspCustomHashNode *ANode) = 0;

private:
    TspCustomHashNode *Insert(const QString &AKey, std::uint32_t AHash);
    TspCustomHashNode *CopySubtree(const TspCustomHashNode *ASource);
    enum class TNotify { No, Yes };
    void FreeTree(TspCustomHashNode *ARoot, TNotify ANotify);

    TspCustomHashNode *FRoot = nullptr;
    int FCount = 0;
};
