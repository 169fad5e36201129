// fuzz-libraries: net
//
// Sends the input to a proxy window as WM_COPYDATA: the first byte picks the
// kind (1028 text, 1029 strings, 1030 object, 1031 stream, else an unknown
// one), the rest is the payload. Every payload must be answered, never crash.

#include "OrviAPPSDKClasses.h"
#include "spCustomStream.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>

namespace {

// Touches everything a handler may read.
class TReadingProxy : public TOrviCustomProxy
{
public:
    TReadingProxy() : TOrviCustomProxy(0) {}

protected:
    void DoStrMessage(TOrviStrMessage &AMessage) override { AMessage.Result = AMessage.Str.size(); }
    void DoStringsMessage(TOrviProxyStringsMessage &AMessage) override { AMessage.Result = AMessage.Strings.size(); }
    void DoStreamMessage(TOrviProxyStreamMessage &AMessage) override
    {
        QByteArray bytes(qsizetype(AMessage.Stream->GetSize()), '\0');
        AMessage.Result = AMessage.Stream->Read(bytes.data(), std::uint32_t(bytes.size()));
    }
};

// The window's process serves a socket in the runtime folder: a folder of
// its own, removed at exit.
TReadingProxy &Proxy()
{
    static QTemporaryDir runtime;
    static const bool pointed = qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    static TReadingProxy proxy;
    (void)pointed;
    return proxy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TReadingProxy &proxy = Proxy();
    if (ASize == 0)
        return 0;
    const std::uintptr_t kinds[] = {1028, 1029, 1030, 1031, 1129};
    const plat::COPYDATASTRUCT block{kinds[AData[0] % 5], std::uint32_t(ASize - 1), AData + 1};
    plat::SendMessage(proxy.Handle(), plat::WM_COPYDATA, 1, plat::LPARAM(&block));
    return 0;
}
