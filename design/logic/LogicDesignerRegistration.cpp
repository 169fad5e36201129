/*
 * Fills the two registers that pair procedure kinds and form-control definitions with the views
 * that edit them, and connects the formula editors to their hooks. RegisterLogicDesigner is the
 * entry point: it runs the whole step once per process against the shared register instances.
 * RegisterProcedureViews passes one register through a series of group functions, each adding rows
 * of a procedure type and a view type. Several procedure types may share a view, but no procedure
 * type is listed twice, so rows do not compete. Each view must be able to edit the type it is
 * paired with.
 */
#include "LogicDesignerRegistration.h"

#include "BizFormulaManageView.h"
#include "ClientEventToolBtnView.h"
#include "ClientFormulaManageView.h"
#include "ClipboardDefineView.h"
#include "CommitNewFormProcedureView.h"
#include "ConstantDataSrcProcedureView.h"
#include "DelFormByCondView.h"
#include "DetailRowProcedureViews.h"
#include "DeviceDefineView.h"
#include "LocateFieldCtrlProcedureView.h"
#include "EventTimerView.h"
#include "ExcelDataSrcProcedureView.h"
#include "FormFileProcedureView.h"
#include "ListSelectFuncDataSrcProcedureView.h"
#include "FileProcedureViews.h"
#include "FormCtrlPropConfigView.h"
#include "GetLocationProcedureView.h"
#include "MessageDlgDefineView.h"
#include "NewFormProcedureView.h"
#include "NoParamProcedureView.h"
#include "OpenFormListFormProcedureView.h"
#include "OpenFormProcedureView.h"
#include "OrviAssignFieldProcedureView.h"
#include "OrviAssignValueProcedure.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviExcelDataSrcProcedure.h"
#include "OrviDataSpecFormulaView.h"
#include "OrviDataSrcProcedure.h"
#include "OrviDelFormByConditionProcedure.h"
#include "OrviDeviceProcedures.h"
#include "OrviAttachmentProcedures.h"
#include "OrviExportProcedures.h"
#include "OrviFlowProcedures.h"
#include "OrviFormFileProcedure.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormListProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviFileProcedure.h"
#include "OrviImportProcedures.h"
#include "OrviLocateFieldCtrlProcedure.h"
#include "OrviLoginFormProcedure.h"
#include "OrviMediaPlayDefine.h"
#include "OrviNewFormProcedure.h"
#include "OrviOpenDudedododQueryPageProcedure.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureViewRegister.h"
#include "OrviRowColProcedures.h"
#include "OrviRunFileProcedure.h"
#include "OrviStyleProcedures.h"
#include "OrviTreeNodeProcedures.h"
#include "OrviUploadFileProcedure.h"
#include "OrviVisibleProcedures.h"
#include "OrviVoipProcedures.h"
#include "PrintDefineView.h"
#include "PrintPreviewDefineView.h"
#include "PromptViewDefineView.h"
#include "SendCmdToDeviceProcedureView.h"
#include "SetDataCellStyleProcedureView.h"
#include "SetObjectPropConfigView.h"
#include "SetDataRowCellStyleProcedureView.h"
#include "SetDataRowStyleProcedureView.h"
#include "ShortCutDefineView.h"
#include "SimpleProcedureViews.h"
#include "ToolProcedureViews.h"
#include "TreeNodeProcedureViews.h"
#include "VisibleProcedureViews.h"

#include <mutex>

namespace LogicDesignerRegistrationP {

// Pairs many unrelated procedure kinds with the one view TNoParamProcedureView. A kind that gains
// settings of its own needs its row changed to a view that edits them.
void RegisterNoParamViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviVoipLoginProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipAcceptCallProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviReleaseCallProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipRegistClientProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviVoipUnRegistClientProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviBreakProcedure, TNoParamProcedureView>();
    // These act on the selection and use the shared view, unlike TOrviDeleteRowProcedure, which
    // has its own view in RegisterDetailRowViews.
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
    // Three source kinds share TConstantDataSrcProcedureView, so a change to that view has to hold
    // for all three types.
    ARegister.Add<TOrviSelfSrcProcedure, TConstantDataSrcProcedureView>();
    ARegister.Add<TOrviCliboardSrcProcedure, TConstantDataSrcProcedureView>();
    ARegister.Add<TOrviEventDataSrcProcedure, TConstantDataSrcProcedureView>();
    // TMessageDlgDefineView edits the object returned by the procedure's DataSrcDefine(), so the
    // type paired with it must supply a message dialog definition there.
    ARegister.Add<TOrviMessageDlgProcedure, TMessageDlgDefineView>();
    // Not to be confused with TOrviOpenFormListProcedure, whose name is close but which is paired
    // with TNewFormProcedureView in the next group.
    ARegister.Add<TOrviOpenFormListFormProcedure, TOpenFormListFormProcedureView>();
    // The view's name speaks of a field and the procedure's of a value; this row is what ties the
    // two together.
    ARegister.Add<TOrviAssignValueProcedure, TAssignFieldProcedureView>();
}

