#include "OrviDataSpecWithParamDesignView.h"

#include "OrviDataSpecDefine.h"

#include <QtWidgets/QLineEdit>

void TOrviDataSpecWithParamDesignView::LoadForm(const plat::JsonPtr &AFormJson)
{
    TOrviDataSpecDesignBaseView::LoadForm(AFormJson);
    FParamCaption.RememberParamSuffix(DataSpecForm().Caption, DataSpecForm().GetParamManager());
}

void TOrviDataSpecWithParamDesignView::SaveForm()
{
    TOrviDataSpecDefine &spec = DataSpecForm();
    spec.Caption = FParamCaption.BuildCaptionWithParams(spec.Caption, spec.GetParamManager());
    TOrviDataSpecDesignBaseView::SaveForm();
    FParamCaption.RememberParamSuffix(spec.Caption, spec.GetParamManager());
}

void TOrviDataSpecWithParamDesignView::UpdateCaptionParams()
{
    QLineEdit *edit = GetCaptionEdit();
    QString text = edit->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("名称");
    const QString caption = FParamCaption.BuildCaptionWithParams(text, DataSpecForm().GetParamManager());
    edit->setText(caption);
    FParamCaption.RememberParamSuffix(caption, DataSpecForm().GetParamManager());
}
