// A service plug-in for the tests: "ping" answers "pong", "cache" stores
// k=v through its host, "name" answers the host's service name.
#include "OrviServicePlugin.h"

namespace {

class TTestService final : public OrviServicePlugin::IOrviService
{
public:
    explicit TTestService(OrviServicePlugin::IOrviServiceHost *AHost) : FHost(AHost) {}

    void ProcessExit() override {}
    std::u16string Request(const std::u16string &AText) override
    {
        // Requests match by exact text; anything unknown gets an empty answer.
        if (AText == u"ping")
            return u"pong";
        if (AText == u"cache") {
            FHost->SetCache(u"k", u"v");
            return u"cached";
        }
        if (AText == u"name")
            return FHost->GetServiceName();
        return std::u16string();
    }
    void TrayClick(const std::u16string &) override {}
    // Returns the text's length in UTF-16 units, so u"abc" gives 3; the two numbers are ignored.
    std::uint64_t Navigate(const std::u16string &AValue, std::uint64_t, std::uint64_t) override
    {
        return AValue.size();
    }
    // Works only because OrviClassFactory creates the object with new; the pointer is invalid
    // afterwards.
    void Release() override { delete this; }

private:
    // Not owned: Release leaves the host alone, and it must outlive the requests that use it.
    OrviServicePlugin::IOrviServiceHost *FHost;
};

} // namespace

// C linkage and default visibility export the name unmangled, so it can be looked up by name.
extern "C" __attribute__((visibility("default"))) void OrviClassFactory(OrviServicePlugin::IOrviService **AService,
                                                                        OrviServicePlugin::IOrviServiceHost *AHost)
{
    *AService = new TTestService(AHost);
}
