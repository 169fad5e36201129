// The process rule designer's open, save, publish and publish checks.

#include "ProcessRuleView.h"

#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNProject.h"
#include "OrviCatalogSelector.h"
#include "OrviDateTimeEdit.h"
#include "OrviDesignerScopes_p.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviNameValueItem.h"
#include "OrviProcessRuleDefine.h"
#include "OrviRole.h"
#include "OrviSrcTemplate.h"
#include "OrviTaskBizDefine.h"
#include "OrviTemplateAnswer_p.h"
#include "OrviTemplatePrivilege.h"
#include "ProcessTaskView.h"
#include "UserTemplatePrivilegeView.h"

#include <GxFormulaValue.h>

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace ProcessRuleViewSaveP {

const QString WarningCaption = QStringLiteral("警告");

// True when none of the four settings is on, so the entry tells nothing about its field. An entry
// with just Hidden set gives false and is therefore kept.
bool HasNoFlag(const TOrviFieldConfigItem &AItem)
{
    return !AItem.Editable && !AItem.Hidden && !AItem.MustFill && !AItem.IsClearWhenUndo;
}

// What a save compares to tell the catalogue pages of a change.
TOrviCatalogUpdateInfo RuleCatalogInfoOf(const TOrviProcessRuleDefine &ARule)
{
    TOrviCatalogUpdateInfo info;
    info.OldCatalogID = ARule.CatalogID;
    info.OldImageIndex = ARule.ImgIndex;
    info.OldSeq = ARule.Seq;
    info.OldIsShowInCatalog = ARule.IsShowInCatalog;
    return info;
}

// The first variable without an expression; empty when all have one.
const TOrviNameValueItem *UnassignedVariable(const TOrviNameValueItemManager &AVariables)
{
    // An expression of blanks counts as missing, as the value is trimmed before the test. The
    // result points into AVariables, so it is good for as long as that manager stays unchanged.
    for (int i = 0; i < AVariables.Count(); ++i)
        if (AVariables.Items(i).Value.trimmed().isEmpty())
            return &AVariables.Items(i);
    return nullptr;
}

} // namespace ProcessRuleViewSaveP

using namespace ProcessRuleViewSaveP;

// Opening.

void TProcessRuleView::LoadSrcTemplate()
{
    if (FSrcTemplate)
        return;
    // Filled through a local and moved into the member at the end: if loading throws, FSrcTemplate
    // stays null and the next call tries again instead of using a half-read template.
    auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
    TOrviFormReader::LoadTemplate(*this, *FProcessRuleDefine, *srcTemplate);
    FSrcTemplate = std::move(srcTemplate);
}

// The rule is read first, because the source template is loaded for that rule and IsNew decides
// the rest. A new rule takes its catalogue from the initial values and gets a project under its
// own name; a stored one gets its diagram from LoadBPMN. FOldBPMNData then holds the diagram as it
// was opened.
TOrviBaseTemplate &TProcessRuleView::ReadTemplate(const plat::JsonPtr &AContent)
{
    if (!FProcessRuleDefine)
        FProcessRuleDefine = std::make_unique<TOrviProcessRuleDefine>();
    TOrviProcessRuleDefine &rule = *FProcessRuleDefine;
    rule.ReadFromJson(AContent);
    LoadSrcTemplate();
    if (rule.IsNew()) {
        rule.ReadInitCatalog(AContent->Get(QStringLiteral("initValueList")));
        UpdateCaption(QStringLiteral("新建工作流定义"));
        FSrcTemplate->PrivilegeMap().BuildPrivilegeList(rule.PrivilegeManager());
        rule.ImgIndex = 80;
        FProject->NewProject(rule.GetName(), rule.GetName(), rule.GetName());
    } else {
        FSrcTemplate->PrivilegeMap().AppendPrivilegeList(rule.PrivilegeManager());
        LoadBPMN();
        UpdateCaption(QStringLiteral("设计工作流:") + rule.GetName());
    }
    FOldBPMNData = FProject->AsXML();
    return rule;
}

void TProcessRuleView::LoadBPMN()
{
    // The loader writes into this buffer. data() returns the whole content whatever the write
    // position, so no rewind is needed.
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    try {
        TOrviFileLoader::LoadStyleFile(*this, *FProcessRuleDefine, stream, FirstAccessType());
        FProject->SetAsXML(stream.data());
    } catch (const EOrviException &E) {
        throw EOrviException(QStringLiteral("加载BPMN样式文件出错"), E);
    } catch (const std::exception &E) {
        throw EOrviException(QStringLiteral("加载BPMN样式文件出错:") + QString::fromUtf8(E.what()));
    }
}

