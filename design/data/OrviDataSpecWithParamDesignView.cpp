/*
 * Connects the embedded parameter view with the caption. Each change in the view marks the dialog
 * changed and rebuilds the caption box, and saving rebuilds the stored caption again. After every
 * load or rebuild FParamCaption is told the current caption and parameters, so it stays in step
 * with the list.
 */
#include "OrviDataSpecWithParamDesignView.h"

#include "FieldParamView.h"
#include "JoinOnViewParts_p.h"
#include "OrviDataSpecDefine.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLineEdit>

TOrviDataSpecWithParamDesignView::~TOrviDataSpecWithParamDesignView() = default;

void TOrviDataSpecWithParamDesignView::InitParamView(QWidget &AParent, TOrviFieldParamManager &AParams)
{
    // Later calls do nothing, even with another parent or parameter manager.
    if (FParamView)
        return;
    auto *view = new TFieldParamView(this);
    view->VisibleDataSpecCol(false);
    view->VisibleCaptionCol(false);
    view->SetToolBar(false);
    view->InitParamView(&AParams);
    JoinOnViewParts::EmbedClientAligned(AParent, *view);
    view->OnCheckParamError = [this] { ShowParamPage(); };
    view->OnParamNameChanged = [this](const QString &ANewName, const QString &AOldName) {
        ParamNameChanged(ANewName, AOldName);
    };
    view->OnChanged = [this] {
        MarkChanged();
        UpdateCaptionParams();
    };
    FParamView = view;
}

bool TOrviDataSpecWithParamDesignView::CheckParams()
{
    return !FParamView || FParamView->CheckParamInfo();
}

void TOrviDataSpecWithParamDesignView::StopFormEdit()
{
    TOrviDataSpecDesignBaseView::StopFormEdit();
    // The view exists only after InitParamView, so a designer whose parameter page was never
    // opened skips this.
    if (FParamView)
        FParamView->FinishEdit();
    QCoreApplication::processEvents();
}

void TOrviDataSpecWithParamDesignView::LoadForm(const plat::JsonPtr &AFormJson)
{
    TOrviDataSpecDesignBaseView::LoadForm(AFormJson);
    FParamCaption.RememberParamSuffix(DataSpecForm().Caption, DataSpecForm().GetParamManager());
}

void TOrviDataSpecWithParamDesignView::SaveForm()
{
    TOrviDataSpecDefine &spec = DataSpecForm();
    // Rebuilt before the base class saves, so its SaveForm already sees the caption with the
    // current parameters.
    spec.Caption = FParamCaption.BuildCaptionWithParams(spec.Caption, spec.GetParamManager());
    TOrviDataSpecDesignBaseView::SaveForm();
    FParamCaption.RememberParamSuffix(spec.Caption, spec.GetParamManager());
}

void TOrviDataSpecWithParamDesignView::UpdateCaptionParams()
{
    QLineEdit *edit = GetCaptionEdit();
    QString text = edit->text().trimmed();
    // The placeholder gives the parameter suffix a name to follow.
    if (text.isEmpty())
        text = QStringLiteral("名称");
    const QString caption = FParamCaption.BuildCaptionWithParams(text, DataSpecForm().GetParamManager());
    edit->setText(caption);
    FParamCaption.RememberParamSuffix(caption, DataSpecForm().GetParamManager());
}
