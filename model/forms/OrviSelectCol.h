#pragma once
// The check-box column in front of a detail table's records: a grid-bound
// set of its own that claims its check cells, registered with the table's
// grid event manager for as long as it lives. The table owns it; its
// records are the table's. Main thread only.

#include "OrviGridBizObjectSet.h"

#include <functional>

class TOrviMultiBizObjectSet;
class TOrviSelectCol;

using TOrviOnSelectColCheckChanged =
    std::function<void(TOrviSelectCol *ASender, TOrviGridBizObject *ABizObject, bool ACheckValue)>;

class TOrviSelectCol : public TOrviGridBizObjectSet
{
public:
    explicit TOrviSelectCol(TOrviMultiBizObjectSet &AOwner);
    ~TOrviSelectCol() override;

    TOrviMultiBizObjectSet &Owner() const { return FOwner; }
    TOrviOnSelectColCheckChanged OnCheckChanged;

    TOrviBizObject *GetBizObject(int AIndex) const override;
    int GetObjectCount() const override;
    virtual TOrviGridBizObject *GetObjectAt(std::int32_t ACol, std::int32_t ARow) const = 0;
    // Null before the column shows.
    virtual TGxCell *GetCheckCell(const TOrviBizObject *ABizObject) const = 0;
    virtual bool GetVisible() const = 0;
    bool Visible() const { return GetVisible(); }
    // The check cell's Boolean value.
    bool GetObjectCheck(const TOrviBizObject *ABizObject) const;
    virtual void Show(bool AIsLocate) = 0;
    virtual void Hide() = 0;
    virtual void SelectAll() = 0;
    virtual void UnSelectAll() = 0;
    virtual void SelectInvert() = 0;
    // Every checked record in index order; null does nothing.
    void GetSelects(TOrviGridBizObjectList *ASelects) const;

    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override;
    // Its check cells are ticked by the user also where the table's own
    // cells are read-only (a form list outside quick edit).
    void DoCellCanEdit(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override;
    void DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

private:
    TOrviMultiBizObjectSet &FOwner;
};
