#pragma once
// Controllers that bind the data rows of a grid to the items of a list, one
// item per row, for the designers' list editors (indexes, join pairs, print
// items, series, property lists...).
//
// Row model: grid row 0 is the header; rows 1 to RowCount - 1 are data
// rows. A row's object (its row handle's Data) is the bound item; a row
// without one is an empty row, kept below the data rows so that the user
// can type a new entry there. Row numbers are grid rows throughout.
//
// TOrviGridController<T> binds a shared IOrviList<T> (with its append
// variant TOrviGridAppendController<T>); TOrviGridRowController<T> binds a
// borrowed TOrviList<T> and offers the smaller set of operations. Both run
// one implementation over the list seen without its item type. Main thread
// only.

#include "OrviList.h"

#include <cstdint>
#include <functional>
#include <memory>

class TGxCustomGrid;

// The grid, and the row moves that wait until the grid has finished the
// current edit: messages 1025 and 1026 posted to the controller's hidden
// window, run when the event loop delivers them.
class TOrviGridBaseController
{
public:
    static constexpr std::uint32_t WM_ADJUST_ADD_ROW = 0x0400 + 1;
    static constexpr std::uint32_t WM_ADJUST_ROW_AFTER_DEL = 0x0400 + 2;

    TOrviGridBaseController();
    virtual ~TOrviGridBaseController();
    TOrviGridBaseController(const TOrviGridBaseController &) = delete;
    TOrviGridBaseController &operator=(const TOrviGridBaseController &) = delete;

    void InitGrid(TGxCustomGrid *AGrid) { FGrid = AGrid; }
    TGxCustomGrid *Grid() const { return FGrid; }

    // A bound row typed below empty rows moves up to the first empty row
    // (never row 1); an empty row with a bound row below it moves to the
    // bottom. True when a row moved.
    bool AdjustDataRow(int ARow, int &aAdjustedRow);
    // Moves every empty row lying above a data row to the bottom.
    void AdjustEmptyRowDown();
    void AdjustAddRowByMsg(int ARow);
    void AdjustRowAfterDelByMsg();

protected:
    // The item bound to a row; null for row <= 0 or beyond the last row.
    void *RowItem(int ARow) const;
    void SetRowItem(int ARow, void *AItem);
    bool IsBound(int ARow) const { return RowItem(ARow) != nullptr; }
    int LastRow() const;

private:
    class TOrviMsgProcessor;

    // The hidden window's handle (a plat::HWND), the window made on first use.
    std::uint64_t MsgWindow();

    TGxCustomGrid *FGrid = nullptr;
    std::unique_ptr<TOrviMsgProcessor> FMsgProcessor;
};

// The bound list as the controllers see it, without its item type.
class IOrviGridItemList
{
public:
    virtual ~IOrviGridItemList() = default;
    virtual int Count() const = 0;
    virtual void *Item(int AIndex) const = 0;
    virtual int IndexOf(const void *AItem) const = 0;
    virtual int Add(void *AItem) = 0;
    virtual void Insert(int AIndex, void *AItem) = 0;
    virtual void Delete(int AIndex) = 0;
    virtual void Move(int ACurIndex, int ANewIndex) = 0;
};

template <class T>
class TOrviGridItemListOf final : public IOrviGridItemList
{
public:
    explicit TOrviGridItemListOf(IOrviList<T> &AList) : FList(AList) {}

    int Count() const override { return FList.GetCount(); }
    void *Item(int AIndex) const override { return FList.GetItem(AIndex); }
    int IndexOf(const void *AItem) const override { return FList.IndexOf(static_cast<const T *>(AItem)); }
    int Add(void *AItem) override { return FList.Add(static_cast<T *>(AItem)); }
    void Insert(int AIndex, void *AItem) override { FList.Insert(AIndex, static_cast<T *>(AItem)); }
    void Delete(int AIndex) override { FList.Delete(AIndex); }
    void Move(int ACurIndex, int ANewIndex) override { FList.Move(ACurIndex, ANewIndex); }

private:
    IOrviList<T> &FList;
};

