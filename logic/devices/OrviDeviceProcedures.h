#pragma once
// The procedure kinds of local devices.
//
//     "sendCommandToDevice": {"device": the device definition's caption,
//         "command": the command text, "paramBindList" (only when it holds
//         bindings)}; forms only. It sends {"command", "param": {name: value
//         as text, ...}} ("param" only with parameter values) to the form's
//         device control of that caption.
//     "cameraScan" over the data source {"type": "cameraScan"} and
//     "getLocation" over {"type": "location", "isGetAddraess"}, the
//     procedure also writing "isGetAddraess" (spelled so): templates of
//     other clients use them, this client cannot run them (making their
//     executors raises).

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"
#include "OrviDataSrcDefine.h"
#include "OrviDataSrcProcedure.h"
#include "OrviParamBindManager.h"

class TOrviDataSrcProcedureMapList;

class TOrviSendCmdToDeviceProcedure
    : public TOrviProcedureKind<TOrviSendCmdToDeviceProcedure, TOrviClientProcedure>,
      public IProcedureParamConfig
{
public:
    QString DeviceCtrlName;
    QString Command;

    QString ClassName() const override { return QStringLiteral("TOrviSendCmdToDeviceProcedure"); }
    QString GetName() const override { return QStringLiteral("sendCommandToDevice"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TOrviParamBindManager &GetParamBindList() override { return FParamBindList; }
    plat::JsonPtr SaveToJson() const override;
    // Absent keys leave the device, the command and the bindings empty.
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    TOrviParamBindManager FParamBindList;
};

class TOrviSendCmdToDeviceExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSendCmdToDeviceExecutor(const TOrviSendCmdToDeviceProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    // False, after a message, when the form has no such device.
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    const TOrviSendCmdToDeviceProcedure &FProcedure;
};

class TOrviCameraScanDataSrc : public TOrviCommDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("cameraScan"); }
    QString SrcType() const override { return SrcTypeWord(); }
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};

class TOrviGetLocationDataSrc : public TOrviCommDataSrcDefine
{
public:
    static QString SrcTypeWord() { return QStringLiteral("location"); }
    QString SrcType() const override { return SrcTypeWord(); }
    // Whether an address is wanted besides the position.
    bool IsGetAddress = false;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjJo) override;
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
};

// ADefine when AIsOfClass, else raises ACastError with ADefine's class name.
TOrviDataSrcDefine &DeviceDataSrcOfClass(TOrviDataSrcDefine &ADefine, bool AIsOfClass, const QString &ACastError);

// A kind over its own data-source class; a caller's source of another
// class raises ACastError (a format of the source's class name).
template <class TSelf, class TDefine>
class TOrviDeviceDataSrcKind : public TOrviDataSrcKind<TSelf, TOrviDataSrcProcedure, TDefine>
{
public:
    TOrviDeviceDataSrcKind() = default;
    TOrviDeviceDataSrcKind(TOrviDataSrcDefine &ADataSrcDefine, const QString &ACastError)
        : TOrviDataSrcKind<TSelf, TOrviDataSrcProcedure, TDefine>(
              DeviceDataSrcOfClass(ADataSrcDefine, dynamic_cast<TDefine *>(&ADataSrcDefine), ACastError))
    {
    }
};

class TOrviCameraScanProcedure : public TOrviDeviceDataSrcKind<TOrviCameraScanProcedure, TOrviCameraScanDataSrc>
{
public:
    TOrviCameraScanProcedure() = default;
    explicit TOrviCameraScanProcedure(TOrviDataSrcDefine &ADataSrcDefine);

    QString ClassName() const override { return QStringLiteral("TOrviCameraScanProcedure"); }
    QString GetName() const override { return QStringLiteral("cameraScan"); }
    bool GetDescription(QString &ATitle, QString &ADescription) const override;
    // Raises "PC端暂时不支持摄像头扫描!".
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviGetLocationProcedure : public TOrviDeviceDataSrcKind<TOrviGetLocationProcedure, TOrviGetLocationDataSrc>
{
public:
    TOrviGetLocationProcedure() = default;
    explicit TOrviGetLocationProcedure(TOrviDataSrcDefine &ADataSrcDefine);

    QString ClassName() const override { return QStringLiteral("TOrviGetLocationProcedure"); }
    QString GetName() const override { return QStringLiteral("getLocation"); }
    bool IsGetAddress() const { return DataSrcDefine().IsGetAddress; }
    void SetIsGetAddress(bool AValue) { DataSrcDefine().IsGetAddress = AValue; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    // Raises "PC无法获取到位置信息".
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// Registers the data-source words "cameraScan" and "location" and their
// definition-to-procedure pairs.
void RegisterDeviceDataSrcProcedures(TOrviDataSrcProcedureMapList &AMapList);
