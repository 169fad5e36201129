// fuzz-libraries: sheet
//
// Loads the input as a tab-separated text document into a grid (decoded by
// its byte-order mark or in the ANSI code page), and parses its text as
// Unicode and as ANSI clipboard text. A field is taken as typed, so a
// formula that does not compile raises; nothing may crash or hang.

#include "Exception.h"
#include "GqSheet.h"
#include "GxCustomDataGrid.h"
#include "GxGridPasteFromClipboard.h"
#include "GxGridTextDocument.h"
#include "SheetRegistration.h"

#include "FuzzApplication.h"

#include <QtCore/QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    RegisterSheetClasses();
    const QByteArray input(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    QBuffer stream;
    stream.setData(input);
    stream.open(QIODevice::ReadOnly);
    TVornDataGrid grid;
    try {
        grid.TextDoc().LoadFromStreamEx(stream, 1, 1);
    } catch (const Exception &) {
    }
    (void)grid.TextDoc().SaveToString();
    TGqSheet sheet;
    const QString text = QString::fromUtf8(input);
    TGxGridPasteFromClipboard::ParseUnicodeText(text, sheet);
    TGxGridPasteFromClipboard::ParseText(text, sheet);
    return 0;
}
