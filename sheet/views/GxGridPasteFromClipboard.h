#pragma once
// The process-wide object that reads the system clipboard into a grid
// range: a "BIFF8" workbook, Unicode or ANSI tab-separated text, or a
// picture, chosen automatically or through the selective-paste dialog.
//
// Clipboard formats are MIME types: "BIFF8" is any type whose format name
// is "BIFF8" (case ignored: LibreOffice's "Biff8" too), holding the bytes of
// a compound file; Unicode text is "text/plain" without a character set or
// with UTF-8; ANSI text is "text/plain" with any other character set, read
// in the ANSI code page; pictures are the image types. Texts end at their
// first U+0000. The automatic choice prefers BIFF8 wherever it stands in
// the list, then Unicode text, then ANSI text, then a picture. Main thread
// only.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>

class QMimeData;
class TGqSheet;
class TGxCustomGrid;
class TGxSelectivePasteDailog;

// The name of a clipboard format given as a MIME type: the registered name
// of a "application/x-qt-windows-mime;value=..." type or the value of a
// "windows_formatname" parameter, empty for text, pictures and file lists,
// else the MIME type itself.
QString GxClipboardFormatName(const QString &AMimeType);

class TGxGridPasteFromClipboard
{
public:
    // Shows the dialog and answers whether it was confirmed.
    using TRunDialog = std::function<bool(TGxSelectivePasteDailog &)>;

    // ASelective runs the dialog over the clipboard's named formats and
    // pastes the one picked (only "BIFF8" pastes; other named formats are
    // accepted and ignored); otherwise the automatic choice.
    void Execute(TGxCustomGrid &AGrid, const QRect &ADestRange, bool ASelective);
    // The workbook's first sheet pasted at the range's top-left cell; false
    // without one. A damaged workbook raises the reader's error.
    bool PasteBIFF8(TGxCustomGrid &AGrid, const QRect &ADestRange);
    // Without Unicode text, the ANSI text.
    bool PasteUnicodeText(TGxCustomGrid &AGrid, const QRect &ADestRange);
    // False without ANSI text.
    bool PasteText(TGxCustomGrid &AGrid, const QRect &ADestRange);

    // Tab-separated clipboard text into ASheet (cleared first): tabs end
    // fields and CR (with an LF after it) ends rows outside double-quoted
    // stretches, which a quote anywhere opens. In Unicode text a tab inside
    // a stretch ends it unless a quote follows the tab, and fields are
    // unquoted with ExtractQuotedText; in ANSI text tabs and line breaks
    // belong to the stretch, and a field is unquoted only when its quotes
    // close ("" is empty). An unclosed stretch runs to the end of the text.
    static void ParseUnicodeText(const QString &AText, TGqSheet &ASheet);
    static void ParseText(const QString &AText, TGqSheet &ASheet);

    // How the dialog runs: modally unless replaced (an empty function
    // restores that).
    void SetRunDialog(TRunDialog ARun) { FRunDialog = std::move(ARun); }

private:
    void PasteAuto(TGxCustomGrid &AGrid, const QRect &ADestRange, const QMimeData &AData);
    void PasteSelective(TGxCustomGrid &AGrid, const QRect &ADestRange, const QMimeData &AData);
    void PasteFormat(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AFormat);
    bool PastePicture(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AFormat);
    void PasteSheet(TGxCustomGrid &AGrid, const QRect &ADestRange, const QString &AText,
                    void (*AParse)(const QString &, TGqSheet &));

    TRunDialog FRunDialog;
};

TGxGridPasteFromClipboard &GridPasteFromClipboard();
