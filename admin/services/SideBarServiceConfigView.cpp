#include "SideBarServiceConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"
#include "SideBarConfigView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

TSideBarServiceConfigView::TSideBarServiceConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("浏览器边栏配置"));
    auto *layout = new QVBoxLayout(this);
    tabConfigs = OrviNamed(new QTabBar(this), "tabConfigs");
    for (const QString &caption : {QStringLiteral("默认"), QStringLiteral("默认导航(默认模板)"), QStringLiteral("总表")})
        tabConfigs->addTab(caption);
    SideBarConfigView = OrviNamed(new TSideBarConfigView(this), "SideBarConfigView");
    SideBarConfigView->setWindowFlags(Qt::Widget);
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    layout->addWidget(tabConfigs);
    layout->addWidget(SideBarConfigView, 1);
    layout->addWidget(chkEnabled);
    AddDialogButtons(*layout);

    SideBarConfigView->OnChanged = [this](TOrviBizConfigView &) { ControlChanged(); };
    connect(tabConfigs, &QTabBar::currentChanged, this, [this](int AIndex) { TabChanged(AIndex); });
    WatchChanges({chkEnabled});
}

TSideBarServiceConfigView::~TSideBarServiceConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TSideBarServiceConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviGlobalSideBarConfigServiceDefine>();
}

TOrviSideBarConfig &TSideBarServiceConfigView::TabConfig(int AIndex)
{
    TOrviGlobalSideBarConfigServiceDefine &define = SideBarDefine();
    return AIndex == 1 ? define.NaviFormConfig() : AIndex == 2 ? define.FormListConfig() : define.DefaultConfig();
}

void TSideBarServiceConfigView::UpdateFormView()
{
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
    SideBarConfigView->InitBizPageService(CreateBizPageService());
    tabConfigs->setCurrentIndex(0);
    SideBarConfigView->Init(&TabConfig(0));
}

void TSideBarServiceConfigView::TabChanged(int AIndex)
{
    if (GetUpdateCtrl().IsUpdating())
        return;
    if (SideBarConfigView->IsChanged())
        SideBarConfigView->Save();
    SideBarConfigView->Init(&TabConfig(AIndex));
}

void TSideBarServiceConfigView::BeforeSave()
{
    ServiceForm().SetName(windowTitle());
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
    SideBarConfigView->Save();
}
