#include "OrviCacheData.h"

#include "OrviCopyData.h"
#include "OrviError.h"
#include "OrviMessages.h"
#include "OrviProtocol.h"

#include <SharedMemory.h>

#include <algorithm>
#include <cstring>

namespace OrviCacheDataImpl {

// The code of a block that could not be made.
inline constexpr int BlockError = 5;
inline constexpr std::uint32_t LookUpOnly = 0xFFFFFFFF;

} // namespace OrviCacheDataImpl

TOrviResource::TOrviResource(const QString &AUrl, std::uint32_t ASize, TOpen AOpen)
    : FMap(std::make_unique<plat::TSharedMemory>()), FSize(ASize), FUrl(BlockName(AUrl))
{
    // A resource without a name has no memory and no error.
    if (FUrl.isEmpty())
        return;
    if (AOpen == TOpen::Existing) {
        FMap->Open(FUrl);
        return;
    }
    if (FMap->Create(FUrl, ASize) == plat::TSharedMemory::TCreated::Failed)
        PostAppError(OrviCacheDataImpl::BlockError);
}

TOrviResource::~TOrviResource() = default;

QString TOrviResource::BlockName(const QString &AUrl)
{
    return TOrviProtocol::StringEncode(AUrl, UrlNameSafeChars);
}

bool TOrviResource::IsMapped() const
{
    return FMap->IsOpen() && FMap->Data() != nullptr;
}

std::size_t TOrviResource::Usable() const
{
    return IsMapped() ? std::min<std::size_t>(FSize, FMap->Size()) : 0;
}

bool TOrviResource::SetData(const QByteArray &AData)
{
    if (!IsMapped())
        return false;
    std::memcpy(FMap->Data(), AData.constData(), std::min<std::size_t>(Usable(), AData.size()));
    return true;
}

QByteArray TOrviResource::GetData() const
{
    if (!IsMapped())
        return {};
    return QByteArray(static_cast<const char *>(FMap->Data()), qsizetype(Usable()));
}

TOrviResList::TOrviResList() = default;
TOrviResList::~TOrviResList() = default;

std::uint32_t TOrviResList::CreateResource(const QString &AUrl, std::uint32_t ASize)
{
    const QString name = TOrviResource::BlockName(AUrl);
    for (auto block = FList.rbegin(); block != FList.rend(); ++block)
        if ((*block)->Url() == name)
            return (*block)->Size();
    if (ASize == OrviCacheDataImpl::LookUpOnly)
        return 0;
    auto block = std::make_unique<TOrviResource>(AUrl, ASize);
    if (!block->IsMapped())
        return 0;
    FList.push_back(std::move(block));
    return ASize;
}

std::uint32_t TOrviResList::DestroyResource(const QString &AUrl)
{
    const QString name = TOrviResource::BlockName(AUrl);
    const auto found =
        std::find_if(FList.rbegin(), FList.rend(), [&](const auto &ABlock) { return ABlock->Url() == name; });
    if (found == FList.rend())
        return 0;
    const std::uint32_t size = (*found)->Size();
    FList.erase(std::next(found).base());
    return size;
}

plat::LRESULT TOrviResList::Request(const QString &AUrl, plat::WPARAM ASize)
{
    const auto size = std::uint32_t(ASize);
    return plat::LRESULT(size == 0 ? DestroyResource(AUrl) : CreateResource(AUrl, size));
}

bool TOrviResList::CreateCacheData(const QString &AUrl, const QByteArray &AData)
{
    if (AUrl.isEmpty() || AData.isEmpty())
        return false;
    const auto size = std::uint32_t(AData.size());
    if (CreateResource(AUrl, size) != size) {
        DestroyResource(AUrl);
        if (CreateResource(AUrl, size) != size)
            return false;
    }
    return TOrviResource(AUrl, size, TOrviResource::TOpen::Existing).SetData(AData);
}

bool TOrviResList::GetCacheData(const QString &AUrl, QByteArray &AData, bool ARemove)
{
    const QString name = TOrviResource::BlockName(AUrl);
    const auto found =
        std::find_if(FList.rbegin(), FList.rend(), [&](const auto &ABlock) { return ABlock->Url() == name; });
    if (AUrl.isEmpty() || found == FList.rend())
        return false;
    AData = (*found)->GetData();
    if (ARemove)
        DestroyResource(AUrl);
    return true;
}

namespace OrviCacheData {

namespace {

std::uint32_t AskMain(plat::HWND AMainApp, const QString &AUrl, std::uint32_t ASize)
{
    return std::uint32_t(SendCopyDataString(AMainApp, orviMsg::ResourceBlock, ASize, AUrl));
}

} // namespace

bool CreateCacheData(plat::HWND AMainApp, const QString &AUrl, const QByteArray &AData)
{
    if (AUrl.isEmpty() || AData.isEmpty())
        return false;
    const auto size = std::uint32_t(AData.size());
    if (AskMain(AMainApp, AUrl, size) != size) {
        AskMain(AMainApp, AUrl, 0);
        // A block the main process does not hold would vanish with this
        // page's view of it: nothing is written then.
        if (AskMain(AMainApp, AUrl, size) != size)
            return false;
    }
    return TOrviResource(AUrl, size, TOrviResource::TOpen::Existing).SetData(AData);
}

bool GetCacheData(plat::HWND AMainApp, const QString &AUrl, QByteArray &AData, bool ARemove)
{
    if (AUrl.isEmpty())
        return false;
    const std::uint32_t size = AskMain(AMainApp, AUrl, OrviCacheDataImpl::LookUpOnly);
    if (size == 0)
        return false;
    const TOrviResource block(AUrl, size, TOrviResource::TOpen::Existing);
    if (ARemove)
        AskMain(AMainApp, AUrl, 0);
    AData = block.GetData();
    return block.IsMapped();
}

void DestroyCacheData(plat::HWND AMainApp, const QString &AUrl)
{
    AskMain(AMainApp, AUrl, 0);
}

} // namespace OrviCacheData
