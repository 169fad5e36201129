/*
 * Draws one page of a report on a painter, for a preview or for a print job. The Print methods
 * refresh the placeholder texts, see that a job is open, switch the report to the printer's
 * resolution and hand each page to Draw. Draw calls the begin handlers, turns the page's column
 * and row sizes into edge positions, draws the page and calls the end handlers. The drawing
 * methods read the page index, current page, flags and edges that Draw has set, so they belong
 * inside a Draw call. The cells themselves are left to OnPrintGridRange, and the placeholder
 * values are static, shared by all instances.
 */
#include "GxPrnPrinter.h"

#include "CurrentPrinter.h"
#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxDrawTextHelper.h"
#include "GxFont.h"
#include "GxFormulaEnvironment.h"
#include "GxGridPrintHelper.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrinterRoutines.h"
#include "PrinterForms.h"
#include "Screen.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The placeholders of header and footer texts, shared by every printer.
enum TGxMacro : std::uint8_t { gmPage, gmPages, gmShortDate, gmDate, gmLongDate, gmTime };

struct TGxMacroEntry
{
    const char16_t *Name;
    QString Value;
};

// The entries must stand in the order of TGxMacro, because SetMacro uses the enum value as the
// index. The values outlive a printer object and stay until they are set again.
std::array<TGxMacroEntry, 6> &Macros()
{
    static std::array<TGxMacroEntry, 6> macros = {{{u"Page", {}},
                                                   {u"Pages", {}},
                                                   {u"ShortDate", {}},
                                                   {u"Date", {}},
                                                   {u"LongDate", {}},
                                                   {u"Time", {}}}};
    return macros;
}

void SetMacro(TGxMacro AMacro, const QString &AValue)
{
    Macros()[AMacro].Value = AValue;
}

// ARight and ABottom are exclusive: RectOf(10, 0, 15, 4) covers the five pixel columns 10 to 14.
QRect RectOf(int ALeft, int ATop, int ARight, int ABottom)
{
    return QRect(ALeft, ATop, ARight - ALeft, ABottom - ATop);
}

// Restores the painter's state however the block ends.
class TGxPainterState
{
public:
    explicit TGxPainterState(QPainter &APainter) : FPainter(APainter) { FPainter.save(); }
    ~TGxPainterState() { FPainter.restore(); }
    TGxPainterState(const TGxPainterState &) = delete;
    TGxPainterState &operator=(const TGxPainterState &) = delete;

private:
    QPainter &FPainter;
};

} // namespace

// The columns of a header or footer band: from the smallest item column to
// the largest (at least 1), of equal width, or in proportion to the widest
// item of each column when any item has a width.
struct TGxPrnPrinter::TColontitleBand
{
    TColontitleBand(const TGxPageColontitles &AItems, const plat::TRect &ARect) : Rect(ARect)
    {
        // Needs at least one item; DrawColontitles returns before building a band for an empty
        // list.
        int maxCol = AItems.GetItem(0).Col;
        MinCol = maxCol;
        for (int i = 0; i < AItems.Count(); ++i) {
            MinCol = std::min(MinCol, AItems.GetItem(i).Col);
            maxCol = std::max(maxCol, AItems.GetItem(i).Col);
        }
        // A lone item in column 0 therefore gets the left half of the band, as columns 0 and 1 are
        // both counted. A lone item in column 2 gets the whole band.
        maxCol = std::max(1, maxCol);
        std::vector<int> weights(std::size_t(maxCol - MinCol + 1), 0);
        for (int i = 0; i < AItems.Count(); ++i) {
            int &weight = weights[std::size_t(AItems.GetItem(i).Col - MinCol)];
            weight = std::max(weight, AItems.GetItem(i).Width);
        }
        Count = int(weights.size());
        std::int64_t total = 0;
        for (int weight : weights)
            total += weight;
        // No item has a width: Ends stays empty, which Left and Right take as equal columns, and
        // the division by total below is avoided.
        if (total == 0)
            return;
        int sum = 0;
        for (int weight : weights) {
            // With a band of 600 pixels and weights 100 and 200 the ends are 200 and 600. The
            // product is formed in 64 bits so that it cannot overflow an int. Each share is cut to
            // whole pixels, so the last end can fall a little short: 100 pixels in three equal
            // weights end at 33, 66 and 99.
            sum += int(std::int64_t(Width()) * weight / total);
            Ends.push_back(sum);
        }
    }

