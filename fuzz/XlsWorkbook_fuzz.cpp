// fuzz-libraries: sheet
//
// Reads the input as an .xls file (a compound file with a "Workbook"
// stream) and as a bare workbook stream: the whole record model loaded, then
// every cell read as text and every formula decoded to text. Damage must
// surface as exceptions, never as a crash, a hang or a huge allocation.

#include "Exception.h"
#include "VnWorkbook.h"
#include "XlsWorkbook.h"

#include <QtCore/QBuffer>

#include <cstdint>

namespace {

void DecodeCells(const TVnWorkbook &ABook)
{
    const VnXlsClasses::TWorkbook &model = ABook.XlsWorkbook();
    for (int i = 0; i < model.SheetCount(); ++i) {
        const VnXlsClasses::TWorkSheet &sheet = model.Sheets(i);
        for (const auto &[row, cells] : sheet.Cells().CellRows())
            for (const auto &[col, cell] : cells.Cells()) {
                // A cell record too short for its value raises the read
                // fault when the value is read, as every field read does.
                try {
                    (void)cell->AsString();
                    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(cell.get()))
                        (void)sheet.FormulaText(*formula);
                } catch (const Exception &) {
                }
            }
    }
}

template<class F>
void LoadAndDecode(F ALoad)
{
    TVnWorkbook book;
    try {
        ALoad(book);
    } catch (const Exception &) {
        return;
    }
    DecodeCells(book);
}

} // namespace

// libgsf leaks a few directory entries of some damaged compound files inside
// gsf_infile_msole_new, a fault of its own. Whole stacks let the suppression
// see libgsf's frames under glib's allocator.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libgsf-1.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    PinXlsZeroWidth(8);
    const QByteArray bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    LoadAndDecode([&](TVnWorkbook &ABook) { ABook.LoadFromStorage(bytes); });
    LoadAndDecode([&](TVnWorkbook &ABook) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        ABook.LoadFromStream(buffer);
    });
    return 0;
}
