#include "SendCmdToDeviceProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceDefine.h"
#include "OrviDeviceProcedures.h"
#include "OrviFormCtrlDefine.h"
#include "OrviMessageLayer.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TSendCmdToDeviceProcedureView::TSendCmdToDeviceProcedureView(QWidget *AOwner)
    : TCaptionedProcedureView(AOwner, QStringLiteral("发送设备命令")),
      FParamBindHelper(std::make_unique<TOrviParamBindHelper>())
{
    using namespace WidgetKit;
    cbbDevice = Named<QComboBox>(*this, "cbbDevice");
    cbbCommand = Named<QComboBox>(*this, "cbbCommand");
    cbbCommand->setEditable(true);
    layout()->addWidget(Row(*this, "pnlDevice", {Label(*this, QStringLiteral("设备")), cbbDevice}));
    layout()->addWidget(Row(*this, "pnlCommand", {Label(*this, QStringLiteral("命令")), cbbCommand}));
    auto *pages = Named<QTabWidget>(*this, "pgcParam");
    auto *page = Named<QWidget>(*pages, "tsParam");
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*page);
    auto *add = Captioned<QToolButton>(*buttons.Bar, "btnAdd", QStringLiteral("添加"));
    buttons.Bar->insertWidget(buttons.Bar->actions().first(), add);
    buttons.Up->setVisible(false);
    buttons.Down->setVisible(false);
    gridParam = ColumnGrid(*page, "gridParam",
                           {{"name", u"参数名", cellDefault, 120},
                            {"express", u"参数值表达式", cellEllipsisBtn, 200},
                            {"mustFill", u"必填", cellCheckBox, 40}});
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(buttons.Bar);
    pageLayout->addWidget(gridParam, 1);
    pages->addTab(page, QStringLiteral("参数"));
    layout()->addWidget(pages);
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParam, *this);
    connect(add, &QToolButton::clicked, this, [this] { FParamBindHelper->AppendRow(); });
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { FParamBindHelper->DelSelectRow(); });
    connect(cbbDevice, &QComboBox::currentIndexChanged, this, [this] {
        if (!UpdateCtrl().IsUpdating())
            DeviceChanged();
    });
    connect(cbbCommand, &QComboBox::editTextChanged, this, [this] {
        if (!UpdateCtrl().IsUpdating())
            CommandChanged();
    });
}

TSendCmdToDeviceProcedureView::~TSendCmdToDeviceProcedureView() = default;

void TSendCmdToDeviceProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSendCmdToDeviceProcedure &>(AProcedure);
    TCaptionedProcedureView::InitProcedure(AProcedure);
}

void TSendCmdToDeviceProcedureView::FillDevices()
{
    cbbDevice->clear();
    FDevices.clear();
    for (int i = 0; ClientFormula() && i < ClientFormula()->Count(); ++i)
        if (const auto *handler = dynamic_cast<const TOrviDeviceNotifyEventHandler *>(ClientFormula()->Items(i))) {
            FDevices.push_back(&handler->DeviceDefine());
            cbbDevice->addItem(handler->DeviceDefine().GetCaption());
        }
    cbbDevice->setCurrentIndex(-1);
}

QString TSendCmdToDeviceProcedureView::DeviceType() const
{
    const int index = cbbDevice->currentIndex();
    return index < 0 ? QString() : FDevices.at(std::size_t(index))->DeviceName;
}

void TSendCmdToDeviceProcedureView::InitOwnView()
{
    FillDevices();
    cbbCommand->clear();
    const QString device = FOperateProcedure->DeviceCtrlName;
    if (!device.isEmpty()) {
        cbbDevice->setCurrentIndex(cbbDevice->findText(device, Qt::MatchFixedString));
        QStringList commands;
        if (cbbDevice->currentIndex() < 0)
            ShowHintMsg(QStringLiteral("设备[%1]未定义").arg(device), QStringLiteral("提示"));
        else if (TOrviDeviceDesignHelper::GetCommandList(DeviceType(), commands))
            cbbCommand->addItems(commands);
    }
    cbbCommand->setEditText(FOperateProcedure->Command);
    FParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->GetParamBindList());
}

void TSendCmdToDeviceProcedureView::SyncParams(const QString &ADeviceType, const QString &ACommand)
{
    const TOrviUpdateScope update(UpdateCtrl());
    TOrviParamBindManager &binds = FOperateProcedure->GetParamBindList();
    QStringList names;
    if (!TOrviDeviceDesignHelper::GetParamList(ADeviceType, ACommand, names))
        binds.Clear();
    for (int i = binds.Count() - 1; i >= 0; --i)
        if (!names.contains(binds.Items(i)->Param, Qt::CaseInsensitive))
            binds.Delete(i);
    for (const QString &name : names)
        if (!binds.FindParam(name))
            binds.AddParamBind(name, QString(), true);
    FParamBindHelper->UpdateParamBindGrid(&binds);
}

void TSendCmdToDeviceProcedureView::DeviceChanged()
{
    {
        const TOrviUpdateScope update(UpdateCtrl());
        const QString device = DeviceType();
        QStringList commands;
        if (TOrviDeviceDesignHelper::IsStdDevice(device, DeviceProgramStarter())) {
            const QString typed = cbbCommand->currentText().trimmed();
            TOrviDeviceDesignHelper::GetCommandList(device, commands);
            cbbCommand->clear();
            cbbCommand->addItems(commands);
            cbbCommand->setEditText(typed);
            if (!commands.isEmpty() && !commands.contains(typed)) {
                cbbCommand->setCurrentIndex(0);
                SyncParams(device, commands.first());
            }
        } else {
            cbbCommand->clear();
            cbbCommand->setEditText(QString());
            FParamBindHelper->DeleteAll();
        }
    }
    DoChanged();
}

void TSendCmdToDeviceProcedureView::CommandChanged()
{
    const QString device = DeviceType();
    if (TOrviDeviceDesignHelper::IsStdDevice(device, DeviceProgramStarter()))
        SyncParams(device, cbbCommand->currentText().trimmed());
    DoChanged();
}

void TSendCmdToDeviceProcedureView::SaveOwn()
{
    TOrviParamBindManager &binds = FOperateProcedure->GetParamBindList();
    for (int i = binds.Count() - 1; i >= 0; --i)
        if (binds.Items(i)->Param.isEmpty())
            binds.Delete(i);
    // A device the formula no longer defines shows no entry; it stays as stored.
    if (cbbDevice->currentIndex() >= 0)
        FOperateProcedure->DeviceCtrlName = cbbDevice->currentText().trimmed();
    FOperateProcedure->Command = cbbCommand->currentText().trimmed();
}
