/*
 * Keeps the inclusive cell range with which a piece of the template is matched: the constructors
 * make a field or a label, the tests compare ranges, and the move and shrink calls adjust them
 * when layout lines are taken out.
 */
#include "OrviExcelElement.h"

#include "OrviDataTable.h"

#include <algorithm>

TOrviExcelElement::TOrviExcelElement(TOrviDataColumn *AColumn, const plat::TRect &ARange,
                                     TOrviFillDirection AFillDirection, bool AIsAllowExtendData)
    : FColumn(AColumn), FRange(ARange), FFillDirection(AFillDirection), FIsAllowExtendData(AIsAllowExtendData)
{
}

// FColumn stays null, which is what marks a label. The text is cleaned once here, so "姓 名" is held
// as "姓名".
TOrviExcelElement::TOrviExcelElement(const QString &AText, const plat::TRect &ARange)
    : FRange(ARange), FText(CleanText(AText))
{
}

QString TOrviExcelElement::CleanText(const QString &AText)
{
    QString text;
    text.reserve(AText.size());
    for (const QChar c : AText)
        if (c.unicode() > 32 && c.unicode() != 0x3000)
            text += c;
    return text;
}

bool TOrviExcelElement::IsEqualCol(const TOrviExcelElement &AOther) const
{
    return FRange.Left == AOther.FRange.Left && FRange.Right == AOther.FRange.Right;
}

bool TOrviExcelElement::IsEqualRow(const TOrviExcelElement &AOther) const
{
    return FRange.Top == AOther.FRange.Top && FRange.Bottom == AOther.FRange.Bottom;
}

void TOrviExcelElement::ExtendCell(const plat::TRect &ARange, int AOffsetX, int AOffsetY)
{
    // Only the far edges move, and never inward: columns 2..2 extended by 1..4 become 2..4.
    FRange.Right = std::max(FRange.Right, ARange.Right + AOffsetX);
    FRange.Bottom = std::max(FRange.Bottom, ARange.Bottom + AOffsetY);
}

bool TOrviExcelElement::IsSameTable(const TOrviExcelElement &AOther) const
{
    // Compares the tables by address. A label has no column, so it shares a table with nothing,
    // not even itself.
    return FColumn && AOther.FColumn && &FColumn->DataTable() == &AOther.FColumn->DataTable();
}

void TOrviExcelElement::MoveRows(int ACount)
{
    FRange.Top += ACount;
    FRange.Bottom += ACount;
}

void TOrviExcelElement::MoveCols(int ACount)
{
    FRange.Left += ACount;
    FRange.Right += ACount;
}

void TOrviExcelElement::ShrinkRow()
{
    // The top edge stays, and a range of one row is left alone, which keeps Bottom from falling
    // below Top.
    if (FRange.Bottom > FRange.Top)
        --FRange.Bottom;
}

void TOrviExcelElement::ShrinkCol()
{
    if (FRange.Right > FRange.Left)
        --FRange.Right;
}
