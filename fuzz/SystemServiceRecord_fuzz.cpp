// fuzz-libraries: client
//
// Reads the input as the platform's answer for a system service record with
// the bean of every service, and as an EDI channel; a record read writes
// back, and each bean and channel written reads back to what it wrote.
// Errors the readers raise on purpose are fine; crashes, hangs and beans
// that change on the way are not.

#include "Exception.h"
#include "OrviAccountServiceDefine.h"
#include "OrviBrowserServiceDefine.h"
#include "OrviEdiConfig.h"
#include "OrviIVRConfig.h"
#include "OrviMailInfo.h"
#include "OrviMsgServiceDefine.h"
#include "OrviSystemServiceForm.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

template <class TDefine>
void ReadAsServiceRecord(const plat::JsonPtr &AAnswer)
{
    TOrviSystemServiceForm record(std::make_unique<TDefine>());
    try {
        record.ReadFromJson(AAnswer);
    } catch (const Exception &) {
        return;
    }
    (void)record.SaveToJson();
    const plat::JsonPtr written = record.ServiceDefine().SaveToJson();
    TDefine again;
    again.ReadFromJson(written);
    if (again.SaveToJson()->AsJson() != written->AsJson())
        std::abort();
}

void ReadAsEdiChannel(const plat::JsonPtr &AAnswer)
{
    TOrviEdiConfig channel;
    channel.ReadFromJson(AAnswer);
    const QString written = channel.SaveToJsonStr();
    TOrviEdiConfig again;
    again.ReadFromJson(plat::TJsonNode::Parse(written));
    if (again.SaveToJsonStr() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr answer = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    ReadAsServiceRecord<TOrviStmpConfig>(answer);
    ReadAsServiceRecord<TOrviSMSConfig>(answer);
    ReadAsServiceRecord<TOrviMsgServiceDefine>(answer);
    ReadAsServiceRecord<TOrviAppMsgServiceDefine>(answer);
    ReadAsServiceRecord<TOrviVerifiCodeServiceDefine>(answer);
    ReadAsServiceRecord<TOrviUserRegisterDefine>(answer);
    ReadAsServiceRecord<TOrviUserResetPwdDefine>(answer);
    ReadAsServiceRecord<TOrviAppTimeoutConfig>(answer);
    ReadAsServiceRecord<TOrviGlobalSideBarConfigServiceDefine>(answer);
    ReadAsServiceRecord<TOrviPhoneMonitorServiceDefine>(answer);
    ReadAsServiceRecord<TCMCServiceConfig>(answer);
    ReadAsEdiChannel(answer);
    return 0;
}
