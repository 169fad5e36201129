#include "OrviBaseShapeFormView.h"

#include "OrviBizObjectSet.h"
#include "OrviClipboardCtrl.h"
#include "OrviCtrlFormLayoutIntf.h"
#include "OrviDrawPanel.h"
#include "OrviEventRepeater.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFillerUserForm.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"
#include "OrviShapeFormCtrl.h"
#include "OrviShapeFormLayout.h"
#include "OrviShapeManager.h"
#include "OrviUserTemplate.h"

#include <ScreenCursor.h>

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QVBoxLayout>

namespace OrviBaseShapeFormViewModule {

TOrviBaseShapeFormView::TLayoutMaker &LayoutMaker()
{
    static TOrviBaseShapeFormView::TLayoutMaker maker;
    return maker;
}

TOrviBaseShapeFormView::TEventAnalyserMaker &EventAnalyserMaker()
{
    static TOrviBaseShapeFormView::TEventAnalyserMaker maker;
    return maker;
}

// AMsg with the cause's text as the first detail.
[[noreturn]] void RaiseWithCause(const QString &AMsg, const std::exception &E)
{
    if (const auto *orvi = dynamic_cast<const EOrviException *>(&E))
        throw EOrviException(AMsg, *orvi);
    RaiseOrviErrorDetail(AMsg, ExceptionMessage(E));
}

// Sets the view's repeater on every control it visits.
class TOrviRepeaterBinder : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    explicit TOrviRepeaterBinder(IOrviEventRepeater &ARepeater) : FRepeater(ARepeater) {}

    bool Visit(IOrviUIControl *AControl) override
    {
        AControl->SetEventRepeater(&FRepeater);
        return false;
    }

private:
    IOrviEventRepeater &FRepeater;
};

bool AskYes(const QString &AMsg)
{
    return QueryMsg(AMsg, QStringLiteral("询问"), mbYes, OrviButtons({mbYes, mbNo})) == mrYes;
}

} // namespace OrviBaseShapeFormViewModule


TOrviBaseShapeFormView::TOrviBaseShapeFormView(QWidget *AOwner)
    : TOrviFormFillBaseView(AOwner), FEventRepeater(std::make_unique<TOrviEventRepeater>()),
      FDrawPanel(std::make_unique<TOrviDrawPanel>(this)),
      FBizTableManager(std::make_unique<OrviFormBizTableManager::TOrviUserFormBizTableManager>()),
      FShapeForm(std::make_unique<TOrviRangeForm>())
{
    FDrawPanel->SetIsShowControlBox(true);
    FDrawPanel->SetStatus(ssRun);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(FDrawPanel.get());
    FDrawPanel->show();
    FShapeManager = FDrawPanel->ShapeManager();
    if (OrviBaseShapeFormViewModule::LayoutMaker())
        FShapeFormLayout = OrviBaseShapeFormViewModule::LayoutMaker()(*this);
    else
        FShapeFormLayout = std::make_unique<TOrviShapeFormLayout>(this);
    FShapeFormLayout->InitDrawPanel(*FDrawPanel);
    FFormFiller = std::make_unique<OrviFillerUserForm::TOrviUserFormFiller>(*FShapeFormLayout);
    FFormFiller->InitFormClient(this);
    FFormFiller->InitFormObject(FShapeForm.get(), FBizTableManager.get());
    FEventRepeater->OnEvent = [this](IOrviUIControl *ASender, const QString &AEventName) {
        DoControlEvent(ASender, AEventName);
    };
}

TOrviBaseShapeFormView::~TOrviBaseShapeFormView() = default;

void TOrviBaseShapeFormView::SetLayoutMaker(TLayoutMaker AMaker)
{
    OrviBaseShapeFormViewModule::LayoutMaker() = std::move(AMaker);
}

void TOrviBaseShapeFormView::SetEventAnalyserMaker(TEventAnalyserMaker AMaker)
{
    OrviBaseShapeFormViewModule::EventAnalyserMaker() = std::move(AMaker);
}

