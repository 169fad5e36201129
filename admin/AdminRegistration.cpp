#include "AdminRegistration.h"

#include "AppMsgServiceConfigView.h"
#include "EdiConfigView.h"
#include "MailConfigView.h"
#include "MsgServiceConfigView.h"
#include "OrviBizContentProcess.h"
#include "SMSConfigView.h"

void RegisterAdministration()
{
    RegisterContentTypeView<TMailConfigView>();
    RegisterContentTypeView<TEdiConfigView>();
    RegisterContentTypeView<TSMSConfigView>();
    RegisterContentTypeView<TMsgServiceConfigView>();
    RegisterContentTypeView<TAppMsgServiceConfigView>();
}
