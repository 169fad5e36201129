#include "OrviDataSrcConfigViewManager.h"

#include "ErrorView.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizClass.h"
#include "OrviClientDefineBaseView.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceProcedures.h"
#include "OrviDataSrcConfigView.h"
#include "OrviExceptionMessage.h"
#include "OrviImageComboBox.h"
#include "OrviMessageLayer.h"
#include "OrviNewFormProcedure.h"
#include "OrviProcedureRegister.h"
#include "OrviProcedureViewRegister.h"
#include "OrviPropDefine.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <typeinfo>

namespace OrviDataSrcConfigViewManagerP {

// Which host events offer an entry.
enum class TOfferedIn
{
    AnyEvent,
    ClipboardEvent,
    DeviceEvent
};

struct TKindEntry
{
    const char16_t *Text;
    int ImageIndex;
    // The kind word of the entry's sources.
    const char16_t *SrcType;
    std::unique_ptr<TOrviClientProcedure> (*MakeCopy)();
    TOfferedIn OfferedIn = TOfferedIn::AnyEvent;
};

template <class T>
std::unique_ptr<TOrviClientProcedure> PlainCopy()
{
    return std::make_unique<T>();
}

// A list select that shows its dialog and lets the user pick several rows.
std::unique_ptr<TOrviClientProcedure> ListSelectCopy()
{
    auto result = std::make_unique<TOrviListSelectFuncDataSrcProcedure>();
    result->DataSrcDefine().SetIsShowDlg(true);
    result->DataSrcDefine().IsMultiSelect = true;
    return result;
}

// A form opened as a dialog in this view, handing a table back.
template <class T>
std::unique_ptr<TOrviClientProcedure> FormCopy()
{
    auto result = std::make_unique<T>();
    result->NewFormCmd().IsInNewView = false;
    result->SetTarget(QStringLiteral("dlg"));
    result->NewFormCmd().InitResultConfig();
    return result;
}

// The register's class of a kind: a placeholder until the client has the kind's own class.
std::unique_ptr<TOrviClientProcedure> RegisteredCopy(const char16_t *AKindId)
{
    return TOrviProcedureRegister::Instance().CreateProcedure(QString::fromUtf16(AKindId));
}

constexpr TKindEntry KindEntries[] = {
    {u"模板数据接口", 10, u"templateFunction", &ListSelectCopy},
    {u"新建表单", 12, u"newForm", &FormCopy<TOrviNewFormProcedure>},
    {u"打开表单", 13, u"openForm", &FormCopy<TOrviOpenFormProcedure>},
    {u"导入Excel", 18, u"excel", [] { return RegisteredCopy(u"excelDataSrc"); }},
    {u"摄像头扫码", 16, u"cameraScan", &PlainCopy<TOrviCameraScanProcedure>},
    {u"上传文件", 15, u"uploadFile", [] { return RegisteredCopy(u"uploadFile"); }},
    {u"询问对话框", 17, u"messageDlg", &PlainCopy<TOrviMessageDlgProcedure>},
    {u"剪贴板数据源", 11, u"clipboard", &PlainCopy<TOrviCliboardSrcProcedure>, TOfferedIn::ClipboardEvent},
    {u"设备数据源", 20, u"eventData", &PlainCopy<TOrviEventDataSrcProcedure>, TOfferedIn::DeviceEvent},
};

bool IsOffered(const TKindEntry &AEntry, const TOrviClientEventHandler *AEvent)
{
    switch (AEntry.OfferedIn) {
    case TOfferedIn::ClipboardEvent:
        return dynamic_cast<const TOrviClipboardChangedEventHandler *>(AEvent);
    case TOfferedIn::DeviceEvent:
        return dynamic_cast<const TOrviDeviceNotifyEventHandler *>(AEvent);
    case TOfferedIn::AnyEvent:
        break;
    }
    return true;
}

// The rows of the field's table, picked without a dialog, one at a time.
std::unique_ptr<TOrviClientProcedure> SelfDataCopy(const TOrviObjectField &AField)
{
    auto result = std::make_unique<TOrviSelfSrcProcedure>();
    TOrviSelfData &data = result->DataSrcDefine();
    data.ObjClassName = AField.BizClass() ? AField.BizClass()->GetName() : AField.ObjClassName();
    data.ObjClassPath = AField.Caption();
    data.IsShowDlg = false;
    data.IsMultiSelect = false;
    return result;
}

bool IsSameClass(const TOrviDataSrcDefine &ALeft, const TOrviDataSrcDefine &ARight)
{
    return typeid(ALeft) == typeid(ARight);
}

} // namespace OrviDataSrcConfigViewManagerP

using namespace OrviDataSrcConfigViewManagerP;

// ---- item controllers -------------------------------------------------------

