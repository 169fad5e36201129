#pragma once
// Fills a tree grid (or tree view) from a tree data table through a table
// map, checks the filled tree, and builds the data table back from the grid
// for saving. Each filled node carries a record binding of the filler's
// binding center (record id, order 1.0, key "keyValue"). Filling and saving
// walk the trees with explicit stacks, so any depth is fine.

#include "OrviGridFiller.h"

#include <functional>
#include <memory>

class TGxCustomTreeGrid;
class TGxTreeNode;
class TOrviBindInfoCenter;
class TOrviBindRecInfo;
class TOrviTreeDataTable;

class TOrviTreeFormFiller : public TOrviGridFiller
{
public:
    explicit TOrviTreeFormFiller(bool IsTreeView);
    ~TOrviTreeFormFiller() override;

    // A given center stays its owner's (an owned one is freed); without
    // one, the filler makes its own unless it has one.
    void InitFiller(TOrviBindInfoCenter *ABindRecInfoCenter, TGxCustomTreeGrid &ALoadTreeGrid,
                    const TOrviTableMap &ATableMap);
    void UpdateFillData(TOrviTreeDataTable &ADataTable);
    void BuildEmptyFill();
    void SaveAllFillData(TOrviTreeDataTable &ADataTable);
    // Shows the first fault ("提示") with its cell current: an empty row, a
    // faulty cell, then a repeated primary key.
    bool CheckFill();
    bool CheckFillAt(std::int32_t ACol, std::int32_t ARow);
    // The first checked row: its column-1 text and its "keyValue".
    bool GetSelectValue(QString &AValue, QString &AKeyValue) const;
    static QString GetKeyValue(const TOrviBindRecInfo *ABindInfo);
    static QString GetKeyValue(const TGxTreeNode &ATreeNode);
    static TOrviBindRecInfo *GetNodeBindRecInfo(const TGxTreeNode &ATreeNode);

    TOrviBindInfoCenter &BindRecInfoCenter() const { return *FBindRecInfoCenter; }
    // Nil: the grid tree's invisible root.
    TGxTreeNode *LoadRootNode() const { return FLoadRootNode; }
    void SetLoadRootNode(TGxTreeNode *AValue) { FLoadRootNode = AValue; }
    bool DelLoadRootNodeOnlyOneRoot() const { return FDelLoadRootNodeOnlyOneRoot; }
    void SetDelLoadRootNodeOnlyOneRoot(bool AValue) { FDelLoadRootNodeOnlyOneRoot = AValue; }
    bool IsChanged() const { return FIsChanged; }
    void SetIsChanged(bool AValue) { FIsChanged = AValue; }

    std::function<void(TGxTreeNode *ALoadRootNode)> OnDelLoadRootNodeOnlyOneRoot;

protected:
    virtual void InitFieldIndexes(const TOrviDataTable &ADataTable);
    virtual TOrviBindRecInfo *InitTreeNode(TGxTreeNode &ATreeNode, const TOrviDataRow &ADataRow);

private:
    class TLoader;
    class TSaver;

    TGxTreeNode &LoadRoot() const;
    void DropSingleLoadRoot(const TOrviTreeDataTable &ADataTable);
    bool FindEmptyOrFaultyRow(std::int32_t ARow, const std::vector<TOrviFieldMap *> &AFields);
    bool FindRepeatedKey(const std::vector<TOrviFieldMap *> &AFields);
    void ShowFault(std::int32_t ACol, std::int32_t ARow, const QString &AMsg);

    TGxCustomTreeGrid *FLoadTreeGrid = nullptr;
    const TOrviTableMap *FTableMap = nullptr;
    TOrviBindInfoCenter *FBindRecInfoCenter = nullptr;
    std::unique_ptr<TOrviBindInfoCenter> FOwnBindRecInfoCenter;
    bool FIsChanged = false;
    TGxTreeNode *FLoadRootNode = nullptr;
    bool FIsTreeView;
    bool FDelLoadRootNodeOnlyOneRoot = false;
    int FRecIDFieldIndex = -1;
    int FKeyFiledIndex = -1;
};