// What both kinds of controller do with their list. The operations that
// only the generic controller offers are protected here and published by it.
class TOrviGridItemController : public TOrviGridBaseController
{
public:
    std::function<void()> OnChanged;
    std::function<void(int AIndex)> OnRemoveRowData;

    // Inside the grid's update bracket: one row per item after the header,
    // an empty row more with auto-extension; the current row becomes 1.
    // Without a list only the fixed rows stay.
    void UpdateGrid();
    // Moves the row of item i to row i + 1 where it is elsewhere.
    void SortGridByObjIndex();
    // Asks, then deletes the selected bound rows with their items; the
    // current row goes back, or to the last row when it is past the end.
    void DelSelectRow();

protected:
    enum class TOrviRemoveOrder { Descending, Ascending };

    bool IsAutoExtendARow() const { return FIsAutoExtendARow; }
    void SetIsAutoExtendARow(bool AValue) { FIsAutoExtendARow = AValue; }
    void SetItemList(std::unique_ptr<IOrviGridItemList> AItems) { FItems = std::move(AItems); }

    void UpdateItemRow(int ARow, void *AItem);
    void LocateItemRow(const void *AItem);
    int RowOfItem(const void *AItem) const;
    // Asks when a selected row is bound; on Yes unbinds each selected bound
    // row, removing its item. AdjustEmptyRowDown follows when asked for.
    void RemoveSelectedItems(TOrviRemoveOrder AOrder, bool IsAdjustEmptyRowDown);
    void RemoveRowData(int ARow);
    void ReplaceItemRow(int ARow, void *AReplaceData, bool IsNeedUpdateRow);
    int GetInsertIndex(int AWillBindRow) const;
    bool Find1stBindRow(int &ARow) const;
    void InsertRow(bool IsUp);
    void AppendEmptyRow();
    void AutoExtendEmptyRow(int ACurRow);
    // Bound data cells are painted 16772846 (RGB 238, 238, 255), except
    // column 1 when its style is locked.
    void AutoGridGetColorWithBind(bool IsAuto);
    // The generic moves: an unbound row moves too.
    void MoveUpItemRow();
    void MoveDownItemRow();
    // The row controller's moves: only bound rows move, and never with the
    // last grid row.
    void MoveUpBoundRow();
    void MoveDownBoundRow();
    // Appends a row, makes it current and fills it from AItem.
    void AppendItemRow(void *AItem);

    virtual void DoUpdateRowData(int ARow, void *AItem) = 0;
    virtual void DoDeletingRowData(int ARow, void *AItem) { (void)ARow, (void)AItem; }

private:
    bool HasSelectBindData();
    bool ConfirmSelectedRemoval();
    void RemoveItemOf(int ARow);
    void MoveItem(void *AItem, int AOffset);
    void Changed();

    std::unique_ptr<IOrviGridItemList> FItems;
    bool FIsAutoExtendARow = false;
};

template <class T>
class TOrviGridController : public TOrviGridItemController
{
public:
    using TOrviRowDataNotifyEvent = std::function<void(int ARow, T *AItem)>;

    TOrviGridController(TGxCustomGrid *AGrid, bool AIsAutoExtendARow)
    {
        InitGrid(AGrid);
        SetIsAutoExtendARow(AIsAutoExtendARow);
    }

    TOrviRowDataNotifyEvent OnUpdateRowData;
    TOrviRowDataNotifyEvent OnDeletingRowData;

    using TOrviGridItemController::AppendEmptyRow;
    using TOrviGridItemController::AutoExtendEmptyRow;
    using TOrviGridItemController::AutoGridGetColorWithBind;
    using TOrviGridItemController::Find1stBindRow;
    using TOrviGridItemController::GetInsertIndex;
    using TOrviGridItemController::InsertRow;
    using TOrviGridItemController::IsAutoExtendARow;
    using TOrviGridItemController::RemoveRowData;
    using TOrviGridItemController::SetIsAutoExtendARow;

    void InitObjManager(std::shared_ptr<IOrviList<T>> AManager)
    {
        SetItemList(AManager ? std::make_unique<TOrviGridItemListOf<T>>(*AManager) : nullptr);
        FManager = std::move(AManager);
    }
    const std::shared_ptr<IOrviList<T>> &Manager() const { return FManager; }