TOrviCatalogUpdateInfo TProcessRuleView::CatalogInfo(const TOrviBaseTemplate &) const
{
    return RuleCatalogInfoOf(*FProcessRuleDefine);
}

void TProcessRuleView::UpdateTemplateView()
{
    FillRuleView();
    ShowProjectPage();
}

void TProcessRuleView::FillRuleView()
{
    const TOrviViewUpdateScope update(*this);
    edtName->setText(FProcessRuleDefine->GetName());
    edtCatalog->SetText(FProcessRuleDefine->Catalog);
    UpdatePublishButton();
}

void TProcessRuleView::UpdatePublishButton()
{
    const bool published = FProcessRuleDefine && FProcessRuleDefine->Enabled;
    btnPublish->setText(published ? QStringLiteral("已发布") : QStringLiteral("发布流程"));
    btnPublish->setEnabled(!published);
}

void TProcessRuleView::SetIsChanged(bool AValue)
{
    TOrviTemplateDesignBaseView::SetIsChanged(AValue);
    // An edit to a published rule makes publishing available again. Enabled itself is left alone
    // until BeforeSaveForm writes it, so the button can offer publishing while the rule in memory
    // still counts as published.
    if (AValue && !btnPublish->isEnabled()) {
        btnPublish->setEnabled(true);
        btnPublish->setText(QStringLiteral("发布流程"));
    }
}

// The catalogue and the privileges.

void TProcessRuleView::SelectCatalog()
{
    TOrviTableMap *catalog = nullptr;
    try {
        catalog = &GetCatalogTreeTable();
    } catch (const std::exception &) {
        ShowWarningMsg(QStringLiteral("源模板中未找到目录树对象，请检查!"), WarningCaption);
        return;
    }
    FCatalogSelector->InitBizPageService(CreateBizPageService());
    FCatalogSelector->Init(*catalog, nullptr);
    FCatalogSelector->Select(FProcessRuleDefine->CatalogID);
}

void TProcessRuleView::EditPrivileges()
{
    // The privilege tables are looked up in the source template, so it must be there first; once
    // loaded, the call returns at once. Without the tables the method ends quietly, before the
    // form edit is stopped.
    LoadSrcTemplate();
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return;
    StopFormEdit();
    if (TUserTemplatePrivilegeView::Execute(CreateBizPageService(), FProcessRuleDefine.get(), 3, nullptr, policyTable,
                                            roleTable, FProcessRuleDefine->PrivilegeManager()))
        Changed();
}

// Saving.

bool TProcessRuleView::Save()
{
    FIsLaunch = false;
    return TOrviTemplateDesignBaseView::Save();
}

bool TProcessRuleView::Publish()
{
    FIsLaunch = true;
    // Resets the flag on every way out, including a failed check or an exception. Left set, it
    // would make CheckForm and BeforeSaveForm go on treating the rule as being published.
    const auto done = qScopeGuard([this] { FIsLaunch = false; });
    return TOrviTemplateDesignBaseView::Save();
}

bool TProcessRuleView::CheckForm()
{
    if (TemplateName().isEmpty()) {
        ShowHintMsg(QStringLiteral("流程定义名称不能为空，请检查！"), QStringLiteral("提示"));
        edtName->setFocus();
        return false;
    }
    // A draft needs a name and nothing more; the diagram is checked just for publishing. The chain
    // stops at the first failing check, so the user gets one warning at a time.
    return !FIsLaunch || (CheckStartEvent() && CheckTasks() && CheckFlows());
}

void TProcessRuleView::Warn(IOrviBPMNShape *ABPMN, const QString &AMessage)
{
    if (ABPMN)
        FProject->SetSelectShape(ABPMN);
    ShowWarningMsg(AMessage, WarningCaption);
}

