/*
 * Carries a form template through the designer from opening to saving. ReadTemplate fills
 * FTemplateForm, loads the source template it is based on and then the style file; FixupTemplate
 * afterwards repairs what may have gone stale, and PostTemplate saves. Client formula events refer
 * to components by id and by name: ids are renewed from names on opening, names from ids before
 * saving or editing the formula. The other editors are reached through TOrviTemplateDesignerHooks,
 * where an unset hook means that the editor is not offered.
 */
#include "OrviFormTemplateDesignerView.h"

#include "UserTemplateInfoView.h"

#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewUrl.h"
#include "OrviClientEventHandler.h"
#include "OrviClientFormula.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDesignerScopes_p.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviModelExceptions.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTemplateAnswer_p.h"
#include "OrviTemplateHelper.h"
#include "OrviTemplatePrivilege.h"
#include "OrviTemplateStructDesignFixup.h"
#include "OrviUserTemplate.h"

#include <GxFormulaValue.h>

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>

namespace OrviFormTemplateDesignerModule {

// The style file errors leave as their own class, the context in front of
// the cause (also of a server's answer, which would otherwise keep its text).
[[noreturn]] void RaiseStyleFileError(const QString &AContext, const std::exception &E)
{
    // An ignore exception must stay one, so it is raised anew and not turned into a style file
    // error.
    if (dynamic_cast<const EOrviIgnoreException *>(&E))
        RaiseIgnore();
    if (const auto *family = dynamic_cast<const EOrviException *>(&E))
        throw EOrviLoadStyleFileException(AContext, *family);
    // Exception carries its message as a QString; other standard exceptions have only what(), read
    // here as local 8-bit text.
    const auto *plain = dynamic_cast<const Exception *>(&E);
    const QString message = plain ? plain->Message() : QString::fromLocal8Bit(E.what());
    // The two-argument arg fills both places in one pass, so a "%1" inside the cause stays as it
    // is. Context "下载样式文件出错" and cause "timeout" give "下载样式文件出错 错误信息:timeout".
    throw EOrviLoadStyleFileException(QStringLiteral("%1 错误信息:%2").arg(AContext, message));
}

// Switches one capability and keeps the other bits of the set. The enum values are bit positions,
// not masks: lcbClientDataSrc is 1 and so stands for bit value 2. With both capabilities on the
// set is 3; switching this one off gives 3 & ~2 = 1.
void SetCapablity(TOrviLogicCapablitys &ASet, TOrviLogicCapablity ACapablity, bool AOn)
{
    const TOrviLogicCapablitys bit = TOrviLogicCapablitys(1) << ACapablity;
    ASet = AOn ? (ASet | bit) : (ASet & ~bit);
}

} // namespace OrviFormTemplateDesignerModule

std::unique_ptr<TOrviFormTemplateDesignerView::TTemplateDataSpecHelper>
TOrviFormTemplateDesignerView::TTemplateDataSpecHelper::CreateOwner(TOrviFormTemplateDesignerView &AOwner)
{
    return std::unique_ptr<TTemplateDataSpecHelper>(new TTemplateDataSpecHelper(AOwner));
}

std::unique_ptr<IOrviDataSpecSelectView> TOrviFormTemplateDesignerView::TTemplateDataSpecHelper::BuildSelectView()
{
    std::unique_ptr<IOrviDataSpecSelectView> view = TOrviDataSpecHelper::BuildSelectView();
    // A view may be missing; one that is built learns here which template it works for.
    if (view)
        view->UpdateOwnerTemplate(FOwnerView.TemplateForm());
    return view;
}

TOrviFormTemplateDesignerView::TOrviFormTemplateDesignerView(QWidget *AOwner) : TOrviTemplateDesignBaseView(AOwner) {}

TOrviFormTemplateDesignerView::~TOrviFormTemplateDesignerView() = default;

// Opening.