bool TOrviBaseShapeFormView::HasEventAnalyserMaker()
{
    return bool(OrviBaseShapeFormViewModule::EventAnalyserMaker());
}

TOrviShapeManager &TOrviBaseShapeFormView::ShapeRoot() const
{
    return dynamic_cast<TOrviShapeManager &>(*FShapeManager);
}

// Loading.

void TOrviBaseShapeFormView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    try {
        SetIsLoad(true);
        ReadForm(AContent);
        LoadStyle();
        InitEventAnalyser();
        ShowForm();
        UpdateToolBar();
        UpdateDisplayCaption();
        ApplyCatalogStyle();
    } catch (const EOrviClosePageException &E) {
        HandleException(E);
    } catch (const EOrviFormLoadException &) {
        throw;
    } catch (const std::exception &E) {
        OrviBaseShapeFormViewModule::RaiseWithCause(QStringLiteral("打开表单出错，请重新打开!"), E);
    }
}

void TOrviBaseShapeFormView::ReadForm(const plat::JsonPtr &AFormJo)
{
    FShapeForm->ReadFromJson(AFormJo);
    FInitValueListJo = FShapeForm->IsNew() ? AFormJo->Get(QStringLiteral("initValueList")) : plat::JsonPtr();
}

void TOrviBaseShapeFormView::LoadStyle()
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    if (TOrviUserTemplate *formTemplate = FShapeForm->Template())
        TOrviFileLoader::LoadStyleFile(*this, *formTemplate, stream, FirstAccessType());
    FFoundCtrls.clear();
    UpdateShapeStyle(QString::fromUtf8(stream.data()));
    // Bound again now that the document (and with it its tables) is loaded.
    FShapeFormLayout->InitDrawPanel(*FDrawPanel);
    BindControlEvents();
}

void TOrviBaseShapeFormView::BindControlEvents()
{
    const auto binder = spNew<OrviBaseShapeFormViewModule::TOrviRepeaterBinder>(*FEventRepeater);
    ShapeRoot().EnumControls(binder.get());
}

void TOrviBaseShapeFormView::InitEventAnalyser()
{
    if (FEventAnalyser)
        return;
    if (!OrviBaseShapeFormViewModule::EventAnalyserMaker())
        throw EOrviDevMethodNoImpException(ViewClassName(), QStringLiteral("InitEventAnalyser"));
    FEventAnalyser = OrviBaseShapeFormViewModule::EventAnalyserMaker()(*this);
    FEventAnalyser->UpdatePermissionList(&FShapeForm->Permissions());
    if (TOrviUserTemplate *formTemplate = FShapeForm->Template())
        FEventAnalyser->InitPraseParam(*formTemplate);
    FEventAnalyser->InitView();
    FFormFiller->InitClientFormulaRunner(FEventAnalyser.get());
}

void TOrviBaseShapeFormView::ShowForm()
{
    if (FShapeForm->IsNew())
        FFormFiller->BuildEmptyForm(FInitValueListJo);
    else
        FFormFiller->RenderFormData(&FShapeForm->DataTableList());
}

void TOrviBaseShapeFormView::UpdateToolBar()
{
    if (FEventAnalyser)
        FEventAnalyser->UpdateToolBar();
}

void TOrviBaseShapeFormView::LoadForm(const QString &AFormID)
{
    plat::SetScreenCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { plat::SetScreenCursor(std::nullopt); });
    if (!TOrviForm::IsNewForm(AFormID))
        TOrviFormReader::LoadForm(*this, TemplateName(), AFormID, *FShapeForm);
    ShowForm();
    UpdateToolBar();
}

void TOrviBaseShapeFormView::Refresh()
{
    try {
        LoadForm(GetFormID());
    } catch (const EOrviFormLoadException &) {
        throw;
    } catch (const std::exception &E) {
        OrviBaseShapeFormViewModule::RaiseWithCause(QStringLiteral("刷新表单出错"), E);
    }
}

