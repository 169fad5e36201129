#pragma once
// The interfaces of a shape document's image resources. The base library has
// a global IStreamSupport of its own, so these live in a namespace named
// after their unit.

#include "JsonNode.h"
#include "OrviStream.h"
#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class TOrviCustomResStream;

namespace OrviResIntfs {

class IResourceNotify;

// One resource as controls see it.
class IStreamSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7A3F6AFD, 0x6679, 0x4A89, 0x80, 0x8B, 0xAB, 0xBB, 0x91, 0x7E, 0x5E, 0x81};

    // {"id"}, with "data" added when no manager owns the resource and it has
    // content (a managed resource's data travels in the document's list).
    virtual plat::JsonPtr GetAsJson() = 0;
    // The content when there is one or ANotify is null (then possibly
    // nothing); otherwise nothing, and ANotify waits for the content.
    virtual TspRef<IStream> GetStream(IResourceNotify *ANotify) = 0;
    // {"id", "data"} with content, {"id": "None"} without.
    virtual plat::JsonPtr GetDataJson() = 0;
    // Writes the content to the file (replacing it); nothing without content.
    virtual void SaveToFile(const QString &AFileName) = 0;
};

// The resource manager as controls and scenes see it.
class IResourceSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x594E979D, 0xEB0C, 0x4F62, 0xB1, 0xC7, 0x41, 0x05, 0x24, 0xDC, 0xEC, 0xEA};

    virtual TspRef<IStreamSupport> LoadFormFile(const QString &AFileName) = 0;
    virtual TspRef<IStreamSupport> LoadFormJson(const plat::JsonPtr &AJson) = 0;
    virtual TspRef<IStreamSupport> LoadFormStream(const TspRef<IStream> &AStream) = 0;
    virtual plat::JsonPtr SaveJson() = 0;
    virtual void Initial(const plat::JsonPtr &AJson) = 0;
    virtual void LoadRes(const plat::JsonPtr &AJson) = 0;
};

// Every resource stream answers this with itself.
class IResStreamObject : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x10961D18, 0x4484, 0x48D6, 0xB3, 0xF9, 0xC3, 0x7D, 0x47, 0xD6, 0xBB, 0xDE};

    virtual TOrviCustomResStream *GetResObject() = 0;
};

// The manager as its loader thread sees it.
class IListSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7AECC1C5, 0x378E, 0x4AF6, 0x96, 0xD9, 0x26, 0x6E, 0x41, 0x17, 0x4F, 0x68};

    virtual TspRef<IResStreamObject> FindStream(const QString &AName) = 0;
    virtual void LoadAll() = 0;
};

// What a control hands to GetStream: told on the main thread when the
// content it waits for has arrived.
class IResourceNotify : public virtual IInterface
{
public:
    virtual void ResourceChanged(IStreamSupport *AStream) = 0;
};

} // namespace OrviResIntfs