    int Width() const { return Rect.Right - Rect.Left; }
    int Left(int ACol) const
    {
        const int index = ACol - MinCol;
        if (Ends.empty())
            return Rect.Left + index * (Width() / Count);
        return index == 0 ? Rect.Left : Rect.Left + Ends[std::size_t(index) - 1];
    }
    int Right(int ACol) const
    {
        return Ends.empty() ? Left(ACol) + Width() / Count : Rect.Left + Ends[std::size_t(ACol - MinCol)];
    }

    plat::TRect Rect;
    int MinCol = 0;
    int Count = 1;
    // The right edge of each column from the band's left; empty for equal columns.
    std::vector<int> Ends;
};

void TGxPrnPrinter::Draw(QPainter &ACanvas, int AIndex, TZrPrintFlags AFlag, bool AIsPreview)
{
    if (!FReport || AIndex < 0 || AIndex >= FReport->PageCount())
        return;
    // Set before the begin handlers run, since DoBeginPage passes it to the report's handler.
    FPageIndex = AIndex;
    DoBeginPage();
    // Looked up after the begin handlers, so that pages they have replaced are not used. If they
    // leave fewer pages than AIndex needs, GetPage raises EListError.
    FCurPage = &FReport->GetPage(AIndex);
    FPrintFlag = AFlag;
    // Empties the edge lists however Draw ends, also when a handler raises; they hold positions of
    // this page at this resolution only.
    struct TPositions
    {
        TGxPrnPrinter &Printer;
        ~TPositions()
        {
            Printer.FColSizes.clear();
            Printer.FRowSizes.clear();
        }
    } positions{*this};
    // One edge more than there are columns, so a page without columns still has an edge for
    // front() and back().
    FColSizes.assign(std::size_t(FCurPage->Widths().Count()) + 1, 0);
    FRowSizes.assign(std::size_t(FCurPage->Heights().Count()) + 1, 0);
    CalcCellPositions();
    DrawPage(ACanvas, AIsPreview);
    DoEndPage();
}

void TGxPrnPrinter::DoBeginPage()
{
    if (OnBeginPage)
        OnBeginPage(*this);
    if (FReport->OnBeginPage)
        FReport->OnBeginPage(*FReport, FPageIndex);
}

void TGxPrnPrinter::DoEndPage()
{
    if (OnEndPage)
        OnEndPage(*this);
    if (FReport->OnEndPage)
        FReport->OnEndPage(*FReport, FPageIndex);
}

