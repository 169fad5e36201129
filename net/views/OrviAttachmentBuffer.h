#pragma once
// The process's one way to attachment files and pictures: downloads go
// through the page service's file download with access type datF5, uploads
// through the file-post executor to the page's "fileList" rule, and
// pictures and barcode images are kept in memory for reuse.
//
// Kept pictures are bytes (QByteArray, implicitly shared): a caller's copy
// stays valid and unchanged whatever later happens to the buffer, and
// DelePicFile or Clear only forget the buffer's own copy. The pictures kept
// add up to at most the buffer's limit (64 MiB for the process's buffer):
// the least recently asked for go first, and a picture above the limit is
// answered without being kept. One mutex guards both dictionaries, so any
// thread may use the buffer; it is not held while a download runs, and
// when two threads fetch the same key at once the first bytes kept stay the
// answer for both.

#include <QtCore/QByteArray>
#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <mutex>

class QBuffer;
class QIODevice;
class TOrviAttachmentInfo;
class TOrviPostFileResponse;
struct TOrviBarCodeBuildInfo;
struct TOrviBizPageService;
struct TOrviNetWorkObserver;

class TOrviAttachmentBuffer
{
public:
    static constexpr qsizetype PictureLimit = qsizetype(64) << 20;

    // APictureLimit: the bytes of all kept pictures together.
    explicit TOrviAttachmentBuffer(qsizetype APictureLimit = PictureLimit);
    ~TOrviAttachmentBuffer();
    TOrviAttachmentBuffer(const TOrviAttachmentBuffer &) = delete;
    TOrviAttachmentBuffer &operator=(const TOrviAttachmentBuffer &) = delete;

    // The process's buffer, made on first use.
    static TOrviAttachmentBuffer &GetFileBuffer();

    // Downloads AUrl into AStream. A record without page service raises
    // EOrviNullParamException; download failures are the page service's.
    void GetFile(const TOrviBizPageService &ABizPageService, const QString &AUrl, QIODevice &AStream,
                 const QString &aAcceptType);
    // The same into a new stream, positioned at its start.
    std::unique_ptr<QBuffer> GetFileStream(const TOrviBizPageService &ABizPageService, const QString &AUrl,
                                           const QString &aAcceptType);
    std::unique_ptr<QBuffer> GetFileStream(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                           const QString &AFileId, const QString &aAcceptType);
    // The page's "file" rule filled with the template name and file id.
    static QString GetPicUrl(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                             const QString &AFileId);

    // The picture of an address: the kept bytes, else downloaded accepting
    // "application/x-orvi, image/*" and kept.
    QByteArray GetPicFile(const TOrviBizPageService &ABizPageService, const QString &AUrl);
    void DelePicFile(const QString &AKey);
    // The barcode picture, kept under the description's cache key when
    // IsSaveBuffer; a kept one is answered without a request. A request
    // that is not answered within AWaitLimit (when not zero) is stopped and
    // raises EOrviException "获取条形码超时". True.
    bool GetBarCodeFile(const TOrviBizPageService &ABizPageService, const TOrviBarCodeBuildInfo &ABarCodeBuildInfo,
                        QByteArray &ABarCodeStream, bool IsSaveBuffer,
                        std::chrono::milliseconds AWaitLimit = std::chrono::milliseconds::zero());

    // Uploads to the template's "fileList" address and describes the file:
    // its given name (a file's full path) as source, the name without
    // folder, its extension without dot, the size sent and the id the
    // server answered (none when the answer is not a JSON object). True.
    bool PostFile(const TOrviBizPageService &ABizPageService, QIODevice &AFileStreasm,
                  std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo, const QString &ATemplateName,
                  const QString &file_name);
    // A file on disk, sent under AExtractFileName (its own name when empty).
    bool PostFile(const TOrviBizPageService &ABizPageService, const TOrviNetWorkObserver &AObserver,
                  std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo, const QString &ATemplateName,
                  const QString &AExtractFileName, const QString &AFile);
    bool PostFile(const TOrviBizPageService &ABizPageService, const QString &AFile, const QString &AExtractFileName,
                  const QString &ATempName, std::unique_ptr<TOrviAttachmentInfo> &AAttachmentInfo);
    // The same two, answering the description's JSON text.
    bool PostFile(const TOrviBizPageService &ABizPageService, QIODevice &AFileStreasm, QString &AAttachmentInfo,
                  const QString &ATemplateName, const QString &file_name);
    bool PostFile(const TOrviBizPageService &ABizPageService, const QString &AFile, const QString &AExtractFileName,
                  const QString &ATempName, QString &AAttachmentInfo);

    // Forgets every kept picture and barcode.
    void Clear();

private:
    using TDictionary = QHash<QString, QByteArray>;

    bool Find(const TDictionary &ADictionary, const QString &AKey, QByteArray &AData) const;
    // The bytes kept under AKey: AData, unless another thread kept some first.
    QByteArray Keep(TDictionary &ADictionary, const QString &AKey, const QByteArray &AData);
    QByteArray KeepPicture(const QString &AKey, const QByteArray &AData);
    QByteArray Download(const TOrviBizPageService &ABizPageService, const QString &AUrl, const QString &aAcceptType);

    mutable std::mutex FLock;
    // Costs are the pictures' sizes in bytes.
    QCache<QString, QByteArray> FPicBuffer;
    TDictionary FBarCodeBuffer;
};

class TOrviFileUrl
{
public:
    TOrviFileUrl() = delete;

    // The address of a stored picture from its trimmed text: none for an
    // empty text; for an attachment description ("{...}") the template's
    // attachment address of its file id, none without one; any other text
    // is the address itself.
    static bool Get(const TOrviBizPageService &ABizPageService, const QString &ATemplateName, QString &AUrl,
                    const QString &AFileData);
};
