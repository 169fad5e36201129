// fuzz-libraries: sheet
//
// Loads the input into a workbook control twice: as the sheet engine's
// workbook file (every sheet block a new sheet, cross-sheet formulas fixed
// up once all exist) and as an .xls workbook appended after those sheets,
// then saves both ways. Damage is reported through the sheet library's
// reporter; a sheet name given twice or a record the readers refuse raises
// Exception. Anything else escaping, a crash or a huge allocation is a fault.

#include "Exception.h"
#include "FuzzApplication.h"
#include "GxExceptionReporter.h"
#include "SheetRegistration.h"
#include "VornSheetControl.h"

#include <QtCore/QBuffer>

#include <cstdint>
#include <functional>

namespace {

void Refusable(const std::function<void()> &AStep)
{
    try {
        AStep();
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    RegisterSheetClasses();
    SetGxExceptionReporter([](const QString &) {});
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    input.open(QIODevice::ReadOnly);
    TVornSheetControl control;
    Refusable([&] { control.LoadFromStream(input, true); });
    input.seek(0);
    Refusable([&] { control.LoadExcelFromStream(input); });
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    Refusable([&] { control.SaveToStream(output, true); });
    QBuffer excel;
    excel.open(QIODevice::WriteOnly);
    Refusable([&] { control.SaveExcelToStream(excel); });
    return 0;
}
