/*
 * Runs cells that show a list of items with a mark before each, in one or more columns. Item texts
 * come from the cell's own list or, when that is empty, from the grid column. Painting and hit
 * testing take their geometry from the same layout, so marks are hit where they are drawn. A click
 * passes the grid's check and then ItemClick: the radio box stores the item's index, the check box
 * cell flips the check and rewrites its text. That cell holds its state twice, as checks and as
 * text, and a flag keeps the text from being rewritten while the checks are being set from it.
 */
#include "GxMultiColumnCell.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

const TGxCellClassOf<TGxRadioBoxCell> GxRadioBoxCellClass(QStringLiteral("TGxRadioBoxCell"));
const TGxCellClassOf<TGxMultiCheckBoxCell> GxMultiCheckBoxCellClass(QStringLiteral("TGxMultiCheckBoxCell"));

} // namespace

// Items ---------------------------------------------------------------------

void TGxBaseItemsCell::SetItem(std::int32_t AIndex, const QString &AText)
{
    FList.Set(AIndex, AText);
    ItemsChanged(AIndex);
}

void TGxBaseItemsCell::InsertItem(std::int32_t AIndex, const QString &AText)
{
    FList.Insert(AIndex, AText);
    ItemsChanged(AIndex);
}

std::int32_t TGxBaseItemsCell::AddItem(const QString &AText)
{
    return FList.Add(AText);
}

void TGxBaseItemsCell::ClearItems()
{
    FList.Clear();
    // -1 stands for the list as a whole. A check box cell then stores an empty text, unless the
    // grid is loading.
    ItemsChanged(-1);
}

void TGxBaseItemsCell::SetChecked(std::int32_t AIndex, bool AValue)
{
    if (FList.SetChecked(AIndex, AValue))
        ItemCheckChanged(AIndex);
}

std::int32_t TGxBaseItemsCell::SourceCount() const
{
    // One own item is enough to hide the column's items; the two lists are never merged.
    if (!FList.IsEmpty())
        return FList.Count();
    const QStringList *items = GxColumnCellItems(*this);
    return items ? std::int32_t(items->size()) : 0;
}

QString TGxBaseItemsCell::SourceItem(std::int32_t AIndex) const
{
    if (!FList.IsEmpty())
        return FList.Get(AIndex);
    const QStringList *items = GxColumnCellItems(*this);
    // QStringList::at() does not report a bad index by itself, so the range is checked here.
    if (!items || AIndex < 0 || AIndex >= items->size())
        throw EListError(AIndex);
    return items->at(AIndex);
}

std::int32_t TGxBaseItemsCell::ValueIndex() const
{
    if (IsEmpty())
        return -1;
    // The base getters are named explicitly because the radio box overrides both GetAsInteger and
    // GetAsString to end up here; a virtual call would recurse without end.
    if (ValueType() != zvtString)
        return TGxDataCell::GetAsInteger();
    bool isNumber = false;
    // The text " 2 " gives 2, while "2.5" and "abc" give -1.
    const std::int32_t index = TGxDataCell::GetAsString().trimmed().toInt(&isNumber);
    return isNumber ? index : -1;
}

QString TGxBaseItemsCell::ActiveItem() const
{
    const std::int32_t index = ValueIndex();
    return index >= 0 && index < SourceCount() ? SourceItem(index) : QString();
}

