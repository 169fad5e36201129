#pragma once
// "设备监控定义": the page of a device listener: its caption, the device
// (the local application that sends the data) and the data name its data
// must carry, which the data name box offers from the device program's
// events when it drops down (asked on the main thread, under the busy
// cursor; a program that cannot be reached offers nothing and says
// nothing). A built-in device shows "当前为系统设备" and its caption in place
// of the device and data names.

#include "OrviFormCtrlDefinePage.h"

class QComboBox;
class TOrviDeviceDefine;

class TDeviceDefineView : public TOrviDataSourceDefinePage
{
public:
    explicit TDeviceDefineView(QWidget *AOwner = nullptr);

    QObject *Save() override;

    TOrviDeviceDefine *Define() const { return FDefine; }

protected:
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;

private:
    void ShowSystemDevice(bool IsSystem);
    // Refills the data name box's list, keeping its text.
    void FillDataNames();

    QLabel *lblDevice = nullptr;
    QLineEdit *edtDeviceName = nullptr;
    QComboBox *cbbDataName = nullptr;
    TOrviDeviceDefine *FDefine = nullptr;
};