std::unique_ptr<TOrviUserTemplate> TOrviFormTemplateDesignerView::CreateTemplate()
{
    return std::make_unique<TOrviUserTemplate>();
}

// Loads the source template once; later calls return at once. FTemplateForm has to exist already,
// as the reader is given it.
void TOrviFormTemplateDesignerView::LoadSrcTemplate()
{
    if (FSrcTemplate)
        return;
    // Loaded into a local first, so a load that throws leaves FSrcTemplate empty and the next call
    // tries again.
    auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
    TOrviFormReader::LoadTemplate(*this, *FTemplateForm, *srcTemplate);
    FSrcTemplate = std::move(srcTemplate);
}

TOrviUserTemplate &TOrviFormTemplateDesignerView::NewTemplateForm()
{
    // Frees the template held before, so pointers into that one must not be used any more.
    FTemplateForm = CreateTemplate();
    return *FTemplateForm;
}

TOrviBaseTemplate &TOrviFormTemplateDesignerView::ReadTemplate(const plat::JsonPtr &AContent)
{
    // The content is read first because loading the source template and the choice between new and
    // existing both depend on it.
    NewTemplateForm().ReadFromJson(AContent);
    LoadSrcTemplate();
    const bool isReport = TOrviTemplateFuncHelper::GetIsResportTemplate(FTemplateForm.get());
    if (FTemplateForm->IsNew()) {
        // A new template takes its initial values from the content, starts without a stored style
        // and has its privilege list built from scratch. An existing one keeps its list and is
        // only appended to.
        InitTemplate(AContent->Get(QStringLiteral("initValueList")));
        LoadStyleFile(nullptr);
        FSrcTemplate->PrivilegeMap().BuildPrivilegeList(FTemplateForm->PrivilegeManager());
        UpdateCaption(isReport ? QStringLiteral("新建报表") : QStringLiteral("新建模板"));
    } else {
        FSrcTemplate->PrivilegeMap().AppendPrivilegeList(FTemplateForm->PrivilegeManager());
        LoadTemplateStyleFile();
        UpdateCaption((isReport ? QStringLiteral("设计报表:") : QStringLiteral("设计模板:")) + FTemplateForm->GetName());
    }
    return *FTemplateForm;
}

void TOrviFormTemplateDesignerView::InitTemplate(const plat::JsonPtr &AInitValues)
{
    FTemplateForm->ReadInitCatalog(AInitValues);
}

void TOrviFormTemplateDesignerView::LoadTemplateStyleFile()
{
    if (!NeedLoadStyleFile())
        return;
    // A template may name its style file by its id alone.
    if (TOrviFileLoader::StyleFileAddresses(*this, *FTemplateForm).isEmpty()) {
        // No addresses means there is nothing to download, so the layout is loaded without a
        // stream.
        LoadStyleFile(nullptr);
        return;
    }
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    try {
        DownloadStyleFile(stream);
    } catch (const EOrviLoadStyleFileException &) {
        // DownloadStyleFile has already put its context in front of the cause; wrapping it again
        // would do so twice.
        throw;
    } catch (std::exception &E) {
        // Reached by failures outside the download itself, such as a downloaded file that cannot
        // be loaded.
        OrviFormTemplateDesignerModule::RaiseStyleFileError(QStringLiteral("加载样式文件出错"), E);
    }
}

void TOrviFormTemplateDesignerView::DownloadStyleFile(QIODevice &AStream)
{
    try {
        TOrviFileLoader::LoadStyleFile(*this, *FTemplateForm, AStream, datF5);
    } catch (std::exception &E) {
        // Set even when the user chooses to go on, so it records that the stored style was not
        // loaded; PostTemplate clears it after a successful save.
        FIsFailLoadStyleFile = true;
        if (!QueryYesNoMsg(QStringLiteral("下载样式文件出错，是否忽略此错误，继续加载?"), QStringLiteral("询问")))
            OrviFormTemplateDesignerModule::RaiseStyleFileError(QStringLiteral("下载样式文件出错"), E);
        LoadStyleFile(nullptr);
        return;
    }
    // The download leaves the stream at its end; without the seek, loading would find nothing to
    // read.
    AStream.seek(0);
    LoadStyleFile(&AStream);
}

