#include "LogicRegistration.h"

#include "OrviAssignValueProcedure.h"
#include "OrviAttachmentProcedures.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDelFormByConditionProcedure.h"
#include "OrviDeviceProcedures.h"
#include "OrviDevHabit.h"
#include "OrviDoFormActionProcedure.h"
#include "OrviExcelDataSrcProcedure.h"
#include "OrviExportProcedures.h"
#include "OrviFileProcedure.h"
#include "OrviFlowProcedures.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormFileProcedure.h"
#include "OrviFormListProcedures.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviImportProcedures.h"
#include "OrviLocateFieldCtrlProcedure.h"
#include "OrviLoginFormProcedure.h"
#include "OrviMediaPlayDefine.h"
#include "OrviNewFormProcedure.h"
#include "OrviOpenDudedododQueryPageProcedure.h"
#include "OrviPreviewTemplateProcedure.h"
#include "OrviPrintProcedures.h"
#include "OrviProcedureRegister.h"
#include "OrviRowColProcedures.h"
#include "OrviRunFileProcedure.h"
#include "OrviStyleProcedures.h"
#include "OrviSystemBtnList.h"
#include "OrviTreeNodeProcedures.h"
#include "OrviUploadFileProcedure.h"
#include "OrviVisibleProcedures.h"
#include "OrviVoipProcedures.h"

#include <mutex>
#include <vector>