bool TProcessRuleView::CheckStartEvent()
{
    TOrviEventBizDefine *start = FindStartEventBizDefine();
    if (!start) {
        Warn(nullptr, QStringLiteral("流程定义还未定义开始事件，请检查!"));
        return false;
    }
    IOrviBPMNShape *shape = FProject->GetBPMNShape(start->LinkItemId);
    if (start->FormTemplateName.isEmpty()) {
        Warn(shape, QStringLiteral("流程定义开始事件，还未选择流程开始模板，请选择!"));
        return false;
    }
    if (const TOrviNameValueItem *variable = UnassignedVariable(start->VariableConfig())) {
        Warn(shape, QStringLiteral("开始事件的值传递中,变量[%1]还未赋值，请检查!").arg(variable->Name));
        return false;
    }
    return true;
}

bool TProcessRuleView::CheckTasks()
{
    TOrviTaskBizDefineManager &tasks = FProcessRuleDefine->ProcessItemBizInfo().TaskManager();
    // Runs from the end because tasks whose shape is gone from the diagram are deleted on the way.
    // Going down, a deletion doesn't shift the entries still to be visited: with three tasks,
    // deleting index 1 leaves index 0 in place.
    for (int i = tasks.Count() - 1; i >= 0; --i) {
        TOrviTaskBizDefine &task = tasks.Items(i);
        IOrviBPMNShape *shape = FProject->GetBPMNShape(task.LinkItemId);
        if (!shape) {
            tasks.DelByID(task.LinkItemId);
            continue;
        }
        int page = ptpFormAction;
        const QString failure = CheckTask(task, shape->GetCaption(), page);
        if (!failure.isEmpty()) {
            // Selection and page change come before the message, so the user sees the place it
            // speaks of. Warn gets null because the shape is already selected.
            FProject->SetSelectShape(shape);
            if (FTaskView)
                FTaskView->SelectPage(TOrviProcessTaskPage(page));
            Warn(nullptr, failure);
            return false;
        }
    }
    return true;
}

// Returns the first problem as a message, or an empty string when the task passes. APage is set
// before the checks it belongs to, so on failure it names the page to open: the caller starts it
// at ptpFormAction, a variable without an expression leaves it at ptpVariable, a missing assignee
// at ptpAssignee.
QString TProcessRuleView::CheckTask(TOrviTaskBizDefine &ATask, const QString &ACaption, int &APage)
{
    if (!ATask.FormConfig().IsUseStartEventForm && ATask.FormConfig().NewActionForm().FormTemplateName.isEmpty())
        return QStringLiteral("任务[%1]使用了其他表单, 还未选择，请检查!").arg(ACaption);
    APage = ptpVariable;
    if (const TOrviNameValueItem *variable = UnassignedVariable(ATask.VariableManager()))
        return QStringLiteral("任务[%1]的值传递中,变量[%2]还未赋值，请检查!").arg(ACaption, variable->Name);
    APage = ptpAssignee;
    const TOrviAssigneeConfig &assignee = ATask.Assignee();
    if (!assignee.ByField().Enabled && !assignee.ByRole().Enabled && !assignee.ByRelationship().Enabled &&
        !assignee.ByAccount().Enabled)
        return QStringLiteral("任务[%1]未选择执行人, 请检查!").arg(ACaption);
    if (assignee.ByAccount().Enabled && assignee.ByAccount().Account.isEmpty())
        return QStringLiteral("任务[%1]执行人中,根据帐号选项中帐号还未指定, 请检查!").arg(ACaption);
    if (assignee.ByField().Enabled && assignee.ByField().Field.isEmpty())
        return QStringLiteral("任务[%1]执行人中,根据表单内容选项中还未指定数据项, 请检查!").arg(ACaption);
    // Role restrictions count just while the role rule is on, so unfinished entries of a rule
    // switched off don't block publishing.
    if (!assignee.ByRole().Enabled)
        return QString();
    for (TOrviByRole *role : assignee.ByRole()) {
        const QString name = role->Role() ? role->Role()->Name : QString();
        if (role->PostRestriction().PostType == ptDesignation && role->PostRestriction().DesignationList().GetCount() == 0)
            return QStringLiteral("任务[%1]执行人中,根据角色中,角色[%2]还未指定岗位, 请检查!").arg(ACaption, name);
        if (role->DepartmentRestriction().DepartmentType == dtDesignation &&
            role->DepartmentRestriction().DesignationList().GetCount() == 0)
            return QStringLiteral("任务[%1]执行人中,根据角色中,角色[%2]还未指定部门, 请检查!").arg(ACaption, name);
    }
    return QString();
}