TOrviCatalogUpdateInfo TOrviFormTemplateDesignerView::CatalogInfo(const TOrviBaseTemplate &) const
{
    return TemplateCatalogInfoOf(*FTemplateForm);
}

// Fix-ups after opening.

void TOrviFormTemplateDesignerView::FixupTemplate()
{
    TOrviTemplateDesignBaseView::FixupTemplate();
    // A new template has no stored references to repair; it just records the version and name of
    // the source template it starts from.
    if (FTemplateForm->IsNew()) {
        FTemplateForm->ClassTemplateInfo.SetFormClassInfo(FSrcTemplate->Version(), FSrcTemplate->GetName());
        return;
    }
    SyncEventObjIDs();
    FixupMissTypeDataSpecs();
    FixupTemplateStruct();
}

// Builds a separate formula object from the template's JSON. Changes to it reach the template only
// through StoreClientFormula. The table maps and privileges are supplied before the JSON is read,
// and they belong to FTemplateForm, so use the object while that template lives.
std::unique_ptr<TOrviClientFormula> TOrviFormTemplateDesignerView::ReadClientFormula() const
{
    auto formula = std::make_unique<TOrviClientFormula>();
    formula->InitTableMapHelper(FTemplateForm.get(), FTemplateForm.get(), FTemplateForm.get());
    formula->InitPrivilegeManager(&FTemplateForm->PrivilegeManager());
    formula->ReadFromJson(FTemplateForm->ClientFormulaJo());
    return formula;
}

void TOrviFormTemplateDesignerView::StoreClientFormula(const TOrviClientFormula &AFormula)
{
    const plat::JsonPtr saved = AFormula.SaveToJson();
    // Members are set one by one into the existing JSON, so stored keys the formula does not write
    // survive: {"a":1,"b":2} stored and {"a":3} saved give {"a":3,"b":2}.
    for (const plat::TJsonMember &member : saved->Members())
        FTemplateForm->ClientFormulaJo()->Set(member.Key, member.Value);
}

// Applies ASync to each event bound to a single object, drops those left without an id or a name,
// and writes the formula back only if something changed.
void TOrviFormTemplateDesignerView::SyncSingleObjEvents(const std::function<void(TOrviSingleObjEventHandler &)> &ASync)
{
    const std::unique_ptr<TOrviClientFormula> formulaObj = ReadClientFormula();
    TOrviClientFormula &formula = *formulaObj;
    bool isChanged = false;
    // Counts down because handlers are removed on the way: after removing 1 of 0 to 2, index 0 is
    // still right, whereas counting up would skip the handler that moved into place 1.
    for (int i = formula.Count() - 1; i >= 0; --i) {
        auto *handler = dynamic_cast<TOrviSingleObjEventHandler *>(formula.Items(i));
        if (!handler)
            continue;
        // Copies, not references, since ASync overwrites these fields and the comparison below
        // needs the earlier values.
        const QString objId = handler->ObjID;
        const QString objName = handler->ObjName;
        ASync(*handler);
        isChanged = isChanged || handler->ObjID != objId || handler->ObjName != objName;
        // A lookup that yields an empty id or name leaves the event without its object, so the
        // event goes.
        if (handler->ObjID.isEmpty() || handler->ObjName.isEmpty()) {
            formula.RemoveEvent(handler);
            isChanged = true;
        }
    }
    if (isChanged)
        StoreClientFormula(formula);
}

