// The border page of the format-cells dialog: twelve border entries kept
// by a border helper, a preview of one, two or four sample cells, and the
// write-back that leaves mixed entries as they are.

#include "GxGridStyleDialog.h"

#include "GxBorderHelper.h"
#include "GxBorderPenManager.h"
#include "GxCellStyleScan_p.h"
#include "GxCustomDataGrid.h"
#include "GxGridRange.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxIntList.h"
#include "Screen.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolButton>

using namespace GxGridStyleDialog;

namespace {

// Reads the borders of the selected cells into twelve entries, lets the user switch them, and
// writes the outcome back. Loading runs a TBorderScan over the selection and passes its findings
// to a new border helper; from then on the helper holds the state that the button clicks, the
// preview and ApplyBorder share. An entry is on, off or mixed, and one that stays mixed is left
// alone in the cells. Until LoadBorderPage has made the helper, clicks on the border and preset
// buttons and ApplyBorder have no effect.
constexpr int NoSide = -1;

struct TBorderEntryInfo
{
    const char *Button;
    int Left, Top;
    int Side; // the cell style's side, NoSide for the inner lines
};

// Indexed by border entry, so the order must match the helper's be constants. Positions are set by
// hand around the preview, which lies at 232, 98 and is 177 wide: the vertical centre button
// starts at 307 and is 24 wide, so its middle, 319, sits under the preview's middle at about 320.
constexpr TBorderEntryInfo BorderEntries[GxBorderEntryCount] = {
    {"btnBoderLeftLine", 232, 196, gbLeft},
    {"btnBoderTopLine", 196, 96, gbTop},
    {"btn_BoderVRight", 383, 196, gbRight},
    {"btnBoderBottomLine", 196, 163, gbBottom},
    {"btnBorderVCenterLine", 307, 196, NoSide},
    {"btnBorderHCenterLine", 196, 129, NoSide},
    {"btnBorderDiagonalDown", 418, 196, gbDiagonalDown},
    {"btnBorderDiagonalDownRight", 447, 196, gbDiagonalDown1},
    {"btnBorderDiagonalDownBottom", 418, 223, gbDiagonalDown2},
    {"btnBorderDiagonalUp", 197, 197, gbDiagonalUp},
    {"btnBorderDiagonalUpTop", 169, 197, gbDiagonalUp1},
    {"btnBorderDiagonalUpRight", 197, 223, gbDiagonalUp2},
};

constexpr TGxGridBorderSide DiagonalSides[] = {gbDiagonalDown, gbDiagonalDown1, gbDiagonalDown2,
                                               gbDiagonalUp, gbDiagonalUp1, gbDiagonalUp2};

// The entry of a cell side; with AInner the right side is the inner
// vertical line and the bottom side the inner horizontal one.
int SideToBorderEntry(TGxGridBorderSide ASide, bool AInner)
{
    // Must come before the table search, which knows gbRight and gbBottom only as outer edges:
    // gbRight gives beInnerVert with AInner, but index 2, the right edge, without it.
    if (AInner && ASide == gbRight)
        return beInnerVert;
    if (AInner && ASide == gbBottom)
        return beInnerHorz;
    for (int entry = 0; entry < GxBorderEntryCount; ++entry)
        if (BorderEntries[entry].Side == ASide)
            return entry;
    // A side without a row in the table would be counted with the left edge, so a new side needs a
    // row there.
    return beLeft;
}

// What the examined cells say of one entry.
struct TBorderScanEntry
{
    bool Seen = false;
    bool Present = false;
    // True while the cells taken so far agree on one style and colour other than none.
    bool Uniform = false;
    TGxGridBorderStyle Style = gbsNone;
    TColor Color = clNone;

