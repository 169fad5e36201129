#pragma once
// The stream kind of the typed data model: bytes with a content type,
// written to JSON as {"content-type":…,"encoding":…,"data":…}. The bytes are
// encoded by name: "base64" (with "*" in place of "/") or "hex".

#include "spCustomDataObject.h"
#include "spMemoryStream.h"

class TspStringBuilder;

// Encodes bytes for the "data" member; stream positions are left as found.
class TspDataEncoding
{
public:
    TspDataEncoding() = delete;

    static constexpr char StreamCharSet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+*";

    static QString EncodeBase64(const void *AData, std::uint32_t ASize);
    static QString EncodeStreamBase64(IStreamSupport *AStream);
    static QString EncodeHex(const void *AData, std::uint32_t ASize);
    static QString EncodeStreamHex(IStreamSupport *AStream);
    // Raise EPlainError "Unsupported encoding "name"" for any name but
    // "base64" and "hex".
    static void WriteMemoryData(TspStringBuilder &ABuilder, const void *AData, std::uint32_t ASize,
                                const QString &AEncoding);
    static void WriteStreamData(TspStringBuilder &ABuilder, IStreamSupport *AStream, const QString &AEncoding);
    // Appends "name":"text" with the chosen escaping.
    static void AppendMember(TspStringBuilder &ABuilder, const QString &AName, const QString &AText,
                             TspJsonEscape AEscape);
};

// Bytes held in memory. Its Clone is itself.
class TspDataStreamObj : public TspMemoryStream,
                         public TspDataDefaults,
                         public IDataStream,
                         public IBuildJsonSupport
{
public:
    TspDataStreamObj(const void *ASource, std::uint32_t ASize, const QString &AContentType,
                     const QString &AEncoding);

    QString GetContentType() override { return FContentType; }
    QString GetEncoding() override { return FEncoding; }
    QString GetURL() override { return QString(); }
    TspRef<IStreamSupport> GetStream(ITaskService *ATaskService, IDataNotifySupport *ANotify) override;

    TspDataType GetDataType() const override { return dtStream; }
    TspDataRef Clone() override { return static_cast<IDataStream *>(this); }
    // Raise EPlainError for an unsupported encoding when there are bytes.
    QString AsJSON() override;
    QString AsString() override;
    TspRef<IDataStream> AsStream() override { return this; }
    // The same content type (exactly) and the same bytes.
    bool IsEqual(IDataSupport *AData) override;

    void WriteJson(TspStringBuilder &ABuilder) override;
    void WriteMinimalJson(TspStringBuilder &ABuilder) override;

private:
    void WriteObject(TspStringBuilder &ABuilder, TspJsonEscape AEscape);
    bool SameBytes(IStreamSupport *AOther);

    QString FContentType;
    QString FEncoding;
};
