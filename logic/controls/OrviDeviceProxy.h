#pragma once
// The view's stand-in for a local device: one proxy per device name, known
// to templates by the captions of its device definitions (its aliases,
// matched ignoring case). Requests go to the local device service by the
// application's service requests, from the proxy's own window.
//
// The service's answer WM_USER+4 names the device program to start (its
// file, then its parameters): an absolute path to an existing executable
// file is started as the run-file kind starts programs (asking first unless
// that program with that command line is white-listed, no shell), and the
// proxy activates again 1000 ms later.
// Anything else is left alone, as the service also answers a request with
// that code and the texts [session id, answer]. WM_USER+6 is an error of
// the device, shown as a warning.

#include "OrviAPPSDKClasses.h"
#include "OrviFormCtrl.h"
#include "OrviFormCtrlCenterIntf.h"

#include <QtCore/QStringList>

class TOrviBizView;

class IOrviCommander : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x75C4EFD8, 0xB18F, 0x47E9, 0x91, 0x2F, 0x61, 0x20, 0x9B, 0xB2, 0x39, 0x61};

    virtual void SendCmd(const QString &ACmd) = 0;
};

class TOrviDeviceProxy : public TOrviCustomProxy,
                         public TOrviNotRefIntfObject,
                         public IOrviFormCtrl,
                         public IOrviCommander,
                         public IOrviDeviceProxy
{
public:
    TOrviDeviceProxy(TOrviBizView *ABizForm, const QString &AName);

    const QString &Name() const { return FName; }
    TOrviBizView *BizForm() const { return FBizForm; }
    const QStringList &AliasList() const { return FAliasList; }

    // Asks the device service to open the device.
    void Activate() override;
    // {"device": name, "request": ACmd} to the device service.
    void SendCmd(const QString &ACmd) override;
    void SetOnEvent(TEventHandler AHandler) override { FOnEvent = std::move(AHandler); }
    void AddAlias(const QString &aAlias) { FAliasList.append(aAlias); }
    bool IsOwnAlias(const QString &aAlias) const { return FAliasList.contains(aAlias, Qt::CaseInsensitive); }

    QString GetName() override { return FName; }
    void SetProp(const QString &, const TGxFormulaValue &) override {}

protected:
    // The service's acknowledgements answer -1; an event notice goes to
    // the event handler.
    void DoStrMessage(TOrviStrMessage &AMessage) override;
    void DoStringsMessage(TOrviProxyStringsMessage &AMessage) override;
    // The service's plain connected and disconnected notices answer -1;
    // the timer activates again after a started program.
    void WndMessage(plat::TMessage &AMessage) override;

private:
    void DoExecServerApp(const QStringList &AProgram);
    void ShowDeviceError(const QString &AError) const;

    QStringList FAliasList;
    QString FName;
    TEventHandler FOnEvent;
    TOrviBizView *FBizForm;
};

class TOrviDeviceProxyManager : public TOrviFormCtrlManager<TOrviDeviceProxy>
{
public:
    // Names compare exactly.
    TOrviDeviceProxy *Find(const QString &AName) const;
    TOrviDeviceProxy *FindByAlias(const QString &aAlias) const;
    // By alias, not by name.
    IOrviFormCtrl *FindCtrl(const QString &ACtrlName) override { return FindByAlias(ACtrlName); }
    // The proxy of that name, made for the view when there is none.
    TOrviDeviceProxy *UniquneAdd(TOrviBizView *ABizForm, const QString &AName);
};
