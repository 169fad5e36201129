#pragma once
// A named object that others can ask to be told about its end: when a
// component is freed, every component linked to it with FreeNotification
// gets Notification(it, opRemove) from its destructor, so that it can drop
// its pointer. Links go both ways and are undone before each notification,
// so a receiver may free or relink anything but the component being freed.

#include <QtCore/QString>

#include <vector>

enum class TOperation { opInsert, opRemove };

class TOrviComponent
{
public:
    explicit TOrviComponent(const QString &AName = QString());
    virtual ~TOrviComponent();
    TOrviComponent(const TOrviComponent &) = delete;
    TOrviComponent &operator=(const TOrviComponent &) = delete;

    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }

    // Each of the two is told when the other is freed. Linking twice, or a
    // component to itself, does nothing more.
    void FreeNotification(TOrviComponent *AComponent);
    void RemoveFreeNotification(TOrviComponent *AComponent);

protected:
    // Called on a live component about AComponent; while AComponent is being
    // freed only its address and Name may be used.
    virtual void Notification(TOrviComponent *AComponent, TOperation AOperation);

private:
    void Unlink(TOrviComponent *AComponent);

    QString FName;
    std::vector<TOrviComponent *> FFreeNotifies;
};
