// fuzz-libraries: client
//
// Reads the input as the page layout JSON of a run-time form page and as the
// align info of a page container, writes both and reads what it wrote. A
// colour text that is no number raises Exception; anything else escaping or
// a crash is a fault.

#include "Exception.h"
#include "FuzzApplication.h"
#include "OrviFormLayoutConfig.h"
#include "PageContainer.h"
#include "VornPagePanel.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    const plat::JsonPtr json =
        plat::TJsonNode::Parse(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    TOrviPageLayout layout;
    try {
        layout.ReadFromJson(json);
    } catch (const Exception &) {
    }
    TOrviPageLayout back;
    back.ReadFromJson(layout.SaveToJson());
    TOrviFormLayoutConfig config;
    TPageContainer container;
    container.InitDlgConfig(&config.DlgConfig());
    container.LoadAlignInfoFromJson(json && json->IsKind(plat::TJsonKind::Object) ? json : plat::JsonPtr());
    const plat::JsonPtr saved = plat::TJsonNode::Object();
    container.SaveAlignInfoToJson(saved);
    container.LoadAlignInfoFromJson(saved);
    return 0;
}
