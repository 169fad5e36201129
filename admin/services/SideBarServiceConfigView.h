#pragma once
// "浏览器边栏配置": the browser's global side bars (TOrviGlobalSideBar-
// ConfigServiceDefine), one tab per configuration: "默认" the default one,
// "默认导航(默认模板)" that of navigation forms, "总表" that of form lists.
// One side bar settings view shows the configuration of the current tab;
// switching tabs first writes its edits into the configuration it showed.
// The record is named after the view's caption. Main thread.

#include "OrviBrowserServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QTabBar;
class TSideBarConfigView;

class TSideBarServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TSideBarServiceConfigView(QWidget *AOwner = nullptr);
    ~TSideBarServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-sharedglobalpanelconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("sidebarServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("定义边栏配置服务做了修改，是否保存?"); }
    bool CheckForm() override { return true; }

    TOrviGlobalSideBarConfigServiceDefine &SideBarDefine() { return Define<TOrviGlobalSideBarConfigServiceDefine>(); }

    QTabBar *tabConfigs;
    TSideBarConfigView *SideBarConfigView;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;

private:
    // The configuration of a tab, in tab order.
    TOrviSideBarConfig &TabConfig(int AIndex);
    void TabChanged(int AIndex);
};
