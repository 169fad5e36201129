#pragma once
// Named shared data blocks through which page processes hand data to each
// other. The main process holds each block (its resource list answers 1136)
// so that it outlives the page that wrote it; a page writes a block after
// the main process made it, and reads it by name. A block carries no lock:
// the writer fills it before it tells others the name.

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class TSharedMemory;
}

// One block, named after the percent-encoded address it was made for.
// Reads and writes stop at the block's real size, which another process may
// have made smaller.
class TOrviResource
{
public:
    enum class TOpen { OrCreate, Existing };

    // OrCreate makes the block when none exists; a block that cannot be made
    // reports error code 5 and leaves the resource without memory. Existing
    // only opens one.
    TOrviResource(const QString &AUrl, std::uint32_t ASize, TOpen AOpen = TOpen::OrCreate);
    ~TOrviResource();
    TOrviResource(const TOrviResource &) = delete;
    TOrviResource &operator=(const TOrviResource &) = delete;

    static QString BlockName(const QString &AUrl);

    const QString &Url() const { return FUrl; }
    std::uint32_t Size() const { return FSize; }
    bool IsMapped() const;
    // The first bytes of AData into the block; false without memory.
    bool SetData(const QByteArray &AData);
    // Empty without memory.
    QByteArray GetData() const;

private:
    std::size_t Usable() const;

    std::unique_ptr<plat::TSharedMemory> FMap;
    std::uint32_t FSize = 0;
    QString FUrl;
};

// The main process's blocks, newest last.
class TOrviResList
{
public:
    TOrviResList();
    ~TOrviResList();

    // The size of a block of that name already held (ASize ignored);
    // otherwise -1 (0xFFFFFFFF) answers 0 and makes nothing, and any other
    // size makes a block of that size. 0 when it cannot be made.
    std::uint32_t CreateResource(const QString &AUrl, std::uint32_t ASize);
    // The size of the block dropped; 0 when none is held.
    std::uint32_t DestroyResource(const QString &AUrl);
    // Message 1136: size 0 drops the block, any other creates or looks up.
    plat::LRESULT Request(const QString &AUrl, plat::WPARAM ASize);

    // The main process's own use of the blocks: a block as large as AData
    // holding it (a held block of another size is made anew); a copy of a
    // held block, ARemove dropping it afterwards; false when none is held.
    bool CreateCacheData(const QString &AUrl, const QByteArray &AData);
    bool GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove);
    void DestroyCacheData(const QString &AUrl) { DestroyResource(AUrl); }

private:
    std::vector<std::unique_ptr<TOrviResource>> FList;
};

// A page process's side of the blocks, asking the main window AMainApp.
namespace OrviCacheData {

// Has the main process hold a block as large as AData and fills it; false
// for no address or no data, or when no block of that size could be had.
bool CreateCacheData(plat::HWND AMainApp, const QString &AUrl, const QByteArray &AData);
// The block's bytes into AData; ARemove has the main process drop it after
// it was opened here. False when the main process holds none.
bool GetCacheData(plat::HWND AMainApp, const QString &AUrl, QByteArray &AData, bool ARemove);
void DestroyCacheData(plat::HWND AMainApp, const QString &AUrl);

} // namespace OrviCacheData
