#pragma once
// The designer's row and column operations (the facade's, the drag
// tables') are one routine each, told which axis they work along: for
// columns a line is a column, its low and high edges are a range's Left and
// Right; for rows a row, Top and Bottom.

#include "OrviBizClass.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include "GxCustomDataGrid.h"
#include "Rect.h"

#include <QtCore/QRect>

class TOrviRowColAxis
{
public:
    enum TKind { Col, Row };

    explicit constexpr TOrviRowColAxis(TKind AKind) : FKind(AKind) {}

    bool IsCol() const { return FKind == Col; }
    constexpr TOrviRowColAxis Other() const { return TOrviRowColAxis(FKind == Col ? Row : Col); }
    // The cell at ALine of this axis and AAcross of the other.
    QPoint Cell(int ALine, int AAcross) const { return IsCol() ? QPoint(ALine, AAcross) : QPoint(AAcross, ALine); }
    int Pos(const TOrviFieldMap &AField) const { return IsCol() ? AField.Col : AField.Row; }
    int Lo(const plat::TRect &ARange) const { return IsCol() ? ARange.Left : ARange.Top; }
    int Hi(const plat::TRect &ARange) const { return IsCol() ? ARange.Right : ARange.Bottom; }
    plat::TRect WithLo(plat::TRect ARange, int AValue) const
    {
        (IsCol() ? ARange.Left : ARange.Top) = AValue;
        return ARange;
    }
    plat::TRect WithHi(plat::TRect ARange, int AValue) const
    {
        (IsCol() ? ARange.Right : ARange.Bottom) = AValue;
        return ARange;
    }
    plat::TRect Shifted(const plat::TRect &ARange, int ADelta) const
    {
        return WithHi(WithLo(ARange, Lo(ARange) + ADelta), Hi(ARange) + ADelta);
    }

    // A table extends along the axis when it fills that way (or crosswise).
    TOrviFillDirection ExtendDirection() const { return IsCol() ? lfdHorz : lfdVect; }
    // Deleting a line inside such a table deletes the field of that line.
    TOrviFillDirection LineFieldDirection() const { return IsCol() ? lfdVect : lfdHorz; }
    // The cross-table titles that lie in one line, and those laid across it.
    TOrviFieldFillType LineTitle() const { return IsCol() ? cftCol : cftRow; }
    TOrviFieldFillType CrossTitle() const { return IsCol() ? cftRow : cftCol; }

    int Count(const TGxCustomGrid &AGrid) const { return IsCol() ? AGrid.ColCount() : AGrid.RowCount(); }
    void SetCount(TGxCustomGrid &AGrid, int AValue) const
    {
        IsCol() ? AGrid.SetColCount(AValue) : AGrid.SetRowCount(AValue);
    }
    int Current(const TGxCustomGrid &AGrid) const { return IsCol() ? AGrid.CurCol() : AGrid.CurRow(); }
    int Lo(const QRect &ABounds) const { return IsCol() ? ABounds.left() : ABounds.top(); }
    int Hi(const QRect &ABounds) const { return IsCol() ? ABounds.right() : ABounds.bottom(); }
    void Insert(TGxCustomGrid &AGrid, int ALine) const
    {
        IsCol() ? AGrid.InsertCol(ALine, 1) : AGrid.InsertRow(ALine, 1, false);
    }
    void Delete(TGxCustomGrid &AGrid, int ALine) const
    {
        IsCol() ? AGrid.DeleteCol(ALine, 1) : AGrid.DeleteRow(ALine, 1);
    }
    QPoint Moved(const TOrviFieldMap &AField, int ADelta) const
    {
        return IsCol() ? QPoint(AField.Col + ADelta, AField.Row) : QPoint(AField.Col, AField.Row + ADelta);
    }

private:
    TKind FKind;
};

inline constexpr TOrviRowColAxis ColAxis(TOrviRowColAxis::Col);
inline constexpr TOrviRowColAxis RowAxis(TOrviRowColAxis::Row);
