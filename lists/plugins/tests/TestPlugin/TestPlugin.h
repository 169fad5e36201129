#pragma once
// The test plug-in's set-up, reached in the loaded library through its
// export TestPlugin_Configure. Its windows report every message they receive
// to OnMessage.

#include <stdint.h>

extern "C" {

enum TestPluginEcho {
    TestEchoExact,
    TestEchoOneChanged,
    TestEchoOneLonger,
    TestEchoBeyondBuffer, // claims 1025 units
};

struct TestPluginConfig
{
    int Echo = TestEchoExact;
    int CreateAnswersZero = 0;
    int64_t CloseAnswer = 0;        // the answer to WM_USER+7
    uint32_t CloseFollowUp = 0;     // then posted to the manager with lParam the window: 0 for nothing
    uint64_t CloseFollowUpWParam = 0;
    int64_t DisplayAnswer = 0;      // the answer to WM_USER+8
    int DisplayFollowUp = 0;        // then posts WM_USER+5 with lParam the window to the manager
    void (*OnMessage)(void *ctx, uint64_t wnd, uint32_t msg, uint64_t wParam, int64_t lParam) = nullptr;
    // Every WM_USER+8 with the bytes it carried: a stream read to its end,
    // or the UTF-16LE of a text or file name.
    void (*OnDisplay)(void *ctx, uint64_t kind, const char *data, int64_t size) = nullptr;
    void *Ctx = nullptr;
};

typedef void (*TestPluginConfigure)(const TestPluginConfig *config);
}
