// fuzz-libraries: client
//
// Writes the input to a file and reads it as a template file three ways:
// the template and the style, the template alone, the style alone. Header
// faults, short files, undecipherable templates and templates the JSON
// reader refuses raise Exception; a crash, a hang or an allocation as large
// as a length field claims is a fault.

#include "Exception.h"
#include "FuzzApplication.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "OrviTemplateFilePerisister.h"
#include "OrviUserTemplate.h"
#include "SheetRegistration.h"

#include <QtCore/QTemporaryFile>

#include <cstdint>
#include <functional>

namespace {

void FuzzTemplateFileRead(const std::function<void()> &ARead)
{
    try {
        ARead();
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static const bool registered = [] {
        FuzzApplication();
        RegisterSheetClasses();
        return true;
    }();
    (void)registered;
    SetGxExceptionReporter([](const QString &) {});
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    file.close();
    const QString name = file.fileName();
    TOrviUserTemplate templ;
    TVornDataGrid grid;
    FuzzTemplateFileRead([&] { TOrviTemplateFilePerisister::LoadTemplate(name, templ, grid); });
    FuzzTemplateFileRead([&] { TOrviTemplateFilePerisister::LoadTemplateDefine(name, templ); });
    FuzzTemplateFileRead([&] { TOrviTemplateFilePerisister::LoadStyle(name, grid); });
    return 0;
}
