/*
 * Pins the table of procedure kinds: each registered item is compared by position with KindTable,
 * and one procedure is made from each to check that the class agrees with its item. Further tests
 * cover lookup by id, old ids, visibility for developers, and the captions and templates of
 * created, read and cloned procedures. Most use the shared Instance; those about the developer
 * switch fill registers of their own, as visibility is settled during registration.
 */
#include "OrviProcedureRegister.h"

#include "LogicRegistration.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviDevHabit.h"
#include "OrviException.h"
#include "QuillTest.h"
#include "logic/LogicTestBed.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// One expected register item. The texts are plain pointers to literals, and RowText turns them
// into QString for the comparison.
struct TKindRow
{
    const char16_t *Name;
    const char16_t *ClassName;
    const char16_t *Group;
    const char16_t *Caption;
    TOrviScopes Scopes;
};

// The register's table: kind id, class, group, caption, scopes (bit n for
// scope n: 1 form, 2 form list, 6 form list and statistics, 0 every page).
const TKindRow KindTable[] = {
    {u"assignValue", u"TOrviAssignValueProcedure", u"editForm", u"赋值", 1},
    {u"mergeifsamevalue", u"TOrviMergeSameValueProcedure", u"editForm", u"同值合并", 1},
    {u"horzMergeCells", u"TOrviHorzMergeCellsProcedure", u"editForm", u"横向合并单元格", 1},
    {u"autoRowHeight", u"TOrviAutoRowHeightProcedure", u"editForm", u"自动调整行高", 1},
    {u"dataSrc_Func_ListSelect", u"TOrviListSelectFuncDataSrcProcedure", u"", u"", 0},
    {u"messageDlg", u"TOrviMessageDlgProcedure", u"", u"", 0},
    {u"dataSrc_SelfForm", u"TOrviSelfSrcProcedure", u"", u"", 0},
    {u"dataSrc_Clipboard", u"TOrviCliboardSrcProcedure", u"", u"", 0},
    {u"dataSrc_EventData", u"TOrviEventDataSrcProcedure", u"", u"", 0},
    {u"excelDataSrc", u"TOrviExcelDataSrcDefineProcedure", u"", u"", 0},
    {u"newForm", u"TOrviNewFormProcedure", u"openForm", u"新建表单", 0},
    {u"openForm", u"TOrviOpenFormProcedure", u"openForm", u"打开表单", 0},
    {u"openFormList", u"TOrviOpenFormListProcedure", u"openForm", u"打开总表", 0},
    {u"openCatalog", u"TOrviOpenCatalogProcedure", u"openForm", u"打开目录", 0},
    {u"doFormAction", u"TOrviDoFormActionProcedure", u"", u"", 1},
    {u"addExtraData", u"TOrviAddExtraDataProcedure", u"", u"", 1},
    {u"deleteForm", u"TOrviDelFormByConditionProcedure", u"openForm", u"删除表单", 0},
    {u"checkForm", u"TOrviCheckFormProcedure", u"editForm", u"检查表单", 1},
    {u"saveForm", u"TOrviSaveFormProcedure", u"editForm", u"保存", 1},
    {u"commitNewForm", u"TOrviCommitNewFormProcedure", u"editForm", u"新建并提交表单", 0},
    {u"positionVisible", u"TOrviPositionVisibleProcedure", u"", u"设置行列可视化", 1},
    {u"detailFieldVisible", u"TOrviDetailFieldVisibleProcedure", u"", u"数据项表格行列显示与隐藏", 1},
    {u"setMasterTableColVisible", u"TOrviSetMasterTableColVisibleProcedure", u"", u"隐藏基本信息数据项列", 1},
    {u"setMasterTableRowVisible", u"TOrviSetMasterTableRowVisibleProcedure", u"", u"隐藏基本信息数据项行", 1},
    {u"promptView", u"TOrviPropmtViewDefine", u"other", u"提示框", 0},
    {u"location", u"TOrviLocateFieldCtrlProcedure", u"editForm", u"光标定位到", 1},
    {u"setDataCellStyle", u"TOrviSetDataCellStyleProcedure", u"editForm", u"设置主表单元格样式", 1},
    {u"setDataRowStyle", u"TOrviSetDataRowStyleProcedure", u"editForm", u"设置行样式", 1},
    {u"setDataRowCellStyle", u"TOrviSetDataRowCellStyleProcedure", u"editForm", u"设置行单元格样式", 1},
    {u"setRowPagebreak", u"TOrviSetRowPagebreakProcedure", u"editForm", u"设置行分页符", 1},
    {u"SetCtrlProp", u"TOrviEditCtrlPropProcedure", u"editForm", u"设置控件属性", 0},
    {u"setObjectProp", u"TOrviSetObjectPropProcedure", u"editForm", u"设置控件属性2", 0},
    {u"insertRow", u"TOrviInsertRowProcedure", u"", u"", 1},
    {u"deleteSelectRow", u"TOrviDeleteSelectRowProcedure", u"", u"", 1},
    {u"deleteRow", u"TOrviDeleteRowProcedure", u"", u"删除行", 1},
    {u"insertCol", u"TOrviInsertColProcedure", u"", u"", 1},
    {u"deleteSelectCol", u"TOrviDeleteSelectColProcedure", u"", u"", 1},
    {u"showFilterRow", u"TOrviShowFilterRowProcedure", u"", u"显示筛选行", 1},
    {u"refresh", u"TOrviRefreshProcedure", u"openForm,editForm,other", u"刷新", 0},
    {u"saveFormToFile", u"TOrviSaveFormFileProcedure", u"editForm", u"保存表单到文件", 1},
    {u"loadFormFromFile", u"TOrviLoadFormFileProcedure", u"editForm", u"加载本地表单文件", 1},
    {u"addSlibingNode", u"TOrviAddChildNodeProcedure", u"editForm", u"添加子节点", 1},
    {u"addNode", u"TOrviAddSlibingNodeProcedure", u"editForm", u"添加同级节点", 1},
    {u"upNodeLevel", u"TOrviUpSelectNodeLevelProcedure", u"editForm", u"升级节点", 1},
    {u"downNodeLevel", u"TOrviDownSelectNodeLevelProcedure", u"editForm", u"降级节点", 1},
    {u"upMoveNode", u"TOrviUpMoveNodeProcedure", u"editForm", u"上移节点", 1},
    {u"downMoveNode", u"TOrviDownMoveNodeProcedure", u"editForm", u"下移节点", 1},
    {u"runFile", u"TOrviRunFileProcedure", u"other", u"打开外部程序", 0},
    {u"openUrl", u"TOrviOpenUrlProcedure", u"other", u"打开网页", 0},
    {u"mediaplay", u"TOrviMediaPlayDefine", u"other", u"播放音乐", 0},
    {u"addAttachment", u"TOrviAddAttachmentProcedure", u"editForm", u"添加附件", 1},
    {u"uploadFile", u"TOrviUploadFileProcedure", u"editForm", u"上传附件", 0},
    {u"openFile", u"TOrviOpenFileProcedure", u"editForm", u"查看附件", 0},
    {u"downloadFile", u"TOrviDownloadFileProcedure", u"other", u"下载附件", 0},
    {u"addFormAttachment", u"TOrviAddFormToAttachmentProcedure", u"editForm", u"添加表单到附件", 1},
    {u"exit", u"TOrviExitProcedure", u"other", u"退出(关闭页面)", 0},
    {u"break", u"TOrviBreakProcedure", u"other", u"退出执行", 0},
    {u"nextForm", u"TOrviNextFormProcedure", u"", u"", 1},
    {u"lockForm", u"TOrviLockFormProcedure", u"", u"", 1},
    {u"print", u"TOrviPrintDefine", u"other", u"打印", 0},
    {u"preview", u"TOrviPreviewProcedure", u"", u"", 0},
    {u"designTemplate", u"TOrviDesignTemplateProcedure", u"", u"", 7},
    {u"uploadFileForm", u"TOrviUploadFileFormProcedure", u"", u"", 0},
    {u"uploadFile", u"TOrviUploadFileProcedure", u"other", u"上传文件", 0},
    {u"batchImport", u"TOrviBatchImportProcedure", u"", u"", 2},
    {u"batchUpdateImage", u"TOrviBatchUpdateImageProcedure", u"other", u"批量上传图片", 2},
    {u"toggleFormListMultiCheck", u"TOrviToggleFormListMultiCheckProcedure", u"", u"", 2},
    {u"exportToExcel", u"TOrviExportExcelProcedure", u"", u"", 0},
    {u"exportToCSV", u"TOrviExportCSVProcedure", u"", u"", 0},
    {u"showCustomFilter", u"TOrviShowCustomFilterProcedure", u"", u"", 6},
    {u"pivotTableView", u"TOrviPivotTableViewProcedure", u"", u"", 6},
    {u"quickEdit", u"TOrviQuickEditProcedure", u"", u"", 2},
    {u"previewTemplate", u"TOrviPreviewTemplateDefine", u"", u"", 1},
    {u"openFormlistForm", u"TOrviOpenFormListFormProcedure", u"", u"", 2},
    {u"lockFormlistForm", u"TOrviLockFormListFormProcedure", u"", u"", 2},
    {u"appLogin", u"TOrviLoginFormProcedure", u"app", u"应用登录", 0},
    {u"openDudedododSearchPage", u"TOrviOpenDudedododQueryPageProcedure", u"", u"", 6},
    {u"acceptCall", u"TOrviVoipAcceptCallProcedure", u"voip", u"VoIP应答", 1},
    {u"releaseCall", u"TOrviReleaseCallProcedure", u"voip", u"VoIP挂机", 0},
    {u"makeCall", u"TOrviVoipMackCallProcedure", u"voip", u"VoIP打电话", 0},
    {u"sendCommandToDevice", u"TOrviSendCmdToDeviceProcedure", u"", u"发送命令到设备", 1},
    {u"importMultiFormFromExcel", u"TOrviBatchImportFormFromExcelProcedure", u"", u"从Excel中导入表单", 0},
};

