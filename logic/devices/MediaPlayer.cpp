#include "MediaPlayer.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <dlfcn.h>

#include <mutex>
#include <vector>

// libvlc's C interface, as far as the player calls it.
struct TMediaPlayer::TLibVlc
{
    void *(*libvlc_new)(int, const char *const *);
    void (*libvlc_release)(void *);
    void *(*libvlc_media_new_location)(void *, const char *);
    void *(*libvlc_media_new_path)(void *, const char *);
    void (*libvlc_media_release)(void *);
    void *(*libvlc_media_player_new_from_media)(void *);
    int (*libvlc_media_player_play)(void *);
    void (*libvlc_media_player_set_pause)(void *, int);
    void (*libvlc_media_player_stop)(void *);
    int (*libvlc_media_player_get_state)(void *);
    void (*libvlc_media_player_release)(void *);
};

namespace MediaPlayerImpl {

const QStringList Schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtsp"),
                             QStringLiteral("rtmp"), QStringLiteral("mms"), QStringLiteral("file")};
constexpr int StopPollMs = 50;
constexpr int StopWaitMs = 2000;

// The bundled library beside the program, else the system's; the loader's
// text of the last failure when neither loads.
void *OpenLibrary(QString &AError)
{
    const QString bundled = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/vlc/libvlc.so.5");
    for (const QString &name : {bundled, QStringLiteral("libvlc.so.5")}) {
        if (void *handle = dlopen(name.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        AError = QString::fromLocal8Bit(dlerror());
    }
    return nullptr;
}

template <class TEntry>
void Bind(void *AHandle, TEntry &AEntry, const char *AName)
{
    AEntry = reinterpret_cast<TEntry>(dlsym(AHandle, AName));
    if (!AEntry)
        throw EMediaPlayerLoadVLCLibError(QString::fromLocal8Bit(dlerror()));
}

// Binds every entry point; the library stays loaded for the process's life.
TMediaPlayer::TLibVlc Load()
{
    QString error;
    void *handle = OpenLibrary(error);
    if (!handle)
        throw EMediaPlayerLoadVLCLibError(error);
    TMediaPlayer::TLibVlc lib{};
#define QUILL_BIND_VLC(name) Bind(handle, lib.name, #name)
    QUILL_BIND_VLC(libvlc_new);
    QUILL_BIND_VLC(libvlc_release);
    QUILL_BIND_VLC(libvlc_media_new_location);
    QUILL_BIND_VLC(libvlc_media_new_path);
    QUILL_BIND_VLC(libvlc_media_release);
    QUILL_BIND_VLC(libvlc_media_player_new_from_media);
    QUILL_BIND_VLC(libvlc_media_player_play);
    QUILL_BIND_VLC(libvlc_media_player_set_pause);
    QUILL_BIND_VLC(libvlc_media_player_stop);
    QUILL_BIND_VLC(libvlc_media_player_get_state);
    QUILL_BIND_VLC(libvlc_media_player_release);
#undef QUILL_BIND_VLC
    return lib;
}

// Loaded on the first success; a failure is tried again by the next player.
const TMediaPlayer::TLibVlc &LibVlc()
{
    static std::mutex lock;
    static std::unique_ptr<TMediaPlayer::TLibVlc> loaded;
    const std::lock_guard guard(lock);
    if (!loaded)
        loaded = std::make_unique<TMediaPlayer::TLibVlc>(Load());
    return *loaded;
}

} // namespace MediaPlayerImpl

TMediaPlayer::TMediaPlayer(const QStringList &AExtraArgs) : FLib(MediaPlayerImpl::LibVlc())
{
    const QStringList args =
        QStringList{QStringLiteral("--intf=dummy"), QStringLiteral("--ignore-config"), QStringLiteral("--quiet")}
        + AExtraArgs.mid(0, 255 - 3);
    std::vector<QByteArray> texts;
    std::vector<const char *> argv;
    for (const QString &arg : args)
        texts.push_back(arg.toUtf8());
    for (const QByteArray &text : texts)
        argv.push_back(text.constData());
    FInstance = FLib.libvlc_new(int(argv.size()), argv.data());
    if (!FInstance)
        throw EMediaPlayerLoadVLCLibError(QStringLiteral("libvlc_new failed"));
}

TMediaPlayer::~TMediaPlayer()
{
    Stop();
    FLib.libvlc_release(FInstance);
}

bool TMediaPlayer::CheckLocation(const QString &ALocation)
{
    if (ALocation.trimmed().isEmpty())
        throw EMediaPlayerPlayError(QStringLiteral("不能指定空播放数据"));
    if (!ALocation.contains(u"://")) {
        if (!QFileInfo::exists(ALocation))
            throw EMediaPlayerError(QStringLiteral("文件 \"%1\" 不存在.").arg(ALocation));
        return false;
    }
    if (!MediaPlayerImpl::Schemes.contains(QUrl(ALocation).scheme().toLower()))
        throw EMediaPlayerPlayError(QStringLiteral("P播放失败."));
    return true;
}

void TMediaPlayer::Play(const QString &ALocation)
{
    Stop();
    const QByteArray location = ALocation.toUtf8();
    void *media = CheckLocation(ALocation) ? FLib.libvlc_media_new_location(FInstance, location.constData())
                                           : FLib.libvlc_media_new_path(FInstance, location.constData());
    if (!media)
        return;
    FPlayer = FLib.libvlc_media_player_new_from_media(media);
    if (FPlayer)
        FLib.libvlc_media_player_play(FPlayer);
    FLib.libvlc_media_release(media);
    if (!FPlayer)
        throw EMediaPlayerPlayError(QStringLiteral("P播放失败."));
}

void TMediaPlayer::Pause()
{
    if (FPlayer)
        FLib.libvlc_media_player_set_pause(FPlayer, 1);
}

void TMediaPlayer::Resume()
{
    if (FPlayer)
        FLib.libvlc_media_player_set_pause(FPlayer, 0);
}

void TMediaPlayer::Stop()
{
    if (!FPlayer)
        return;
    FLib.libvlc_media_player_stop(FPlayer);
    const QDeadlineTimer deadline(MediaPlayerImpl::StopWaitMs);
    while (State() == mpsPlaying && !deadline.hasExpired())
        QThread::msleep(MediaPlayerImpl::StopPollMs);
    FLib.libvlc_media_player_release(FPlayer);
    FPlayer = nullptr;
}

TMediaPlayerState TMediaPlayer::State() const
{
    if (!FPlayer)
        return mpsNothingSpecial;
    const int state = FLib.libvlc_media_player_get_state(FPlayer);
    return state >= mpsNothingSpecial && state <= mpsError ? TMediaPlayerState(state) : mpsError;
}