bool TOrviNoneDataSrcController::UpdateViewByInitDataSrc(TOrviDataSrcDefine *)
{
    UpdateView();
    return true;
}

void TOrviNoneDataSrcController::Clear()
{
    FContent.PlaceView(nullptr);
    FContent.SetDataSrcViewVisible(false);
}

TOrviHasDataSrcController::TOrviHasDataSrcController(TOrviDataSrcConfigViewManager &AContent,
                                                     std::unique_ptr<TOrviClientProcedure> ADataSrcCopyProcudre,
                                                     const QString &ASrcType)
    : TOrviDataSrcItemController(AContent), FDataSrcCopyProcudre(std::move(ADataSrcCopyProcudre)), FSrcType(ASrcType)
{
    FDataSrcCopyProcudre->InitBizTemplate(AContent.OwnerView().SrcTemplate());
}

TOrviHasDataSrcController::~TOrviHasDataSrcController() = default;

TOrviDataSrcDefine *TOrviHasDataSrcController::CopyDataSrc() const
{
    const auto *procedure = dynamic_cast<const TOrviDataSrcProcedure *>(FDataSrcCopyProcudre.get());
    return procedure ? &procedure->BaseDataSrcDefine() : nullptr;
}

void TOrviHasDataSrcController::InitData()
{
    const TOrviDataSrcDefine *copy = CopyDataSrc();
    if (!copy)
        return;
    IOrviDataSrcDefineConfig &host = FContent.DataSrcDefineConfig();
    if (TOrviDataSrcDefine *current = host.GetDataSrc(); current && IsSameClass(*current, *copy))
        current->Assign(copy);
    else
        host.SetDataSrc(copy->Clone());
}

bool TOrviHasDataSrcController::UpdateViewByInitDataSrc(TOrviDataSrcDefine *ADataSrc)
{
    if (!ADataSrc)
        return false;
    // A kind without its class here keeps the stored source as it is.
    if (TOrviDataSrcDefine *copy = CopyDataSrc()) {
        if (!IsSameClass(*copy, *ADataSrc))
            return false;
        copy->Assign(ADataSrc);
    }
    RebuildView();
    return true;
}

void TOrviHasDataSrcController::FreeView()
{
    if (!FDataSrcConfigView)
        return;
    FDataSrcConfigView->UpdateDataSrcCtrlToForeigner(&FContent.DataSrcTitleParent(),
                                                     FContent.DataSrcConfigCtrlStartPos(), true);
    FDataSrcConfigView->hide();
    FDataSrcConfigView.reset();
}

void TOrviHasDataSrcController::RebuildView()
{
    FreeView();
    std::unique_ptr<TOrviClientProcedureView> made;
    try {
        made = TOrviProcedureViewRegister::CreateProcedureView(*FDataSrcCopyProcudre, &FContent.DataSrcConfigParent());
    } catch (const std::exception &E) {
        FContent.PlaceView(nullptr, ExceptionMessage(E));
        FContent.SetDataSrcViewVisible(true);
        return;
    }
    auto *dataSrcView = dynamic_cast<TOrviDataSrcConfigView *>(made.get());
    if (!dataSrcView || dataSrcView->IsEmpty()) {
        FContent.PlaceView(nullptr);
        FContent.SetDataSrcViewVisible(false);
        return;
    }
    made.release();
    FDataSrcConfigView.reset(dataSrcView);
    TOrviDataSrcConfigView &view = *FDataSrcConfigView;
    FContent.SetDataSrcViewVisible(true);
    view.InitParamByView(FContent.OwnerView());
    view.UpdateToSimpleStyle();
    FContent.PlaceView(&view);
    view.OnNotifyChanged = [content = &FContent](QObject *) { content->DataSrcViewChanged(); };
    view.UpdateDataSrcCtrlToForeigner(&FContent.DataSrcTitleParent(), FContent.DataSrcConfigCtrlStartPos(), false);
    view.ShowView();
}

void TOrviHasDataSrcController::Clear()
{
    FContent.DataSrcDefineConfig().SetDataSrc(nullptr);
    FreeView();
    FContent.PlaceView(nullptr);
    FContent.SetDataSrcViewVisible(false);
}

bool TOrviHasDataSrcController::CheckSave()
{
    return !FDataSrcConfigView || FDataSrcConfigView->CheckSave();
}

void TOrviHasDataSrcController::Save()
{
    if (!FDataSrcConfigView)
        return;
    FDataSrcConfigView->Save();
    FContent.DataSrcDefineConfig().AssignDataSrc(CopyDataSrc());
}

IOrviBizClass *TOrviHasDataSrcController::GetDataSrcClass()
{
    return FDataSrcConfigView ? FDataSrcConfigView->GetDataSrcClass() : nullptr;
}