QString RowText(const char16_t *AText)
{
    return QString::fromUtf16(AText);
}

// Fills a register of its own with the developer switch as given.
class TProcedureRegisterTest : public TLogicFixture
{
protected:
    // The switch lives in a file on disk, so without this a test that turned it on would influence
    // the tests after it.
    ~TProcedureRegisterTest() override { QFile::remove(TOrviDevHabit::DevIniFileName()); }

    std::unique_ptr<TOrviProcedureRegister> Filled(bool AIsDeveloper)
    {
        // Removed in both cases, so that false really means no switch, even after an earlier call
        // that set it.
        QFile::remove(TOrviDevHabit::DevIniFileName());
        if (AIsDeveloper)
            TOrviDevHabit::SetIsDeveloper(true);
        // The switch must be set before the kinds are registered, because each item's visibility
        // is decided then. A separate register keeps the shared Instance unaffected.
        auto result = std::make_unique<TOrviProcedureRegister>();
        RegisterProcedureKinds(*result);
        return result;
    }
};

} // namespace

// Comparing in both places is deliberate: the item describes the kind for lists and lookups, while
// the procedure made from its class reports name, class name and scopes itself, and the two must
// not drift apart.
TEST_F(TProcedureRegisterTest, registers_every_kind_in_order_with_its_class_group_caption_and_scopes)
{
    const TOrviProcedureRegister &instance = TOrviProcedureRegister::Instance();

    // Has to stop the test on a mismatch, since the loop indexes KindTable by the register's count
    // and could run past its end.
    ASSERT_EQ(instance.Count(), int(std::size(KindTable)));
    // A fixed number beside the table size, so that adding or losing a kind in both places at once
    // is still noticed.
    ASSERT_EQ(instance.Count(), 82);
    for (int i = 0; i < instance.Count(); ++i) {
        const TKindRow &expected = KindTable[i];
        const TOrviProcedureRegisterItem &item = instance.Items(i);
        // Rows are numbered from 1 in the trace, so a failure at index 16 is reported as row 17.
        SCOPED_TRACE(QStringLiteral("row %1 %2").arg(i + 1).arg(RowText(expected.Name)).toStdString());
        EXPECT_EQ(item.ProcedureName, RowText(expected.Name));
        EXPECT_EQ(item.ProcedureClass.ClassName, RowText(expected.ClassName));
        EXPECT_EQ(item.GroupName, RowText(expected.Group));
        EXPECT_EQ(item.ProcedureCaption, RowText(expected.Caption));
        EXPECT_EQ(item.ProcedureClass.Scopes, expected.Scopes);
        const std::unique_ptr<TOrviClientProcedure> made = item.ProcedureClass.Create();
        EXPECT_EQ(made->GetName(), RowText(expected.Name));
        EXPECT_EQ(made->ClassName(), RowText(expected.ClassName));
        EXPECT_EQ(made->Scopes(), expected.Scopes);
    }
}

