// A plug-in for the host's tests: its windows log every message and follow
// the set-up that TestPlugin_Configure gives.

#include "OrviPluginAbi.h"
#include "TestPlugin.h"

#include <vector>

#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One set-up for the whole library: its windows all read it, so a new TestPlugin_Configure also
// changes windows already open.
TestPluginConfig gConfig;
// Learned from the lParam of WM_USER+1; follow-ups are posted to it, so that message has to come
// before them.
uint64_t gManager = 0;

void ReportDisplay(uint64_t kind, int64_t lParam)
{
    if (!gConfig.OnDisplay)
        return;
    if (kind != 0) {
        const auto *record = reinterpret_cast<const OrviParamRecord *>(lParam);
        gConfig.OnDisplay(gConfig.Ctx, kind, record ? static_cast<const char *>(record->Data) : nullptr,
                          record ? record->Size : 0);
        return;
    }
    const auto *stream = reinterpret_cast<const OrviStream *>(lParam);
    std::vector<char> bytes;
    // Seven bytes make longer content take several reads: 13 bytes can come as 7, 6, then 0, which
    // ends the loop. A null stream is not read and is reported as empty.
    char chunk[7];
    for (int64_t count; stream && (count = stream->read(stream->ctx, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + count);
    // The bytes live only until this function returns, so a callback must copy what it keeps.
    gConfig.OnDisplay(gConfig.Ctx, kind, bytes.data(), int64_t(bytes.size()));
}

int64_t TestWindowProc(void *, uint64_t wnd, uint32_t msg, uint64_t wParam, int64_t lParam)
{
    // Comes before the switch, so unhandled messages and the one that destroys the window are
    // reported too.
    if (gConfig.OnMessage)
        gConfig.OnMessage(gConfig.Ctx, wnd, msg, wParam, lParam);
    switch (msg) {
    case ORVI_WM_USER + 1:
        gManager = uint64_t(lParam);
        return 0;
    case ORVI_WM_USER + 3:
        OrviHostApi_v1.DestroyWindow(wnd);
        return 0;
    case ORVI_WM_USER + 8:
        ReportDisplay(wParam, lParam);
        if (gConfig.DisplayFollowUp)
            OrviHostApi_v1.PostMessage(gManager, ORVI_WM_USER + 5, 0, int64_t(wnd));
        return gConfig.DisplayAnswer;
    case ORVI_WM_USER + 7:
        if (gConfig.CloseFollowUp)
            OrviHostApi_v1.PostMessage(gManager, gConfig.CloseFollowUp, gConfig.CloseFollowUpWParam, int64_t(wnd));
        return gConfig.CloseAnswer;
    default:
        return 0;
    }
}

uint64_t NewWindow()
{
    return gConfig.CreateAnswersZero ? 0 : OrviHostApi_v1.CreateWindow(TestWindowProc, nullptr);
}

} // namespace

TEST_PLUGIN_EXPORT void TestPlugin_Configure(const TestPluginConfig *config)
{
    // Copied, so the caller's struct may be a local; what Ctx points to must live as long as
    // windows report to it.
    gConfig = *config;
}

TEST_PLUGIN_EXPORT uint32_t OrviLitterae(const char16_t *lpStr, char16_t *lpBuffer, uint32_t dwSize)
{
    uint32_t length = 0;
    while (lpStr[length])
        ++length;
    for (uint32_t i = 0; i < length && i < dwSize; ++i)
        lpBuffer[i] = lpStr[i];
    // The buffer holds the plain copy here. For AB the answers are BB with 2, ABx with 3, or,
    // given a dwSize of 1,024, the count 1,025 over an unchanged copy.
    switch (gConfig.Echo) {
    case TestEchoOneChanged:
        lpBuffer[0] = char16_t(lpBuffer[0] == u'A' ? u'B' : u'A');
        return length;
    case TestEchoOneLonger:
        lpBuffer[length] = u'x';
        return length + 1;
    case TestEchoBeyondBuffer:
        return dwSize + 1;
    default:
        return length;
    }
}

TEST_PLUGIN_EXPORT uint64_t OrviCreateView(const char16_t *, const char16_t *)
{
    return NewWindow();
}

TEST_PLUGIN_EXPORT uint64_t OrviCreateService(const char16_t *)
{
    return NewWindow();
}