bool TOrviHasDataSrcController::Match(const TOrviDataSrcDefine *ADataSrc) const
{
    return ADataSrc && ADataSrc->SrcType().compare(FSrcType, Qt::CaseInsensitive) == 0;
}

TOrviSelfDataController::TOrviSelfDataController(TOrviDataSrcConfigViewManager &AContent,
                                                 const TOrviObjectField &AField)
    : TOrviHasDataSrcController(AContent, SelfDataCopy(AField), TOrviSelfData::SrcTypeWord())
{
}

bool TOrviSelfDataController::Match(const TOrviDataSrcDefine *ADataSrc) const
{
    const auto *data = dynamic_cast<const TOrviSelfData *>(ADataSrc);
    return data && data->ObjClassName == static_cast<const TOrviSelfData &>(*CopyDataSrc()).ObjClassName;
}

// ---- controller list --------------------------------------------------------

void TOrviDataSrcControllerList::AddController(int AIndex, std::unique_ptr<TOrviDataSrcItemController> AController)
{
    if (std::size_t(AIndex) >= FControllers.size())
        FControllers.resize(std::size_t(AIndex) + 1);
    FControllers[std::size_t(AIndex)] = std::move(AController);
}

TOrviDataSrcItemController *TOrviDataSrcControllerList::GetController(int AIndex) const
{
    return AIndex >= 0 && std::size_t(AIndex) < FControllers.size() ? FControllers[std::size_t(AIndex)].get() : nullptr;
}

TOrviDataSrcItemController *TOrviDataSrcControllerList::FindDataSrcController(const TOrviDataSrcDefine *ADataSrc) const
{
    for (const auto &controller : FControllers)
        if (controller && controller->Match(ADataSrc))
            return controller.get();
    return nullptr;
}

int TOrviDataSrcControllerList::FindIndex(const TOrviDataSrcItemController *AController) const
{
    for (std::size_t i = 0; i < FControllers.size(); ++i)
        if (FControllers[i].get() == AController)
            return int(i);
    return -1;
}

// ---- panel ------------------------------------------------------------------

TOrviDataSrcConfigViewManager::TOrviDataSrcConfigViewManager(IOrviDataSrcDefineConfig &ADataSrcDefineConfig,
                                                             TOrviClientDefineBaseView &AOwnerView)
    : FDataSrcDefineConfig(ADataSrcDefineConfig), FOwnerView(AOwnerView)
{
}

TOrviDataSrcConfigViewManager::~TOrviDataSrcConfigViewManager()
{
    for (const QMetaObject::Connection &connection : FConnections)
        QObject::disconnect(connection);
}

void TOrviDataSrcConfigViewManager::InitCtrl(TOrviImageComboBox &ADataSrcCbb, QAbstractButton &ADataSrcExplandBtn,
                                             QWidget &ADataSrcConfigParent, QWidget &ADataSrcTitleParent,
                                             TOrviSetDataSrcViewVisible ADataSrcViewVisibleProc)
{
    FDataSrcCbb = &ADataSrcCbb;
    FDataSrcConfigParent = &ADataSrcConfigParent;
    FDataSrcTitleParent = &ADataSrcTitleParent;
    FDataSrcViewVisibleProc = std::move(ADataSrcViewVisibleProc);
    if (!FDataSrcConfigParent->layout())
        (new QVBoxLayout(FDataSrcConfigParent))->setContentsMargins(0, 0, 0, 0);
    FViewMessage = new QLabel(FDataSrcConfigParent);
    FViewMessage->setObjectName(QStringLiteral("lblDataSrcViewMessage"));
    FViewMessage->setWordWrap(true);
    FViewMessage->hide();
    FDataSrcConfigParent->layout()->addWidget(FViewMessage);
    FConnections.push_back(QObject::connect(&ADataSrcExplandBtn, &QAbstractButton::clicked,
                                            [this] { SetDataSrcViewVisible(FDataSrcConfigParent->isHidden()); }));
    FillDataSrcCbb();
    FConnections.push_back(QObject::connect(FDataSrcCbb, &QComboBox::currentIndexChanged,
                                            [this](int AIndex) { DataSrcCbbChange(AIndex); }));
}

void TOrviDataSrcConfigViewManager::AddEntry(const QString &AText, int AImageIndex, int AIndent,
                                             std::unique_ptr<TOrviDataSrcItemController> AController)
{
    const int index = FDataSrcCbb->AddItem(AText, AImageIndex, AIndent, AController.get());
    FControllerMapList.AddController(index, std::move(AController));
}

