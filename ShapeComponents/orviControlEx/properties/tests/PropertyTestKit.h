#pragma once
// The property tests' instance: an object of a test class that keeps its
// property values by name.

#include "ControlsRegistration.h"
#include "OrviPtysRegister.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <ostream>

inline void PrintTo(const TOrviVariant &AValue, std::ostream *AStream)
{
    *AStream << int(AValue.Kind()) << ':' << AValue.ToText().toStdString();
}

namespace ptytest {

class TValueStore : public TOrviPropertySupport
{
public:
    explicit TValueStore(const TOrviClassRecord *AClass = nullptr) : FClass(AClass) {}

    const TOrviClassRecord &ClassRecord() const override { return *FClass; }
    bool IsRefCounted() override { return false; }
    TOrviVariant GetPropertyValue(const QString &AName) override { return Values.value(AName); }
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override { Values[AName] = AValue; }

    QHash<QString, TOrviVariant> Values;

private:
    const TOrviClassRecord *FClass;
};

// The class info of AClass, registered on first use under its name without
// the "T", with the kit's editors present.
inline TOrviClassInfo *RegisteredClassInfo(const TOrviClassRecord *AClass)
{
    RegisterControlsLibrary();
    TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
    if (!editors->FindClassInfo(AClass))
        RegisterPropertyClass(AClass, QString(), QString(), QString());
    return editors->FindClassInfo(AClass);
}

// Unregisters the classes of these names when the guard goes, so that a test
// leaves the process's register as it found it and may run again.
inline auto UnregisteredAtEnd(QStringList ANames)
{
    return qScopeGuard([ANames = std::move(ANames)] {
        for (const QString &name : ANames)
            TOrviPtyEditorsRegister::EditorsManager()->UnregisterPtysClass(name);
    });
}

// A class info of its own test record, registered with the basic editors present.
inline TOrviClassInfo *RegisterTestClass(const TOrviClassRecord *ARecord, const QString &AName,
                                         const std::function<void(TOrviClassInfo *)> &AFill)
{
    RegisterControlsLibrary();
    auto info = std::make_unique<TOrviClassInfo>(ARecord, AName, AName, QString());
    AFill(info.get());
    TOrviClassInfo *registered = info.get();
    TOrviPtyEditorsRegister::EditorsManager()->RegisterPtysClass(std::move(info));
    return registered;
}

} // namespace ptytest
