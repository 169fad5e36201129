#include "AdminRegistration.h"

#include "AppMsgServiceConfigView.h"
#include "AppTimeoutConfigView.h"
#include "CMCServiceConfigView.h"
#include "EdiConfigView.h"
#include "MailConfigView.h"
#include "MsgServiceConfigView.h"
#include "OrviBizContentProcess.h"
#include "PhoneMonitorServiceConfigView.h"
#include "OrviRoleSelector.h"
#include "RoleDefineView.h"
#include "SMSConfigView.h"
#include "SideBarServiceConfigView.h"
#include "UserRegisterConfigView.h"
#include "UserPasswordView.h"
#include "UserResetPwdServiceView.h"
#include "VerifiCodeServiceConfigView.h"

namespace {

std::unique_ptr<IOrviRoleSelector> CreateFieldRoleSelector(const TOrviBizPageService &ABizPageService,
                                                           TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField)
{
    auto selector = std::make_unique<TOrviRoleSelector>();
    selector->InitRunSpecManager(ABizPageService, &ARunSpecManager, false);
    selector->InitField(AField);
    return selector;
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
    SetRoleSelectorFactory(&CreateFieldRoleSelector);
}
