/*
 * Edits one device listener definition through a handful of boxes. LoadDefine keeps a pointer to
 * the definition, fills the boxes from it and lets ShowSystemDevice choose between the editable
 * and the built-in look; Save writes the boxes back through the same pointer, so it needs a
 * LoadDefine before it. The list of data names is fetched only when its box asks for it, for the
 * device name typed at that moment.
 */
#include "DeviceDefineView.h"

#include "OrviDesignerScopes_p.h"
#include "OrviDeviceDefine.h"
#include "OrviDropDownFillBox.h"
#include "OrviFormCtrlDefine.h"
#include "OrviUpdateScope.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

TDeviceDefineView::TDeviceDefineView(QWidget *AOwner) : TOrviDataSourceDefinePage(AOwner, QStringLiteral("名称"))
{
    setWindowTitle(QStringLiteral("设备监控定义"));
    edtDeviceName = new QLineEdit(this);
    edtDeviceName->setObjectName(QStringLiteral("edtDeviceName"));
    TrackChanges(*edtDeviceName);
    lblDevice = AddRow("lblDevice", QStringLiteral("设备名称"), edtDeviceName);
    cbbDataName = new TOrviDropDownFillBox(this, [this] { FillDataNames(); });
    cbbDataName->setObjectName(QStringLiteral("cbbDataName"));
    TrackChanges(*cbbDataName);
    AddDataNameRows(cbbDataName);
    FocusOnEnter(*edtCaption, *cbbDataName);
    FocusOnEnter(*edtDeviceName, *mmoDesc);
    FocusOnEnter(*cbbDataName->lineEdit(), *mmoDesc);
}

void TDeviceDefineView::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    // The cast is by reference, so a definition of another type throws std::bad_cast here, before
    // FDefine changes.
    FDefine = &dynamic_cast<TOrviDeviceDefine &>(ADefine);
    TOrviDataSourceDefinePage::LoadDefine(ADefine);
    edtDeviceName->setText(FDefine->DeviceName);
    cbbDataName->setEditText(FDefine->DataName);
    const TOrviSysDeviceDefineRegister &devices = TOrviSysDeviceDefineRegister::GetInstance();
    ShowSystemDevice(devices.IsSysDeviceDefine(FDefine->DeviceName) ||
                     devices.IsSysDeviceDefineByName(FDefine->Name()));
}

// Only hides the boxes and keeps their text, so Save still writes the loaded device and data names
// back for a built-in device.
void TDeviceDefineView::ShowSystemDevice(bool IsSystem)
{
    for (QWidget *control : std::initializer_list<QWidget *>{edtDeviceName, lblDataName, cbbDataName, lblNote})
        control->setHidden(IsSystem);
    if (!IsSystem) {
        lblDevice->setText(QStringLiteral("设备名称"));
        return;
    }
    // A device that counts as built in by its control name alone has no caption to show.
    const TOrviDeviceDefineInfo *device =
        TOrviSysDeviceDefineRegister::GetInstance().GetDeviceDefine(FDefine->DeviceName);
    lblDevice->setText(QStringLiteral("当前为系统设备") + (device ? device->CtrlCaption : QString()));
}

void TDeviceDefineView::FillDataNames()
{
    const TOrviUpdateScope update(UpdateCtrl());
    // Clearing an editable box also empties its edit text, and adding items to an empty box
    // selects the first one. The typed text is therefore kept aside and put back last, even if the
    // list does not contain it.
    const QString text = cbbDataName->currentText();
    cbbDataName->clear();
    const QString deviceName = edtDeviceName->text().trimmed();
    if (!deviceName.isEmpty()) {
        const TOrviHourGlass busy;
        cbbDataName->addItems(
            TOrviCustomDeviceDefineRegister::GetInstance().GetDataSetList(deviceName, DeviceProgramStarter()));
    }
    cbbDataName->setEditText(text);
}

QObject *TDeviceDefineView::Save()
{
    FDefine->SetCaption(edtCaption->text().trimmed());
    FDefine->DataName = cbbDataName->currentText().trimmed();
    // Trimmed as in FillDataNames, so the stored name is the one whose data names were offered.
    FDefine->DeviceName = edtDeviceName->text().trimmed();
    SaveDataSource(*FDefine);
    return nullptr;
}