// An id is found whatever its case, but the procedure reports the registered spelling: NEWFORM
// gives newForm. Unknown and empty ids give null, so callers have to check the result.
TEST_F(TProcedureRegisterTest, kind_ids_ignore_case_and_the_first_item_of_an_id_wins)
{
    const TOrviProcedureRegister &kinds = TOrviProcedureRegister::Instance();

    const std::unique_ptr<TOrviClientProcedure> newForm = kinds.CreateProcedure("NEWFORM");
    const std::unique_ptr<TOrviClientProcedure> upload = kinds.CreateProcedure("uploadFile");

    ASSERT_TRUE(newForm);
    EXPECT_EQ(newForm->ClassName(), "TOrviNewFormProcedure");
    EXPECT_EQ(newForm->GetName(), "newForm");
    EXPECT_EQ(newForm->Caption, u"新建表单"_qs);
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->Caption, u"上传附件"_qs);
    // The second uploadFile item, at index 63, can be reached by position but not by id, because
    // the search stops at index 51. Swapping the two would change the caption of each newly
    // created upload procedure.
    EXPECT_EQ(kinds.Items(63).ProcedureCaption, u"上传文件"_qs);
    EXPECT_EQ(kinds.Find("UPLOADFILE"), &kinds.Items(51));
    EXPECT_EQ(kinds.CreateProcedure("cameraScan"), nullptr);
    EXPECT_EQ(kinds.CreateProcedure(""), nullptr);
}

