/*
 * Finds libgdiplus on disk, loads it and fills a process-wide table of function pointers that the
 * rest of the program reads through Api(). The table begins as stubs; Start() binds a local copy,
 * starts GDI+ with it and replaces the shared table once that has succeeded. Api() takes no lock,
 * so calls through it belong after Start() has returned.
 */
#include "GdipApi.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace gdip {

namespace {

// A slot's stand-in for an entry the library lacks.
template <class F>
struct TMissingEntry;

// Matching on the slot's own pointer type gives Call exactly the slot's signature, so no cast is
// needed and the arguments are passed as the caller expects.
template <class... A>
struct TMissingEntry<GpStatus (*)(A...)>
{
    static GpStatus Call(A...) { return NotImplemented; }
};

TGdipApi StubApi()
{
    TGdipApi api{};
#define QUILL_GDIP_STUB(name, params) api.name = &TMissingEntry<decltype(api.name)>::Call;
    QUILL_GDIP_ENTRIES(QUILL_GDIP_STUB)
#undef QUILL_GDIP_STUB
    return api;
}

// A function-local static is built on first use, so Api() works even from another static
// initialiser and before Start().
TGdipApi &MutableApi()
{
    static TGdipApi api = StubApi();
    return api;
}

// A name that dlsym does not find keeps its present value, so the table must already hold the
// stubs.
void Bind(void *AHandle, TGdipApi &AApi)
{
#define QUILL_GDIP_BIND(name, params)                                                                 \
    if (void *entry = dlsym(AHandle, #name))                                                          \
        AApi.name = reinterpret_cast<decltype(AApi.name)>(entry);
    QUILL_GDIP_ENTRIES(QUILL_GDIP_BIND)
#undef QUILL_GDIP_BIND
}

// Neither writable by group or others nor owned by another user.
bool IsTrusted(const QString &APath)
{
    struct stat info{};
    if (::stat(QFile::encodeName(APath).constData(), &info) != 0)
        return false;
    const bool owned = info.st_uid == 0 || info.st_uid == ::getuid();
    // Mode 0755 passes; 0775 has the group write bit (0020) and is refused.
    return owned && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

constexpr const char *LibraryName = "libgdiplus.so.0";

} // namespace

const TGdipApi &Api()
{
    return MutableApi();
}

QString ProgramDir()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/';
}

QString FindLibrary(const QString &AProgramDir)
{
    const QString name = QString::fromLatin1(LibraryName);
    // AProgramDir must end in "/": "/opt/app/bin/" gives /opt/app/bin, /opt/app,
    // /opt/app/projects/bpl and /opt in turn.
    for (const char *sub : {"", "../", "../projects/bpl/", "../../"}) {
        const QString candidate = QDir::cleanPath(AProgramDir + QString::fromLatin1(sub) + name);
        if (!QFileInfo::exists(candidate))
            continue;
        if (IsTrusted(candidate) && IsTrusted(QFileInfo(candidate).absolutePath()))
            return candidate;
    }
    return {};
}

TStartResult Start(const QString &AProgramDir)
{
    static std::once_flag once;
    static TStartResult result = TStartResult::NoLibrary;
    // Only the first call's AProgramDir counts. The early returns complete the once flag too, so a
    // failure is not retried.
    std::call_once(once, [&AProgramDir] {
        const QString found = FindLibrary(AProgramDir);
        const QByteArray file = found.isEmpty() ? QByteArray(LibraryName) : QFile::encodeName(found);
        // Never unloaded: libgdiplus cannot be shut down once text was drawn.
        void *handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle)
            return;
        TGdipApi api = StubApi();
        Bind(handle, api);
        const GdiplusStartupInput input{1, nullptr, 0, 0};
        std::uint32_t token = 0;
        // If the library lacks GdiplusStartup, the stub answers here and the result is
        // StartFailed.
        if (api.GdiplusStartup(&token, &input, nullptr) != Ok) {
            result = TStartResult::StartFailed;
            return;
        }
        MutableApi() = api;
        result = TStartResult::Started;
    });
    return result;
}

} // namespace gdip
