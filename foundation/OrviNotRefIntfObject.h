#pragma once
// Interfaced bases whose lifetime belongs to an owner (a list, a parent model,
// a form) rather than to interface references. A subclass that wants counted
// lifetime sets HasRef once it is fully built; from then on the last released
// reference frees it.

#include <QtCore/QObject>

#include <atomic>
#include <cstdint>

// The basic interface every client interface derives from (virtually, so that
// an object implementing several interfaces has one count). Interfaces are
// queried with QueryInterface, a dynamic_cast.
class IOrviInterface
{
public:
    virtual std::int32_t _AddRef() = 0;
    virtual std::int32_t _Release() = 0;

    template <class I>
    I *QueryInterface() { return dynamic_cast<I *>(this); }

protected:
    virtual ~IOrviInterface() = default;
};

class TOrviNotRefIntfObject : public virtual IOrviInterface
{
public:
    TOrviNotRefIntfObject() = default;
    TOrviNotRefIntfObject(const TOrviNotRefIntfObject &) = delete;
    TOrviNotRefIntfObject &operator=(const TOrviNotRefIntfObject &) = delete;
    ~TOrviNotRefIntfObject() override = default;

    bool HasRef() const { return FHasRef; }
    void SetHasRef(bool AValue) { FHasRef = AValue; }

    // Without HasRef both answer -1 and change nothing; with it they count
    // atomically and the release that reaches zero deletes the object.
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

private:
    bool FHasRef = false;
    std::atomic<std::int32_t> FRefCount{0};
};

// A component (QObject parent, name and children) reached through interfaces.
// A component has no COM counterpart here, so even with HasRef its own
// counting answers -1 and the owner keeps freeing it.
class TOrviNotRefIntfComponent : public QObject, public virtual IOrviInterface
{
    Q_OBJECT

public:
    explicit TOrviNotRefIntfComponent(QObject *AOwner = nullptr);

    bool HasRef() const { return FHasRef; }
    void SetHasRef(bool AValue) { FHasRef = AValue; }

    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

private:
    bool FHasRef = false;
};
