// fuzz-libraries: client
//
// Reads the input as the JSON text of each call-centre notice a form page
// receives from another process.

#include "OrviUserFormApp.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    TOrviServiceIntent::CreateFromMessage<TOrviIncomingCallNotice>(0, text);
    TOrviServiceIntent::CreateFromMessage<TOrviAgentStatePush>(0, text)->GetDisplay();
    const auto result = TOrviServiceIntent::CreateFromMessage<TOrviCMCOperateResult>(0, text);
    result->GetDisplay();
    result->SaveToJsonStr();
    return 0;
}
