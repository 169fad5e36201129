#include "AdminRegistration.h"

#include "ApiSourceDefineView.h"
#include "ApiTemplateDesignView.h"
#include "AppMsgServiceConfigView.h"
#include "AppTimeoutConfigView.h"
#include "CMCServiceConfigView.h"
#include "DudedododPinboardDesignView.h"
#include "EdiConfigView.h"
#include "FieldView.h"
#include "ForeignDBSourceDefineView.h"
#include "ForeignTemplateDesignView.h"
#include "MailConfigView.h"
#include "MsgServiceConfigView.h"
#include "OrviAccountSelector.h"
#include "OrgnizationView.h"
#include "OrviBizContentProcess.h"
#include "OrviCtrlEditor.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviUserTemplate.h"
#include "PhoneMonitorServiceConfigView.h"
#include "PrivilegeFormView.h"
#include "OrviRoleSelector.h"
#include "RoleDefineView.h"
#include "SMSConfigView.h"
#include "SideBarServiceConfigView.h"
#include "UserRegisterConfigView.h"
#include "UserPasswordView.h"
#include "UserResetPwdServiceView.h"
#include "UserTemplateInfoView.h"
#include "UserTemplatePrivilegeView.h"
#include "UserView.h"
#include "VerifiCodeServiceConfigView.h"

namespace {

template <class TSelector>
std::unique_ptr<TSelector> CreateFieldSelector(const TOrviBizPageService &ABizPageService,
                                               TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField)
{
    auto selector = std::make_unique<TSelector>();
    selector->InitRunSpecManager(ABizPageService, &ARunSpecManager, false);
    selector->InitField(AField);
    return selector;
}

bool EditTemplatePrivileges(const TOrviBizPageService &APageService, TOrviUserTemplate &ATemplate, int AFlags,
                            IOrviFieldMapSelect &AFieldMapSelect, TOrviTableMap &APolicyTable,
                            TOrviTableMap &ARoleTable, TOrviTemplatePrivilegeList &APrivilegeList)
{
    return TUserTemplatePrivilegeView::Execute(APageService, &ATemplate, AFlags, &AFieldMapSelect, &APolicyTable,
                                               &ARoleTable, APrivilegeList);
}

} // namespace

void RegisterAdministration()
{
    RegisterContentTypeView<TMailConfigView>();
    RegisterContentTypeView<TEdiConfigView>();
    RegisterContentTypeView<TSMSConfigView>();
    RegisterContentTypeView<TMsgServiceConfigView>();
    RegisterContentTypeView<TAppMsgServiceConfigView>();
    RegisterContentTypeView<TVerifiCodeServiceConfigView>();
    RegisterContentTypeView<TUserRegisterConfigView>();
    RegisterContentTypeView<TAutoAuthServiceView>();
    RegisterContentTypeView<TUserResetPwdServiceView>();
    RegisterContentTypeView<TAppTimeoutConfigView>();
    RegisterContentTypeView<TSideBarServiceConfigView>();
    RegisterContentTypeView<TPhoneMonitorServiceConfigView>();
    RegisterContentTypeView<TCMCServiceConfigView>();
    RegisterContentTypeView<TUserPasswordView>();
    RegisterContentTypeView<TRoleDefineView>();
    RegisterContentTypeView<TPrivilegeFormView>();
    RegisterContentTypeView<TForeignTemplateDesignView>();
    RegisterContentTypeView<TDudedododPinboardDesignView>();
    RegisterContentTypeView<TUserView>();
    RegisterContentTypeView<TOrgnizationView>();
    SetRoleSelectorFactory(&CreateFieldSelector<TOrviRoleSelector>);
    SetAccountSelectorFactory(&CreateFieldSelector<TOrviAccountSelector>);
    TUserTemplateInfoView::SetAccountSelectorMaker(
        [](const TOrviBizPageService &ABizPageService, TOrviFieldMap *AField) -> std::unique_ptr<IOrviAccountSelector> {
            return TOrviAccountSelector::Create(ABizPageService, AField);
        });
    RegisterContentTypeView<TApiSourceDefineView>();
    RegisterContentTypeView<TForeignDBSourceDefineView>();
    RegisterContentTypeView<TApiTemplateDesignView>();
    TOrviTemplateDesignerHooks::PrivilegeEditor = &EditTemplatePrivileges;
    TOrviCtrlEditor::SetFieldViewExecute([](TOrviTableMap *ATableMap) { TFieldView::Execute(ATableMap); });
}