    void UpdateRow(int ARow, T *AItem) { UpdateItemRow(ARow, AItem); }
    void BindObjItem(int ARow, T *AItem) { SetRowItem(ARow, AItem); }
    T *FindBindData(int ARow) const { return static_cast<T *>(RowItem(ARow)); }
    void LocateRow(const T *AItem) { LocateItemRow(AItem); }
    void MoveUpSelectRow() { MoveUpItemRow(); }
    void MoveDownSelectRow() { MoveDownItemRow(); }
    void RemoveSelectRowData(bool IsAdjustEmptyRowDown)
    {
        RemoveSelectedItems(TOrviRemoveOrder::Descending, IsAdjustEmptyRowDown);
    }
    void ReplaceRowData(int ARow, T *AReplaceData, bool IsNeedUpdateRow)
    {
        ReplaceItemRow(ARow, AReplaceData, IsNeedUpdateRow);
    }

protected:
    void DoUpdateRowData(int ARow, void *AItem) override
    {
        if (OnUpdateRowData)
            OnUpdateRowData(ARow, static_cast<T *>(AItem));
    }
    void DoDeletingRowData(int ARow, void *AItem) override
    {
        if (OnDeletingRowData)
            OnDeletingRowData(ARow, static_cast<T *>(AItem));
    }

private:
    std::shared_ptr<IOrviList<T>> FManager;
};

template <class T>
class TOrviGridAppendController : public TOrviGridController<T>
{
public:
    using TOrviNewObjAction = std::function<T *()>;
    using TOrviGridController<T>::TOrviGridController;

    void InitObjManager(std::shared_ptr<IOrviList<T>> AManager, TOrviNewObjAction ANewObjAction)
    {
        TOrviGridController<T>::InitObjManager(std::move(AManager));
        FDoNewObjAction = std::move(ANewObjAction);
    }
    // A new item from the action in a new last row, which becomes current;
    // the item is not added to the list.
    T *AppendRow()
    {
        T *item = FDoNewObjAction ? FDoNewObjAction() : nullptr;
        this->AppendItemRow(item);
        return item;
    }

private:
    TOrviNewObjAction FDoNewObjAction;
};

template <class T>
class TOrviGridRowController : public TOrviGridItemController
{
public:
    using TOrviRowDataNotifyEvent = std::function<void(int ARow, T *AItem)>;

    explicit TOrviGridRowController(TGxCustomGrid *AGrid) { InitGrid(AGrid); }

    TOrviRowDataNotifyEvent OnUpdateRowData;

    using TOrviGridItemController::AutoExtendEmptyRow;
    using TOrviGridItemController::AutoGridGetColorWithBind;
    using TOrviGridItemController::Find1stBindRow;
    using TOrviGridItemController::GetInsertIndex;
    using TOrviGridItemController::InsertRow;
    using TOrviGridItemController::RemoveRowData;
    using TOrviGridItemController::SetIsAutoExtendARow;

    // The list stays the caller's.
    void InitObjManager(TOrviList<T> *AManager)
    {
        FManager = AManager;
        SetItemList(AManager ? std::make_unique<TOrviGridItemListOf<T>>(*AManager) : nullptr);
    }
    TOrviList<T> *Manager() const { return FManager; }

    void UpdateRow(int ARow, T *AItem) { UpdateItemRow(ARow, AItem); }
    void BindObjItem(int ARow, T *AItem) { SetRowItem(ARow, AItem); }
    T *FindBindData(int ARow) const { return static_cast<T *>(RowItem(ARow)); }
    void MoveUpSelectRow() { MoveUpBoundRow(); }
    void MoveDownSelectRow() { MoveDownBoundRow(); }
    void RemoveSelectRowData() { RemoveSelectedItems(TOrviRemoveOrder::Ascending, true); }

protected:
    void DoUpdateRowData(int ARow, void *AItem) override
    {
        if (OnUpdateRowData)
            OnUpdateRowData(ARow, static_cast<T *>(AItem));
    }

private:
    TOrviList<T> *FManager = nullptr;
};
