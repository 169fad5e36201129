#pragma once
// A stream value that stands for an address or wraps another stream. A
// value with an address but no stream yet keeps the receivers that asked
// for its stream, and tells them when loading it failed.

#include "spCustomDataObject.h"
#include "spLockCustom.h"

#include <mutex>
#include <vector>

class TspDataStreamAdapterObj : public TspCustomDataObject,
                                public IErrorSupport,
                                public ILockSupport,
                                public IBuildJsonSupport,
                                public IStreamSupport,
                                public IDataStream
{
public:
    TspDataStreamAdapterObj(const QString &AURL, const QString &AContentType);
    TspDataStreamAdapterObj(const TspRef<IStreamSupport> &AStream, const QString &AContentType,
                            const QString &AEncoding);

    const QString &ContentType() const { return FContentType; }
    const QString &Encoding() const { return FEncoding; }
    const QString &URL() const { return FURL; }
    TspRef<IStreamSupport> Stream();
    void SetStream(const TspRef<IStreamSupport> &AStream);

    QString GetContentType() override { return FContentType; }
    QString GetEncoding() override { return FEncoding; }
    QString GetURL() override { return FURL; }
    // The wrapped stream, or none; with an address and no stream yet,
    // ANotify is kept to be told of a failure. ATaskService is not used.
    TspRef<IStreamSupport> GetStream(ITaskService *ATaskService, IDataNotifySupport *ANotify) override;

    TspDataType GetDataType() const override { return dtStream; }
    QString AsJSON() override;
    QString AsString() override;
    TspRef<IDataStream> AsStream() override { return this; }

    void WriteJson(TspStringBuilder &ABuilder) override;
    void WriteMinimalJson(TspStringBuilder &ABuilder) override;

    // Hands the error to every waiting receiver and forgets them.
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

    void Lock() override { FLock.lock(); }
    void Unlock() override { FLock.unlock(); }
    // The value has no message handlers: the message is only serialised.
    plat::LRESULT LockedDispatch(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) override;

    std::uint32_t GetPos() override;
    std::uint32_t GetSize() override;
    void SetPos(std::uint32_t APos) override;
    void SetSize(std::uint32_t ASize) override;
    std::uint32_t Read(void *ADest, std::uint32_t ALength) override;
    std::uint32_t Write(const void *ASource, std::uint32_t ASize) override;
    std::uint32_t Seek(std::uint32_t APosition, int AOrigin) override;
    void Commit() override;
    void CopyFrom(IStreamSupport *ASource, std::uint32_t ACount) override;

private:
    void WriteObject(TspStringBuilder &ABuilder, TspJsonEscape AEscape);

    TspRef<IStreamSupport> FStream;
    std::vector<TspRef<IDataNotifySupport>> FNotifys;
    std::recursive_mutex FLock;
    QString FContentType;
    QString FEncoding;
    QString FURL;
};
