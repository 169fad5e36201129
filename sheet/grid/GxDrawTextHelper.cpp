/*
 * Measures, breaks and draws cell text on top of three caches: one entry for the last font with
 * its line widths, the wrapped layouts, and the pair widths by font. DrawText takes either the
 * wrapped path through Layout and Lines or the single-line path, and both end in GxDrawLine.
 * FontEntry and Lines return references into the caches, so a result holds only until a later call
 * replaces or drops it. Code that may switch fonts while drawing therefore copies the metrics
 * first.
 */
#include "GxDrawTextHelper.h"

#include "GxCanvas.h"
#include "GxFont.h"
#include "GxPairWidths_p.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int GxMaxCachedLayouts = 4096;
// Widths of single lines kept per font: a long column measured for its
// automatic width, or the cells of a view painted again, measure the same
// texts once.
constexpr int GxMaxCachedWidths = 1 << 17;

// The margin of text in a cell: 2 pixels at the screen's resolution.
int GxTextMargin(int AFontPixelsPerInch)
{
    const int screen = plat::PixelsPerInch();
    // A 192 ppi font on a 96 ppi screen gets a margin of 4.
    return AFontPixelsPerInch == screen ? 2 : GxMulDiv(2, AFontPixelsPerInch, screen);
}

Qt::Alignment GxHorzFlag(TGxGridHorzAlign AAlign)
{
    switch (AAlign) {
    case haLeft: return Qt::AlignLeft;
    case haRight: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

Qt::Alignment GxVertFlag(TGxGridVertAlign AAlign)
{
    switch (AAlign) {
    case vaTop: return Qt::AlignTop;
    case vaBottom: return Qt::AlignBottom;
    // A single line has nothing to spread, so vaJustify ends up centred here; Layout handles it
    // for wrapped text.
    default: return Qt::AlignVCenter;
    }
}

// Lays out one paragraph (no line breaks inside) and appends its lines.
void GxLayoutParagraph(const QString &AText, int AStart, int AEnd, const QFont &AFont, int AWidth,
                       std::vector<TGxDrawTextHelper::TLine> &ALines)
{
    // A blank line is kept as a line of length 0, so it still takes up height and the lines below
    // it stay in place.
    if (AEnd == AStart) {
        ALines.push_back({AStart, 0});
        return;
    }
    QTextLayout layout(AText.mid(AStart, AEnd - AStart), AFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next createLine, which goes on where this line ended.
        // Margins can eat up a narrow cell and make AWidth zero or negative, hence the floor of 1.
        line.setLineWidth(std::max(AWidth, 1));
        // Positions in the layout count from the paragraph, so its start is added: a line at 6 in
        // a paragraph starting at 10 is stored as 16.
        ALines.push_back({AStart + line.textStart(), line.textLength()});
    }
    layout.endLayout();
}

// One line of text at ARect's top, aligned horizontally, clipped to ARect
// unless ANoClip.
void GxDrawLine(QPainter &APainter, const QFontMetrics &AMetrics, const QRect &ARect, const QString &AText,
                int AWidth, Qt::Alignment AFlags, bool ANoClip)
{
    // Tabs need the rectangle overload, which expands, aligns and clips by the flags; AWidth plays
    // no part on this path.
    if (AText.contains(QLatin1Char('\t'))) {
        APainter.drawText(ARect, int(AFlags | Qt::TextSingleLine | Qt::TextExpandTabs |
                                     (ANoClip ? Qt::TextDontClip : 0)), AText);
        return;
    }
    const int width = AWidth;
    const int left = ARect.left(), right = ARect.right() + 1;
    int x = left;
    if (AFlags & Qt::AlignRight)
        x = right - width;
    else if (AFlags & Qt::AlignHCenter)
        x = (left + right - width) / 2;
    int y = ARect.top();
    if (AFlags & Qt::AlignBottom)
        y = ARect.bottom() + 1 - AMetrics.height();
    else if (AFlags & Qt::AlignVCenter)
        y = (ARect.top() + ARect.bottom() + 1 - AMetrics.height()) / 2;
    // Text that fits needs no clip, which spares the painter a save and restore for it.
    const bool fits = x >= left && x + width <= right && y >= ARect.top() && y + AMetrics.height() <= ARect.bottom() + 1;
    if (fits || ANoClip) {
        // This overload takes the baseline, not the top, so the ascent is added.
        APainter.drawText(QPoint(x, y + AMetrics.ascent()), AText);
        return;
    }
    APainter.save();
    // Intersecting keeps a clip the painter already has in force; restore brings that one back.
    APainter.setClipRect(ARect, Qt::IntersectClip);
    APainter.drawText(QPoint(x, y + AMetrics.ascent()), AText);
    APainter.restore();
}

} // namespace

bool HasLineFeed(const QString &AText)
{
    return AText.contains(QLatin1Char('\n'));
}

// A font as asked for, with what is derived from it. Font and PixelsPerInch are the key FontEntry
// compares; Widths belongs to this font alone and goes when the entry is replaced. It is mutable
// because callers get the entry as const.
struct TGxDrawTextHelper::TFontEntry
{
    QFont Font;
    int PixelsPerInch;
    QFont PixelFont;
    QFontMetrics Metrics;
    // Shared with FPairWidths, so the table outlives a clearing of that map while this entry uses
    // it.
    std::shared_ptr<TGxPairWidths> PairWidths;
    mutable QHash<QString, int> Widths;

    // The metrics' horizontal advance of one line.
    int Width(const QString &AText) const
    {
        const auto found = Widths.constFind(AText);
        if (found != Widths.constEnd())
            return *found;
        if (Widths.size() >= GxMaxCachedWidths)
            Widths.clear();
        const int width = Metrics.horizontalAdvance(AText);
        Widths.insert(AText, width);
        return width;
    }
};

TGxDrawTextHelper::TGxDrawTextHelper() = default;
// Defined here because deleting FLastFont needs the complete TFontEntry, which the header only
// declares.
TGxDrawTextHelper::~TGxDrawTextHelper() = default;

// There is a single slot: asking for fonts A, B and A again builds three entries. The reference
// dies with the next call for another font or resolution, so don't hold it across one.
const TGxDrawTextHelper::TFontEntry &TGxDrawTextHelper::FontEntry(const QFont &AFont, int APixelsPerInch)
{
    if (!FLastFont || FLastFont->PixelsPerInch != APixelsPerInch || FLastFont->Font != AFont) {
        const QFont pixelFont = TGxCanvas::ScaledFont(AFont, APixelsPerInch);
        FLastFont = std::make_unique<TFontEntry>(
            TFontEntry{AFont, APixelsPerInch, pixelFont, QFontMetrics(pixelFont), PairWidths(pixelFont), {}});
    }
    return *FLastFont;
}

// Kept for every font met, as few as a view has: measuring the pairs again
// would cost more than the estimates save.
std::shared_ptr<TGxPairWidths> TGxDrawTextHelper::PairWidths(const QFont &APixelFont)
{
    constexpr qsizetype MaxFonts = 64;
    if (const auto found = FPairWidths.constFind(APixelFont); found != FPairWidths.constEnd())
        return *found;
    if (FPairWidths.size() >= MaxFonts)
        FPairWidths.clear();
    return *FPairWidths.insert(APixelFont, std::make_shared<TGxPairWidths>(APixelFont));
}

TGxDrawTextHelper &DrawTextHelper()
{
    static TGxDrawTextHelper helper;
    return helper;
}

const std::vector<TGxDrawTextHelper::TLine> &TGxDrawTextHelper::Lines(const QString &AText, const QFont &APixelFont,
                                                                      int AWidth)
{
    // The zero characters keep the parts of the key apart. Without them a font key ending in 1
    // with width 20 and one ending in 12 with width 0 would both end in 120.
    QString key = AText;
    key += QChar(0);
    key += APixelFont.key();
    key += QChar(0);
    key += QString::number(AWidth);
    const auto found = FLayouts.constFind(key);
    if (found != FLayouts.constEnd())
        return *found;
    if (FLayouts.size() >= GxMaxCachedLayouts)
        FLayouts.clear();
    std::vector<TLine> lines;
    int start = 0;
    // Runs one past the last character so that the final paragraph is closed too. "a\n" gives the
    // lines {0, 1} and {2, 0}, and an empty text still gives one line.
    for (int i = 0; i <= AText.size(); ++i) {
        if (i < AText.size() && AText.at(i) != QLatin1Char('\n'))
            continue;
        // Leaves out the carriage return of a CR LF pair: "ab\r\ncd" gives {0, 2} and {4, 2}.
        // Testing i > start first also keeps at(i - 1) from reading index -1.
        const int end = i > start && AText.at(i - 1) == QLatin1Char('\r') ? i - 1 : i;
        GxLayoutParagraph(AText, start, end, APixelFont, AWidth, lines);
        start = i + 1;
    }
    return *FLayouts.insert(key, std::move(lines));
}

int TGxDrawTextHelper::CalcTextHeight(const QString &AText, const QRect &ARect, const QFont &AFont,
                                      int AFontPixelsPerInch, bool AWordWrap)
{
    if (AText.isEmpty())
        return 0;
    const int screen = plat::PixelsPerInch();
    const int m = GxTextMargin(AFontPixelsPerInch);
    // A whole-number ratio: 144 ppi on a 96 ppi screen gives 1, 192 gives 2.
    const int k = AFontPixelsPerInch == screen ? 1 : AFontPixelsPerInch / screen;
    const TFontEntry &entry = FontEntry(AFont, AFontPixelsPerInch);
    const QFontMetrics &metrics = entry.Metrics;
    int height = metrics.height();
    if (AWordWrap || HasLineFeed(AText)) {
        const int lines = int(Lines(AText, entry.PixelFont, ARect.width() - 2 * m).size());
        // Leading counts only between lines, and the descent makes room for the gap Layout keeps
        // above the first line. Three lines with height 15, leading 1 and descent 3 give 3 * 16 +
        // 3 - 1 = 50, and 52 with the margin at k = 1.
        height = lines * (metrics.height() + metrics.leading()) + metrics.descent() - metrics.leading();
    }
    return height + 2 * k;
}

int TGxDrawTextHelper::CalcTextHeight(const QString &AText, const QRect &ARect, const TGxFont &AFont, bool AWordWrap)
{
    QFont font;
    AFont.AssignTo(font);
    return CalcTextHeight(AText, ARect, font, AFont.PixelsPerInch(), AWordWrap);
}

// The wrap flag is ignored: only line feeds split the text, so a wrapping cell is measured as if
// it did not wrap.
int TGxDrawTextHelper::CalcCellTextWidth(const TGxCanvas &ACanvas, const QString &AText, int ACellHeight,
                                         const QFont &AFont, bool)
{
    const TFontEntry &entry = FontEntry(AFont, ACanvas.FontPixelsPerInch);
    const QFontMetrics &metrics = entry.Metrics;
    int width = 0;
    if (HasLineFeed(AText)) {
        int heights = 0;
        for (const QString &line : AText.split(QLatin1Char('\n'))) {
            // A line that is only partly visible still counts: with a cell height of 40 and lines
            // of 15, the lines starting at 0, 15 and 30 are measured and the next is not.
            if (heights >= ACellHeight)
                break;
            width = std::max(width, metrics.horizontalAdvance(line));
            heights += metrics.height();
        }
    } else {
        width = entry.Width(AText);
    }
    // A zero width stays 0 without margins, so empty text does not ask for any room.
    return width == 0 ? 0 : width + CellTextMargins(ACanvas);
}

// A pixel more than the estimate, and an eighth for each character, for
// fonts that kern by more than the neighbouring pair.
int TGxDrawTextHelper::CellTextWidthBound(const TGxCanvas &ACanvas, const QString &AText, const QFont &AFont)
{
    if (AText.isEmpty())
        return 0;
    const std::optional<double> width = FontEntry(AFont, ACanvas.FontPixelsPerInch).PairWidths->Width(AText);
    if (!width)
        return -1;
    // The same margins as in CalcCellTextWidth keep the two comparable. An estimate of 50.2 for 16
    // characters gives 50.2 + 1 + 2, rounded up to 54, plus 9 for the margins where font and
    // screen ppi agree.
    return int(std::ceil(*width + 1 + double(AText.size()) / 8)) + CellTextMargins(ACanvas);
}

int TGxDrawTextHelper::CellTextMargins(const TGxCanvas &ACanvas)
{
    const int screen = plat::PixelsPerInch();
    // Multiplying first keeps the fraction: 144 * 2 / 96 is 3, while 144 / 96 * 2 would be 2.
    const int m2 = ACanvas.FontPixelsPerInch == screen ? 2 : ACanvas.FontPixelsPerInch * 2 / screen;
    return 2 * m2 + 5;
}

// Where the wrapped lines of a text go in a rectangle: the lines shown, the
// line step and the first line's top.
struct TGxDrawTextHelper::TBlock
{
    // Points into FLayouts, so the block must be used up before Lines is called again. Drawing the
    // lines does not call it.
    const std::vector<TLine> *Lines = nullptr;
    int Count = 0;
    int Step = 0;
    int Top = 0;
};

TGxDrawTextHelper::TBlock TGxDrawTextHelper::Layout(const TGxCanvas &ACanvas, const QRect &ARect,
                                                    const QString &AText, TGxGridVertAlign AVertAlign)
{
    const TFontEntry &entry = FontEntry(ACanvas.Font, ACanvas.FontPixelsPerInch);
    const QFontMetrics &metrics = entry.Metrics;
    TBlock block;
    block.Lines = &Lines(AText, entry.PixelFont, ARect.width());
    const int lineHeight = metrics.height() + metrics.leading();
    const int height = ARect.height();
    // Rounds up so that a partly visible last line is included: a height of 40 with lines of 15
    // and no leading gives 54 / 15 = 3.
    block.Count = std::min(int(block.Lines->size()), (height + metrics.leading() + lineHeight - 1) / lineHeight);
    block.Step = lineHeight;
    const int blockHeight = block.Count * lineHeight - metrics.leading();
    const int top = ARect.top(), bottom = ARect.bottom() + 1;
    switch (AVertAlign) {
    case vaTop: block.Top = top; break;
    case vaCenter: block.Top = (top + bottom - blockHeight) / 2; break;
    case vaBottom: block.Top = bottom - blockHeight; break;
    case vaJustify:
        // Spreads the lines evenly but never closer than the font's height. Two lines of 15 in a
        // height of 60 get a step of 30 and start at 7 and 37.
        block.Step = block.Count > 0 ? std::max(height / block.Count, metrics.height()) : lineHeight;
        block.Top = top + (block.Step - metrics.height()) / 2;
        break;
    }
    // Text taller than its rectangle would start above it when centred or at the bottom: 45 in a
    // height of 40 gives -2. With a descent of 3 it starts at 3 instead, and the overflow goes out
    // at the bottom.
    block.Top = std::max(block.Top, top + metrics.descent());
    return block;
}

void TGxDrawTextHelper::DrawText(TGxCanvas &ACanvas, const QRect &ARect, int DX, int DY, const QString &AText,
                                 TGxGridHorzAlign AHorzAlign, TGxGridVertAlign AVertAlign, bool AWordWrap,
                                 bool AIsPrinting, bool AShrinkToFit, bool ANoClip, const TGxTextRuns *AFormats)
{
    // Printing scales the margin by the font's resolution: 600 ppi against a 96 ppi screen gives
    // 12.5, rounded to 13.
    const int m = AIsPrinting ? int(std::lround(2.0 * ACanvas.FontPixelsPerInch / plat::PixelsPerInch())) : 2;
    const QRect rect = ARect.translated(DX, DY).adjusted(m, 0, -m, 0);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QPainter &painter = ACanvas.Painter();
    painter.setPen(plat::ToQColor(ACanvas.FontColor));
    const Qt::Alignment horz = GxHorzFlag(AHorzAlign);
    if (AWordWrap || HasLineFeed(AText)) {
        const TFontEntry &entry = FontEntry(ACanvas.Font, ACanvas.FontPixelsPerInch);
        painter.setFont(entry.PixelFont);
        // Copied, because drawing a run inside the loop asks for another font and replaces the
        // entry.
        const QFontMetrics metrics = entry.Metrics;
        const TBlock block = Layout(ACanvas, rect, AText, AVertAlign);
        int y = block.Top;
        for (int i = 0; i < block.Count; ++i, y += block.Step) {
            const TLine &line = (*block.Lines)[std::size_t(i)];
            // The last line is cut at the rectangle's bottom: from y = 30 with height 15 and a
            // bottom edge at 39, 10 pixels remain, and GxDrawLine clips to them.
            const QRect lineRect(QPoint(rect.left(), y), QPoint(rect.right(), std::min(y + metrics.height(), rect.bottom() + 1) - 1));
            if (lineRect.height() > 0)
                DrawLine(ACanvas, lineRect, AText.mid(line.Start, std::min(line.Length, 4095)), line.Start,
                         horz | Qt::AlignTop, ANoClip, AFormats);
        }
        return;
    }
    QFont font = ACanvas.Font;
    const TFontEntry *entry = &FontEntry(font, ACanvas.FontPixelsPerInch);
    // A font set in pixels reports a point size of -1 and so is never shrunk. Each step replaces
    // the cached entry, which is why the pointer has to be fetched again.
    while (AShrinkToFit && font.pointSize() >= 2 && entry->Width(AText) > rect.width()) {
        font.setPointSize(font.pointSize() - 1);
        entry = &FontEntry(font, ACanvas.FontPixelsPerInch);
    }
    if (AFormats) {
        DrawLine(ACanvas, rect, AText, 0, horz | GxVertFlag(AVertAlign), ANoClip, AFormats);
        return;
    }
    const QFontMetrics metrics = entry->Metrics;
    painter.setFont(entry->PixelFont);
    GxDrawLine(painter, metrics, rect, AText, entry->Width(AText), horz | GxVertFlag(AVertAlign), ANoClip);
}

// AStart is where AText begins in the whole text; run positions count from there, not from the
// start of the line.
void TGxDrawTextHelper::DrawLine(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, int AStart,
                                 Qt::Alignment AFlags, bool ANoClip, const TGxTextRuns *AFormats)
{
    if (AFormats) {
        DrawTextRuns(ACanvas, ARect, AText, AStart, *AFormats, AFlags, ANoClip);
        return;
    }
    const TFontEntry &entry = FontEntry(ACanvas.Font, ACanvas.FontPixelsPerInch);
    const QFontMetrics metrics = entry.Metrics;
    ACanvas.Painter().setFont(entry.PixelFont);
    GxDrawLine(ACanvas.Painter(), metrics, ARect, AText, entry.Width(AText), AFlags, ANoClip);
}

namespace {

// The run holding APosition, else the nearest one starting after it.
const TGxTextRun *GxRunAt(const TGxTextRuns &ARuns, int APosition)
{
    const TGxTextRun *next = nullptr;
    for (const TGxTextRun &run : ARuns) {
        if (APosition >= run.Start && APosition < run.Start + run.Length)
            return &run;
        if (run.Start > APosition && (!next || run.Start < next->Start))
            next = &run;
    }
    return next;
}

QFont GxRunFont(const TGxTextRun &ARun, const QFont &ABase)
{
    QFont font = ABase;
    font.setFamily(ARun.FontName.isEmpty() ? ABase.family() : ARun.FontName);
    const bool script = ARun.Superscript || ARun.Subscript;
    // Qt accepts only point sizes above 0, hence the floor of 1. A superscript of size 9 is drawn
    // at 6.
    font.setPointSize(script ? std::max(ARun.FontSize * 2 / 3, 1) : std::max(ARun.FontSize, 1));
    font.setBold(ARun.FontStyle.Contains(fsBold));
    font.setItalic(ARun.FontStyle.Contains(fsItalic));
    font.setUnderline(ARun.FontStyle.Contains(fsUnderline));
    font.setStrikeOut(ARun.FontStyle.Contains(fsStrikeOut));
    return font;
}

} // namespace

void TGxDrawTextHelper::DrawTextRuns(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, int AStart,
                                     const TGxTextRuns &AFormats, Qt::Alignment AFlags, bool ANoClip)
{
    const QFont baseFont = ACanvas.Font;
    const TColor baseColor = ACanvas.FontColor;
    QPainter &painter = ACanvas.Painter();
    QRect rect = ARect;
    int position = 0;
    while (position < AText.size() && rect.width() > 0) {
        const TGxTextRun *run = GxRunAt(AFormats, AStart + position);
        const bool inside = run && AStart + position >= run->Start;
        int end = AText.size();
        // Run positions are brought back to this line by taking off AStart. For 8 characters from
        // AStart 10 and a run at 12 of length 4, the pieces end at 2, 6 and 8: the gap, the run
        // and the rest.
        if (run)
            end = std::min<int>(end, (inside ? run->Start + run->Length : run->Start) - AStart);
        const QString piece = AText.mid(position, end - position);
        QFont font = inside ? GxRunFont(*run, baseFont) : baseFont;
        const TFontEntry &entry = FontEntry(font, ACanvas.FontPixelsPerInch);
        const QFontMetrics metrics = entry.Metrics;
        QRect pieceRect = rect;
        // Moves the top down so that the smaller line stands on the rectangle's bottom edge when
        // aligned to the top.
        if (inside && run->Subscript)
            pieceRect.setTop(rect.bottom() + 1 - metrics.height());
        painter.setFont(entry.PixelFont);
        painter.setPen(plat::ToQColor(inside ? run->FontColor : baseColor));
        const int width = entry.Width(piece);
        GxDrawLine(painter, metrics, pieceRect, piece, width, AFlags, ANoClip);
        rect.setLeft(rect.left() + width);
        // Moves on by at least one character, so the loop ends whatever the runs hold.
        position = std::max(end, position + 1);
    }
    painter.setPen(plat::ToQColor(baseColor));
}

int TGxDrawTextHelper::CharIndexFromPos(const TGxCanvas &ACanvas, const QPoint &APos, const QRect &ARect,
                                        const QString &AText, TGxGridHorzAlign, TGxGridVertAlign AVertAlign,
                                        bool AWordWrap, bool)
{
    const int m = GxTextMargin(ACanvas.FontPixelsPerInch);
    const QRect rect = ARect.adjusted(m, 0, -m, 0);
    if (rect.width() <= 0 || rect.height() <= 0)
        return -1;
    if (!AWordWrap && !HasLineFeed(AText))
        return 0;
    const TBlock block = Layout(ACanvas, rect, AText, AVertAlign);
    if (block.Lines->empty())
        return 0;
    // A point above the first line gives the first, one below the last gives the last. With Top 5
    // and Step 15, y = 40 gives 35 / 15 = 2, the third line.
    const int index = std::clamp((APos.y() - block.Top) / std::max(block.Step, 1), 0, int(block.Lines->size()) - 1);
    const TLine &line = (*block.Lines)[std::size_t(index)];
    QTextLayout layout(AText.mid(line.Start, line.Length), ACanvas.PixelFont());
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    // A column count instead of a width keeps the stretch on one line, as it was already broken by
    // Layout.
    textLine.setNumColumns(std::max(line.Length, 1));
    layout.endLayout();
    // The cursor counts from 0 within the line: cursor 3 in a line starting at 10 gives 14.
    return line.Start + textLine.xToCursor(APos.x() - rect.left()) + 1;
}

int TGxDrawTextHelper::PixelsToTwips(int APixels, int APixelsPerInch)
{
    // An inch is 1440 twips, so 10 pixels at 96 ppi give 150.
    return GxMulDiv(APixels, 1440, APixelsPerInch);
}

int TGxDrawTextHelper::TwipsToPixels(int ATwips, int APixelsPerInch)
{
    return GxMulDiv(ATwips, APixelsPerInch, 1440);
}

QRect TGxDrawTextHelper::PixelsToTwips(const QRect &ARect, int APixelsPerInch)
{
    // QRect's right and bottom are inclusive, so the outer edges are converted and 1 is taken off
    // again. At 96 ppi, 0 to 9 becomes 0 to 149, a width of 150; converting 9 itself would give
    // 135.
    return QRect(QPoint(PixelsToTwips(ARect.left(), APixelsPerInch), PixelsToTwips(ARect.top(), APixelsPerInch)),
                 QPoint(PixelsToTwips(ARect.right() + 1, APixelsPerInch) - 1,
                        PixelsToTwips(ARect.bottom() + 1, APixelsPerInch) - 1));
}
