#pragma once
// The view of the procedure that sends a command to a device of the form:
// one of the devices the client formula listens to, a command of it (a
// standard device lists them; any command may be typed) and the command's
// parameter expressions. For a standard device the bindings follow the
// command's parameters.

#include "ToolProcedureViews.h"

#include <memory>
#include <vector>

class QComboBox;
class TOrviDeviceDefine;
class TOrviParamBindHelper;
class TOrviSendCmdToDeviceProcedure;
class TVornDataGrid;

class TSendCmdToDeviceProcedureView : public TCaptionedProcedureView
{
public:
    explicit TSendCmdToDeviceProcedureView(QWidget *AOwner = nullptr);
    ~TSendCmdToDeviceProcedureView() override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void FillDevices();
    // The device name of the chosen entry; empty without one.
    QString DeviceType() const;
    void SyncParams(const QString &ADeviceType, const QString &ACommand);
    void DeviceChanged();
    void CommandChanged();

    QComboBox *cbbDevice;
    QComboBox *cbbCommand;
    TVornDataGrid *gridParam;
    TOrviSendCmdToDeviceProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviParamBindHelper> FParamBindHelper;
    // The device define of each entry of cbbDevice; borrowed from the formula.
    std::vector<const TOrviDeviceDefine *> FDevices;
};
