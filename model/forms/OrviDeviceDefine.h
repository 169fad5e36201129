#pragma once
// The devices forms can hear from and send commands to. Three are built in
// (a PDA scanner, a telephone box, a location device), each with the
// business class of the data it sends; any other device is a local
// application reached over the application link, which reports its own
// commands. The design helper answers the device views' questions: which
// commands a device has and which parameters a command takes.

#include "OrviCtrlDefineInfo.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviAppClient;
class TOrviUserTemplate;

// Starts the program of a local device that its application link found not
// running (its file and command line), under the asking view's consent rule.
using TOrviDeviceProgramStarter = std::function<void(const QString &AExeFile, const QString &AParameters)>;

// Makes the business class of a device's data: a template whose master
// table has one text field per value the device sends.
class TOrviDeviceBizClassCreator
{
public:
    virtual ~TOrviDeviceBizClassCreator() = default;
    // A new template; the caller owns it.
    virtual std::unique_ptr<TOrviUserTemplate> CreateBizClass() const = 0;

protected:
    // Caption and name of each field are the same.
    static std::unique_ptr<TOrviUserTemplate> CreateWithFields(const QStringList &AFields);
};

class TOrviPDASannerBizClassCreator : public TOrviDeviceBizClassCreator
{
public:
    std::unique_ptr<TOrviUserTemplate> CreateBizClass() const override;
};

class TOrviPhoneMonitorBizClassCreator : public TOrviDeviceBizClassCreator
{
public:
    std::unique_ptr<TOrviUserTemplate> CreateBizClass() const override;
};

class TOrviPhoneMapBizClassCreator : public TOrviDeviceBizClassCreator
{
public:
    std::unique_ptr<TOrviUserTemplate> CreateBizClass() const override;
};

struct TOrviDeviceDefineInfo : TOrviCtrlDefineInfo
{
    QString DataName;   // the data name the device announces
    QString DeviceName; // the device's link name
    std::unique_ptr<TOrviDeviceBizClassCreator> BizClassCreator;
};

// The built-in devices, in registration order; filled once at start
// (RegisterSysDevices) and never emptied.
class TOrviSysDeviceDefineRegister
{
public:
    static TOrviSysDeviceDefineRegister &GetInstance();

    TOrviDeviceDefineInfo &RegisterDevice(const QString &AName, const QString &ACaption, const QString &ADeviceName,
                                          const QString &ADataName, const QString &ADesc,
                                          std::unique_ptr<TOrviDeviceBizClassCreator> ABizClassCreator);
    // By exact device name; none when absent.
    const TOrviDeviceDefineInfo *GetDeviceDefine(const QString &ASysDeviceName) const;
    bool IsSysDeviceDefine(const QString &ASysDeviceName) const { return GetDeviceDefine(ASysDeviceName); }
    // By exact control name.
    bool IsSysDeviceDefineByName(const QString &ACtrlName) const;
    // Appends every definition; AList does not own them.
    void GetSysDeviceList(std::vector<const TOrviDeviceDefineInfo *> &AList) const;
    // The device's business class, else the event-data template; the
    // caller owns what is answered.
    std::unique_ptr<TOrviUserTemplate> CreateBizClass(const QString &ASysDeviceName) const;

private:
    std::vector<std::unique_ptr<TOrviDeviceDefineInfo>> FList;
};

// Registers the three built-in devices, once.
void RegisterSysDevices();

// The custom devices reached so far, one application client each. A device
// reached once stays with the commands it reported (none, too) for the
// life of the register, so later questions are answered without
// reconnecting; one that cannot be reached is asked again next time. Names
// compare exactly; the clients are searched from the newest.
class TOrviCustomDeviceDefineRegister
{
public:
    TOrviCustomDeviceDefineRegister();
    ~TOrviCustomDeviceDefineRegister();
    TOrviCustomDeviceDefineRegister(const TOrviCustomDeviceDefineRegister &) = delete;
    TOrviCustomDeviceDefineRegister &operator=(const TOrviCustomDeviceDefineRegister &) = delete;

    // The process's register, freed when the application ends.
    static TOrviCustomDeviceDefineRegister &GetInstance();

    // Adds the names of a reached device's commands, newest first; false
    // when the device was not reached.
    bool GetCommandList(const QString &ADeviceName, QStringList &AComandList) const;
    // Adds the parameter names of the device's command (last of that name,
    // ignoring case); false when the device was not reached or the command
    // has parameters but none was added, true for an unknown command.
    bool GetParamList(const QString &ADeviceName, const QString &ACommand, QStringList &AParamList) const;
    // Whether the device has commands, reaching it the first time; a device
    // whose program is not running has AStarter start it and is asked again
    // next time.
    bool IsValidDevice(const QString &ADeviceName, const TOrviDeviceProgramStarter &AStarter = {});
    // The data set names of the device's events in the order its program
    // answers them, asked now in a session of their own that waits at most
    // a second for the program's greeting; none when it cannot be reached.
    QStringList GetDataSetList(const QString &ADeviceName, const TOrviDeviceProgramStarter &AStarter = {});

private:
    TOrviAppClient *FindClient(const QString &ADeviceName) const;

    std::vector<std::unique_ptr<TOrviAppClient>> FClients;
};

class TOrviDeviceDesignHelper
{
public:
    TOrviDeviceDesignHelper() = delete;

    // Each empties AList, fills it and answers whether it holds a line.
    static bool GetCommandList(const QString &ADeviceName, QStringList &AComandList);
    static bool GetParamList(const QString &ADeviceName, const QString &ACommand, QStringList &AParamList);
    // A built-in device (exact name), else a custom one that has commands.
    static bool IsStdDevice(const QString &ADeviceName, const TOrviDeviceProgramStarter &AStarter = {});
};
