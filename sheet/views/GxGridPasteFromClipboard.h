#pragma once
// The process-wide object that reads the system clipboard into a grid
// range. Its selective paste offers the clipboard's named formats (the
// registered ones; text, pictures and file lists have no name) in the
// selective-paste dialog, row i standing for the i-th named format.
// Main thread only.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>

class TGxCustomGrid;
class TGxSelectivePasteDailog;

// The name of a clipboard format given as a MIME type: the registered name
// of a "application/x-qt-windows-mime;value=..." type, empty for text,
// pictures and file lists, else the MIME type itself.
QString GxClipboardFormatName(const QString &AMimeType);

class TGxGridPasteFromClipboard
{
public:
    // Shows the dialog and answers whether it was confirmed.
    using TRunDialog = std::function<bool(TGxSelectivePasteDailog &)>;

    // Runs the dialog over the clipboard's named formats and answers the
    // MIME type picked, empty when none was. Only "BIFF8" would be pasted,
    // through the grid's workbook exchange, which grids do not have yet;
    // every other named format is accepted and ignored.
    QString PasteSelective(TGxCustomGrid &AGrid, const QRect &ADestRange);

    // How the dialog runs: modally unless replaced (an empty function
    // restores that).
    void SetRunDialog(TRunDialog ARun) { FRunDialog = std::move(ARun); }

private:
    TRunDialog FRunDialog;
};

TGxGridPasteFromClipboard &GridPasteFromClipboard();