namespace {

// Whether the designer's picker offers the kind to everyone.
enum class TListed { Always, DeveloperOnly };

struct TKindRow
{
    const char16_t *Name;
    TOrviClientProcedureClass Class;
    const char16_t *Group;
    const char16_t *Caption;
    const char16_t *OldName = nullptr;
    TListed Listed = TListed::Always;
};

// The kinds in register order. The second "uploadFile" is never found by id:
// the first item of an id wins.
std::vector<TKindRow> KindRows()
{
    return {
        {u"assignValue", TOrviClientProcedureClass::Of<TOrviAssignValueProcedure>(), u"editForm", u"赋值"},
        {u"mergeifsamevalue", TOrviClientProcedureClass::Of<TOrviMergeSameValueProcedure>(), u"editForm", u"同值合并"},
        {u"horzMergeCells", TOrviClientProcedureClass::Of<TOrviHorzMergeCellsProcedure>(), u"editForm", u"横向合并单元格"},
        {u"autoRowHeight", TOrviClientProcedureClass::Of<TOrviAutoRowHeightProcedure>(), u"editForm", u"自动调整行高"},
        {u"dataSrc_Func_ListSelect", TOrviClientProcedureClass::Of<TOrviListSelectFuncDataSrcProcedure>(), u"", u""},
        {u"messageDlg", TOrviClientProcedureClass::Of<TOrviMessageDlgProcedure>(), u"", u""},
        {u"dataSrc_SelfForm", TOrviClientProcedureClass::Of<TOrviSelfSrcProcedure>(), u"", u""},
        {u"dataSrc_Clipboard", TOrviClientProcedureClass::Of<TOrviCliboardSrcProcedure>(), u"", u""},
        {u"dataSrc_EventData", TOrviClientProcedureClass::Of<TOrviEventDataSrcProcedure>(), u"", u""},
        {u"excelDataSrc", TOrviClientProcedureClass::Of<TOrviExcelDataSrcDefineProcedure>(), u"", u""},
        {u"newForm", TOrviClientProcedureClass::Of<TOrviNewFormProcedure>(), u"openForm", u"新建表单"},
        {u"openForm", TOrviClientProcedureClass::Of<TOrviOpenFormProcedure>(), u"openForm", u"打开表单"},
        {u"openFormList", TOrviClientProcedureClass::Of<TOrviOpenFormListProcedure>(), u"openForm", u"打开总表"},
        {u"openCatalog", TOrviClientProcedureClass::Of<TOrviOpenCatalogProcedure>(), u"openForm", u"打开目录"},
        {u"doFormAction", TOrviClientProcedureClass::Of<TOrviDoFormActionProcedure>(), u"", u""},
        {u"addExtraData", TOrviClientProcedureClass::Of<TOrviAddExtraDataProcedure>(), u"", u""},
        {u"deleteForm", TOrviClientProcedureClass::Of<TOrviDelFormByConditionProcedure>(), u"openForm", u"删除表单", u"delForm"},
        {u"checkForm", TOrviClientProcedureClass::Of<TOrviCheckFormProcedure>(), u"editForm", u"检查表单"},
        {u"saveForm", TOrviClientProcedureClass::Of<TOrviSaveFormProcedure>(), u"editForm", u"保存"},
        {u"commitNewForm", TOrviClientProcedureClass::Of<TOrviCommitNewFormProcedure>(), u"editForm", u"新建并提交表单"},
        {u"positionVisible", TOrviClientProcedureClass::Of<TOrviPositionVisibleProcedure>(), u"", u"设置行列可视化", nullptr, TListed::DeveloperOnly},
        {u"detailFieldVisible", TOrviClientProcedureClass::Of<TOrviDetailFieldVisibleProcedure>(), u"", u"数据项表格行列显示与隐藏"},
        {u"setMasterTableColVisible", TOrviClientProcedureClass::Of<TOrviSetMasterTableColVisibleProcedure>(), u"", u"隐藏基本信息数据项列"},
        {u"setMasterTableRowVisible", TOrviClientProcedureClass::Of<TOrviSetMasterTableRowVisibleProcedure>(), u"", u"隐藏基本信息数据项行"},
        {u"promptView", TOrviClientProcedureClass::Of<TOrviPropmtViewDefine>(), u"other", u"提示框"},
        {u"location", TOrviClientProcedureClass::Of<TOrviLocateFieldCtrlProcedure>(), u"editForm", u"光标定位到"},
        {u"setDataCellStyle", TOrviClientProcedureClass::Of<TOrviSetDataCellStyleProcedure>(), u"editForm", u"设置主表单元格样式"},
        {u"setDataRowStyle", TOrviClientProcedureClass::Of<TOrviSetDataRowStyleProcedure>(), u"editForm", u"设置行样式"},
        {u"setDataRowCellStyle", TOrviClientProcedureClass::Of<TOrviSetDataRowCellStyleProcedure>(), u"editForm", u"设置行单元格样式"},
        {u"setRowPagebreak", TOrviClientProcedureClass::Of<TOrviSetRowPagebreakProcedure>(), u"editForm", u"设置行分页符"},
        {u"SetCtrlProp", TOrviClientProcedureClass::Of<TOrviEditCtrlPropProcedure>(), u"editForm", u"设置控件属性"},
        {u"setObjectProp", TOrviClientProcedureClass::Of<TOrviSetObjectPropProcedure>(), u"editForm", u"设置控件属性2"},
        {u"insertRow", TOrviClientProcedureClass::Of<TOrviInsertRowProcedure>(), u"", u""},
        {u"deleteSelectRow", TOrviClientProcedureClass::Of<TOrviDeleteSelectRowProcedure>(), u"", u"", u"delRow"},
        {u"deleteRow", TOrviClientProcedureClass::Of<TOrviDeleteRowProcedure>(), u"", u"删除行"},
        {u"insertCol", TOrviClientProcedureClass::Of<TOrviInsertColProcedure>(), u"", u"", u"delCol"},
        {u"deleteSelectCol", TOrviClientProcedureClass::Of<TOrviDeleteSelectColProcedure>(), u"", u""},
        {u"showFilterRow", TOrviClientProcedureClass::Of<TOrviShowFilterRowProcedure>(), u"", u"显示筛选行"},
        {u"refresh", TOrviClientProcedureClass::Of<TOrviRefreshProcedure>(), u"openForm,editForm,other", u"刷新"},
        {u"saveFormToFile", TOrviClientProcedureClass::Of<TOrviSaveFormFileProcedure>(), u"editForm", u"保存表单到文件"},
        {u"loadFormFromFile", TOrviClientProcedureClass::Of<TOrviLoadFormFileProcedure>(), u"editForm", u"加载本地表单文件"},
        {u"addSlibingNode", TOrviClientProcedureClass::Of<TOrviAddChildNodeProcedure>(), u"editForm", u"添加子节点"},
        {u"addNode", TOrviClientProcedureClass::Of<TOrviAddSlibingNodeProcedure>(), u"editForm", u"添加同级节点"},
        {u"upNodeLevel", TOrviClientProcedureClass::Of<TOrviUpSelectNodeLevelProcedure>(), u"editForm", u"升级节点"},
        {u"downNodeLevel", TOrviClientProcedureClass::Of<TOrviDownSelectNodeLevelProcedure>(), u"editForm", u"降级节点"},
        {u"upMoveNode", TOrviClientProcedureClass::Of<TOrviUpMoveNodeProcedure>(), u"editForm", u"上移节点"},
        {u"downMoveNode", TOrviClientProcedureClass::Of<TOrviDownMoveNodeProcedure>(), u"editForm", u"下移节点"},
        {u"runFile", TOrviClientProcedureClass::Of<TOrviRunFileProcedure>(), u"other", u"打开外部程序"},
        {u"openUrl", TOrviClientProcedureClass::Of<TOrviOpenUrlProcedure>(), u"other", u"打开网页"},
        {u"mediaplay", TOrviClientProcedureClass::Of<TOrviMediaPlayDefine>(), u"other", u"播放音乐"},
        {u"addAttachment", TOrviClientProcedureClass::Of<TOrviAddAttachmentProcedure>(), u"editForm", u"添加附件"},
        {u"uploadFile", TOrviClientProcedureClass::Of<TOrviUploadFileProcedure>(), u"editForm", u"上传附件"},
        {u"openFile", TOrviClientProcedureClass::Of<TOrviOpenFileProcedure>(), u"editForm", u"查看附件"},
        {u"downloadFile", TOrviClientProcedureClass::Of<TOrviDownloadFileProcedure>(), u"other", u"下载附件"},
        {u"addFormAttachment", TOrviClientProcedureClass::Of<TOrviAddFormToAttachmentProcedure>(), u"editForm", u"添加表单到附件"},
        {u"exit", TOrviClientProcedureClass::Of<TOrviExitProcedure>(), u"other", u"退出(关闭页面)"},
        {u"break", TOrviClientProcedureClass::Of<TOrviBreakProcedure>(), u"other", u"退出执行"},
        {u"nextForm", TOrviClientProcedureClass::Of<TOrviNextFormProcedure>(), u"", u""},
        {u"lockForm", TOrviClientProcedureClass::Of<TOrviLockFormProcedure>(), u"", u""},
        {u"print", TOrviClientProcedureClass::Of<TOrviPrintDefine>(), u"other", u"打印"},
        {u"preview", TOrviClientProcedureClass::Of<TOrviPreviewProcedure>(), u"", u""},
        {u"designTemplate", TOrviClientProcedureClass::Of<TOrviDesignTemplateProcedure>(), u"", u""},
        {u"uploadFileForm", TOrviClientProcedureClass::Of<TOrviUploadFileFormProcedure>(), u"", u""},
        {u"uploadFile", TOrviClientProcedureClass::Of<TOrviUploadFileProcedure>(), u"other", u"上传文件"},
        {u"batchImport", TOrviClientProcedureClass::Of<TOrviBatchImportProcedure>(), u"", u""},
        {u"batchUpdateImage", TOrviClientProcedureClass::Of<TOrviBatchUpdateImageProcedure>(), u"other", u"批量上传图片"},
        {u"toggleFormListMultiCheck", TOrviClientProcedureClass::Of<TOrviToggleFormListMultiCheckProcedure>(), u"", u""},
        {u"exportToExcel", TOrviClientProcedureClass::Of<TOrviExportExcelProcedure>(), u"", u""},
        {u"exportToCSV", TOrviClientProcedureClass::Of<TOrviExportCSVProcedure>(), u"", u""},
        {u"showCustomFilter", TOrviClientProcedureClass::Of<TOrviShowCustomFilterProcedure>(), u"", u""},
        {u"pivotTableView", TOrviClientProcedureClass::Of<TOrviPivotTableViewProcedure>(), u"", u""},
        {u"quickEdit", TOrviClientProcedureClass::Of<TOrviQuickEditProcedure>(), u"", u""},
        {u"previewTemplate", TOrviClientProcedureClass::Of<TOrviPreviewTemplateDefine>(), u"", u""},
        {u"openFormlistForm", TOrviClientProcedureClass::Of<TOrviOpenFormListFormProcedure>(), u"", u""},
        {u"lockFormlistForm", TOrviClientProcedureClass::Of<TOrviLockFormListFormProcedure>(), u"", u""},
        {u"appLogin", TOrviClientProcedureClass::Of<TOrviLoginFormProcedure>(), u"app", u"应用登录", nullptr, TListed::DeveloperOnly},
        {u"openDudedododSearchPage", TOrviClientProcedureClass::Of<TOrviOpenDudedododQueryPageProcedure>(), u"", u""},
        {u"acceptCall", TOrviClientProcedureClass::Of<TOrviVoipAcceptCallProcedure>(), u"voip", u"VoIP应答"},
        {u"releaseCall", TOrviClientProcedureClass::Of<TOrviReleaseCallProcedure>(), u"voip", u"VoIP挂机"},
        {u"makeCall", TOrviClientProcedureClass::Of<TOrviVoipMackCallProcedure>(), u"voip", u"VoIP打电话"},
        {u"sendCommandToDevice", TOrviClientProcedureClass::Of<TOrviSendCmdToDeviceProcedure>(), u"", u"发送命令到设备"},
        {u"importMultiFormFromExcel", TOrviClientProcedureClass::Of<TOrviBatchImportFormFromExcelProcedure>(), u"", u"从Excel中导入表单"},
    };
}

QString KindRowText(const char16_t *AText)
{
    return AText ? QString::fromUtf16(AText) : QString();
}

} // namespace