    // Merges one more cell side into the entry. Thin black twice gives Present and Uniform; thin
    // and then none gives Present alone, which LoadBorderPage turns into a mixed entry; none
    // throughout leaves both false.
    void Take(TGxGridBorderStyle AStyle, TColor AColor)
    {
        Present = Present || AStyle != gbsNone;
        if (!Seen) {
            Seen = true;
            Style = AStyle;
            Color = AColor;
            // Agreement on "no border" does not count as uniform, so such an entry is never
            // switched on. Once false, the flag stays false, because Seen keeps this branch from
            // running again.
            Uniform = AStyle != gbsNone;
        } else if (Style != AStyle || Color != AColor) {
            Uniform = false;
        }
    }
};

class TBorderScan
{
public:
    explicit TBorderScan(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

    // Files the side's style under its entry. Many cells feed the same entry, so the order of the
    // calls does not change Present or Uniform.
    void Examine(std::int32_t ACol, std::int32_t ARow, TGxGridBorderSide ASide, bool AInner = false)
    {
        const TGxGridStyle &style = GxCellAt(FGrid, ACol, ARow).RealStyle(FGrid, uaBorder);
        Entries[std::size_t(SideToBorderEntry(ASide, AInner))].Take(style.GetBorderStyle(ASide),
                                                                    style.GetBorderColor(ASide));
    }
    void ExamineDiagonals(std::int32_t ACol, std::int32_t ARow)
    {
        for (const TGxGridBorderSide side : DiagonalSides)
            Examine(ACol, ARow, side);
    }
    // The edges of ARange, its inner lines, and the diagonals of its edge cells.
    void ExamineRange(const QRect &ARange)
    {
        for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row)
            for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col)
                ExamineCell(ARange, col, row);
    }

    std::array<TBorderScanEntry, GxBorderEntryCount> Entries;

private:
    // In a range of three by three, the middle cell adds only its bottom and right sides, as inner
    // lines; a corner cell adds two outer edges, its diagonals and whichever inner lines start at
    // it. A range of one cell adds no inner line.
    void ExamineCell(const QRect &ARange, std::int32_t ACol, std::int32_t ARow)
    {
        const bool top = ARow == ARange.top(), bottom = ARow == ARange.bottom();
        const bool left = ACol == ARange.left(), right = ACol == ARange.right();
        if (top)
            Examine(ACol, ARow, gbTop);
        if (bottom)
            Examine(ACol, ARow, gbBottom);
        if (left)
            Examine(ACol, ARow, gbLeft);
        if (right)
            Examine(ACol, ARow, gbRight);
        // An inner line is read from the cell above or to the left of it only; the top or left
        // side of the neighbour is not looked at.
        if (!bottom)
            Examine(ACol, ARow, gbBottom, true);
        if (!right)
            Examine(ACol, ARow, gbRight, true);
        if (top || bottom || left || right)
            ExamineDiagonals(ACol, ARow);
    }

    TGxCustomGrid &FGrid;
};

// Draws the rows of the line-style list: "无", then a line of each style
// in the colour the colour swatch shows.
class TLineStyleDelegate : public QStyledItemDelegate
{
public:
    // Keeps a reference to the colour control and asks it for the colour at each paint, so the
    // control must exist whenever the list is painted.
    TLineStyleDelegate(QObject *AParent, const TGxColorComboBox &AColor)
        : QStyledItemDelegate(AParent), FColor(AColor) {}

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        const QRect rect = AOption.rect;
        const bool selected = AOption.state & QStyle::State_Selected;
        APainter->fillRect(rect, selected ? QColor(189, 193, 223) : AOption.palette.base().color());
        const auto style = TGxGridBorderStyle(AIndex.data(Qt::UserRole).toInt());
        if (style == gbsNone) {
            APainter->setPen(Qt::black);
            // The point given to drawText is the baseline, hence the ascent; the text starts at
            // the row's centre and is not centred on it.
            APainter->drawText(QPoint(rect.center().x(), rect.top() + 1 + AOption.fontMetrics.ascent()),
                               QStringLiteral("无"));
            return;
        }
        if (const QPen *pen = BorderPenCache().GetHPen(style, FColor.Color(), plat::PixelsPerInch())) {
            APainter->setPen(*pen);
            const int middle = rect.top() + rect.height() / 2;
            APainter->drawLine(rect.left() + 5, middle, rect.right() - 5, middle);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(0, 14); }

private:
    const TGxColorComboBox &FColor;
};

} // namespace