// An old id is recognised by IsRegistered, in any case and beside the current id, yet
// CreateProcedure gives null for it. Code that finds an id registered must therefore not assume
// that a procedure can be made from it.
TEST_F(TProcedureRegisterTest, old_ids_are_registered_but_create_nothing)
{
    const TOrviProcedureRegister &kinds = TOrviProcedureRegister::Instance();
    const struct
    {
        // Counted from 1, unlike Items, hence the subtraction below: row 17 is index 16,
        // deleteForm.
        int Row;
        const char *OldName;
    } cases[] = {{17, "delForm"}, {34, "delRow"}, {36, "delCol"}};

    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.OldName);
        const TOrviProcedureRegisterItem &item = kinds.Items(entry.Row - 1);
        EXPECT_EQ(item.OldProcedureName(), QString::fromLatin1(entry.OldName));
        EXPECT_TRUE(item.IsRegistered(QString::fromLatin1(entry.OldName)));
        EXPECT_TRUE(item.IsRegistered(QString::fromLatin1(entry.OldName).toUpper()));
        EXPECT_TRUE(item.IsRegistered(item.ProcedureName));
        EXPECT_EQ(kinds.CreateProcedure(QString::fromLatin1(entry.OldName)), nullptr);
    }
    EXPECT_FALSE(kinds.Items(18).IsRegistered("delForm"));
    // Kinds without an old id answer with an empty optional, not with an empty string.
    EXPECT_FALSE(kinds.Items(18).OldProcedureName().has_value());
}