bool TOrviBaseShapeFormView::Save()
{
    RaiseOrviError(QStringLiteral("保存方法还未实现！"));
}

QString TOrviBaseShapeFormView::TemplateName()
{
    return FShapeForm->ClassTemplateName();
}

QString TOrviBaseShapeFormView::GetFormID()
{
    return FShapeForm->FormID();
}

TOrviRunSpecManager &TOrviBaseShapeFormView::GetFuncRunManager()
{
    if (!FRunSpecManager)
        FRunSpecManager = TOrviRunSpecManagerCreator::Create(CreateBizPageService(), true);
    return *FRunSpecManager;
}

// Activation.

void TOrviBaseShapeFormView::ActivateView()
{
    if (!IsLoad())
        ReLoadView();
    else if (IsTemplateChanged()) {
        if (!AskReloadTemplate())
            return;
    } else if (IsFormChagned()) {
        const QString question = QStringLiteral("表单[%1]已在其他页面修改，是否重新加载!").arg(GetCaption());
        if (OrviBaseShapeFormViewModule::AskYes(question))
            Refresh();
    } else {
        FFormFiller->ActivateView();
        ApplyCatalogStyle();
    }
    ClearChangedFlags();
}

bool TOrviBaseShapeFormView::AskReloadTemplate()
{
    SetFirstAccessType(datF5);
    const QString question = QStringLiteral("表单[%1]的模板已做修改，是否重新加载!").arg(GetCaption());
    if (!OrviBaseShapeFormViewModule::AskYes(question))
        return true;
    if (!CanClose())
        return false;
    ClosePopupDlg();
    ClearChangedFlags();
    ReLoadView();
    ApplyCatalogStyle();
    return true;
}

void TOrviBaseShapeFormView::DeActivateView()
{
    TOrviFormFillBaseView::DeActivateView();
    FFormFiller->DeActivateView();
}

// Controls.

void TOrviBaseShapeFormView::DoControlEvent(IOrviUIControl *AControl, const QString &AEventName)
{
    if (!FEventAnalyser || !AControl)
        return;
    TOrviBizObjectSet *set = nullptr;
    TOrviBizObject *object = nullptr;
    auto *control = dynamic_cast<IOrviDBControl *>(AControl);
    const TspRef<IOrviDataSource> source = control ? control->GetDataSource() : nullptr;
    if (source) {
        const TspRef<IOrviTable> table = ShapeRoot().FindDataSource(source->GetDataSourceName());
        const int row = control->GetRowIndex();
        if (table && row >= 0 && row < table->GetRowCount())
            FShapeFormLayout->GetBizObject(table.get(), table->GetRow(row).get(), set, object);
    }
    FEventAnalyser->DoShapeCtrlEvent(AControl->GetName(), AEventName, object, set);
}

IOrviFormCtrl *TOrviBaseShapeFormView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    const TspRef<TOrviShapeFormCtrl> found = TOrviShapeFormCtrls::Find(ShapeRoot(), ACtrlClassName, ACtrlName);
    if (!found)
        return TOrviFormFillBaseView::FindFormCtrl(ACtrlClassName, ACtrlName);
    return FFoundCtrls.try_emplace({ACtrlClassName, ACtrlName}, found).first->second.get();
}

bool TOrviBaseShapeFormView::FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName,
                                      TspRef<IInterface> &ACtrl)
{
    const TspRef<TOrviShapeFormCtrl> found = TOrviShapeFormCtrls::Find(ShapeRoot(), ACtrlClassName, ACtrlName);
    if (found)
        ACtrl = found;
    return bool(found);
}

