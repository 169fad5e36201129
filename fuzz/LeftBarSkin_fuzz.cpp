// fuzz-libraries: client
//
// Reads the input as a left-bar skin, then writes it in both forms and reads
// each back: every form must give the same skin again.

#include "OrviAppNavigateSkin.h"

#include <cstdint>
#include <cstdlib>

namespace {

void ExpectSameAfter(const TOrviLeftBarSkin &ASkin, const plat::JsonPtr &AWritten)
{
    TOrviLeftBarSkin again;
    again.LoadFromJson(AWritten);
    if (!again.IsSameValue(&ASkin))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviLeftBarSkin skin;
    skin.LoadFromJson(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    ExpectSameAfter(skin, skin.SaveToJson());
    ExpectSameAfter(skin, skin.SaveToDesignJson());
    ExpectSameAfter(skin, plat::TJsonNode::Parse(skin.SaveToJson()->AsJson(plat::TJsonForm::Escaped)));
    return 0;
}