// On opening, the name is the key and the id is renewed from it. An event without a name is not
// looked up and is then removed by SyncSingleObjEvents.
void TOrviFormTemplateDesignerView::SyncEventObjIDs()
{
    SyncSingleObjEvents([this](TOrviSingleObjEventHandler &AHandler) {
        if (!AHandler.ObjName.isEmpty())
            AHandler.ObjID = GetComponentIDByName(AHandler.ObjName);
    });
}

// The other direction: the id is the key, so an event follows a component that was renamed in the
// designer.
void TOrviFormTemplateDesignerView::SyncEventObjNames()
{
    SyncSingleObjEvents(
        [this](TOrviSingleObjEventHandler &AHandler) { AHandler.ObjName = GetComponentNameByID(AHandler.ObjID); });
}

void TOrviFormTemplateDesignerView::FixupMissTypeDataSpecs()
{
    // ReportMissingSpec points FFixupingFieldMap at the field being repaired. The guard clears it
    // on an exception too, so that a later choice in the select view does not land in that field.
    const auto clearFixuping = qScopeGuard([this] { FFixupingFieldMap = nullptr; });
    bool isConverted = false;
    for (TOrviTableMap *table : FTemplateForm->TableMaps()) {
        if (FTemplateForm->IsAttachmentTable(table))
            continue;
        for (const auto &field : *table) {
            const TOrviFieldSpecMap *specMap = field->SpecMap();
            const auto *dataSrc =
                specMap ? dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(specMap->DataSrc()) : nullptr;
            // Counts just the fields converted without asking; one conversion is enough to mark
            // the template as changed.
            if (dataSrc && FixupMissTypeField(*table, *field, *dataSrc))
                isConverted = true;
        }
    }
    if (isConverted)
        SetIsChanged(true);
}

// Gives a data source of unknown kind its proper type by looking its name up in the catalogue.
// Returns true if it was converted, false if the name was not found and the user was asked
// instead.
bool TOrviFormTemplateDesignerView::FixupMissTypeField(const TOrviTableMap &ATable, TOrviFieldMap &AField,
                                                       const TOrviMissTypeQueryFuncDataSrc &ADataSrc)
{
    InitDataSpecHelper();
    TOrviDataSpecType kind = lrtSystemVariant;
    try {
        kind = FDataSpecHelper->GetSpecCatalogManager().GetDataSpecType(QStringLiteral("0"), ADataSrc.DataSpecName);
    } catch (const EOrviTemplateFuncNotFoundException &) {
        ReportMissingSpec(ATable, AField, ADataSrc);
        return false;
    }
    // Convert runs while ADataSrc is still in place; SetDataSrc then replaces it in the field, so
    // ADataSrc must not be touched afterwards.
    AField.InitSpecMap().SetDataSrc(ADataSrc.Convert(kind));
    return true;
}

void TOrviFormTemplateDesignerView::ReportMissingSpec(const TOrviTableMap &ATable, TOrviFieldMap &AField,
                                                      const TOrviMissTypeQueryFuncDataSrc &ADataSrc)
{
    ShowHintMsgFmt(QStringLiteral("表[%1]数据项[%2]的填写规范(%3)未能找到,请重新设置一个"), QStringLiteral("提示"),
                   ATable.Caption(), AField.Caption(), ADataSrc.GetFullCaption());
    // Has to be set before Execute, because DoSelectDataSpec stores the user's choice in this
    // field and ignores choices while it is null.
    FFixupingFieldMap = &AField;
    // Without a view nothing can be chosen; the data source then stays the same and the second
    // hint is shown. That check compares addresses only and never reads the old source, which a
    // choice has freed.
    if (IOrviDataSpecSelectView *view = FDataSpecHelper->GetSpecSelectView())
        view->Execute(&ADataSrc);
    // A chosen interface replaced (and freed) the data source.
    if (AField.SpecMap()->DataSrc() == &ADataSrc)
        ShowHintMsgFmt(QStringLiteral("您忽略了表[%1]数据项[%2]的填写规范错误，您仍然可以在【数据管理】中重新设置"),
                       QStringLiteral("提示"), ATable.Caption(), AField.Caption());
}

