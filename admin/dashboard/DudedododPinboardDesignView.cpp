#include "DudedododPinboardDesignView.h"

#include "OrviBizViewUrl.h"
#include "OrviCookies.h"
#include "OrviDlgButtons.h"
#include "OrviDudedododQueryView.h"
#include "OrviMessageLayer.h"
#include "OrviNetInfo.h"
#include "OrviPageService.h"
#include "OrviUserTemplate.h"
#include "UserTemplateInfoView.h"
#include "WkeWebbrowser.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr std::int32_t PinboardWebKitAgent = 2;
constexpr TOrviTemplatePageTypeSet PinboardPages = 1; // the base page alone

} // namespace

TDudedododPinboardDesignView::TDudedododPinboardDesignView(QWidget *AOwner) : TOrviFormTemplateDesignerView(AOwner)
{
    setWindowTitle(QStringLiteral("Dudedodod看板设计器"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateToolBar();
    layout->addWidget(FToolBar);
    FWebbrowser = new TWkeWebbrowser(this);
    FWebbrowser->setObjectName(QStringLiteral("webPinboard"));
    FWebbrowser->SetUserAgent(GetUserAgent(PinboardWebKitAgent, TOrviAgentVersion::Without));
    layout->addWidget(FWebbrowser, 1);
    BindWebEvents();
}

TDudedododPinboardDesignView::~TDudedododPinboardDesignView() = default;

void TDudedododPinboardDesignView::CreateToolBar()
{
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("toolBarPinboard"));
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnSave"), QStringLiteral("保存")), &QToolButton::clicked,
            this, [this] { Save(); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnExit"), QStringLiteral("退出")), &QToolButton::clicked,
            this, [this] { CloseView(mrCancel); });
    QToolButton *info = OrviAddToolButton(*FToolBar, QStringLiteral("btnTemplateInfo"), QStringLiteral("看板信息"));
    auto *menu = new QMenu(info);
    for (const auto &[caption, tag] : {std::pair{u"基本属性", 0}, {u"边栏设置", 4}, {u"协同开发", 6}})
        connect(menu->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                [this, tag = tag] {
                    try {
                        EditTemplateInfo(tag);
                    } catch (const std::exception &E) {
                        HandleException(E);
                    }
                });
    info->setMenu(menu);
    info->setPopupMode(QToolButton::InstantPopup);
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnPrivilege"), QStringLiteral("权限")),
            &QToolButton::clicked, this, [this] { EditPrivileges(nullptr); });
    connect(OrviAddToolButton(*FToolBar, QStringLiteral("btnDebug"), QStringLiteral("调试")), &QToolButton::clicked,
            this, [this] { OpenFormList(); });
}

QWidget *TDudedododPinboardDesignView::GetMainToolBarCtrl()
{
    return FToolBar;
}

void TDudedododPinboardDesignView::BindWebEvents()
{
    FWebbrowser->OnWindowClosing = [this](TWkeWebbrowser &, bool &ACancel) {
        ACancel = false;
        CloseView(mrCancel);
    };
    FWebbrowser->OnSetCookie = [this](TWkeWebbrowser &, const QString &ADomain, const QString &APath,
                                      const QString &ACookie, const QString &AValue) {
        if (!FCookies && GetPageService())
            FCookies = GetPageService()->GetRemoteCookies(QString());
        StoreDudedododPageCookie(FCookies.get(), DudedododPageHost(*FWebbrowser, FPinboardUrl), ADomain, APath,
                                 ACookie, AValue);
    };
}

void TDudedododPinboardDesignView::FixupTemplate()
{
    TOrviFormTemplateDesignerView::FixupTemplate();
    TOrviUserTemplate &templ = *TemplateForm();
    templ.SetTemplateType(QStringLiteral("dudedododDashboardForm"));
    templ.SetIsSingleTemp(true);
    templ.IsNonpersistent = true;
}

void TDudedododPinboardDesignView::UpdateTemplateView()
{
    UpdateCaption(QStringLiteral("Dudedodod看板设计器"));
    InitDataSpecHelper();
    if (TemplateForm()->IsNew()) {
        if (!TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), PinboardPages) || !Save()) {
            CloseView(mrCancel);
            return;
        }
    }
    NavigatePinboard();
}

void TDudedododPinboardDesignView::NavigatePinboard()
{
    const TOrviUserTemplate &templ = *TemplateForm();
    const QString rule = TOrviFormUrl::GetUri(GetResourceRule(QStringLiteral("dudedododPinboard")),
                                              QStringLiteral("templateId"), templ.FormID(),
                                              QStringLiteral("templateName"), templ.GetName());
    FPinboardUrl = GetFullUrl(rule);
    FWebbrowser->Navigate(FPinboardUrl);
}

bool TDudedododPinboardDesignView::CheckForm()
{
    if (!TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), PinboardPages))
        return false;
    StopFormEdit();
    TOrviUserTemplate &templ = *TemplateForm();
    templ.SetFormListViewClassID(QString());
    templ.SetCreatorViewClassId(GetFormViewClassID());
    templ.SetIsSingleTemp(true);
    return true;
}

void TDudedododPinboardDesignView::UpdateAfterSave()
{
    UpdateCaption(QStringLiteral("模板定义:") + TemplateForm()->GetName());
}

void TDudedododPinboardDesignView::EditTemplateInfo(int ATag)
{
    StopFormEdit();
    if (TUserTemplateInfoView::Execute(TemplateInfoParam(), TOrviTemplatePageType(ATag), PinboardPages))
        SetIsChanged(true);
}
