#include "SMSConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

const char16_t *const BaudRates[] = {u"110",   u"300",   u"1200",   u"2400",   u"4800",   u"9600",  u"19200",
                                     u"38400", u"57600", u"115200", u"230400", u"460800", u"921600"};
const char16_t *const SMSNotes[] = {u"* 端口号：短信猫串口插入电脑主机的端口号", u"* 波特率 : 短信猫连接的波特率",
                                    u"* 厂商：短信猫的生产商"};

} // namespace

TSMSConfigView::TSMSConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("短信设置"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtPort = OrviNamed(new QLineEdit(this), "edtPort");
    cbbBaudRate = OrviNamed(new QComboBox(this), "cbbBaudRate");
    for (const char16_t *rate : BaudRates)
        cbbBaudRate->addItem(QString::fromUtf16(rate));
    cbbManuFacturer = OrviNamed(new QComboBox(this), "cbbManuFacturer");
    cbbManuFacturer->setEditable(true);
    cbbManuFacturer->setInsertPolicy(QComboBox::NoInsert);
    cbbManuFacturer->addItems({QStringLiteral("wavecom"), QStringLiteral("HuaWei")});
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("是否启用短信通知"), this), "chkEnabled");
    rows->addRow(QStringLiteral("端口号："), edtPort);
    rows->addRow(QStringLiteral("波特率："), cbbBaudRate);
    rows->addRow(QStringLiteral("厂商："), cbbManuFacturer);
    rows->addRow(chkEnabled);
    layout->addLayout(rows);
    for (const char16_t *note : SMSNotes) {
        auto *label = new QLabel(QString::fromUtf16(note), this);
        label->setStyleSheet(QStringLiteral("color: red"));
        layout->addWidget(label);
    }
    layout->addStretch();
    AddDialogButtons(*layout);

    connect(edtPort, &QLineEdit::returnPressed, cbbBaudRate, [this] { cbbBaudRate->setFocus(); });
    WatchChanges({edtPort, cbbBaudRate, cbbManuFacturer, chkEnabled});
}

TSMSConfigView::~TSMSConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TSMSConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviSMSConfig>();
}

void TSMSConfigView::UpdateFormView()
{
    const TOrviSMSConfig &config = SMSConfig();
    edtPort->setText(config.ComPort);
    cbbBaudRate->setCurrentIndex(cbbBaudRate->findText(config.BaudRate, Qt::MatchExactly));
    cbbManuFacturer->setEditText(config.ManuFacturer);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
    SetIsChanged(false);
}

bool TSMSConfigView::CheckForm()
{
    return CheckEditNotEmpty(edtPort, QStringLiteral("端口号不能为空,请输入端口号"))
           && OrviCheckComboNotEmpty(*cbbBaudRate, QStringLiteral("波率不能为空,请输入波率"))
           && OrviCheckComboNotEmpty(*cbbManuFacturer, QStringLiteral("厂商不能为空,请输入厂商"));
}

void TSMSConfigView::BeforeSave()
{
    TOrviSMSConfig &config = SMSConfig();
    config.ComPort = edtPort->text();
    config.BaudRate = cbbBaudRate->currentText();
    config.ManuFacturer = cbbManuFacturer->currentText();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
