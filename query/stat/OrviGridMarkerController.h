#pragma once
// Paints a list's colour markers (OrviGridMarkerDefine.h) into the rows in
// view and keeps the user's habit file. What is shown is tracked per grid
// row: a row state item remembers the definition its row matched and one
// paint state per marker (csWait to be painted, csOK painted, csWaitDele
// to be removed from the cell). A row is matched once and remembered by its
// index until Clear, so scrolling back over painted rows matches nothing;
// the row index array starts at 5000 entries and grows in steps of 1000.
// Every colour change or clear writes the habit file at once. Main thread
// only; the grid is borrowed.

#include "OrviGridMarkerDefine.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class IOrviSessionInfo;
class TGxCell;
class TGxCustomGrid;
class TGxGridColumn;

enum TOrviMarkerState : std::uint8_t { csWait, csWaitDele, csOK };

struct TOrviMarkerStateItem
{
    std::int32_t GridRow = 0;
    TGxGridColumn *GridCol = nullptr;
    // None once the marker was removed; the state is then csWaitDele.
    TOrviMarkerDefine *MarkerDefine = nullptr;
    TOrviMarkerState State = csWait;
};

class TOrviRowMarkerStateItem
{
public:
    explicit TOrviRowMarkerStateItem(std::int32_t AGridRow) : GridRow(AGridRow) {}

    std::int32_t GridRow;
    bool NeedMatchKeys = false;

    TOrviRowMarkerDefine *RowColorDefine() const { return FRowColorDefine; }
    // One csWait state for each marker of the definition.
    void SetRowColorDefine(TOrviRowMarkerDefine *AValue);
    void AddState(TOrviMarkerDefine *AMarkerDefine);
    void ChangedState(const TOrviMarkerDefine *AMarkerDefine, TOrviMarkerState AState);
    // The marker's state waits for removal and forgets the marker.
    void RemoveCellState(const TOrviMarkerDefine *AMarkerDefine);
    // Every state waits for removal; the definition is forgotten.
    void ClearState();
    bool IsOkState(const TGxGridColumn *ACol) const;
    int OkStateCount() const;
    TOrviMarkerStateItem *FindByGridCol(const TGxGridColumn *ACol) const;
    // Applies the pending states to the row's cells.
    void Paint(TGxCustomGrid &AGrid);

private:
    TOrviList<TOrviMarkerStateItem> FCellStateItemList;
    TOrviRowMarkerDefine *FRowColorDefine = nullptr;
};

class TOrviGridMarkerStateManager : public TOrviList<TOrviRowMarkerStateItem>
{
public:
    TOrviGridMarkerStateManager() : FRowAry(5000, nullptr) {}

    int AryLength() const { return int(FRowAry.size()); }
    TOrviRowMarkerStateItem *ItemOfRow(std::int32_t AGridRow) const;
    TOrviRowMarkerStateItem *Register(std::int32_t AGridRow, TOrviRowMarkerDefine *ADefine);
    // Each applies to every row state item of the definition.
    void AddMarkerState(const TOrviRowMarkerDefine *ADefine, TOrviMarkerDefine *AMarker);
    void ChangeMarkerState(const TOrviRowMarkerDefine *ADefine, const TOrviMarkerDefine *AMarker,
                           TOrviMarkerState AState);
    void RemoveCellState(const TOrviRowMarkerDefine *ADefine, const TOrviMarkerDefine *AMarker);
    void ClearCellState(const TOrviRowMarkerDefine *ADefine);
    void FlagNeedMatchKeys();
    void Clear() override;

private:
    std::vector<TOrviRowMarkerStateItem *> FRowAry;
    std::int32_t FAryLast = 0;
};

class TOrviGridMarkerController
{
public:
    explicit TOrviGridMarkerController(TspRef<IOrviSessionInfo> ASessionInfo);
    ~TOrviGridMarkerController();
    TOrviGridMarkerController(const TOrviGridMarkerController &) = delete;
    TOrviGridMarkerController &operator=(const TOrviGridMarkerController &) = delete;

    void InitGrid(TGxCustomGrid *AGrid);
    // The user's ".marker" file of the template: loaded when it exists,
    // else the key list is matched against AFieldList.
    void InitKeyFiledList(const QString &ATemplateName, const TOrviFieldList &AFieldList);
    // Drops every definition; a key list that differs from the stored one
    // says so ("提示").
    void UpdateKeyFiledList(const TOrviFieldList &AFieldList);
    void SetMarkerBgColor(TGxGridColumn *AGridCol, std::int32_t AGridRow, plat::TColor ABgColor);
    void SetMarkerFontColor(TGxGridColumn *AGridCol, std::int32_t AGridRow, plat::TColor AFontColor);
    void ClearMarker(const TGxCell &ACell);
    void ClearRowMarker(std::int32_t AGridRow);
    void UpdateGridView();
    // Forgets every paint state and finds the columns again by name.
    void Clear();
    bool IsMarkerCell(const TGxCell &ACell) const;
    bool HasMarkerInRow(std::int32_t AGridRow) const;

    const TOrviGridMarkerDefine &Definitions() const { return *FGridCellStyleDefine; }
    int RowArrayLength() const { return FGridStateManager->AryLength(); }
    // How many times a row was matched against the definitions.
    std::int64_t MatchCount() const { return FMatchCount; }

private:
    enum class TColorKind { Font, Background };

    void SetMarkerColor(TGxGridColumn *AGridCol, std::int32_t AGridRow, TColorKind AKind, plat::TColor AColor);
    TOrviRowMarkerDefine *MatchRow(std::int32_t AGridRow);
    void UpdateAndSave();

    TspRef<IOrviSessionInfo> FSessionInfo;
    QString FHabitFileName;
    TGxCustomGrid *FGrid = nullptr;
    std::unique_ptr<TOrviGridMarkerDefine> FGridCellStyleDefine;
    std::unique_ptr<TOrviGridMarkerStateManager> FGridStateManager;
    std::int64_t FMatchCount = 0;
};
