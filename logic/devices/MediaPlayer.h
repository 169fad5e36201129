#pragma once
// Plays sound and video files and streams through libvlc, which is loaded
// at run time ("vlc/libvlc.so.5" beside the program, else the system's),
// so the build needs no libvlc. One libvlc instance per player, made with
// the player; at most one media playing at a time (the current player,
// none when stopped). libvlc plays on its own threads; the owner learns of
// the end by polling State. Main thread.
//
// Locations: an existing local file, or an address of the schemes http,
// https, rtsp, rtmp, mms and file. Other addresses (devices, the screen)
// are refused before libvlc sees them.

#include <Exception.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class EMediaPlayerError : public Exception
{
public:
    using Exception::Exception;
};

// libvlc could not be loaded; the message is the loader's.
class EMediaPlayerLoadVLCLibError : public EMediaPlayerError
{
public:
    using EMediaPlayerError::EMediaPlayerError;
};

class EMediaPlayerPlayError : public EMediaPlayerError
{
public:
    using EMediaPlayerError::EMediaPlayerError;
};

// libvlc's player states.
enum TMediaPlayerState : std::uint8_t {
    mpsNothingSpecial,
    mpsOpening,
    mpsBuffering,
    mpsPlaying,
    mpsPaused,
    mpsStopped,
    mpsEnded,
    mpsError
};

class TMediaPlayer
{
public:
    // Loads libvlc and makes its instance with the player's arguments
    // followed by AExtraArgs ("--aout=dummy"...).
    explicit TMediaPlayer(const QStringList &AExtraArgs = {});
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer &) = delete;
    TMediaPlayer &operator=(const TMediaPlayer &) = delete;

    // Stops what plays, then plays ALocation: a blank one raises
    // EMediaPlayerPlayError "不能指定空播放数据", a missing file
    // EMediaPlayerError "文件 \"<location>\" 不存在.", a refused address or
    // a media libvlc cannot play EMediaPlayerPlayError "P播放失败.".
    void Play(const QString &ALocation);
    void Pause();
    void Resume();
    // Asks the player to stop and waits (at most 2 s) until it no longer plays.
    void Stop();
    // mpsNothingSpecial without a current player.
    TMediaPlayerState State() const;

    // True for an address, false for a file path; raises as Play does for
    // a blank location, a missing file or a refused address.
    static bool CheckLocation(const QString &ALocation);

    // The entry points of libvlc, loaded once per process.
    struct TLibVlc;

private:
    const TLibVlc &FLib;
    void *FInstance = nullptr;
    void *FPlayer = nullptr;
};
