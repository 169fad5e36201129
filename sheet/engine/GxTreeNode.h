#pragma once

#include "GxObject.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class TGxTree;
class TGxTreeNode;

enum TGxTreeCheckState { csNone, csUnChecked, csChecked, csPartiallyChecked };

// What a node shows (a row of a tree grid, a catalogue entry). The node tells
// it when it is attached (ANode) and detached (nullptr).
class IGxTreeNodeAdapter
{
public:
    virtual ~IGxTreeNodeAdapter() = default;
    virtual void SetTreeNode(TGxTreeNode *ANode) = 0;
};

// One node of a TGxTree. A node owns its children; the tree's flat list
// borrows every node in traversal order, and MajorIndex is the node's place
// in that list. Everything runs on the UI thread.
class TGxTreeNode : public TGxObject
{
public:
    explicit TGxTreeNode(TGxTree *AOwner);
    ~TGxTreeNode() override;
    TGxTreeNode(const TGxTreeNode &) = delete;
    TGxTreeNode &operator=(const TGxTreeNode &) = delete;

    // New children, at I (-1 appends); the last form adds ACount of them and
    // returns the first (nil for ACount <= 0).
    TGxTreeNode *AddChild();
    TGxTreeNode *AddChild(int I);
    TGxTreeNode *AddChild(int I, int ACount);
    // Puts Node under this one at child index Index (-1 appends).
    TGxTreeNode *InsertChild(int Index, std::unique_ptr<TGxTreeNode> Node);
    // Removes the node and its descendants from the tree, or a node outside
    // the tree's list from its parent; frees them with AFree, otherwise hands
    // the subtree back.
    virtual std::unique_ptr<TGxTreeNode> Delete(bool AFree);
    // Removes the descendants; frees them with AFree, otherwise hands the
    // children (with their own children) back.
    virtual std::vector<std::unique_ptr<TGxTreeNode>> DeleteChildren(bool AFree);
    // Moves the subtree under ANewParent (nil: top level); false when
    // ANewParent is this node or one of its descendants.
    bool ChangeParent(TGxTreeNode *ANewParent);

    virtual bool UpLevel();
    virtual bool DownLevel();
    virtual bool UpMove();
    virtual bool DownMove();
    void SetLevel(int Value);
    // Rebuilds the hierarchy while rows are read in order; sends nothing.
    void LoadState(bool AVisible, bool AExpanded, int ALevel);

    bool Expand();
    bool Collapse();
    void ExpandAll();
    void ToggleCheckState();
    // Copies Data and Caption.
    virtual void Assign(const TGxTreeNode &Source);

    // Raise EGxTree naming the field when the tree shows such errors.
    virtual void GetFieldValue(const QString &AName, QVariant &AValue) const;
    virtual void SetFieldValue(const QString &AName, const QVariant &AValue);

    virtual bool GetExpanded() const;
    virtual void SetExpanded(bool Value);
    bool Visible() const { return FVisible; }
    virtual int GetID() const { return FID; }
    virtual void SetID(int Value) { FID = Value; }
    int ParentID() const { return FParent ? FParent->GetID() : -1; }

    TGxTree *Owner() const { return FOwner; }
    TGxTreeNode *Parent() const { return FParent; }
    int MajorIndex() const { return FMajorIndex; }
    int MinorIndex() const;
    TGxTreeNode *PrevSibling() const;
    TGxTreeNode *NextSibling() const;
    TGxTreeNode *FirstSibling() const;
    TGxTreeNode *LastSibling() const;
    TGxTreeNode *NextNode() const;
    TGxTreeNode *PrevNode() const;
    TGxTreeNode *LastPosterity() const;
    int LastPosterityMajorIndex() const;
    TGxTreeNode *FirstChild() const { return FindItem(0); }
    TGxTreeNode *LastChild() const { return FindItem(ChildCount() - 1); }
    int PosterityCount() const;
    int Level() const;
    int ChildCount() const { return int(FChildList.size()); }
    bool HasChildren() const { return !FChildList.empty(); }
    // Raises EGxTree for a missing child; FindItem answers nil instead.
    TGxTreeNode *Items(int I) const;
    TGxTreeNode *FindItem(int I) const;

    void *Data() const { return FData; }
    void SetData(void *Value) { FData = Value; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TGxTreeCheckState CheckState() const { return FCheckState; }
    // Stores the state and tells the listeners; never cascades.
    void SetCheckState(TGxTreeCheckState Value);
    bool Checked() const { return FCheckState == csChecked; }
    void SetChecked(bool Value);
    bool SupposeHasChildren() const { return FSupposeHasChildren; }
    void SetSupposeHasChildren(bool Value) { FSupposeHasChildren = Value; }
    QString Note() const { return FNote; }
    void SetNote(const QString &Value) { FNote = Value; }
    QString Note2() const { return FNote2; }
    void SetNote2(const QString &Value) { FNote2 = Value; }
    const std::shared_ptr<IGxTreeNodeAdapter> &NodeAdapter() const { return FNodeAdapter; }
    void SetNodeAdapter(std::shared_ptr<IGxTreeNodeAdapter> Value);

    int RowIndex() const;
    int StartMajorIndex() const;
    int EndMajorIndex() const;
    int StartRowIndex() const;
    int EndRowIndex() const;

protected:
    virtual void SetVisible(bool Value);
    virtual bool CanUpLevel() const { return FParent != nullptr; }
    virtual bool CanDownLevel() const { return PrevSibling() != nullptr; }
    virtual bool CanUpMove() const { return MinorIndex() > 0; }
    virtual bool CanDownMove() const { return NextSibling() != nullptr; }

private:
    friend class TGxTree;

    TGxTreeNode *Container() const;
    bool IsRoot() const;
    bool InTree() const;
    void Tell(int AKind) const;
    int ChildPosition(int I) const;
    int CheckedChildIndex(int I) const;
    std::unique_ptr<TGxTreeNode> TakeChild(const TGxTreeNode *AChild);
    std::unique_ptr<TGxTreeNode> DeleteOutsideTree(bool AFree);
    void AdoptChild(int AIndex, std::unique_ptr<TGxTreeNode> AChild);
    void AutoExpandForFirstChild();
    void ShowChildren();
    void HideDescendants();
    void ExpandNow();
    void CollapseNow();
    void CascadeChecks();
    void SetDescendantsChecked(TGxTreeCheckState AState);
    static void SwapWithSibling(TGxTreeNode &AContainer, int AMinor, int AOffset);
    void FinishSiblingMove(int AFrom, int ATo);

    std::vector<std::unique_ptr<TGxTreeNode>> FChildList;
    int FMajorIndex = -1;
    TGxTree *FOwner;
    TGxTreeNode *FParent = nullptr;
    bool FExpanded = false;
    bool FVisible = false;
    void *FData = nullptr;
    QString FCaption;
    TGxTreeCheckState FCheckState = csNone;
    int FImageIndex = 0;
    std::shared_ptr<IGxTreeNodeAdapter> FNodeAdapter;
    bool FSupposeHasChildren = false;
    int FID = -1;
    QString FNote;
    QString FNote2;
};