void TOrviFormTemplateDesignerView::FixupTemplateStruct()
{
    // Describes the source template as it is now, so that the fix-up can bring the form's
    // structure in line with it.
    TOrviFormClassInfo classInfo;
    classInfo.SetFormClassInfo(FSrcTemplate->Version(), FSrcTemplate->GetName());
    TOrviCustomTemplateStructDesignFixup fixup;
    fixup.InitBizPageService(CreateBizPageService());
    fixup.Fixup(*FTemplateForm, classInfo);
}

// Saving.

bool TOrviFormTemplateDesignerView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    // Answers a single name, and that only once a template has been read; for anything else AData
    // is left alone.
    if (AName != u"x-orvi-form-data" || !FTemplateForm)
        return false;
    AData = TGxFormulaValue();
    AData.ValueType = fvString;
    AData.VString = FTemplateForm->SaveToJsonStr();
    return true;
}

std::unique_ptr<QIODevice> TOrviFormTemplateDesignerView::GetStyleStream(const QString &, QString &AContentType,
                                                                        QString &AFileName)
{
    AContentType.clear();
    AFileName.clear();
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    GetStyleFileStream(*stream, AContentType, AFileName);
    // Rewound so that the reader starts at the first byte, whatever GetStyleFileStream wrote.
    stream->seek(0);
    return stream;
}

// Writes no style content, so the stream handed out by GetStyleStream is empty with this
// implementation.
void TOrviFormTemplateDesignerView::GetStyleFileStream(QIODevice &, QString &, QString &AFileName)
{
    AFileName.clear();
}

TOrviBaseTemplate &TOrviFormTemplateDesignerView::PostTemplate()
{
    const TOrviHourGlass hourGlass;
    // Comes before the save so that the posted formula carries the components' present names.
    SyncEventObjNames();
    // Checked before the post: raised after it, the template would reach
    // the server while the view keeps the address of a new one.
    if (TOrviSortTreeDefineHelper::IsNeedBackupForFieldName(FTemplateForm->FormListConfig().SortTreeDefine()))
        RaiseOrviError(QStringLiteral("不应该再执行一次保存模板，联系开发人员检查"));
    // Removes spaces inside the name too: "销售 订单" is saved as "销售订单".
    FTemplateForm->SetName(FTemplateForm->GetName().remove(u' '));
    TOrviTemplateAnswer answer(*FTemplateForm);
    TOrviFormSaver::SaveTemplate(*this, answer);
    LoadSrcTemplate();
    // The save can alter the template through the answer object, so the source template's
    // privileges are appended again. LoadSrcTemplate does nothing if they are already at hand.
    FSrcTemplate->PrivilegeMap().AppendPrivilegeList(FTemplateForm->PrivilegeManager());
    FIsFailLoadStyleFile = false;
    return *FTemplateForm;
}

void TOrviFormTemplateDesignerView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    broadcaster.BroadcastUpdateForm(FTemplateForm->ClassTemplateName(), FTemplateForm->FormID());
}

void TOrviFormTemplateDesignerView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    if (!IsLoad())
        return;
    TOrviTemplateDesignBaseView::DoObserveViewMsg(AMsg);
    // The message type is tested here, and the cast below relies on it.
    if (FOldTemplateName.isEmpty() || AMsg.GetMsgType() != bctDelForm || !FSrcTemplate)
        return;
    const auto &deleted = static_cast<const TOrviDelFormBroadcastMsg &>(AMsg);
    // Both the form id and the source template name must match before the page closes for a form
    // deleted elsewhere.
    if (deleted.FFormID == FTemplateForm->FormID() && deleted.FTemplateName == FSrcTemplate->GetName()) {
        // Set before closing, so that whatever runs during CloseView already sees the form as
        // deleted.
        SetHasDelCmd(true);
        CloseView();
    }
}

