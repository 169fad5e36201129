#pragma once
// The image resources of a shape document. A resource is the raw bytes of a
// picture file, identified by their MD5 digest (OrviResUtils), held once in
// the document's list however many controls show it.
//
// Lifetime. Streams and the manager are counted objects. The list holds the
// placeholders that Initial reads from a document until their load pass has
// run, and every other listed stream weakly: a stream leaves the list when
// its last outside reference goes, and a stream that is referenced outside
// the list is never freed. Every change of a listed stream's count to zero
// happens under the list's lock, which also guards the load pass and
// GetStream, so a control's last release cannot race the loader.
//
// Threads. The manager's operations may be called from any thread; the load
// pass runs on a loader thread and tells waiting controls on the main thread.

#include "OrviResIntfs.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class TOrviBitmap;
namespace OrviResManager {
class TOrviResList;
}

class TOrviCustomResStream : public TspInterfacedObject,
                             public OrviResIntfs::IStreamSupport,
                             public OrviResIntfs::IResStreamObject
{
public:
    ~TOrviCustomResStream() override;
    std::int32_t _Release() override;

    plat::JsonPtr GetAsJson() override;
    TspRef<IStream> GetStream(OrviResIntfs::IResourceNotify *ANotify) override;
    plat::JsonPtr GetDataJson() override;
    void SaveToFile(const QString &AFileName) override;
    TOrviCustomResStream *GetResObject() override { return this; }

    plat::JsonPtr AsJson() { return GetAsJson(); }
    // The identifier, computed by CalcName on first need.
    QString Name();
    bool HasContent();
    bool IsManaged() const { return FOwner.load() != nullptr; }
    // Pending hexadecimal text a load pass still has to decode.
    virtual bool HasPendingData() { return false; }

    // Decodes pending content; nothing in the base.
    virtual void Load() {}
    // The content decoded as a picture by the load pass, off the main
    // thread; null before the pass, or when the content is no picture.
    std::shared_ptr<const TOrviBitmap> Picture();
    virtual bool IsSameByFileName(const QString &AFileName);
    bool IsSameByName(const QString &AName);
    bool IsSame(TOrviCustomResStream *AResStream);

    // Hexadecimal text of the whole stream; the position is restored.
    static QString StreamToStr(IStream *AStream);
    // An in-memory stream of the decoded bytes; none for an empty text.
    static TspRef<IStream> StrToStream(const QString &AStr);
    // Equal size and bytes; two empty references are equal. Positions are restored.
    static bool IsSameStream(IStream *AStream1, IStream *AStream2);

protected:
    TOrviCustomResStream() = default;

    // The MD5 identifier of the content, or "None" without content. Called
    // with FContentLock held, as every operation below that ends in Locked.
    virtual QString CalcName();
    virtual plat::JsonPtr DataJsonLocked();
    QString NameLocked();

    std::mutex FContentLock;
    TspRef<IStream> FStream;
    QString FName;
    std::shared_ptr<const TOrviBitmap> FPicture;

private:
    friend class OrviResManager::TOrviResList;
    friend class TOrviResManager;
    void NotifyWaiters();
    std::vector<TspRef<OrviResIntfs::IResourceNotify>> TakeWaiters();

    std::atomic<std::shared_ptr<OrviResManager::TOrviResList>> FOwner;
    std::vector<TspRef<OrviResIntfs::IResourceNotify>> FNotify;
};

class TOrviFileResStream : public TOrviCustomResStream
{
public:
    // Reads the file (a regular file of at most 32 MiB); one that cannot be
    // read gives a stream without content.
    explicit TOrviFileResStream(const QString &AFileName);

    QString FileName();
    // The same file name (letter case ignored) whose bytes on disk still
    // have this identifier. Once they differ the name is forgotten.
    bool IsSameByFileName(const QString &AFileName) override;

private:
    QString FFileName;
};

// A resource read from a document: its content stays hexadecimal text until
// the load pass decodes it.
class TOrviDelayResStream : public TOrviCustomResStream
{
public:
    TOrviDelayResStream(const QString &AName, const QString &AString);

    bool HasPendingData() override;
    void Load() override;

protected:
    plat::JsonPtr DataJsonLocked() override;

private:
    QString FData;
};

class TOrviMemResStream : public TOrviCustomResStream
{
public:
    // Keeps the very stream.
    explicit TOrviMemResStream(const TspRef<IStream> &AStream);
    // Copies the whole device from its start.
    explicit TOrviMemResStream(QIODevice *AStream);
    TOrviMemResStream(const QString &AName, const QString &AHexText);
    explicit TOrviMemResStream(const QString &AHexText);
    // A resource object: "data" decoded, identified by its digest; without
    // "data" no content and the "id" given. A "url" is never read: documents
    // come from the server and the clipboard.
    explicit TOrviMemResStream(const plat::JsonPtr &AJson);
};

class TOrviResManager : public TspInterfacedObject,
                        public OrviResIntfs::IListSupport,
                        public OrviResIntfs::IResourceSupport
{
public:
    TOrviResManager();
    ~TOrviResManager() override;

    TspRef<OrviResIntfs::IStreamSupport> LoadFormFile(const QString &AFileName) override;
    TspRef<OrviResIntfs::IStreamSupport> LoadFormJson(const plat::JsonPtr &AJson) override;
    TspRef<OrviResIntfs::IStreamSupport> LoadFormStream(const TspRef<IStream> &AStream) override;
    TspRef<OrviResIntfs::IStreamSupport> LoadFormMem(QIODevice *AStream);
    // The listed resources with content (and placeholders with pending
    // data), last listed first.
    plat::JsonPtr SaveJson() override;
    // Replaces the list with placeholders for the resource array (read from
    // its last element to its first); nothing for anything but an array.
    void Initial(const plat::JsonPtr &AJson) override;
    // Starts a load pass on a loader thread when AJson is given.
    void LoadRes(const plat::JsonPtr &AJson) override;
    void LoadJson(const plat::JsonPtr &AJson);

    // The document goes: no waiting control is told of content any more,
    // and the waiters' references are let go.
    void ForgetWaiters();

    TspRef<OrviResIntfs::IResStreamObject> FindStream(const QString &AName) override;
    // The load pass: decodes the referenced placeholders, drops the others,
    // then tells the waiting controls on the main thread.
    void LoadAll() override;

private:
    // Returns the listed stream with AStream's identifier, else lists AStream.
    TspRef<TOrviCustomResStream> AddUnique(const TspRef<TOrviCustomResStream> &AStream);
    void DecodeReferenced();
    void NotifyLoaded();

    std::shared_ptr<OrviResManager::TOrviResList> FStreams;
};

// The loader threads of every document. A thread is joined when the next
// one starts after it ended, and the rest at program exit.
class TOrviLoadResThread
{
public:
    static void Start(TspRef<OrviResIntfs::IListSupport> AResManager);
    // Threads that have not finished their pass.
    static int RunningCount();
};