void TGxGridStyleDialog::CreateBorderPage(QWidget &APage)
{
    auto *lines = At(new QGroupBox(QStringLiteral("线条"), &APage), 8, 6, 140, 264);
    Caption(*lines, QStringLiteral("样式(&S)"), 8, 18);
    // Created before the list, because the list's delegate takes a reference to it.
    FBorder.cbb_BoderColor = At(new TGxColorComboBox(lines), 8, 230, 120, 20);
    FBorder.cbb_BoderColor->SetColor(clBlack);
    FBorder.lstBoderLineStyle = At(new QListWidget(lines), 8, 34, 120, 174);
    FBorder.lstBoderLineStyle->setItemDelegate(new TLineStyleDelegate(FBorder.lstBoderLineStyle, *FBorder.cbb_BoderColor));
    Caption(*lines, QStringLiteral("颜色(&C)"), 8, 212);
    Caption(APage, QStringLiteral("预置"), 160, 6);
    Caption(APage, QStringLiteral("边框"), 160, 80);
    auto *hint = At(new QLabel(QStringLiteral("单击预置选项、预览草图及上面的按钮可以添加边框样式"), &APage), 160, 252, 330, 18);
    hint->setWordWrap(true);
    auto *preview = At(new TGxPaintBox(&APage), 232, 98, 177, 91);
    // The box may be painted before the page was loaded; PaintBorderPreview then returns at once.
    preview->OnPaint = [this](QPainter &APainter) { PaintBorderPreview(APainter); };
    FBorder.pbBoder = preview;
    CreateBorderButtons(APage);
    CreateBorderPresets(APage);
}

void TGxGridStyleDialog::CreateBorderButtons(QWidget &APage)
{
    for (int entry = 0; entry < GxBorderEntryCount; ++entry) {
        const TBorderEntryInfo &info = BorderEntries[entry];
        auto *button = At(new QToolButton(&APage), info.Left, info.Top, 24, 24);
        button->setObjectName(QLatin1String(info.Button));
        button->setCheckable(true);
        FBorder.Buttons[std::size_t(entry)] = button;
    }
}

void TGxGridStyleDialog::CreateBorderPresets(QWidget &APage)
{
    // ALabel is null where the caption need not be found again; only the inner preset's label is
    // kept, as LinkBorderButtons hides it together with its button.
    const auto preset = [&](const char *AName, const QString &ACaption, int ALeft, QLabel **ALabel) {
        auto *button = At(new QToolButton(&APage), ALeft, 24, 40, 40);
        button->setObjectName(QLatin1String(AName));
        QLabel *label = Caption(APage, ACaption, ALeft, 66);
        if (ALabel)
            *ALabel = label;
        return button;
    };
    FBorder.btn_BoderNone = preset("btn_BoderNone", QStringLiteral("无(&N)"), 184, nullptr);
    FBorder.btn_BoderOuter = preset("btn_BoderOuter", QStringLiteral("外边框(&O)"), 284, nullptr);
    FBorder.btn_BoderInner = preset("btn_BoderInner", QStringLiteral("内部(&I)"), 388, &FBorder.lblBoderInner);
}