void TGxBaseItemsCell::SetActiveItem(const QString &AValue)
{
    const QString wanted = AValue.trimmed();
    for (std::int32_t i = 0; i < SourceCount(); ++i) {
        if (SourceItem(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            // Stores the index, not the text: the radio box's SetAsString leads back to this
            // method.
            SetAsInteger(i);
            return;
        }
    }
    Clear(false, false);
}

// Layout --------------------------------------------------------------------

void TGxBaseMultiColumnCell::SetColumnCount(std::int32_t AValue)
{
    // Layout and ColumnItemCount divide by the column count, so it must stay at least 1.
    if (AValue < 1)
        throw EPlainError(QStringLiteral("单选框列数必须大于0"));
    if (AValue == FColumnCount)
        return;
    FColumnCount = AValue;
    Invalidate();
}

std::int32_t TGxBaseMultiColumnCell::ColumnItemCount() const
{
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, filled 3, 3 and 1.
    return (SourceCount() + FColumnCount - 1) / FColumnCount;
}

TGxBaseMultiColumnCell::TLayout TGxBaseMultiColumnCell::Layout(const QRect &ACellRect) const
{
    const std::int32_t count = SourceCount();
    const std::int32_t rows = count == 0 ? 0 : ColumnItemCount();
    // With a margin of 5, a 310 x 60 cell holding 7 items in 3 columns gets columns of (310 - 10)
    // / 3 = 100 and rows of 60 / 3 = 20 pixels.
    return TLayout{count, rows, (ACellRect.width() - 2 * GetMarkMargin()) / FColumnCount,
                   rows == 0 ? 0 : ACellRect.height() / rows};
}

QRect TGxBaseMultiColumnCell::MarkRect(const QRect &ACellRect, std::int32_t AIndex) const
{
    const TLayout layout = Layout(ACellRect);
    const int size = GetMarkSize();
    // Items run down a column first: with 3 rows, index 4 is column 1, row 1. The lower bound of 1
    // avoids dividing by zero when there are no items.
    const std::int32_t col = AIndex / std::max(layout.Rows, 1), row = AIndex % std::max(layout.Rows, 1);
    const int rowTop = ACellRect.top() + row * layout.RowHeight;
    return QRect(ACellRect.left() + GetMarkMargin() + col * layout.ColWidth,
                 rowTop + (layout.RowHeight - size) / 2, size, size);
}

// A cell too small for a column or a row hits nothing.
std::int32_t TGxBaseMultiColumnCell::ItemAt(const QRect &ACellRect, int X, int Y) const
{
    const TLayout layout = Layout(ACellRect);
    if (layout.Count == 0 || layout.ColWidth <= 0 || layout.RowHeight <= 0)
        return -1;
    const int margin = GetMarkMargin();
    // Division truncates toward zero, so a point within the left margin still falls in column 0.
    const std::int32_t col = (X - ACellRect.left() - margin) / layout.ColWidth;
    const std::int32_t row = (Y - ACellRect.top()) / layout.RowHeight;
    const std::int32_t index = row + col * layout.Rows;
    // The last column may be partly filled: with 7 items in 3 rows, row 1 of column 2 gives index
    // 7, which is no item.
    if (index < 0 || index >= layout.Count)
        return -1;
    // Also rejects points in the pixels left over by the integer divisions, where the computed row
    // can run past the last one and name an item of the next column.
    const QRect hit = MarkRect(ACellRect, index).adjusted(-margin, -margin, margin, margin);
    return hit.contains(X, Y) ? index : -1;
}

void TGxBaseMultiColumnCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    const TLayout layout = Layout(ARect);
    for (std::int32_t i = 0; i < layout.Count; ++i) {
        const QRect mark = MarkRect(ARect, i);
        DrawMark(ACanvas, mark, i);
        // The remainder is defined here, as a loop with at least one item implies at least one
        // row.
        const int rowTop = ARect.top() + (i % layout.Rows) * layout.RowHeight;
        const QRect text(QPoint(mark.right() + 1 + GetMarkSpacing(), rowTop),
                         QPoint(ARect.right(), rowTop + layout.RowHeight - 1));
        DrawCellText(ACanvas, text, SourceItem(i), haLeft, vaCenter, false);
    }
}

bool TGxBaseMultiColumnCell::Accepts(std::int32_t AIndex) const
{
    // Callers ask this before changing anything, so a refusal leaves the cell as it was. The grid
    // gets the item's index as text, not the item's own text.
    return Grid().DoCompleteEdit(Coord(), QString::number(AIndex));
}

void TGxBaseMultiColumnCell::KeyPress(QChar &AKey)
{
    if (!IsCurrent() || !CanEdit() || AKey < u'1' || AKey > u'9')
        return;
    // Key 1 means index 0; items after the ninth have no key.
    const std::int32_t index = AKey.unicode() - u'1';
    if (index < SourceCount() && Accepts(index))
        SetAsInteger(index);
}

void TGxBaseMultiColumnCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxBaseItemsCell::MouseUp(AButton, AShift, X, Y);
    if (AButton != Qt::LeftButton || !IsCurrent() || !CanEdit())
        return;
    const std::int32_t index = ItemAt(GetViewRect(), X, Y);
    if (index >= 0 && Accepts(index))
        ItemClick(index);
}

// Radio boxes ---------------------------------------------------------------

const TGxCellClass &TGxRadioBoxCell::Class()
{
    return GxRadioBoxCellClass;
}

