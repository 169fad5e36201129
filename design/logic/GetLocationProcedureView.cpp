#include "GetLocationProcedureView.h"

#include "OrviDeviceProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TGetLocationProcedureView::TGetLocationProcedureView(QWidget *AOwner) : TOrviDataSrcConfigView(AOwner)
{
    setWindowTitle(QStringLiteral("获取位置信息"));
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    pnlName = OrviProcedureViewControls::AddNamePanel(*this, edtName);
    chkGetAddress = WidgetKit::Captioned<QCheckBox>(*this, "chkGetAddress", QStringLiteral("获取地名"));
    body->addWidget(chkGetAddress);
    body->addStretch();
    connect(chkGetAddress, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

TGetLocationProcedureView::~TGetLocationProcedureView() = default;

void TGetLocationProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviGetLocationProcedure &>(AProcedure);
}

void TGetLocationProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    chkGetAddress->setChecked(FOperateProcedure->IsGetAddress());
}

QObject *TGetLocationProcedureView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->SetIsGetAddress(chkGetAddress->isChecked());
    DoChanged();
    return nullptr;
}

void TGetLocationProcedureView::UpdateToSimpleStyle()
{
    pnlName->hide();
}

IOrviBizClass *TGetLocationProcedureView::GetDataSrcClass()
{
    if (!FTableMap) {
        FTableMap = std::make_unique<TOrviTempTableMap>();
        QStringList names{QStringLiteral("经度"), QStringLiteral("纬度")};
        if (chkGetAddress->isChecked())
            names << QStringLiteral("地址名称");
        for (const QString &name : names)
            TOrviSystemTemplate::AddDataTextField(FTableMap.get(), name, name);
    }
    return FTableMap.get();
}
