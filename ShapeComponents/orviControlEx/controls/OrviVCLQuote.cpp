/*
 * Keeps named references to components and loads pictures from streams or program resources.
 * TOrviPtyVCLObj watches each component it holds, so that a destroyed one drops out of the list
 * and its names are reported with null. The picture functions form a chain from resource name to
 * stream to bitmap to size, and a failure at one step comes out as null or an empty size.
 */
#include "OrviVCLQuote.h"

#include "Exception.h"
#include "OrviBitmap.h"
#include "OrviResUtils.h"
#include "OrviStream.h"
#include "ProgramResource.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace OrviVCLQuoteImpl {

constexpr int MaxPictureSide = 16384;
// This equals 8192 by 8192 pixels. A picture of 16384 by 4096 just fits, while 16384 by 16384
// passes the side limit but is refused here.
constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;

QString ClassNameOf(const TOrviComponent *AObject)
{
    if (!AObject)
        return QStringLiteral("nil");
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into the QString and then
    // released with free. On failure the raw type name is used.
    char *name = abi::__cxa_demangle(typeid(*AObject).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 ? name : typeid(*AObject).name());
    std::free(name);
    return result;
}

// The picture's size from its header, without decoding it; invalid when
// the header cannot be read.
QSize HeaderSize(IStream *AStream)
{
    // The array must outlive the buffer, which reads from it by pointer.
    QByteArray bytes = OrviResUtils::ReadWholeStream(AStream);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

bool IsAcceptedSize(const QSize &ASize)
{
    return ASize.isValid() && !ASize.isEmpty() && ASize.width() <= MaxPictureSide &&
           ASize.height() <= MaxPictureSide && qint64(ASize.width()) * ASize.height() <= MaxPicturePixels;
}

} // namespace OrviVCLQuoteImpl

TOrviPtyVCLObj::TOrviPtyVCLObj(TNotifyVCLObjPro ANotify) : FNotifyVCLObjPro(std::move(ANotify)) {}

// Names are compared without regard to case, so "Image" and "IMAGE" are one entry, which keeps the
// spelling it was first added with.
std::vector<TOrviPtyVCLObj::TEntry>::iterator TOrviPtyVCLObj::Find(const QString &AName)
{
    return std::find_if(FPtys.begin(), FPtys.end(), [&](const TEntry &AEntry) {
        return AEntry.first.compare(AName, Qt::CaseInsensitive) == 0;
    });
}

TOrviComponent *TOrviPtyVCLObj::GetVCLObject(const QString &AName) const
{
    // The cast only gives access to the shared search; the list is not changed.
    const auto found = const_cast<TOrviPtyVCLObj *>(this)->Find(AName);
    return found == FPtys.end() ? nullptr : found->second;
}

void TOrviPtyVCLObj::SetVCLObject(const QString &AName, TOrviComponent *AComponent)
{
    const auto found = Find(AName);
    if (!AComponent) {
        if (found == FPtys.end())
            return;
        TOrviComponent *old = found->second;
        // The entry has to go before Unwatch, which searches the list for other uses. If two names
        // hold the same component, clearing one keeps the watch for the other.
        FPtys.erase(found);
        Unwatch(old);
        Notify(AName, nullptr);
        return;
    }
    if (found == FPtys.end()) {
        FPtys.emplace_back(AName, AComponent);
    } else {
        // The new component is stored before the old one is unwatched, so setting the same
        // component again does not drop its watch.
        TOrviComponent *old = std::exchange(found->second, AComponent);
        Unwatch(old);
    }
    Watch(AComponent);
    Notify(AName, AComponent);
}

void TOrviPtyVCLObj::Assign(TOrviComponent *ASource)
{
    // A null source fails the cast too and raises the error, with "nil" as its class name.
    auto *source = dynamic_cast<TOrviPtyVCLObj *>(ASource);
    if (!source)
        throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                                .arg(OrviVCLQuoteImpl::ClassNameOf(ASource), OrviVCLQuoteImpl::ClassNameOf(this)));
    if (source == this)
        return;
    // Emptying the list first lets Unwatch see that nothing is held any more. The callback is
    // neither copied nor called during an assignment.
    for (const TEntry &entry : std::exchange(FPtys, {}))
        Unwatch(entry.second);
    FPtys = source->FPtys;
    for (const TEntry &entry : FPtys)
        Watch(entry.second);
}

void TOrviPtyVCLObj::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    // One component may stand under several names. They are collected first and reported after the
    // erase, so that a callback may change the list without disturbing the loop.
    std::vector<QString> names;
    std::erase_if(FPtys, [&](const TEntry &AEntry) {
        if (AEntry.second != AComponent)
            return false;
        names.push_back(AEntry.first);
        return true;
    });
    for (const QString &name : names)
        Notify(name, nullptr);
}

void TOrviPtyVCLObj::Watch(TOrviComponent *AComponent)
{
    FreeNotification(AComponent);
}

void TOrviPtyVCLObj::Unwatch(TOrviComponent *AComponent)
{
    const bool stillHeld = std::any_of(FPtys.begin(), FPtys.end(),
                                       [AComponent](const TEntry &AEntry) { return AEntry.second == AComponent; });
    if (!stillHeld)
        RemoveFreeNotification(AComponent);
}

void TOrviPtyVCLObj::Notify(const QString &AName, TOrviComponent *AComponent)
{
    if (FNotifyVCLObjPro)
        FNotifyVCLObjPro(AName, AComponent);
}

// Gives null for an unknown name, which BitmapFromStream accepts.
TspRef<IStream> LoadResourceStream(const QString &AName)
{
    const plat::TProgramResource resource(AName);
    return resource.Found() ? OrviResUtils::MemoryStream(resource.Bytes()) : nullptr;
}

std::unique_ptr<TOrviBitmap> BitmapFromStream(IStream *AStream)
{
    if (!AStream)
        return nullptr;
    // The size is judged from the header so that an oversized picture is refused before memory is
    // spent on decoding it.
    const QSize size = OrviVCLQuoteImpl::HeaderSize(AStream);
    if (!OrviVCLQuoteImpl::IsAcceptedSize(size))
        return nullptr;
    // Decoding starts at the beginning wherever the caller left the stream, and the position is
    // not restored afterwards.
    AStream->Seek(0, STREAM_SEEK_SET, nullptr);
    auto bitmap = std::make_unique<TOrviBitmap>();
    // The bitmap reports a change only when the picture decoded.
    bool decoded = false;
    bitmap->OnChange = [&decoded] { decoded = true; };
    bitmap->LoadFromStream(AStream);
    // The handler refers to a local variable, so it must be removed before the bitmap leaves this
    // function.
    bitmap->OnChange = nullptr;
    return decoded ? std::move(bitmap) : nullptr;
}

TOrviSize ImageSizeFromStream(IStream *AStream)
{
    // The picture is decoded in full, so one with a readable header but broken contents gives the
    // empty size.
    const std::unique_ptr<TOrviBitmap> bitmap = BitmapFromStream(AStream);
    return bitmap ? TOrviSize{float(bitmap->Width()), float(bitmap->Height())} : TOrviSize{};
}

TOrviSize ImageSizeFromResource(const QString &AName)
{
    if (AName.isEmpty())
        return {};
    // The temporary stream reference lives until the call returns, which keeps the raw pointer
    // valid.
    return ImageSizeFromStream(LoadResourceStream(AName).get());
}