void TOrviBaseShapeFormView::FindFormCtrls(IOrviBizObjectExceuteContext &AContext, const QString &ACtrlClassName,
                                           const QString &AObjName, const QString &ACondition,
                                           std::vector<TspRef<IInterface>> &AList)
{
    TOrviShapeFormCtrls::FindAll(AContext, ShapeRoot(), ACtrlClassName, AObjName, ACondition, AList);
}

// The filler's and the object sets' forwarders.

TOrviBizObjectSet *TOrviBaseShapeFormView::FindBizObjectSet(const QString &ABizClassName)
{
    return FBizTableManager->Get(ABizClassName);
}

TOrviBizObjectSet *TOrviBaseShapeFormView::GetMainBizObjectSet()
{
    return FBizTableManager->GetMainBizObjectSet();
}

TspRef<IOrviCodeBlockContext> TOrviBaseShapeFormView::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    return FFormFiller->CreateExceuteContext(AEventArgs);
}

std::unique_ptr<TOrviDataTable> TOrviBaseShapeFormView::BuildSrcDataTable(const QString &ABizClassName,
                                                                          const IOrviFitlerInfo &AFitlerInfo)
{
    return FFormFiller->BuildSrcDataTable(ABizClassName, AFitlerInfo);
}

void TOrviBaseShapeFormView::DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable)
{
    FFormFiller->DoStartAssignValueToBizTable(ABizTable);
}

void TOrviBaseShapeFormView::DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                                  TOrviBizField *AField, bool IsSilent)
{
    FFormFiller->DoAssignValueChanged(ABizObjectSet, ABizObject, AField, IsSilent);
}

void TOrviBaseShapeFormView::DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable)
{
    FFormFiller->DoEndAssignValueToBizTable(ABizTable);
}

void TOrviBaseShapeFormView::FinishEdit()
{
    FDrawPanel->EndInput();
}

void TOrviBaseShapeFormView::ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData)
{
    auto *clipboard = dynamic_cast<TOrviClipboardCtrl *>(&AClipboardCtrl);
    if (FEventAnalyser && clipboard)
        FEventAnalyser->RunClipboardEvent(*clipboard, AClipboardData);
}

// Rows.

void TOrviBaseShapeFormView::InsertRowsAtSelected(const QString &, bool, int)
{
    RaiseOrviError(QStringLiteral("图形表单不支持在选中行插入行"));
}

void TOrviBaseShapeFormView::DeleSelectRow(const QString &)
{
    RaiseOrviError(QStringLiteral("图形表单不支持删除选中行"));
}

template <class TProc>
void TOrviBaseShapeFormView::InSetBrackets(const QString &ABizClassName, TProc AProc)
{
    TOrviBizObjectSet *set = FindBizObjectSet(ABizClassName);
    IOrviCtrlDetailGroup *group = FShapeFormLayout->FindDetailGroup(set);
    if (group)
        group->BeginUpdate();
    const auto endGroup = qScopeGuard([group] {
        if (group)
            group->EndUpdate();
    });
    set->BeginUpdate();
    const auto endSet = qScopeGuard([set] { set->EndUpdate(); });
    AProc(*set, group);
}

void TOrviBaseShapeFormView::ClearRows(const QString &ABizClassName)
{
    InSetBrackets(ABizClassName, [](TOrviBizObjectSet &ASet, IOrviCtrlDetailGroup *AGroup) {
        if (AGroup)
            AGroup->Clear();
        ASet.Clear();
    });
}

void TOrviBaseShapeFormView::DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                                const QString &ACondition)
{
    InSetBrackets(ABizClassName, [&](TOrviBizObjectSet &ASet, IOrviCtrlDetailGroup *) {
        ASet.DelObjectByCondition(AContext, ACondition);
    });
}

void TOrviBaseShapeFormView::RemoveEmptyObject(const QString &ABizClassName)
{
    InSetBrackets(ABizClassName, [](TOrviBizObjectSet &ASet, IOrviCtrlDetailGroup *) { ASet.RemoveEmptyObject(); });
}