// Column edges from the client left (centred, or stretched to the client
// width), row edges from the client top (centred when asked).
void TGxPrnPrinter::CalcCellPositions()
{
    const TGxPageLayout &layout = FReport->PageLayout();
    const plat::TRect client = layout.ClientRect();
    const int clientWidth = layout.ClientWidth();
    const TGxPageSizeList &widths = FCurPage->Widths();
    if (FReport->FitGridToPageWidth) {
        // Measured at scale 1 first; otherwise the stretch left by the page before would enter
        // this page's sum. A client width of 1000 over a natural width of 800 gives 1.25. Without
        // any width the scale stays at 1.
        FReport->Widths().SetScale(1.0);
        if (const int natural = widths.SumAll(); natural > 0)
            FReport->Widths().SetScale(double(clientWidth) / natural);
    }
    // Client left 50, client width 1000 and a grid of 600 start the grid at 250. A grid wider than
    // the client area gets a negative offset and overhangs on both sides.
    FColSizes[0] = layout.HorzAlignCenter() ? client.Left + (clientWidth - widths.SumAll()) / 2 : client.Left;
    for (int i = 0; i < widths.Count(); ++i)
        FColSizes[std::size_t(i) + 1] = FColSizes[std::size_t(i)] + widths.GetSize(i);
    // The widths are rounded one by one, so their sum may miss the client's right edge by some
    // pixels; the last column takes up the difference.
    if (FReport->FitGridToPageWidth)
        FColSizes.back() = client.Right;
    const TGxPageSizeList &heights = FCurPage->Heights();
    FRowSizes[0] = layout.VertAlignCenter() ? client.Top + (layout.ClientHeight() - heights.SumAll()) / 2 : client.Top;
    for (int i = 0; i < heights.Count(); ++i)
        FRowSizes[std::size_t(i) + 1] = FRowSizes[std::size_t(i)] + heights.GetSize(i);
}

void TGxPrnPrinter::DrawPage(QPainter &ACanvas, bool AIsPreview)
{
    // ExpandMacros sets this value again, counting from StartPageNo, so the plain number holds
    // only until the first caption is expanded.
    SetMacro(gmPage, QString::number(FPageIndex + 1));
    SetMacro(gmPages, QString::number(FReport->PageCount()));
    DrawColontitles(ACanvas, true);
    DrawColontitles(ACanvas, false);
    DrawSizeMarks(ACanvas);
    DrawGridRanges(ACanvas, AIsPreview);
    // The border runs along the outer edges of the grid, where a remaining clip could cut it. It
    // is drawn after the ranges so that it lies over the cells.
    ACanvas.setClipping(false);
    DrawGridBorder(ACanvas);
    if (FPrintFlag.Contains(pfMarginLine))
        DrawMarginLines(ACanvas);
}

void TGxPrnPrinter::DrawGridRanges(QPainter &ACanvas, bool AIsPreview)
{
    for (int i = 0; i < FCurPage->RangeCount(); ++i) {
        TGxGridPrintInfo info;
        info.Canvas = &ACanvas;
        info.PrintRange = &FCurPage->GetRange(i);
        info.ColSizes = FColSizes;
        info.RowSizes = FRowSizes;
        // 0 tells the handler that no lines are wanted, so lines that are wanted get at least one
        // pixel. At 600 pixels per inch 12 twips make 5 pixels.
        info.GridLineWidth = FReport->PrintGridLines
                                 ? std::max(1, TGxDrawTextHelper::TwipsToPixels(FReport->GridLineTwips,
                                                                                FReport->PixelsPerInchX()))
                                 : 0;
        info.ScreenPixelsPerInchX = plat::PixelsPerInch();
        info.ReportPixelsPerInchX = FReport->PixelsPerInchX();
        info.Zoom = FReport->Zoom();
        info.IsPreview = AIsPreview;
        info.IsMonochrome = FReport->Monochrome;
        if (OnPrintGridRange) {
            // Whatever pen, clip or transform the handler sets is undone before the next range.
            TGxPainterState state(ACanvas);
            OnPrintGridRange(*this, info);
        }
    }
}

void TGxPrnPrinter::DrawGridBorder(QPainter &ACanvas)
{
    if (FReport->GridBorderWidth <= 0)
        return;
    TGxPainterState state(ACanvas);
    // The default of 16 gives 16 * 600 / 1152, about 8 pixels, at 600 pixels per inch; very thin
    // borders are kept at one pixel.
    const int width = std::max(1, GxMulDiv(FReport->GridBorderWidth, FReport->PixelsPerInchX(), 1152));
    ACanvas.setPen(QPen(plat::ToQColor(FReport->GridBorderColor), width));
    ACanvas.setBrush(Qt::NoBrush);
    ACanvas.drawRect(RectOf(FColSizes.front(), FRowSizes.front(), FColSizes.back(), FRowSizes.back()));
}