void RegisterProcedureKinds(TOrviProcedureRegister &ARegister)
{
    const bool isDeveloper = TOrviDevHabit::GetIsDeveloper();
    for (TKindRow &row : KindRows()) {
        const QString name = KindRowText(row.Name);
        TOrviProcedureRegisterItem &item = ARegister.RegisterProcedureItem(
            name, std::move(row.Class), KindRowText(row.Caption), KindRowText(row.Group));
        if (row.OldName)
            item.RegeisterOld(KindRowText(row.OldName));
        if (row.Listed == TListed::DeveloperOnly)
            item.Visible = isDeveloper;
    }
}

void RegisterLogic()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterProcedureKinds(TOrviProcedureRegister::Instance());
        RegisterDataSrcProcedures(TOrviDataSrcProcedureMapList::Instance());
        RegisterDeviceDataSrcProcedures(TOrviDataSrcProcedureMapList::Instance());
        TOrviDataSrcDefineCreator::RegisterKind(TOrviNewFormToolCmd::SrcTypeWord(),
                                                [] { return std::make_unique<TOrviNewFormToolCmd>(); });
        TOrviDataSrcDefineCreator::RegisterKind(TOrviOpenFormToolCmd::SrcTypeWord(),
                                                [] { return std::make_unique<TOrviOpenFormToolCmd>(); });
        TOrviDataSrcDefineCreator::RegisterKind(TOrviUploadFileDataSrcDefine::SrcTypeWord(),
                                                [] { return std::make_unique<TOrviUploadFileDataSrcDefine>(); });
        RegisterFormCtrlDefines();
        SetFormCtrlCenterMaker(&TOrviFormCtrlCenter::Make);
        TOrviSystemBtnList::Fill();
    });
}
