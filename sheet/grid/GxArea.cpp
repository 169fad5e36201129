/*
 * Keeps cell areas in step with inserted and deleted rows or columns, and passes a changed value
 * on to the formulas that depend on it. The index arithmetic works on one axis at a time, as a
 * first index and a count, and ModifyIndexAndCount picks the delete or insert case by the sign of
 * the change.
 */
#include "GxArea.h"

#include "GxFormulaCode.h"
#include "GxValue.h"

namespace {

void DeleteIndexes(std::int32_t &AIndex, std::int32_t &ACount, std::int32_t AModifyIndex, std::int32_t ADeleted)
{
    const std::int32_t m = AModifyIndex;
    const std::int32_t d = ADeleted;
    // The deleted indexes run from m to m + d - 1, so an area starting after them just moves down
    // by d.
    if (AIndex >= m + d) {
        AIndex -= d;
        return;
    }
    const std::int32_t last = AIndex + ACount - 1;
    if (last < m)
        return;
    if (AIndex >= m) {
        if (last < m + d) {
            // The whole area was deleted: a count of 0 marks that, and the index stays as it was.
            ACount = 0;
        } else {
            // The head is cut off and the rest moves to m. Deleting 4 indexes at 3 from an area of
            // 5 to 8 leaves old 7 and 8, now index 3 with count 2.
            ACount = last - d - m + 1;
            AIndex = m;
        }
    } else if (last < m + d) {
        // The tail is cut off: deleting 4 indexes at 5 from an area of 2 to 6 leaves 2 to 4, count
        // 3.
        ACount = m - AIndex;
    } else {
        ACount -= d;
    }
}

void InsertIndexes(std::int32_t &AIndex, std::int32_t &ACount, std::int32_t AModifyIndex, std::int32_t AInserted,
                   TGxBoundary AIncludeBoundary)
{
    // The boundary mode decides inserts at the edges. For an area of 3 to 5, Include grows it for
    // an insert at 3 or at 6; Exclude moves it for 3 and leaves it alone for 6.
    if (AIncludeBoundary == TGxBoundary::Include) {
        if (AModifyIndex < AIndex)
            AIndex += AInserted;
        else if (AModifyIndex <= AIndex + ACount)
            ACount += AInserted;
    } else if (AIndex >= AModifyIndex) {
        AIndex += AInserted;
    } else if (AModifyIndex < AIndex + ACount) {
        ACount += AInserted;
    }
}

} // namespace

QRect TGxArea::GetRange() const
{
    return QRect(QPoint(GetLeft(), GetTop()), QPoint(GetRight(), GetBottom()));
}

void TGxArea::ModifyIndexAndCount(std::int32_t &AIndex, std::int32_t &ACount, std::int32_t AModifyIndex,
                                  std::int32_t AModifyCount, TGxBoundary AIncludeBoundary)
{
    if (AModifyCount < 0)
        DeleteIndexes(AIndex, ACount, AModifyIndex, -AModifyCount);
    else if (AModifyCount > 0)
        InsertIndexes(AIndex, ACount, AModifyIndex, AModifyCount, AIncludeBoundary);
}


void TGxArea::ForEachExistingValue(const std::function<void(const TGxValue &)> &) const
{
}

void TGxValueArea::ValueChanged()
{
    // The loop removes entries, so it walks a snapshot. Each value is looked up in the live list
    // before it is dereferenced, since one that has left the list meanwhile must not be touched.
    const TGxValueNotifyList::TSnapshot values = FValueNotifies.Snapshot();
    for (auto value = values.rbegin(); value != values.rend(); ++value) {
        if (!FValueNotifies.Contains(*value))
            continue;
        if (!(*value)->IsFormula())
            FValueNotifies.Remove(*value);
        else if (TGxFormulaCode *code = (*value)->GetFormulaCode())
            code->QueueCalc();
    }
}