void RegisterFormOpeningViews(TOrviProcedureViewRegister &ARegister)
{
    // TNewFormProcedureView serves this kind and TOrviOpenFormListProcedure, so it has to accept
    // either type.
    ARegister.Add<TOrviNewFormProcedure, TNewFormProcedureView>();
    ARegister.Add<TOrviOpenFormListProcedure, TNewFormProcedureView>();
    ARegister.Add<TOrviOpenFormProcedure, TOpenFormProcedureView>();
    ARegister.Add<TOrviDelFormByConditionProcedure, TDelFormByCondView>();
    ARegister.Add<TOrviCommitNewFormProcedure, TCommitNewFormProcedureView>();
}

// Each kind here has a view of its own, so changing one of these views affects a single procedure
// kind.
void RegisterStyleAndPrintViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviSetDataRowStyleProcedure, TSetDataRowStyleProcedureView>();
    ARegister.Add<TOrviSetDataCellStyleProcedure, TSetDataCellStyleProcedureView>();
    ARegister.Add<TOrviSetDataRowCellStyleProcedure, TSetDataRowCellStyleProcedureView>();
    ARegister.Add<TOrviPrintDefine, TPrintDefineView>();
    ARegister.Add<TOrviPreviewProcedure, TPrintPreviewDefineView>();
}

// Also one view for each kind. Other row and column procedures, such as TOrviInsertRowProcedure,
// are in RegisterNoParamViews.
void RegisterDetailRowViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviDeleteRowProcedure, TDeleteRowProcedureView>();
    ARegister.Add<TOrviAutoRowHeightProcedure, TAutoRowHeightProcedureView>();
    ARegister.Add<TOrviHorzMergeCellsProcedure, THorzMergeCellsProcedureView>();
    ARegister.Add<TOrviMergeSameValueProcedure, TMergeSameValueProcedureView>();
    ARegister.Add<TOrviShowFilterRowProcedure, TShowFilterRowProcedureView>();
    ARegister.Add<TOrviSetRowPagebreakProcedure, TSetRowPagebreakProcedureView>();
}

void RegisterVisibleAndTreeViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviDetailFieldVisibleProcedure, TDetailFieldVisibleProcedureView>();
    // The row and column kinds share one view, which therefore has to handle both types.
    ARegister.Add<TOrviSetMasterTableRowVisibleProcedure, TSetMasterTablePosVisibleProcedureView>();
    ARegister.Add<TOrviSetMasterTableColVisibleProcedure, TSetMasterTablePosVisibleProcedureView>();
    ARegister.Add<TOrviPositionVisibleProcedure, TPositionVisibleProcedureView>();
    // Six node procedures, two that add, two that change the level and two that move, share
    // TTreeNodeProcedureView. An edit to that view reaches them all.
    ARegister.Add<TOrviAddSlibingNodeProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviAddChildNodeProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviUpSelectNodeLevelProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviDownSelectNodeLevelProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviUpMoveNodeProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviDownMoveNodeProcedure, TTreeNodeProcedureView>();
    ARegister.Add<TOrviBatchUpdateImageProcedure, TBatchUpdateImageProcedureView>();
}

void RegisterLocateAndToolViews(TOrviProcedureViewRegister &ARegister)
{
    // TLocateFieldCtrlProcedureView casts the procedure it is given to exactly this type or a
    // descendant, by reference, so pairing it with an unrelated kind would throw std::bad_cast
    // when the view is initialised.
    ARegister.Add<TOrviLocateFieldCtrlProcedure, TLocateFieldCtrlProcedureView>();
    ARegister.Add<TOrviSetFormOptionProcedure, TSetFormOptionProcedureView>();
    ARegister.Add<TOrviOpenCatalogProcedure, TOpenCatalogProcedureView>();
    ARegister.Add<TOrviOpenUrlProcedure, TOpenUrlProcedureView>();
    ARegister.Add<TOrviRunFileProcedure, TRunFileProcedureView>();
    ARegister.Add<TOrviExportExcelProcedure, TExportExcelProcedureView>();
    ARegister.Add<TOrviAddFormToAttachmentProcedure, TAddFormToAttachmentProcedureView>();
}

void RegisterDeviceAndSimpleViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviMediaPlayDefine, TMediaPlayDefineView>();
    ARegister.Add<TOrviExitProcedure, TExitProcedureView>();
    ARegister.Add<TOrviLoginFormProcedure, TLoginAppProcedureView>();
    ARegister.Add<TOrviVoipMackCallProcedure, TMakeCallProcedureView>();
    ARegister.Add<TOrviDownloadFileProcedure, TDownloadFileProcedureView>();
    ARegister.Add<TOrviOpenFileProcedure, TOpenFileProcedureView>();
    ARegister.Add<TOrviSendCmdToDeviceProcedure, TSendCmdToDeviceProcedureView>();
    // This kind takes TNoParamProcedureView as well, although its row is outside
    // RegisterNoParamViews. Count it in when changing that view. TOrviUploadFileProcedure is a
    // different type with its own view.
    ARegister.Add<TOrviUploadFileFormProcedure, TNoParamProcedureView>();
    ARegister.Add<TOrviSetObjectPropProcedure, TSetObjectPropConfigView>();
    ARegister.Add<TOrviEditCtrlPropProcedure, TFormCtrlPropConfigView>();
}

void RegisterDataSrcAndFileViews(TOrviProcedureViewRegister &ARegister)
{
    ARegister.Add<TOrviAddAttachmentProcedure, TFileProcedureView>();
    ARegister.Add<TOrviUploadFileProcedure, TUploadFileProcedureView>();
    ARegister.Add<TOrviCameraScanProcedure, TCameraScanProcedureView>();
    ARegister.Add<TOrviGetLocationProcedure, TGetLocationProcedureView>();
    // The two Excel kinds in this group have separate views, one for a data source and one for
    // importing forms.
    ARegister.Add<TOrviExcelDataSrcDefineProcedure, TExcelDataSrcProcedureView>();
    ARegister.Add<TOrviBatchImportFormFromExcelProcedure, TBatchImportFormFromExcelProcedureView>();
    // Saving and loading a form file share TFormFileProcedureView, so the view has to work for
    // both types.
    ARegister.Add<TOrviSaveFormFileProcedure, TFormFileProcedureView>();
    ARegister.Add<TOrviLoadFormFileProcedure, TFormFileProcedureView>();
    ARegister.Add<TOrviListSelectFuncDataSrcProcedure, TListSelectFuncDataSrcProcedureView>();
}

} // namespace LogicDesignerRegistrationP

// The rows of a group reach the register only through its call here, so a new group function needs
// a line in this list. Working on the register passed in lets a caller fill one other than the
// shared instance. There is no once-only guard at this level; that belongs to
// RegisterLogicDesigner, and a second call with the same register adds the rows again.
void RegisterProcedureViews(TOrviProcedureViewRegister &ARegister)
{
    LogicDesignerRegistrationP::RegisterMessageAndDataSrcViews(ARegister);
    LogicDesignerRegistrationP::RegisterNoParamViews(ARegister);
    LogicDesignerRegistrationP::RegisterFormOpeningViews(ARegister);
    LogicDesignerRegistrationP::RegisterStyleAndPrintViews(ARegister);
    LogicDesignerRegistrationP::RegisterDetailRowViews(ARegister);
    LogicDesignerRegistrationP::RegisterVisibleAndTreeViews(ARegister);
    LogicDesignerRegistrationP::RegisterLocateAndToolViews(ARegister);
    LogicDesignerRegistrationP::RegisterDeviceAndSimpleViews(ARegister);
    LogicDesignerRegistrationP::RegisterDataSrcAndFileViews(ARegister);
}

// Pairs each definition type with its own page. This register is separate from that of the
// procedure views, so a form-control definition added to the other one would not be found here.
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
    // The flag is static and so shared by all calls in the process. Concurrent callers wait in
    // call_once until the first run ends, and thus return with the registers filled. If the body
    // throws, the flag stays unset and the next call runs the whole body again.
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterProcedureViews(TOrviProcedureViewRegister::Instance());
        RegisterFormCtrlDefineViews(TOrviFormCtrlDefineRegister::Instance());
        // The hooks are assigned, not appended, so each holds one target and a later assignment
        // replaces it. Code that calls through a hook doesn't need to know the view class behind
        // it, but it depends on this step having run first.
        TOrviTemplateDesignerHooks::ClientFormulaEditor = &TClientFormulaManageView::Execute;
        // The same view class serves two uses: Execute is the target of the editor hook above,
        // while MakeEmbedded is the maker for TOrviDataSpecFormulaView.
        TOrviDataSpecFormulaView::Maker = &TClientFormulaManageView::MakeEmbedded;
        TOrviTemplateDesignerHooks::BizFormulaManager = &TBizFormulaManageView::ExecuteForTemplate;
    });
}
