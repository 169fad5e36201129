#pragma once
// Lays out, measures and draws cell text for every grid of the process, the
// grid printer and the dialogs. Wrapped text breaks as a multi-line edit
// control does (at word boundaries, long words anywhere, every line feed);
// the breaks of a text are cached per text, font and width, the cache being
// dropped whole when it grows past a few thousand layouts. Single lines are
// measured with font metrics alone.
//
// Metrics follow the platform's names: tmHeight is ascent + descent,
// tmExternalLeading the font's leading, tmDescent its descent. Margins are
// 2 pixels, scaled by font ppi / screen ppi where the two differ.
// Main thread only.

#include "GxStyleRecord.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QFont;
class TGxCanvas;
class TGxFont;
class TGxPairWidths;

// A run of rich text: characters counted from the start of the drawn text,
// drawn in their own font and colour; super- and subscripts at two thirds
// of the size.
struct TGxTextRun
{
    int Start = 0;
    int Length = 0;
    TFontStyles FontStyle;
    QString FontName;
    int FontSize = 9;
    TColor FontColor = 0;
    bool Superscript = false;
    bool Subscript = false;
};
using TGxTextRuns = std::vector<TGxTextRun>;

class TGxDrawTextHelper
{
public:
    TGxDrawTextHelper();
    ~TGxDrawTextHelper();

    // Pixel height of AText laid out in ARect's width (and height), plus
    // the 2-pixel margin; 0 for an empty text. AFontPixelsPerInch is the
    // font's own resolution.
    int CalcTextHeight(const QString &AText, const QRect &ARect, const QFont &AFont, int AFontPixelsPerInch,
                       bool AWordWrap);
    int CalcTextHeight(const QString &AText, const QRect &ARect, const TGxFont &AFont, bool AWordWrap);
    // Width of the widest line that fits ACellHeight, plus the margins;
    // 0 for an empty text. AFont is measured at the canvas font's resolution.
    int CalcCellTextWidth(const TGxCanvas &ACanvas, const QString &AText, int ACellHeight, const QFont &AFont,
                          bool AWordWrap);
    // A bound that CalcCellTextWidth's result does not exceed, estimated
    // without shaping the text; -1 where there is none (a line feed or any
    // character outside printable ASCII). For a long column that finds its
    // widest text: only the texts whose bound beats the widest measured so
    // far need measuring.
    int CellTextWidthBound(const TGxCanvas &ACanvas, const QString &AText, const QFont &AFont);
    // Draws in the canvas font and colour. A line feed wraps even without
    // AWordWrap; AShrinkToFit lowers a single line's font a point at a time
    // (never below 1 point) until it fits. With AFormats the text between
    // runs keeps the canvas font and each run takes its own.
    void DrawText(TGxCanvas &ACanvas, const QRect &ARect, int DX, int DY, const QString &AText,
                  TGxGridHorzAlign AHorzAlign, TGxGridVertAlign AVertAlign, bool AWordWrap, bool AIsPrinting,
                  bool AShrinkToFit, bool ANoClip, const TGxTextRuns *AFormats = nullptr);
    // The 1-based index of the character under APos in the wrapped layout;
    // 0 for a single-line text, -1 when no room is left.
    int CharIndexFromPos(const TGxCanvas &ACanvas, const QPoint &APos, const QRect &ARect, const QString &AText,
                         TGxGridHorzAlign AHorzAlign, TGxGridVertAlign AVertAlign, bool AWordWrap,
                         bool AShrinkToFit);

    static int PixelsToTwips(int APixels, int APixelsPerInch);
    static int TwipsToPixels(int ATwips, int APixelsPerInch);
    // Left, top, right + 1 and bottom + 1 each converted.
    static QRect PixelsToTwips(const QRect &ARect, int APixelsPerInch);

    struct TLine
    {
        int Start; // in the whole text
        int Length;
    };
    // The lines of AText at AWidth pixels in the pixel-sized APixelFont.
    const std::vector<TLine> &Lines(const QString &AText, const QFont &APixelFont, int AWidth);
    int CachedLayouts() const { return int(FLayouts.size()); }

private:
    // The drawn font and its metrics, kept for the last font asked for:
    // neighbouring cells mostly share one font.
    struct TFontEntry;
    const TFontEntry &FontEntry(const QFont &AFont, int APixelsPerInch);
    std::shared_ptr<TGxPairWidths> PairWidths(const QFont &APixelFont);
    static int CellTextMargins(const TGxCanvas &ACanvas);
    struct TBlock;
    // One line, piece by piece: the text before the next run in the canvas
    // font, then the run in its own; each piece moves the left edge on.
    void DrawTextRuns(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, int AStart,
                      const TGxTextRuns &AFormats, Qt::Alignment AFlags, bool ANoClip);
    void DrawLine(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, int AStart, Qt::Alignment AFlags,
                  bool ANoClip, const TGxTextRuns *AFormats);
    TBlock Layout(const TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, TGxGridVertAlign AVertAlign);
    QHash<QString, std::vector<TLine>> FLayouts;
    QHash<QFont, std::shared_ptr<TGxPairWidths>> FPairWidths; // by pixel font
    std::unique_ptr<TFontEntry> FLastFont;
};

// The one helper of the process.
TGxDrawTextHelper &DrawTextHelper();

// True when the text holds a line break (multi-line layout even unwrapped).
bool HasLineFeed(const QString &AText);