// Header items stack upwards from the band's bottom, the last row first;
// footer items stack downwards from its top. Items of one row sit side by
// side.
void TGxPrnPrinter::DrawColontitles(QPainter &ACanvas, bool AHeader)
{
    const TGxPageColontitles &items = AHeader ? FReport->PageHeader() : FReport->PageFooter();
    if (items.Count() == 0)
        return;
    const TGxPageLayout &layout = FReport->PageLayout();
    const TColontitleBand band(items, AHeader ? layout.HeaderRect() : layout.FooterRect());
    std::vector<const TGxPageColontitle *> order;
    for (int i = 0; i < items.Count(); ++i)
        order.push_back(&items.GetItem(i));
    // The header grows from the bottom, so its highest row has to come first. Footer items are
    // taken in list order and share a row only when they follow each other there.
    if (AHeader) {
        std::stable_sort(order.begin(), order.end(),
                         [](const TGxPageColontitle *A, const TGxPageColontitle *B) { return A->Row < B->Row; });
        std::reverse(order.begin(), order.end());
    }
    // Items that are not for all pages appear on the first page in the header and on the last page
    // in the footer.
    const bool onlyPage = AHeader ? FPageIndex == 0 : FPageIndex == FReport->PageCount() - 1;
    int edge = AHeader ? band.Rect.Bottom : band.Rect.Top;
    const TGxPageColontitle *previous = nullptr;
    int previousEdge = edge;
    for (const TGxPageColontitle *item : order) {
        // Skipped before the edge moves, so an item left out leaves no gap.
        if (!item->PrintOnAllPages && !onlyPage)
            continue;
        // Puts the item level with its neighbour. With a header bottom of 200, a first item 30
        // high moves the edge to 170; a second item of that row goes back to 200, and if it is 30
        // high too, the next row ends at 170.
        if (previous && item->Row == previous->Row)
            edge = previousEdge;
        const QString text = ExpandMacros(item->Caption);
        const int left = band.Left(item->Col);
        // A header item keeps to its column, while a footer item may run on to the band's right
        // edge. The height is measured with the same width that is drawn.
        const int right = AHeader ? band.Right(item->Col) : band.Rect.Right;
        const int height = ColontitleHeight(*item, text, right - left);
        const int top = AHeader ? edge - height : edge;
        DrawColontitle(ACanvas, *item, text, left, top, right, top + height);
        previous = item;
        previousEdge = edge;
        edge = AHeader ? top : top + height;
    }
}

int TGxPrnPrinter::ColontitleHeight(const TGxPageColontitle &AItem, const QString &AText, int AWidth) const
{
    // A set height is in screen pixels. Zero means that the text decides: its measured height plus
    // half of it as spacing, so 40 becomes 60.
    if (AItem.Height != 0)
        return ScreenToReport(AItem.Height);
    const int textHeight = DrawTextHelper().CalcTextHeight(AText, QRect(0, 0, AWidth, 1), AItem.Font().Handle(),
                                                           FontPixelsPerInch(), false);
    return textHeight * 3 / 2;
}

void TGxPrnPrinter::DrawColontitle(QPainter &ACanvas, const TGxPageColontitle &AItem, const QString &AText,
                                   int ALeft, int ATop, int ARight, int ABottom)
{
    TGxPainterState state(ACanvas);
    TGxCanvas canvas(ACanvas);
    canvas.Font = AItem.Font().Handle();
    canvas.FontColor = AItem.Font().Color();
    // Must be the same value that ColontitleHeight measures with, or the text would not fit the
    // height worked out for it.
    canvas.FontPixelsPerInch = FontPixelsPerInch();
    const TGxGridStyle &style = AItem.Style();
    // A caption is plain text with no value type to choose a side by, so general alignment becomes
    // left.
    const TGxGridHorzAlign horz = style.HorzAlign() == haGeneral ? haLeft : style.HorzAlign();
    DrawTextHelper().DrawText(canvas, RectOf(ALeft, ATop, ARight, ABottom), 0, 0, AText, horz, style.VertAlign(),
                              style.WrapText(), true, style.ShrinkToFit(), false);
}

