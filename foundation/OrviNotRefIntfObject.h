#pragma once
// Interfaced bases whose lifetime belongs to an owner (a list, a parent model,
// a form) rather than to interface references. A subclass that wants counted
// lifetime is made with spNew and sets HasRef once it is fully built; from
// then on the last released reference frees it.

#include "spInterfacedObject.h"

#include <QtCore/QObject>

class TOrviNotRefIntfObject : public TspInterfacedObject
{
public:
    bool HasRef() const { return FHasRef; }
    void SetHasRef(bool AValue) { FHasRef = AValue; }

    // Without HasRef both answer -1 and change nothing; with it they count
    // as the base does and the release that reaches zero frees the object.
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

private:
    bool FHasRef = false;
};

// A component (QObject parent, name and children) reached through interfaces.
// A component has no COM counterpart here, so even with HasRef its own
// counting answers -1 and the owner keeps freeing it.
class TOrviNotRefIntfComponent : public QObject, public virtual IInterface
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