void TGxGridStyleDialog::ConnectBorderPage()
{
    // Bound to clicked, which setChecked does not emit, so checking a button from code does not
    // toggle its entry a second time.
    for (int entry = 0; entry < GxBorderEntryCount; ++entry)
        connect(FBorder.Buttons[std::size_t(entry)], &QToolButton::clicked, this, [this, entry] {
            if (!FGridBorderHelper)
                return;
            ToggleBorderSide(entry, GetCurrentLineStyle(), FBorder.cbb_BoderColor->Color());
            FBorder.pbBoder->update();
        });
    connect(FBorder.btn_BoderOuter, &QToolButton::clicked, this,
            [this] { BorderPreset({beTop, beBottom, beLeft, beRight}); });
    connect(FBorder.btn_BoderInner, &QToolButton::clicked, this, [this] { BorderPreset({beInnerVert, beInnerHorz}); });
    connect(FBorder.btn_BoderNone, &QToolButton::clicked, this, [this] {
        if (!FGridBorderHelper)
            return;
        // This preset bypasses SetBorderSide, so it has to record the change itself, or
        // ApplyBorder would return without writing.
        MarkModified(FModify.Border);
        FGridBorderHelper->SetNoBorderLine();
        FBorder.pbBoder->update();
    });
    FBorder.cbb_BoderColor->OnDropDown = [this] { ColorDropDown(*FBorder.cbb_BoderColor); };
    connect(FBorder.lstBoderLineStyle, &QListWidget::currentRowChanged, this,
            [this] { FBorder.lstBoderLineStyle->viewport()->update(); });
}

// Switches the entries on instead of toggling them, so a second click on a preset keeps them on.
// With the style "无" chosen, SetBorderSide switches them off.
void TGxGridStyleDialog::BorderPreset(std::initializer_list<int> AEntries)
{
    if (!FGridBorderHelper)
        return;
    for (const int entry : AEntries)
        SetBorderSide(entry, GetCurrentLineStyle(), true, FBorder.cbb_BoderColor->Color());
    FBorder.pbBoder->update();
}

void TGxGridStyleDialog::FillLineStyles()
{
    QListWidget &list = *FBorder.lstBoderLineStyle;
    const QSignalBlocker quiet(&list);
    list.clear();
    // The rows must follow the enum from gbsNone without gaps, because GetCurrentLineStyle
    // converts the row number straight into a style.
    for (int style = gbsNone; style <= gbsSlanted_dash_dot; ++style) {
        auto *item = new QListWidgetItem(style == gbsNone ? QStringLiteral("无") : QString(), &list);
        item->setData(Qt::UserRole, style);
    }
    // Starts on the row after "无"; otherwise the first click on a border button would remove a
    // line instead of drawing one.
    list.setCurrentRow(1);
}

TGxGridBorderStyle TGxGridStyleDialog::GetCurrentLineStyle() const
{
    const int row = FBorder.lstBoderLineStyle->currentRow();
    return row < 0 ? gbsThin : TGxGridBorderStyle(row);
}

void TGxGridStyleDialog::LoadBorderPage()
{
    if (!BeginPageLoad(gspBorder))
        return;
    FillLineStyles();
    TBorderScan scan(*FCurGrid);
    bool multiRow = false, multiCol = false;
    if (FIsSelectionACell) {
        const std::int32_t col = std::int32_t(FSelectColList->Items(0)), row = std::int32_t(FSelectRowList->Items(0));
        for (int side = gbLeft; side < GxBorderSideCount; ++side)
            scan.Examine(col, row, TGxGridBorderSide(side));
    } else {
        for (std::int32_t i = 0; i < FSelection->RangeCount(); ++i) {
            const QRect range = FSelection->Ranges(i).GetRange();
            // The flags add up over the ranges: one range of a single row and two columns plus one
            // of three rows and a single column sets both, and the preview shows four sample
            // cells.
            multiRow = multiRow || range.top() != range.bottom();
            multiCol = multiCol || range.left() != range.right();
            scan.ExamineRange(range);
        }
    }
    FGridBorderHelper = std::make_unique<TGxBorderHelper>(multiRow, multiCol, true);
    LinkBorderButtons(multiRow, multiCol);
    for (int entry = 0; entry < GxBorderEntryCount; ++entry) {
        const TBorderScanEntry &found = scan.Entries[std::size_t(entry)];
        // Has to precede the toggle, which clears the mixed mark again for a uniform entry. In the
        // other order that entry would be on and mixed at once. The changes made here are not
        // recorded as the user's, since pages load inside an update bracket.
        FGridBorderHelper->SetBorderMixed(entry, found.Present);
        if (found.Uniform)
            ToggleBorderSide(entry, found.Style, found.Color);
    }
}

