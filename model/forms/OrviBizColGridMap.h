#pragma once
// Where each business field of a detail table sits in the form grid: one
// item per placed field. An item's position runs across the table's
// extension: its column in a vertical table, its row in a horizontal one;
// a record's line (its row, or its column) picks the item's cell. The map
// owns its items and keeps them in the order added until SortByGridPos;
// the grid is borrowed. Field look-ups go through a hash index; a table has
// a handful of placed fields, so position look-ups scan. Main thread only.

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGxCell;
class TGxCustomDataGrid;
class TOrviBizCell;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizColGridMap;

// Reads one field's cell of a record, for code that knows records but not
// fields (the list footer's aggregates).
class IOrviRowCellGettor
{
public:
    virtual ~IOrviRowCellGettor() = default;
    // Null for no record.
    virtual TOrviBizCell *GetRowCell(TOrviBizObject *ARow) const = 0;
};

class TOrviBizColGridMapItem : public IOrviRowCellGettor
{
public:
    explicit TOrviBizColGridMapItem(TOrviBizField &ABizField) : FBizField(&ABizField) {}
    ~TOrviBizColGridMapItem() override = default;
    TOrviBizColGridMapItem(const TOrviBizColGridMapItem &) = delete;
    TOrviBizColGridMapItem &operator=(const TOrviBizColGridMapItem &) = delete;

    TOrviBizField *BizField() const { return FBizField; }
    TOrviBizColGridMap *Owner() const { return FOwner; }

    // The cell of the item at a record's line; Seek makes no cell.
    virtual bool SeekSrcCell(std::int32_t ABizRowGridPos, TGxCell *&ACell) const = 0;
    virtual TGxCell &GetSrcCell(std::int32_t ABizRowGridPos) const = 0;
    virtual std::int32_t GetSrcPos() const = 0;
    virtual std::int32_t GetSrcPosSpan() const = 0;
    virtual void UpdateVisible(bool AVisible) = 0;
    virtual bool GetVisible() const = 0;
    virtual std::int32_t GetWidth() const = 0;
    virtual void SetWidth(std::int32_t AValue) = 0;
    virtual void ApplyStyleWidth() {}
    virtual void InitSortType(bool IsDesc) { (void)IsDesc; }
    // The record's cell of the item's field; null for no record.
    TOrviBizCell *GetRowCell(TOrviBizObject *ARow) const override;

private:
    friend class TOrviBizColGridMap;

    TOrviBizColGridMap *FOwner = nullptr;
    TOrviBizField *FBizField;
};

class TOrviBizColGridMap
{
public:
    TOrviBizColGridMap();
    virtual ~TOrviBizColGridMap();
    TOrviBizColGridMap(const TOrviBizColGridMap &) = delete;
    TOrviBizColGridMap &operator=(const TOrviBizColGridMap &) = delete;

    void InitGrid(TGxCustomDataGrid *ASrcDataGrid) { FFormDataGrid = ASrcDataGrid; }
    TGxCustomDataGrid *FormDataGrid() const { return FFormDataGrid; }

    // The map becomes the item's owner.
    void Add(std::unique_ptr<TOrviBizColGridMapItem> AItem);
    int Count() const { return int(FItems.size()); }
    TOrviBizColGridMapItem &Items(int AIndex) const { return *FItems[std::size_t(AIndex)]; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    TOrviBizColGridMapItem *FindItem(const TOrviBizField *AField) const { return FFieldIndex.value(AField); }
    TOrviBizColGridMapItem *FindItem(int AFieldIndex) const;
    // The field caption exactly.
    TOrviBizColGridMapItem *FindItemByCaption(const QString &ACaption) const;
    // Captions ignoring case; -1 when none.
    int IndexOfByCaption(const QString &ACaption) const;
    TOrviBizColGridMapItem *FindItemBySrcPos(std::int32_t ASrcGridPos) const;
    bool IsInGridMap(std::int32_t ASrcGridPos) const { return FindItemBySrcPos(ASrcGridPos) != nullptr; }
    // For each position from ASrcGridPos on, ASearchSpan of them, the field
    // of the item there (if any) is appended.
    void FindMapedFields(std::int32_t ASrcGridPos, std::int32_t ASearchSpan,
                         std::vector<TOrviBizField *> &AFieldList) const;
    // A field without item raises "没有找到数据项【<caption>】的表格映射,请联系设计人员检查!".
    TGxCell &GetSrcCell(const TOrviBizField *AField, std::int32_t ABizRowGridPos) const;
    // False without an item or a cell.
    bool SeekSrcCell(const TOrviBizField *AField, std::int32_t ABizRowGridPos, TGxCell *&ACell) const;
    // Ascending positions; equal positions keep their order.
    void SortByGridPos();
    // 1 when the left position is greater, 0 when equal, -1 otherwise.
    static int CompareGridPos(const TOrviBizColGridMapItem &ALeft, const TOrviBizColGridMapItem &ARight);
    // The same over field indexes, by their items' positions.
    int CompareFieldIndexGridPos(int ALeftFieldIndex, int ARightFieldIndex) const;

private:
    TGxCustomDataGrid *FFormDataGrid = nullptr;
    std::vector<std::unique_ptr<TOrviBizColGridMapItem>> FItems;
    QHash<const TOrviBizField *, TOrviBizColGridMapItem *> FFieldIndex;
};