// Header and footer fonts are laid out at the zoomed print scale, as the
// grid's cells are.
int TGxPrnPrinter::FontPixelsPerInch() const
{
    // 600 pixels per inch at a zoom of 50 percent give 300, which halves the printed letters.
    return GxMulDiv(FReport->PixelsPerInchY(), FReport->Zoom(), 100);
}

int TGxPrnPrinter::ScreenToReport(int AValue) const
{
    return GxMulDiv(AValue, FReport->PixelsPerInchX(), plat::PixelsPerInch());
}

void TGxPrnPrinter::DrawSizeMarks(QPainter &ACanvas)
{
    const plat::TRect client = FReport->PageLayout().ClientRect();
    TGxPainterState state(ACanvas);
    ACanvas.setPen(Qt::black);
    if (FPrintFlag.Contains(pfColSizeLine))
        for (int x : FColSizes)
            if (client.Left < x && x <= client.Right) {
                ACanvas.fillRect(RectOf(x - 2, 0, x + 3, 4), Qt::black);
                ACanvas.drawLine(x, 0, x, 9);
            }
    if (FPrintFlag.Contains(pfRowSizeLine))
        for (int y : FRowSizes)
            if (client.Top < y && y <= client.Bottom) {
                ACanvas.fillRect(RectOf(0, y - 2, 4, y + 3), Qt::black);
                ACanvas.drawLine(0, y, 9, y);
            }
}

// Dotted lines across the page, every second pixel from the line's start,
// each with a black mark at the page edge where it starts.
void TGxPrnPrinter::DrawMarginLines(QPainter &ACanvas)
{
    const TGxPageLayout &layout = FReport->PageLayout();
    const int width = layout.PageWidth(), height = layout.PageHeight();
    // From the top: the top margin, the end of the header margin, the start of the footer margin
    // and the bottom margin.
    const int rows[] = {layout.TopMargin(), layout.TopMargin() + layout.HeaderMargin(),
                        height - layout.BottomMargin() - layout.FooterMargin(), height - layout.BottomMargin()};
    const int cols[] = {layout.LeftMargin(), width - layout.RightMargin()};
    QPolygon dots;
    for (int y : rows)
        for (int x = 0; x < width; x += 2)
            dots << QPoint(x, y);
    for (int x : cols)
        for (int y = 0; y < height; y += 2)
            dots << QPoint(x, y);
    TGxPainterState state(ACanvas);
    ACanvas.setPen(plat::ToQColor(plat::SystemColor(plat::COLOR_BTNSHADOW)));
    // All dots go out in one call after being collected, with one pen for the lines of both
    // directions.
    ACanvas.drawPoints(dots);
    for (int y : rows)
        ACanvas.fillRect(RectOf(0, y - 2, 7, y + 2), Qt::black);
    for (int x : cols)
        ACanvas.fillRect(RectOf(x - 2, 0, x + 2, 7), Qt::black);
}

