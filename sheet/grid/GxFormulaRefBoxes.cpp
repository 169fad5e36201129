// The boxes that outline the cells and ranges of the formula being edited.

#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"
#include "GxFormulaCode.h"
#include "GxGridRange.h"

#include <QtGui/QPainter>

#include <array>

namespace {

// The number of colours is repeated as the divisor in FormulaRefColor, so the two must change
// together.
constexpr std::array<TColor, 7> GxFormulaRefColors = {0xFF0000, 0x008000, 0xCC0099, 0x000080,
                                                      0x33CC00, 0x0066FF, 0x9900CC};

// The outline's four one-pixel strips and the four corner squares, from
// the range's pixel rectangle widened by one pixel right and down.
std::array<QRect, 8> GxFormulaRefBoxParts(const QRect &APixels)
{
    // An area at (10, 20) of 50 by 18 has its last pixels at 59 and 37. The outline therefore runs
    // from 10 to 60 and from 20 to 38, with strips 51 wide and 19 high.
    const int left = APixels.left(), top = APixels.top();
    const int right = APixels.right() + 1, bottom = APixels.bottom() + 1;
    const int width = right - left + 1, height = bottom - top + 1;
    const auto square = [](int AX, int AY) { return QRect(AX - 2, AY - 2, 5, 5); };
    return {QRect(left, top, 1, height), QRect(left, top, width, 1), QRect(right, top, 1, height),
            QRect(left, bottom, width, 1), square(left, top), square(left, bottom), square(right, top),
            square(right, bottom)};
}

} // namespace

TColor TGxCustomGrid::FormulaRefColor(std::int32_t AIndex)
{
    // Colours repeat after seven references: index 7 gets the colour of index 0. The index must
    // not be negative.
    return GxFormulaRefColors[std::size_t(AIndex % 7)];
}

void TGxCustomGrid::ForEachFormulaRef(const std::function<void(std::int32_t AIndex, const QRect &ARange)> &AProc)
{
    // No list means that no boxes are active, which differs from an empty list: that one belongs
    // to a formula without references.
    if (!FCurFormulaRefList)
        return;
    // Walks a copy, so AProc may cause the member list to be replaced without disturbing the loop.
    const std::vector<TGxObject *> refs = *FCurFormulaRefList;
    try {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            // References into other grids are skipped but still use up an index: if the second of
            // three lies elsewhere, AProc gets 0 and 2, and each box keeps the colour of its place
            // in the formula.
            if (auto *cell = dynamic_cast<TGxCell *>(refs[i]); cell && &cell->Grid() == this)
                AProc(std::int32_t(i), GetCellBounds(*cell));
            else if (auto *range = dynamic_cast<TGxGridRange *>(refs[i]); range && &range->Grid() == this)
                AProc(std::int32_t(i), QRect(QPoint(range->GetLeft(), range->GetTop()),
                                             QPoint(range->GetRight(), range->GetBottom())));
        }
    } catch (const std::exception &) {
        // A reference gone bad ends the walk; the boxes are only a hint.
    }
}

void TGxCustomGrid::DrawFormulaRefBox(QPainter &APainter, std::int32_t AIndex, const QRect &ARange)
{
    const TColor color = FormulaRefColor(AIndex);
    for (const QRect &part : GxFormulaRefBoxParts(CalcRangeRect(ARange)))
        TGxCanvasHelper::FillRect(APainter, part, color);
}

void TGxCustomGrid::InvalidateFormulaRefBox(std::int32_t, const QRect &ARange)
{
    // Only the strips and corner squares are invalidated, so the inside of a large range is not
    // repainted. The colour index plays no part.
    for (const QRect &part : GxFormulaRefBoxParts(CalcRangeRect(ARange)))
        InvalidateRect(part);
}

void TGxCustomGrid::EditorFormulaTextChanged(TGxCell &ACell, const QString &AText)
{
    // Plain text starts nothing, but once a list exists each change is handled, even if the
    // leading equals sign has gone.
    if (!FCurFormulaRefList && !AText.startsWith(u'='))
        return;
    try {
        // Compiled before the old code is freed: if this throws, the old code stays in place and
        // still supplies the list below.
        TGxFormulaCode *code = CompileFormula(&ACell, AText, nullptr);
        FreeEditingFormulaCode();
        FEditingFormulaCode = code;
    } catch (const std::exception &) {
        // An incomplete text keeps the boxes of the last one that compiled.
    }
    ForEachFormulaRef([this](std::int32_t AIndex, const QRect &ARange) { InvalidateFormulaRefBox(AIndex, ARange); });
    FCurFormulaRefList = std::make_unique<std::vector<TGxObject *>>();
    if (FEditingFormulaCode)
        FEditingFormulaCode->GetRefList(*FCurFormulaRefList);
    // The new boxes can be invalidated only after GetRefList has filled the list.
    ForEachFormulaRef([this](std::int32_t AIndex, const QRect &ARange) { InvalidateFormulaRefBox(AIndex, ARange); });
}

void TGxCustomGrid::FreeEditingFormulaCode()
{
    // The member is cleared before the code is freed, so it never points to freed code, and a
    // second call does nothing.
    if (TGxFormulaCode *code = std::exchange(FEditingFormulaCode, nullptr))
        FreeFormulaCode(code);
}

void TGxCustomGrid::EditorFormulaChanged()
{
    if (TGxCell *cell = FEditor->Cell())
        EditorFormulaTextChanged(*cell, FEditor->EditorText());
}

void TGxCustomGrid::ShowFormulaRefBoxes()
{
    TGxCell *cell = FEditor->Cell();
    // Uses the code the cell already has, so nothing is compiled when editing starts. A cell
    // without a formula gets no list until its text begins with an equals sign.
    if (!cell || !cell->GetFormulaCode())
        return;
    FCurFormulaRefList = std::make_unique<std::vector<TGxObject *>>();
    cell->GetFormulaCode()->GetRefList(*FCurFormulaRefList);
    ForEachFormulaRef([this](std::int32_t AIndex, const QRect &ARange) { InvalidateFormulaRefBox(AIndex, ARange); });
}

void TGxCustomGrid::HideFormulaRefBoxes()
{
    if (FCurFormulaRefList) {
        // Needs the list to find the boxes, so it runs before the reset. The code is freed last
        // because the list holds plain pointers obtained from it.
        ForEachFormulaRef([this](std::int32_t AIndex, const QRect &ARange) { InvalidateFormulaRefBox(AIndex, ARange); });
        FCurFormulaRefList.reset();
    }
    FreeEditingFormulaCode();
}
