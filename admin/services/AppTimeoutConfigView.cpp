/*
 * Shows the stored seconds as whole minutes and turns them back into seconds in BeforeSave, after
 * CheckForm has judged the text.
 */
#include "AppTimeoutConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TAppTimeoutConfigView::TAppTimeoutConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("应用超时配置"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    edtTimeout = OrviHintedEdit(this, "edtTimeout", QStringLiteral("输入超时时间"));
    // The pattern also lets an empty text and 0 through; CheckForm turns both down.
    edtTimeout->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtTimeout));
    row->addWidget(new QLabel(QStringLiteral("超时时间"), this));
    row->addWidget(edtTimeout, 1);
    row->addWidget(new QLabel(QStringLiteral("单位:分"), this));
    layout->addLayout(row);
    layout->addStretch();
    AddDialogButtons(*layout);

    WatchChanges({edtTimeout});
}

TAppTimeoutConfigView::~TAppTimeoutConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TAppTimeoutConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviAppTimeoutConfig>();
}

void TAppTimeoutConfigView::UpdateFormView()
{
    // Stored 900 is shown as 15.
    edtTimeout->setText(QString::number(TimeoutConfig().Timeout / 60));
}

bool TAppTimeoutConfigView::CheckForm()
{
    int minutes = 0;
    // The empty edit is tested first, so it gets its own message instead of the one for an invalid
    // number. The parsed minutes are dropped here; BeforeSave reads the text again.
    return CheckEditNotEmpty(edtTimeout, QStringLiteral("输入超时时间为空，请检查！"))
           && OrviCheckEditInteger(*edtTimeout, 1, QStringLiteral("请输入有效分钟!"),
                                   QStringLiteral("超时时间不能小于1, 建议输入15分钟以上做为超时时间!"), minutes);
}

void TAppTimeoutConfigView::BeforeSave()
{
    ServiceForm().SetName(QStringLiteral("应用超时配置"));
    // The factor mirrors the division in UpdateFormView: 15 is stored as 900.
    TimeoutConfig().Timeout = edtTimeout->text().trimmed().toInt() * 60;
    ServiceForm().SetServiceEnable(true);
}