QString TGxPrnPrinter::ExpandMacros(const QString &AText)
{
    // Page index 2 with StartPageNo 5 prints as 7. Done on each expansion because the value is
    // shared and DrawPage sets it without StartPageNo.
    SetMacro(gmPage, QString::number(FPageIndex + (FReport ? FReport->StartPageNo : 1)));
    QString result;
    qsizetype from = 0;
    while (from < AText.size()) {
        const qsizetype open = AText.indexOf(QLatin1String("&["), from);
        if (open < 0) {
            result += AText.mid(from);
            break;
        }
        result += AText.mid(from, open - from);
        const qsizetype close = AText.indexOf(QLatin1Char(']'), open + 2);
        // Without a closing bracket the rest of the text is taken as the name, and from then
        // passes the end, which stops the loop. In "A&[Page]B" open is 1 and close is 7, so the
        // name is the four characters from 3, and the scan goes on at 8. Inserted values are not
        // searched for placeholders themselves.
        const qsizetype end = close < 0 ? AText.size() : close;
        result += GetMacroValue(AText.mid(open + 2, end - open - 2));
        from = end + 1;
    }
    return result;
}

QString TGxPrnPrinter::GetMacroValue(const QString &AName)
{
    // The built-in names come first, in any letter case, so a custom handler cannot replace them.
    // A name the handler does not know stays empty unless it sets a value.
    for (const TGxMacroEntry &entry : Macros())
        if (AName.compare(QStringView(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    if (!OnCalcCustomMacroValue)
        return QStringLiteral("!#Error");
    QString value;
    OnCalcCustomMacroValue(*this, AName, value);
    return value;
}

void TGxPrnPrinter::InitMacroValues()
{
    SetMacro(gmPages, QString::number(FReport ? FReport->PageCount() : 0));
    // The clock is read once, so the date and time texts belong to the same moment even around
    // midnight. Draw does not refresh them.
    const double now = TGxFormulaEnvironment::Current().Now();
    const plat::FormatSettings &settings = plat::FormatSettings::Current();
    const QString shortDate = plat::FormatDateTime(settings.ShortDateFormat, now);
    SetMacro(gmShortDate, shortDate);
    SetMacro(gmDate, shortDate);
    SetMacro(gmLongDate, plat::FormatDateTime(settings.LongDateFormat, now));
    SetMacro(gmTime, plat::FormatDateTime(settings.LongTimeFormat, now));
}

// ---- printing

namespace {

void BeginJob(const TGxPrintReport &AReport)
{
    // Set before the job begins so that the first page already has it. Without a printer this
    // raises before any job is open.
    SetPrinterOrientation(AReport.PageLayout().Orientation());
    if (!plat::CurrentPrinter::BeginDoc(AReport.DocumentName))
        throw EPrinter(QStringLiteral("Printer selected is not valid"));
}

// Ends the job when the block ends.
struct TGxJobEnd
{
    ~TGxJobEnd() { plat::CurrentPrinter::EndDoc(); }
};

} // namespace

QPainter &TGxPrnPrinter::PrinterCanvas() const
{
    QPainter *canvas = plat::CurrentPrinter::Canvas();
    if (!canvas)
        throw EPrinter(QStringLiteral("Printer is not currently printing"));
    return *canvas;
}

void TGxPrnPrinter::Print(int APageIndex)
{
    InitMacroValues();
    if (!FReport)
        return;
    QPrinter &printer = CurrentPrinterOrRaise();
    // Stays empty when a job is already running: the page then joins that job, and ending it is
    // left to whoever began it.
    std::optional<TGxJobEnd> jobEnd;
    if (!plat::CurrentPrinter::Printing()) {
        BeginJob(*FReport);
        jobEnd.emplace();
    }
    FReport->SetPixelsPerInch(QSize(printer.resolution(), printer.resolution()));
    Draw(PrinterCanvas(), APageIndex, {}, false);
}

void TGxPrnPrinter::Print(int AFromPage, int AToPage)
{
    InitMacroValues();
    FCancelPrint = false;
    // Closes a job still open, so that the range gets a job of its own.
    plat::CurrentPrinter::EndDoc();
    if (!FReport)
        return;
    // For ten pages, -1 to 99 becomes 0 to 9. An empty range returns before a job is begun.
    const int from = std::max(AFromPage, 0), to = std::min(AToPage, FReport->PageCount() - 1);
    if (from > to)
        return;
    QPrinter &printer = CurrentPrinterOrRaise();
    const QSize resolution = FReport->PixelsPerInch();
    // Gives the report its former resolution back, also after an exception. Declared before
    // jobEnd, so the job ends first.
    struct TResolutionBack
    {
        TGxPrintReport &Report;
        QSize Resolution;
        ~TResolutionBack() { Report.SetPixelsPerInch(Resolution); }
    } resolutionBack{*FReport, resolution};
    // The copies are written out as pages below; a copy count on the printer would multiply them
    // again.
    printer.setCopyCount(1);
    BeginJob(*FReport);
    TGxJobEnd jobEnd;
    FReport->SetPixelsPerInch(QSize(printer.resolution(), printer.resolution()));
    const int copies = std::max(Copies, 1);
    // Pages 0 and 1 in two copies become 0 1 0 1 when collated, otherwise 0 0 1 1.
    std::vector<int> pages;
    for (int pass = 0; pass < (Collate ? copies : 1); ++pass)
        for (int page = from; page <= to; ++page)
            pages.insert(pages.end(), Collate ? 1 : std::size_t(copies), page);
    // The flag and the job are checked before each page, so an Abort called from a page handler
    // stops the run at the next page.
    for (std::size_t i = 0; i < pages.size() && !FCancelPrint && plat::CurrentPrinter::Printing(); ++i) {
        // The job opens with its first page, so a new one is asked for only from the second on.
        if (i > 0 && !plat::CurrentPrinter::NewPage())
            throw EPrinter(QStringLiteral("Printer is not currently printing"));
        DrawJobPage(pages[i]);
    }
}

void TGxPrnPrinter::DrawJobPage(int APageIndex)
{
    QPainter &canvas = PrinterCanvas();
    // Each page starts from the painter state the job began with, whatever the page before has
    // changed.
    TGxPainterState state(canvas);
    Draw(canvas, APageIndex, {}, false);
}

void TGxPrnPrinter::PrintAll()
{
    InitMacroValues();
    if (FReport && FReport->PageCount() > 0)
        Print(0, FReport->PageCount() - 1);
}

void TGxPrnPrinter::Abort()
{
    // Holds for the running job only, as printing a range clears the flag when it starts.
    FCancelPrint = true;
    plat::CurrentPrinter::Abort();
}

QString TGxPrnPrinter::SetPrinterPageSize()
{
    const TGxPageLayout &layout = FReport->PageLayout();
    // An inch is 25400 thousandths of a millimetre, so 8.5 inches become 215900. Needs a report to
    // be set.
    const int width = int(std::lround(layout.LogicPageWidth() * 254 * 100));
    const int height = int(std::lround(layout.LogicPageHeight() * 254 * 100));
    const TPrinterHandle handle = OpenCurrentPrinter();
    QString name;
    int index = FindFormBySize(handle, width, height, name);
    if (index == 0) {
        AddOrSetForm(handle, width, height, name,
                     QStringLiteral("VornPaper %1 x %2 mm").arg(width / 1000).arg(height / 1000));
        // Searched again because registering gives no index, and the index is needed to pick the
        // paper.
        index = FindFormBySize(handle, width, height, name);
    }
    if (index > 0)
        plat::CurrentPrinter::SetPageSize(plat::CurrentPrinter::PageSizes(handle.Name).at(index - 1));
    CurrentPrinterOrRaise().setColorMode(FReport->Monochrome ? QPrinter::GrayScale : QPrinter::Color);
    return name;
}

void TGxPrnPrinter::DeleteCustomPaperForm(const QString &AFormName)
{
    // Forms under other names are left alone, even before a printer is opened; the prefix is nine
    // characters long.
    if (AFormName.left(9).compare(QLatin1String("VornPaper"), Qt::CaseInsensitive) != 0)
        return;
    plat::PrinterForms::Delete(OpenCurrentPrinter().Name, AFormName);
}