void TOrviDataSrcConfigViewManager::FillDataSrcCbb()
{
    const QSignalBlocker blocker(FDataSrcCbb);
    FDataSrcCbb->clear();
    AddEntry(QStringLiteral("无"), 14, 0, std::make_unique<TOrviNoneDataSrcController>(*this));
    for (const TKindEntry &entry : KindEntries)
        if (IsOffered(entry, FOwnerView.Event()))
            AddEntry(QString::fromUtf16(entry.Text), entry.ImageIndex, 0,
                     std::make_unique<TOrviHasDataSrcController>(*this, entry.MakeCopy(),
                                                                 QString::fromUtf16(entry.SrcType)));
    IOrviBizTemplate *templ = FOwnerView.SrcTemplate();
    if (FOwnerView.IsFormList() || !templ)
        return;
    AddEntry(QStringLiteral("本表单"), 0, 0,
             std::make_unique<TOrviSelfDataController>(*this, *templ->GetBizClassPropDefine()));
    for (int i = 0; i < templ->GetObjPropDefineCount(); ++i) {
        TOrviObjectField &field = *templ->GetObjPropDefine(i);
        AddEntry(field.Caption(), 1, 1, std::make_unique<TOrviSelfDataController>(*this, field));
    }
}

void TOrviDataSrcConfigViewManager::SelectEntry(TOrviDataSrcItemController *AController)
{
    FCurDataSrcController = AController;
    const QSignalBlocker blocker(FDataSrcCbb);
    FDataSrcCbb->setCurrentIndex(FControllerMapList.FindIndex(AController));
}

void TOrviDataSrcConfigViewManager::DataSrcCbbChange(int AIndex)
{
    TOrviDataSrcItemController *controller = FControllerMapList.GetController(AIndex);
    if (!controller || controller == FCurDataSrcController)
        return;
    ShowingException([this, controller] {
        if (FCurDataSrcController)
            FCurDataSrcController->Clear();
        FCurDataSrcController = controller;
        controller->InitData();
        controller->UpdateView();
        if (OnChanged)
            OnChanged();
    });
}

void TOrviDataSrcConfigViewManager::InitView()
{
    TOrviDataSrcDefine *dataSrc = FDataSrcDefineConfig.GetDataSrc();
    if (TOrviDataSrcItemController *found = FControllerMapList.FindDataSrcController(dataSrc)) {
        SelectEntry(found);
        if (found->UpdateViewByInitDataSrc(dataSrc))
            return;
    }
    SelectEntry(FControllerMapList.GetController(0));
    if (dataSrc)
        RemoveUnofferedDataSrc(*dataSrc);
    SetDataSrcViewVisible(false);
}

void TOrviDataSrcConfigViewManager::RemoveUnofferedDataSrc(const TOrviDataSrcDefine &ADataSrc)
{
    if (dynamic_cast<const TOrviClipboardData *>(&ADataSrc)) {
        ShowHintMsg(
            QStringLiteral("当前事件不是剪贴板事件，但当前数据源为剪贴板数据源，系统将清空数据源，请重新选择数据源!"),
            QStringLiteral("提示"));
    } else if (const auto *self = dynamic_cast<const TOrviSelfData *>(&ADataSrc)) {
        ShowHintMsgFmt(QStringLiteral("本表单数据源[%1](内部ID[%2])未找到，系统将清空数据源，请重新选择数据源!"),
                       QStringLiteral("提示"), self->ObjClassPath, self->ObjClassName);
    }
    FDataSrcDefineConfig.SetDataSrc(nullptr);
}

bool TOrviDataSrcConfigViewManager::CheckSave()
{
    return !FCurDataSrcController || FCurDataSrcController->CheckSave();
}

void TOrviDataSrcConfigViewManager::Save()
{
    if (!FCurDataSrcController)
        return;
    FCurDataSrcController->Save();
    if (const TOrviDataSrcDefine *dataSrc = FDataSrcDefineConfig.GetDataSrc(); dataSrc && dataSrc->IsEmpty())
        FDataSrcDefineConfig.SetDataSrc(nullptr);
}

IOrviBizClass *TOrviDataSrcConfigViewManager::GetDataSrcClass() const
{
    return FCurDataSrcController ? FCurDataSrcController->GetDataSrcClass() : nullptr;
}

QPoint TOrviDataSrcConfigViewManager::DataSrcConfigCtrlStartPos() const
{
    return {FDataSrcCbb->x() + FDataSrcCbb->width() + 5, FDataSrcCbb->y() + 1};
}

void TOrviDataSrcConfigViewManager::SetDataSrcViewVisible(bool AVisible) const
{
    if (FDataSrcViewVisibleProc)
        FDataSrcViewVisibleProc(AVisible);
}

void TOrviDataSrcConfigViewManager::PlaceView(QWidget *AView, const QString &AMessage)
{
    if (AView)
        FDataSrcConfigParent->layout()->addWidget(AView);
    FViewMessage->setText(AMessage);
    FViewMessage->setVisible(!AView && !AMessage.isEmpty());
}

void TOrviDataSrcConfigViewManager::DataSrcViewChanged()
{
    if (OnChanged)
        OnChanged();
}