long double TGxRadioBoxCell::GetAsFloat() const
{
    if (IsEmpty())
        return -1;
    if (ValueType() != zvtString)
        return TGxMultiColumnCell::GetAsFloat();
    // Reads the stored text through the base class, since this cell's own GetAsString returns the
    // chosen item's text.
    const auto number = plat::TryStrToFloat(TGxMultiColumnCell::GetAsString());
    return number ? *number : -1;
}

void TGxRadioBoxCell::DrawMark(TGxCanvas &ACanvas, const QRect &ARect, std::int32_t AIndex)
{
    QStyleOptionButton option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled | (ValueIndex() == AIndex ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &ACanvas.Painter());
}

// Multiple check boxes ------------------------------------------------------

const TGxCellClass &TGxMultiCheckBoxCell::Class()
{
    return GxMultiCheckBoxCellClass;
}

void TGxMultiCheckBoxCell::DrawMark(TGxCanvas &ACanvas, const QRect &ARect, std::int32_t AIndex)
{
    // Checks exist only for the cell's own items. Items shown from the grid column are drawn
    // unchecked, and ItemClick ignores them.
    const bool checked = AIndex < GetItemCount() && GetChecked(AIndex);
    TGxCanvasHelper::DrawCheckBox(ACanvas.Painter(), ARect, checked ? csChecked : csUnChecked, GxIsPrinting(*this),
                                  [this](int APixels) { return ScreenToReport(APixels); });
}

void TGxMultiCheckBoxCell::ItemClick(std::int32_t AIndex)
{
    if (AIndex >= GetItemCount())
        return;
    // The text follows through ItemCheckChanged, which calls StoreCheckedText.
    SetChecked(AIndex, !GetChecked(AIndex));
    Invalidate();
}

// Goes by item order, not by the order of checking: for items A, B, C, checking C and then A gives
// "A,C".
QString TGxMultiCheckBoxCell::CheckedText() const
{
    QStringList checked;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) {
        if (GetChecked(i))
            checked << GetItem(i);
    }
    return checked.join(u',');
}

void TGxMultiCheckBoxCell::StoreCheckedText()
{
    // While CheckNamedItems runs, each change would otherwise store a half-finished text. During
    // loading, the text just read must survive until LoadCheckedItems uses it.
    if (!FIsUpdateItems && !GxIsGridLoading(*this))
        TGxMultiColumnCell::SetAsString(CheckedText());
}

void TGxMultiCheckBoxCell::SetAsString(const QString &AValue)
{
    if (GxIsGridLoading(*this)) {
        TGxMultiColumnCell::SetAsString(AValue);
        return;
    }
    // Normalises the text by way of the checks: with items A, B, C, "C,x,A" is stored as "A,C",
    // the unknown x being dropped.
    CheckNamedItems(AValue);
    TGxMultiColumnCell::SetAsString(CheckedText());
}

void TGxMultiCheckBoxCell::LoadCheckedItems()
{
    CheckNamedItems(TGxMultiColumnCell::GetAsString());
}

void TGxMultiCheckBoxCell::CheckNamedItems(const QString &AValue)
{
    FIsUpdateItems = true;
    for (std::int32_t i = 0; i < GetItemCount(); ++i)
        TGxBaseItemsCell::SetChecked(i, false);
    for (const QString &part : AValue.split(u',')) {
        // An empty text splits into one empty part and so checks nothing; in "A,,C" reading ends
        // after A.
        if (part.isEmpty())
            break;
        if (const std::int32_t index = FindItem(part); index >= 0)
            TGxBaseItemsCell::SetChecked(index, true);
    }
    FIsUpdateItems = false;
}

// This and the setters below turn the value into text and match it against the item texts. Outside
// loading, a value that equals no item leaves the cell with an empty text.
void TGxMultiCheckBoxCell::SetAsBoolean(bool AValue)
{
    SetAsString(AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void TGxMultiCheckBoxCell::SetAsDateTime(double AValue)
{
    SetAsString(plat::DateTimeToStr(AValue));
}

void TGxMultiCheckBoxCell::SetAsFloat(long double AValue)
{
    SetAsString(plat::FormatGeneral(AValue));
}

void TGxMultiCheckBoxCell::SetAsInteger(std::int32_t AValue)
{
    SetAsString(QString::number(AValue));
}