// The ten entries with a cell side get their button in any case; the inner lines only where the
// selection has more than one row or column to separate.
void TGxGridStyleDialog::LinkBorderButtons(bool AMultiRow, bool AMultiCol)
{
    for (int entry = 0; entry < GxBorderEntryCount; ++entry)
        if (BorderEntries[entry].Side != NoSide)
            FGridBorderHelper->SetBorderButton(entry, FBorder.Buttons[std::size_t(entry)]);
    FBorder.Buttons[beInnerHorz]->setVisible(AMultiRow);
    FBorder.Buttons[beInnerVert]->setVisible(AMultiCol);
    FBorder.btn_BoderInner->setVisible(AMultiRow && AMultiCol);
    FBorder.lblBoderInner->setVisible(AMultiRow && AMultiCol);
    if (FIsSelectionACell)
        return;
    if (AMultiRow)
        FGridBorderHelper->SetBorderButton(beInnerHorz, FBorder.Buttons[beInnerHorz]);
    if (AMultiCol)
        FGridBorderHelper->SetBorderButton(beInnerVert, FBorder.Buttons[beInnerVert]);
}

void TGxGridStyleDialog::SetBorderSide(int AEntry, TGxGridBorderStyle AStyle, bool AOn, TColor AColor)
{
    FGridBorderHelper->SetBorderStyle(AEntry, AStyle);
    // Choosing an entry settles it: ApplyBorder will now overwrite that side instead of keeping
    // what the cells have.
    FGridBorderHelper->SetBorderMixed(AEntry, false);
    if (AStyle != gbsNone) {
        FGridBorderHelper->SetBorderColor(AEntry, AColor);
        FGridBorderHelper->SetBorderOn(AEntry, AOn);
    } else {
        FGridBorderHelper->SetBorderOn(AEntry, false);
        // The button is checkable and has checked itself on the click, so it must be unchecked
        // when the chosen style draws nothing.
        if (QAbstractButton *button = FBorder.Buttons[std::size_t(AEntry)])
            button->setChecked(false);
    }
    MarkModified(FModify.Border);
}

// Only the on state decides: an entry that is on goes off even if another style has been picked
// since, and the next click brings it back in the new style.
void TGxGridStyleDialog::ToggleBorderSide(int AEntry, TGxGridBorderStyle AStyle, TColor AColor)
{
    SetBorderSide(AEntry, AStyle, !FGridBorderHelper->GetBorderOn(AEntry), AColor);
}

void TGxGridStyleDialog::ApplyBorder()
{
    if (!FModify.Border || !FGridBorderHelper)
        return;
    const TGxBorderHelper &helper = *FGridBorderHelper;
    // The last two arguments select the inner horizontal and the inner vertical lines. They are
    // cleared ahead of the loop because inner entries have no side, and the clearing step inside
    // it skips them.
    if (!helper.GetBorderMixed(beInnerHorz))
        FSelection->SetBorder({}, gbsNone, clNone, true, false);
    if (!helper.GetBorderMixed(beInnerVert))
        FSelection->SetBorder({}, gbsNone, clNone, false, true);
    for (int entry = 0; entry < GxBorderEntryCount; ++entry) {
        const int side = BorderEntries[entry].Side;
        const TGxGridBorderSides sides =
            side == NoSide ? TGxGridBorderSides{} : TGxGridBorderSides{TGxGridBorderSide(side)};
        // A settled side is cleared first, so an entry the user switched off disappears from the
        // cells. An entry that is mixed and not on passes both tests without a write.
        if (side != NoSide && !helper.GetBorderMixed(entry))
            FSelection->SetBorder(sides, gbsNone, clNone, false, false);
        if (helper.GetBorderOn(entry))
            FSelection->SetBorder(sides, helper.GetBorderStyle(entry), helper.GetBorderColor(entry),
                                  entry == beInnerHorz, entry == beInnerVert);
    }
}
