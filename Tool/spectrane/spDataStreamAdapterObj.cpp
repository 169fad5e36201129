#include "spDataStreamAdapterObj.h"

#include "spDataStreamObj.h"
#include "spStringBuilder.h"

TspDataStreamAdapterObj::TspDataStreamAdapterObj(const QString &AURL, const QString &AContentType)
    : FContentType(AContentType), FURL(AURL)
{
}

TspDataStreamAdapterObj::TspDataStreamAdapterObj(const TspRef<IStreamSupport> &AStream,
                                                 const QString &AContentType, const QString &AEncoding)
    : FStream(AStream), FContentType(AContentType), FEncoding(AEncoding)
{
}

TspRef<IStreamSupport> TspDataStreamAdapterObj::Stream()
{
    std::lock_guard lock(FLock);
    return FStream;
}

void TspDataStreamAdapterObj::SetStream(const TspRef<IStreamSupport> &AStream)
{
    std::lock_guard lock(FLock);
    FStream = AStream;
}

TspRef<IStreamSupport> TspDataStreamAdapterObj::GetStream(ITaskService *, IDataNotifySupport *ANotify)
{
    std::lock_guard lock(FLock);
    if (FStream || FURL.isEmpty())
        return FStream;
    if (ANotify)
        FNotifys.emplace_back(ANotify);
    return nullptr;
}

void TspDataStreamAdapterObj::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    std::vector<TspRef<IDataNotifySupport>> waiting;
    {
        std::lock_guard lock(FLock);
        waiting.swap(FNotifys);
    }
    for (const TspRef<IDataNotifySupport> &receiver : waiting)
        NotifyErrorSupport(receiver.get(), AErrObj, ACode, AMsg);
}

plat::LRESULT TspDataStreamAdapterObj::LockedDispatch(plat::UINT, plat::WPARAM, plat::LPARAM)
{
    std::lock_guard lock(FLock);
    return 0;
}

void TspDataStreamAdapterObj::WriteObject(TspStringBuilder &ABuilder, TspJsonEscape AEscape)
{
    ABuilder.Append(u'{');
    TspDataEncoding::AppendMember(ABuilder, QStringLiteral("content-type"), FContentType, AEscape);
    ABuilder.Append(u',');
    if (!FURL.isEmpty()) {
        TspDataEncoding::AppendMember(ABuilder, QStringLiteral("URL"), FURL, AEscape);
    } else {
        TspDataEncoding::AppendMember(ABuilder, QStringLiteral("encoding"), FEncoding, AEscape);
        TspRef<IStreamSupport> stream = Stream();
        if (stream) {
            ABuilder.Append(QStringLiteral(",\"data\":\""));
            if (stream->GetSize() > 0)
                TspDataEncoding::WriteStreamData(ABuilder, stream.get(), FEncoding);
            ABuilder.Append(u'"');
        }
    }
    ABuilder.Append(u'}');
}

void TspDataStreamAdapterObj::WriteJson(TspStringBuilder &ABuilder)
{
    WriteObject(ABuilder, TspJsonEscape::Full);
}

void TspDataStreamAdapterObj::WriteMinimalJson(TspStringBuilder &ABuilder)
{
    WriteObject(ABuilder, TspJsonEscape::Minimal);
}

QString TspDataStreamAdapterObj::AsJSON() { return spJsonText(*this, TspJsonEscape::Full); }

QString TspDataStreamAdapterObj::AsString() { return spJsonText(*this, TspJsonEscape::Minimal); }

// The stream may be set from another thread: each call works on the one it found.
std::uint32_t TspDataStreamAdapterObj::GetPos()
{
    TspRef<IStreamSupport> stream = Stream();
    return stream ? stream->GetPos() : 0;
}

std::uint32_t TspDataStreamAdapterObj::GetSize()
{
    TspRef<IStreamSupport> stream = Stream();
    return stream ? stream->GetSize() : 0;
}

void TspDataStreamAdapterObj::SetPos(std::uint32_t APos)
{
    if (TspRef<IStreamSupport> stream = Stream())
        stream->SetPos(APos);
}

void TspDataStreamAdapterObj::SetSize(std::uint32_t ASize)
{
    if (TspRef<IStreamSupport> stream = Stream())
        stream->SetSize(ASize);
}

std::uint32_t TspDataStreamAdapterObj::Read(void *ADest, std::uint32_t ALength)
{
    TspRef<IStreamSupport> stream = Stream();
    return stream ? stream->Read(ADest, ALength) : 0;
}

std::uint32_t TspDataStreamAdapterObj::Write(const void *ASource, std::uint32_t ASize)
{
    TspRef<IStreamSupport> stream = Stream();
    return stream ? stream->Write(ASource, ASize) : 0;
}

std::uint32_t TspDataStreamAdapterObj::Seek(std::uint32_t APosition, int AOrigin)
{
    TspRef<IStreamSupport> stream = Stream();
    return stream ? stream->Seek(APosition, AOrigin) : 0;
}

void TspDataStreamAdapterObj::Commit()
{
    if (TspRef<IStreamSupport> stream = Stream())
        stream->Commit();
}

void TspDataStreamAdapterObj::CopyFrom(IStreamSupport *ASource, std::uint32_t ACount)
{
    if (TspRef<IStreamSupport> stream = Stream())
        stream->CopyFrom(ASource, ACount);
}
