/*
 * Edits the caption and address option of a location procedure, and describes its result as a
 * temporary table whose fields follow the check box.
 */
#include "GetLocationProcedureView.h"

#include "OrviDeviceProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TGetLocationProcedureView::TGetLocationProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("获取位置信息"))
{
    // The cast is unchecked and relies on the base constructor having installed a QVBoxLayout.
    auto *body = static_cast<QVBoxLayout *>(layout());
    chkGetAddress = WidgetKit::Captioned<QCheckBox>(*this, "chkGetAddress", QStringLiteral("获取地名"));
    body->addWidget(chkGetAddress);
    body->addStretch();
    connect(chkGetAddress, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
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

// Reads the check box rather than the procedure, so an unsaved tick already counts: two fields
// without it, three with it.
IOrviBizClass *TGetLocationProcedureView::GetDataSrcClass()
{
    return TempTable([this](TOrviTempTableMap &ATable) {
        QStringList names{QStringLiteral("经度"), QStringLiteral("纬度")};
        if (chkGetAddress->isChecked())
            names << QStringLiteral("地址名称");
        for (const QString &name : names)
            TOrviSystemTemplate::AddDataTextField(&ATable, name, name);
    });
}
