#include "PromptViewDefineView.h"

#include "OrviFlowProcedures.h"
#include "OrviProcedureViewControls_p.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QVBoxLayout>

namespace PromptViewDefineViewP {

// The title each type puts into the view caption: an error box is titled 出错.
constexpr const char16_t *TypeTitles[] = {u"提示", u"警告", u"出错"};

} // namespace PromptViewDefineViewP

TPromptViewDefineView::TPromptViewDefineView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    using WidgetKit::Captioned;
    using WidgetKit::Named;
    setWindowTitle(QStringLiteral("提示框"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    edtViewCaption =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("标题"), "edtViewCaption", "btnViewCaption");
    cbbPromptType = Named<QComboBox>(*this, "cbbPromptType");
    cbbPromptType->addItems({QStringLiteral("提示"), QStringLiteral("警告"), QStringLiteral("错误")});
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlPromptType", {WidgetKit::Label(*this, QStringLiteral("类型")), cbbPromptType}));
    edtMsg = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("提示文本"), "edtMsg", "btnMsg");
    chkIsContinue = Captioned<QCheckBox>(*this, "chkIsContinue", QStringLiteral("执行后续操作"));
    layout()->addWidget(chkIsContinue);
    chkIsVibrateDevice = Captioned<QCheckBox>(*this, "chkIsVibrateDevice", QStringLiteral("振动设备(移动端有效)"));
    layout()->addWidget(chkIsVibrateDevice);
    static_cast<QVBoxLayout *>(layout())->addStretch();
    connect(cbbPromptType, &QComboBox::currentIndexChanged, this, [this](int AIndex) { PromptTypeChange(AIndex); });
    connect(chkIsContinue, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    connect(chkIsVibrateDevice, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TPromptViewDefineView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    cbbPromptType->setCurrentIndex(FOperateProcedure->PromptType);
    edtViewCaption->setText(FOperateProcedure->ViewCaption);
    edtMsg->setText(FOperateProcedure->Msg);
    chkIsContinue->setChecked(FOperateProcedure->IsContinue);
    chkIsVibrateDevice->setChecked(FOperateProcedure->IsVibrateDevice);
}

void TPromptViewDefineView::PromptTypeChange(int AIndex)
{
    if (UpdateCtrl().IsUpdating() || AIndex < 0)
        return;
    edtViewCaption->setText(u'"' + QString::fromUtf16(PromptViewDefineViewP::TypeTitles[AIndex]) + u'"');
    DoChanged();
}

QObject *TPromptViewDefineView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->PromptType = TOrviPromptType(cbbPromptType->currentIndex());
    FOperateProcedure->ViewCaption = edtViewCaption->text().trimmed();
    FOperateProcedure->Msg = edtMsg->text().trimmed();
    FOperateProcedure->IsContinue = chkIsContinue->isChecked();
    FOperateProcedure->IsVibrateDevice = chkIsVibrateDevice->isChecked();
    DoChanged();
    return nullptr;
}
