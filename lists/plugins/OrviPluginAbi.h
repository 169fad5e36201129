#ifndef ORVI_PLUGIN_ABI_H
#define ORVI_PLUGIN_ABI_H
/* The binary interface between the client and its plug-in libraries.
 *
 * A plug-in is a shared library loaded with dlopen(RTLD_NOW | RTLD_LOCAL).
 * It exports some of the three entry points below and talks to the host only
 * through window messages: it makes, sends to and destroys windows through
 * the table OrviHostApi_v1, which the hosting program exports (plug-ins
 * declare it and the dynamic loader binds it). Plug-ins link the system's
 * shared Qt 6, the same one the host runs, so a host window's QWidget may be
 * used as the parent of the plug-in's own widgets.
 *
 * Window handles, wParam and lParam are 64-bit. Texts are zero-terminated
 * UTF-16. Everything runs on the host's main thread; parameters may point
 * into the host's memory for the time of a send. */

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define ORVI_WM_USER 0x0400u
#define ORVI_WM_COPYDATA 0x004Au

/* lParam of text, text-list and stream messages. A text is UTF-16LE without
 * a terminator; a text list is, for each item, a 32-bit byte count followed
 * by that many bytes of UTF-16LE; a stream is its bytes. */
typedef struct OrviParamRecord {
    const void *Data;
    uint32_t Size;
} OrviParamRecord;

/* lParam of WM_COPYDATA (the host's layout). */
typedef struct OrviCopyData {
    uintptr_t dwData;
    uint32_t cbData;
    const void *lpData;
} OrviCopyData;

/* lParam of WM_USER+4 from a plug-in to its manager: the host calls run with
 * the manager's window and the message's wParam, then destroy. */
typedef struct OrviTask {
    void *ctx;
    void (*run)(void *ctx, uint64_t managerWnd, uint64_t wParam);
    void (*destroy)(void *ctx);
} OrviTask;

/* lParam of WM_USER+8 with wParam 0: content the plug-in reads during the
 * send. read answers the bytes read (0 at the end, -1 on error); seek takes
 * origin 0 (start), 1 (current) or 2 (end) and answers the new position or
 * -1; size answers the whole size or -1. */
typedef struct OrviStream {
    void *ctx;
    int64_t (*read)(void *ctx, void *buffer, int64_t count);
    int64_t (*seek)(void *ctx, int64_t offset, int origin);
    int64_t (*size)(void *ctx);
} OrviStream;

/* A plug-in window's procedure: answers the message's result. */
typedef int64_t (*OrviWindowProc)(void *ctx, uint64_t wnd, uint32_t msg, uint64_t wParam, int64_t lParam);

typedef struct OrviHostApi {
    uint32_t Size; /* sizeof(OrviHostApi) of the host */
    uint64_t (*CreateWindow)(OrviWindowProc proc, void *ctx);
    void (*DestroyWindow)(uint64_t wnd);
    int64_t (*SendMessage)(uint64_t wnd, uint32_t msg, uint64_t wParam, int64_t lParam);
    int (*PostMessage)(uint64_t wnd, uint32_t msg, uint64_t wParam, int64_t lParam);
    /* The QWidget* that the host shows for a window handle, or null. */
    void *(*Widget)(uint64_t wnd);
} OrviHostApi;

extern const OrviHostApi OrviHostApi_v1;

/* The entry points a plug-in library may export. */
typedef uint32_t (*TOrviLitterae)(const char16_t *lpStr, char16_t *lpBuffer, uint32_t dwSize);
typedef uint64_t (*TOrviCreateView)(const char16_t *lpMIMEType, const char16_t *lpFileExt);
typedef uint64_t (*TOrviCreateService)(const char16_t *lpServiceName);

#ifdef __cplusplus
}
#endif

#endif