// What other parts of the designer open.

bool TOrviFormTemplateDesignerView::EditPrivileges(TOrviUserTemplateCommandHelper *ACmdHelper)
{
    if (!TOrviTemplateDesignerHooks::PrivilegeEditor)
        return false;
    // False covers a missing editor, missing privilege tables, a cancelled edit and an exception
    // alike; the caller cannot tell them apart.
    try {
        return RunPrivilegeEditor(ACmdHelper);
    } catch (const std::exception &) {
        return false;
    }
}

bool TOrviFormTemplateDesignerView::RunPrivilegeEditor(TOrviUserTemplateCommandHelper *ACmdHelper)
{
    LoadSrcTemplate();
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return false;
    // With a command helper the editor works on a clone, and the result is passed on to be
    // recorded as one undoable step. Without one it edits the live template directly.
    const std::unique_ptr<TOrviUserTemplate> clone = ACmdHelper ? FTemplateForm->Clone() : nullptr;
    TOrviUserTemplate &working = clone ? *clone : *FTemplateForm;
    // Makes SelectFieldMaps offer fields of the copy being edited. The guard is declared after the
    // clone and so runs first, clearing the pointer before the clone is freed.
    FTempTemplateForm = &working;
    const auto clearWorking = qScopeGuard([this] { FTempTemplateForm = nullptr; });
    StopFormEdit();
    if (!TOrviTemplateDesignerHooks::PrivilegeEditor(CreateBizPageService(), working, 3, *this, *policyTable,
                                                     *roleTable, working.PrivilegeManager()))
        return false;
    if (ACmdHelper && TOrviTemplateDesignerHooks::TemplateSaveRecorder)
        TOrviTemplateDesignerHooks::TemplateSaveRecorder(*ACmdHelper, working, QStringLiteral("保存权限设置"));
    return true;
}

void TOrviFormTemplateDesignerView::OpenFormList()
{
    // CanClose is asked last, so the user is not bothered when there is no form list to open.
    if (!TOrviTemplateDesignerHooks::FormOpener || !CanClose())
        return;
    TOrviTemplateDesignerHooks::FormOpener(*this,
                                           TOrviFormUrl::GetFormListUri(nullptr, *this, FTemplateForm->GetName()));
}

bool TOrviFormTemplateDesignerView::EditClientFormula(TOrviEventRegister *AEventRegister,
                                                      TOrviUserTemplateCommandHelper *ACmdHelper)
{
    if (!TOrviTemplateDesignerHooks::ClientFormulaEditor)
        return false;
    StopFormEdit();
    // The editor reads the template's formula JSON, so the names in it are renewed before the
    // parameters are collected.
    SyncEventObjNames();
    TOrviClientFormulaViewParam param;
    GetClientFormulaViewParam(param);
    return TOrviTemplateDesignerHooks::ClientFormulaEditor(param, AEventRegister, ACmdHelper);
}

TOrviTemplateInfoParam TOrviFormTemplateDesignerView::TemplateInfoParam()
{
    TOrviTemplateInfoParam param;
    param.CatalogTableMap = &GetCatalogTreeTable();
    // The helper is created on first use; DataSpecHelper() below is read only after that.
    InitDataSpecHelper();
    param.DataSpecHelper = DataSpecHelper();
    param.Template = TemplateForm();
    param.BizPageService = CreateBizPageService();
    return param;
}