// The plain register is filled first and checked after the switch has been turned on. Its two
// hidden kinds stay hidden, so visibility belongs to the filled register and does not follow the
// switch later.
TEST_F(TProcedureRegisterTest, the_developer_only_kinds_are_offered_with_the_developer_switch)
{
    const std::unique_ptr<TOrviProcedureRegister> plain = Filled(false);
    const std::unique_ptr<TOrviProcedureRegister> developer = Filled(true);

    for (int i = 0; i < plain->Count(); ++i) {
        SCOPED_TRACE(plain->Items(i).ProcedureName.toStdString());
        // The positions of positionVisible and appLogin, confirmed by name after the loop so that
        // a shifted table fails with a clear message.
        const bool developerOnly = i == 20 || i == 75;
        EXPECT_EQ(plain->Items(i).Visible, !developerOnly);
        EXPECT_TRUE(developer->Items(i).Visible);
    }
    EXPECT_EQ(plain->Items(20).ProcedureName, "positionVisible");
    EXPECT_EQ(plain->Items(75).ProcedureName, "appLogin");
}

// Both procedures start with the registered caption. Reading JSON that has no caption key empties
// it instead of keeping the registered one, so a stored procedure shows what was stored and no
// default.
TEST_F(TProcedureRegisterTest, a_read_procedure_takes_its_caption_from_the_json_and_a_new_one_from_the_register)
{
    const TOrviProcedureRegister &kinds = TOrviProcedureRegister::Instance();
    const std::unique_ptr<TOrviClientProcedure> read = kinds.CreateProcedure("saveForm");
    const std::unique_ptr<TOrviClientProcedure> created = kinds.CreateProcedure("saveForm");

    read->ReadFromJson(plat::TJsonNode::Parse(R"({"name":"saveForm"})"));

    EXPECT_EQ(read->Caption, QString());
    EXPECT_EQ(created->Caption, u"保存"_qs);
}

// The caption is changed first, because an unchanged one could also come from the register and
// would prove nothing about copying.
TEST_F(TProcedureRegisterTest, a_clone_keeps_the_caption_and_the_template)
{
    const std::unique_ptr<TOrviClientProcedure> save = TOrviProcedureRegister::Instance().CreateProcedure("saveForm");
    save->Caption = QStringLiteral("我的保存");
    save->InitBizTemplate(&Template);

    const std::unique_ptr<TOrviClientProcedure> copy = save->Clone();

    EXPECT_NE(copy.get(), save.get());
    EXPECT_EQ(copy->GetName(), "saveForm");
    EXPECT_EQ(copy->Caption, u"我的保存"_qs);
    EXPECT_EQ(copy->BizTemplate(), &Template);
}

// The test action has no entry in the register, so a clone made by looking up its id would be
// null. The copy has to come from the object's own class and carry over the settings that only
// this class knows, Answer and Params, besides the caption and the template.
TEST_F(TProcedureRegisterTest, a_kind_outside_the_register_is_cloned_from_its_own_class)
{
    const std::unique_ptr<TTestActionProcedure> action = Make<TTestActionProcedure>(QStringLiteral("审核"));
    action->Answer = false;
    action->Params.AddParamBind(QStringLiteral("单号"), QStringLiteral("1"), true);

    const std::unique_ptr<TOrviClientProcedure> copy = action->Clone();

    const auto *typed = dynamic_cast<const TTestActionProcedure *>(copy.get());
    // Stops here if the class is wrong, since the pointer is dereferenced below.
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Caption, u"审核"_qs);
    EXPECT_FALSE(typed->Answer);
    EXPECT_EQ(typed->Params.Count(), 1);
    EXPECT_EQ(typed->BizTemplate(), &Template);
}

// Registration may be called more than once in a process. A second pass that appended its items
// would leave 164 of them.
TEST_F(TProcedureRegisterTest, registering_again_leaves_the_register_as_it_is)
{
    RegisterLogic();

    EXPECT_EQ(TOrviProcedureRegister::Instance().Count(), 82);
}
