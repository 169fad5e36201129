// fuzz-libraries: client
//
// Reads the input as the form-layout JSON of a style file (the content
// layout, its sheet information list and the dialog frame), writes it and
// reads what it wrote. An unknown sheet kind raises Exception; anything
// else escaping or a crash is a fault. System colours are resolved through
// the application's palette, hence the application object.

#include "Exception.h"
#include "FuzzApplication.h"
#include "OrviFormLayoutConfig.h"
#include "OrviSheetInfo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    RegisterSheetInfoKinds();
    TOrviFormLayoutConfig config;
    try {
        config.ReadFromJson(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const Exception &) {
    }
    TOrviFormLayoutConfig back;
    back.ReadFromJson(config.SaveToJson()->AsJson());
    return 0;
}