void TOrviFormTemplateDesignerView::GetClientFormulaViewParam(TOrviClientFormulaViewParam &AParam)
{
    using OrviFormTemplateDesignerModule::SetCapablity;
    const TAllowedLayoutDesignerList &allowed = FTemplateForm->AllowedLayoutDesigners();
    // An unrestricted template allows the layout as well. Both capabilities hang on this one
    // answer, so they are switched on or off together.
    const bool hasSpaceLayout = !allowed.HasRestrict() || allowed.Contains(QStringLiteral("treeSpace"));
    SetCapablity(FCapablitys, lcbCommitNewForm, hasSpaceLayout);
    SetCapablity(FCapablitys, lcbClientDataSrc, hasSpaceLayout);
    InitDataSpecHelper();
    AParam.Caller = this;
    AParam.Capablitys = FCapablitys;
    AParam.HasHorzFill = TOrviTableMapHelper::HasHorzFill(FTemplateForm->TableMaps());
    AParam.IsTreeDisplay = FTemplateForm->GetIsTreeStruct();
    AParam.DataSpecHelper = FDataSpecHelper.get();
    AParam.ClientFormula = FTemplateForm->ClientFormulaJo();
    AParam.BizTemplate = FTemplateForm.get();
    AParam.PrivilegeManager = &FTemplateForm->PrivilegeManager();
    AParam.FormDesignerInfo = nullptr;
    AParam.BizPageService = CreateBizPageService();
}

void TOrviFormTemplateDesignerView::DesignDataSpecs()
{
    InitDataSpecHelper();
    // A view of its own, not the shared select view, and destroyed as soon as ShowDesignView
    // returns.
    if (const std::unique_ptr<IOrviDataSpecSelectView> view = FDataSpecHelper->BuildSelectView())
        view->ShowDesignView(*this);
}

// Makes sure the template is stored before something that needs it on the server. A template that
// is neither new nor changed counts as saved without a post; otherwise the result is that of Save.
bool TOrviFormTemplateDesignerView::SaveTemplate(TOrviUserTemplate &ATemplate)
{
    const bool saved = !(ATemplate.IsNew() || GetIsChanged()) || Save();
    // A caller working on a copy gets the view's present state, even when Save answered false.
    // Assigning the template to itself is avoided.
    if (&ATemplate != FTemplateForm.get())
        ATemplate.Assign(*FTemplateForm);
    return saved;
}

void TOrviFormTemplateDesignerView::InitDataSpecHelper()
{
    if (FDataSpecHelper)
        return;
    FDataSpecHelper = TTemplateDataSpecHelper::CreateOwner(*this);
    FDataSpecHelper->InitPageService(CreateBizPageService());
    // The first callback receives the chosen interface, the second just reports a change. Both
    // capture this view, which owns the helper.
    FDataSpecHelper->UpdateSepcSelectView(
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &) { DoSelectDataSpec(AFuncInfo); },
        [this](const IOrviTemplateFuncInfo &, const QString &) { DoDataSpecChanged(); });
}

// Acts only while ReportMissingSpec has a field under repair. Setting the new source frees the old
// one, which is how ReportMissingSpec notices that a choice was made.
void TOrviFormTemplateDesignerView::DoSelectDataSpec(const IOrviTemplateFuncInfo &AFuncInfo)
{
    if (FFixupingFieldMap)
        FFixupingFieldMap->InitSpecMap().SetDataSrc(TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(&AFuncInfo, true));
}

bool TOrviFormTemplateDesignerView::SelectFieldMaps(std::vector<TOrviField *> &AFieldList, QStringList &ATargets)
{
    // While privileges are edited, the fields must come from the working copy; those of the live
    // template would be different objects.
    TOrviUserTemplate &templ = FTempTemplateForm ? *FTempTemplateForm : *FTemplateForm;
    if (!TOrviTemplateDesignerHooks::FieldSelector || !TOrviTemplateDesignerHooks::FieldSelector(templ, AFieldList))
        return false;
    // Cleared only after a selection was made, so a cancelled one keeps the caller's targets.
    // Afterwards ATargets matches AFieldList index by index.
    ATargets.clear();
    for (const TOrviField *field : AFieldList)
        ATargets << templ.GetFiledMapExpress(field);
    return true;
}