bool TProcessRuleView::CheckFlows()
{
    // An id that yields no flow is passed over. A line needs both ends attached: one with a source
    // but no target passes the first test, then is selected and reported by the second.
    TOrviBPMNIdList flows;
    FProject->EnumBPMN(pstSequenceFlow, &flows);
    for (const TOrviBPMNIdItem &id : flows) {
        IOrviBPMNFlow *flow = FProject->GetBPMNFlow(id.Id);
        if (!flow)
            continue;
        if (!flow->GetSourceRef()) {
            Warn(flow, QStringLiteral("连接线的起点没有连接到任何图形上, 请检查!"));
            return false;
        }
        if (!flow->GetTargetRef()) {
            Warn(flow, QStringLiteral("连接线的终点没有连接到任何图形上, 请检查!"));
            return false;
        }
    }
    return true;
}

// Brings the rule and the diagram into line with the view before they are written. The one name
// goes into the rule's name and Code and into the project's process name, process id and project
// name. Enabled follows FIsLaunch, so a plain save stores even a published rule as not published.
void TProcessRuleView::BeforeSaveForm()
{
    TOrviProcessRuleDefine &rule = *FProcessRuleDefine;
    const QString name = TemplateName();
    rule.SetName(name);
    rule.Code = name;
    rule.Enabled = FIsLaunch;
    rule.SetFormListViewClassID(QStringLiteral("formListGridView"));
    rule.FormViewClassID = GetFormViewClassID();
    const TOrviEventBizDefine *start = FindStartEventBizDefine();
    rule.StartEventTemplateName = start ? start->FormTemplateName : QString();
    FProject->SetProcessName(name.toUtf8());
    FProject->SetProcessId(name.toUtf8());
    FProject->SetProjectName(name.toUtf8());
    TOrviTaskBizDefineManager &tasks = rule.ProcessItemBizInfo().TaskManager();
    // A draft can still hold tasks without a shape, since CheckTasks, which removes them, runs
    // just for publishing. Such tasks keep the caption they have.
    for (int i = 0; i < tasks.Count(); ++i)
        if (IOrviBPMNShape *shape = FProject->GetBPMNShape(tasks.Items(i).LinkItemId))
            tasks.Items(i).Caption = shape->GetCaption();
    DropFillInItemsWithoutFlags();
}

void TProcessRuleView::DropFillInItemsWithoutFlags()
{
    const TOrviTaskBizDefineManager &tasks = FProcessRuleDefine->ProcessItemBizInfo().TaskManager();
    for (int i = 0; i < tasks.Count(); ++i) {
        const TOrviFormDataConfig &areas = tasks.Items(i).DataConfig();
        for (int a = 0; a < areas.Count(); ++a)
            areas.Items(a).RemoveItemsIf(HasNoFlag);
    }
}

// Answers a single name and returns false for others, leaving AData untouched. The rule is
// serialised at the moment of the call, so the text has the changes made to it up to then.
bool TProcessRuleView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName != u"x-orvi-form-data" || !FProcessRuleDefine)
        return false;
    AData = TGxFormulaValue();
    AData.ValueType = fvString;
    AData.VString = FProcessRuleDefine->SaveToJsonStr();
    return true;
}

std::unique_ptr<QIODevice> TProcessRuleView::GetStyleStream(const QString &, QString &AContentType, QString &AFileName)
{
    auto stream = std::make_unique<QBuffer>();
    // setData has to come before open, as QBuffer ignores it on an open device. The stream is a
    // snapshot: later edits to the diagram don't reach it.
    stream->setData(FProject->AsXML());
    stream->open(QIODevice::ReadOnly);
    AContentType = QStringLiteral("application/x-orvi-bpmn2.0");
    AFileName = TemplateName() + QStringLiteral(".bpmn");
    return stream;
}

TOrviBaseTemplate &TProcessRuleView::PostTemplate()
{
    TOrviTemplateAnswer answer(*FProcessRuleDefine);
    TOrviFormSaver::SaveTemplate(*this, answer);
    // Renewed after SaveTemplate has returned. If that throws, FOldBPMNData keeps the diagram of
    // the last successful open or save.
    FOldBPMNData = FProject->AsXML();
    return *FProcessRuleDefine;
}

void TProcessRuleView::UpdateAfterSave()
{
    UpdateCaption(QStringLiteral("流程定义:") + FProcessRuleDefine->GetName());
    UpdatePublishButton();
    ReselectElement();
}
