#include "LogicDesignerRegistration.h"

#include "ClientEventToolBtnView.h"
#include "ClipboardDefineView.h"
#include "ConstantDataSrcProcedureView.h"
#include "DeviceDefineView.h"
#include "EventTimerView.h"
#include "MessageDlgDefineView.h"
#include "NoParamProcedureView.h"
#include "OpenFormListFormProcedureView.h"
#include "OrviAssignFieldProcedureView.h"
#include "OrviAssignValueProcedure.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviExportProcedures.h"
#include "OrviFlowProcedures.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormListProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviOpenDudedododQueryPageProcedure.h"
#include "OrviProcedureViewRegister.h"
#include "OrviRowColProcedures.h"
#include "OrviVoipProcedures.h"
#include "PromptViewDefineView.h"
#include "ShortCutDefineView.h"

#include <mutex>

namespace LogicDesignerRegistrationP {

void RegisterNoParamViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviVoipLoginProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipAcceptCallProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviReleaseCallProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipRegistClientProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipUnRegistClientProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviBreakProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviDeleteSelectRowProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviDeleteSelectColProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviInsertRowProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviInsertColProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviLockFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviLockFormListFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviNextFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviPivotTableViewProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviQuickEditProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviShowCustomFilterProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviBatchImportProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviExportCSVProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviToggleFormListMultiCheckProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviSaveFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviCheckFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviRefreshProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviOpenDudedododQueryPageProcedure, TNoParamProcedureView>();
}

void RegisterMessageAndDataSrcViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviPropmtViewDefine, TPromptViewDefineView>();
    ARegister.Add<TOrviSelfSrcProcedure, TConstantDataSrcProcedureView>();
    ARegister.Add<TOrviCliboardSrcProcedure, TConstantDataSrcProcedureView>();
    ARegister.Add<TOrviEventDataSrcProcedure, TConstantDataSrcProcedureView>();
    ARegister.Add<TOrviMessageDlgProcedure, TMessageDlgDefineView>();
    ARegister.Add<TOrviOpenFormListFormProcedure, TOpenFormListFormProcedureView>();
    ARegister.Add<TOrviAssignValueProcedure, TAssignFieldProcedureView>();
}

} // namespace LogicDesignerRegistrationP

void RegisterProcedureViews(TOrviProcedureViewRegister &ARegister)
{
    LogicDesignerRegistrationP::RegisterMessageAndDataSrcViews(ARegister);
    LogicDesignerRegistrationP::RegisterNoParamViews(ARegister);
}

void RegisterFormCtrlDefineViews(TOrviFormCtrlDefineRegister &ARegister)
{
    ARegister.Add<TOrviToolBarBtnDefine, TClientEventToolBtnView>();
    ARegister.Add<TOrviTimerDefine, TEventTimerView>();
    ARegister.Add<TOrviShortCutDefine, TShortCutDefineView>();
    ARegister.Add<TOrviClipboardDefine, TClipboardDefineView>();
    ARegister.Add<TOrviDeviceDefine, TDeviceDefineView>();
}

void RegisterLogicDesigner()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterProcedureViews(TOrviProcedureViewRegister::Instance());
        RegisterFormCtrlDefineViews(TOrviFormCtrlDefineRegister::Instance());
    });
}
