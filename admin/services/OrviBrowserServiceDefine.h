#pragma once
// The configurations of three small services, each the "m_config" of its
// system service record: the application time-out, the browser's global
// side bars and the phone box (which needs nothing but its name and
// enabled flag).

#include "OrviSideBarConfig.h"
#include "OrviSystemServiceForm.h"

class TOrviAppTimeoutConfig : public TOrviServiceDefine
{
public:
    // {"timeout"} as a number; a missing key reads as 900.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    // Seconds.
    int Timeout = 900;
};

// The side bars of the browser's pages: the default ones, those of
// navigation forms and those of form lists.
class TOrviGlobalSideBarConfigServiceDefine : public TOrviServiceDefine
{
public:
    // {"default", "forFormList", "forNaviForm"}, each a side bar
    // configuration; an array (the older layout) is the default one alone.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    TOrviSideBarConfig &DefaultConfig() { return FDefault; }
    TOrviSideBarConfig &FormListConfig() { return FFormList; }
    TOrviSideBarConfig &NaviFormConfig() { return FNaviForm; }

private:
    TOrviSideBarConfig FDefault;
    TOrviSideBarConfig FFormList;
    TOrviSideBarConfig FNaviForm;
};

// Writes "{}".
class TOrviPhoneMonitorServiceDefine : public TOrviServiceDefine
{
};
