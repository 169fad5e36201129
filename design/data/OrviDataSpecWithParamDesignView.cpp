#include "OrviDataSpecWithParamDesignView.h"

#include "FieldParamView.h"
#include "JoinOnViewParts_p.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataSpecTableSource.h"
#include "OrviDlgButtonPanel.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TOrviDataSpecWithParamDesignView::~TOrviDataSpecWithParamDesignView() = default;

void TOrviDataSpecWithParamDesignView::InitParamView(QWidget &AParent, TOrviFieldParamManager &AParams)
{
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

TOrviDataSpecTableSource *TOrviDataSpecWithParamDesignView::CreateTableSource(std::function<void()> AOnTableChanged)
{
    auto *source = new TOrviDataSpecTableSource(*this, DataSpecForm().GetParamManager());
    source->OnChanged = [this] { MarkChanged(); };
    source->OnTableChanged = std::move(AOnTableChanged);
    source->OnShowParamPanel = [this](QWidget &APanel) { InitParamView(APanel, DataSpecForm().GetParamManager()); };
    return source;
}

void TOrviDataSpecWithParamDesignView::AddDlgButtons(QBoxLayout &ALayout, QPushButton *&ATest, QPushButton *&AOK,
                                                     QPushButton *&ACancel)
{
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    ATest = buttons->AddButton(QStringLiteral("btnTest"), QStringLiteral("调试"));
    AOK = buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ACancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(AOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(ACancel, &QPushButton::clicked, this, [this] { CloseView(); });
    ALayout.addWidget(buttons);
}

bool TOrviDataSpecWithParamDesignView::CheckParams()
{
    return !FParamView || FParamView->CheckParamInfo();
}

void TOrviDataSpecWithParamDesignView::StopFormEdit()
{
    TOrviDataSpecDesignBaseView::StopFormEdit();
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
