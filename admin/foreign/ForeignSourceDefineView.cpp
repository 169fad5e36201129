#include "ForeignSourceDefineView.h"

#include "GxFormulaValue.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviDesignerScopes_p.h"
#include "OrviForeignSourceTemplate.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviSrcTemplate.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUpdateController.h"
#include "UserTemplatePrivilegeView.h"

#include <QtCore/QIODevice>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TForeignSourceDefineView::TForeignSourceDefineView(std::unique_ptr<TOrviForeignSourceTemplate> ARecord,
                                                   QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FRecord(std::move(ARecord))
{
    auto *layout = new QVBoxLayout(this);
    pgcMain = OrviNamed(new QTabWidget(this), "pgcMain");
    edtName = OrviNamed(new QLineEdit(this), "edtName");
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    layout->addWidget(buttons.Panel);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

TForeignSourceDefineView::~TForeignSourceDefineView() = default;

TOrviForm *TForeignSourceDefineView::GetForm()
{
    return FRecord.get();
}

QVBoxLayout &TForeignSourceDefineView::MainLayout() const
{
    return *static_cast<QVBoxLayout *>(layout());
}

void TForeignSourceDefineView::MarkChanged()
{
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TForeignSourceDefineView::WatchChanges(const QList<QWidget *> &AControls)
{
    FChangeWatch.Watch(AControls, [this] { MarkChanged(); });
}

bool TForeignSourceDefineView::CheckRequired(std::initializer_list<TRequiredEdit> AEdits)
{
    for (const auto &[edit, message] : AEdits) {
        if (!edit->text().trimmed().isEmpty())
            continue;
        edit->setFocus();
        ShowHintMsg(QString::fromUtf16(message), QStringLiteral("提示"));
        return false;
    }
    return true;
}

void TForeignSourceDefineView::FixupForm(const plat::JsonPtr &AContent)
{
    if (!FSrcTemplate) {
        auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
        TOrviFormReader::LoadTemplate(*this, *FRecord, *srcTemplate);
        FSrcTemplate = std::move(srcTemplate);
    }
    FSrcTemplate->PrivilegeMap().AppendPrivilegeList(FRecord->PrivilegeManager());
    FIsNew = FRecord->FormID().isEmpty() || FRecord->FormID() == u"0";
    if (!FIsNew)
        return;
    FRecord->ReadInitCatalog(AContent ? AContent->Get(QStringLiteral("initValueList")) : plat::JsonPtr());
    FSrcTemplate->PrivilegeMap().BuildPrivilegeList(FRecord->PrivilegeManager());
}

void TForeignSourceDefineView::UpdateFormView()
{
    FOldName = FRecord->GetName();
    ShowRecord();
    ShowCaption();
}

void TForeignSourceDefineView::ShowCaption()
{
    const QString caption =
        FIsNew ? QStringLiteral("新建外部数据源") : QStringLiteral("编辑") + FRecord->GetName();
    setWindowTitle(caption);
    UpdateCaption(caption);
}

void TForeignSourceDefineView::AddPrivilegeTab()
{
    FPrivilegeTab = pgcMain->addTab(new QWidget(pgcMain), QStringLiteral("权限"));
}

void TForeignSourceDefineView::ShowPrivileges()
{
    if (FPrivilegeView || !FSrcTemplate)
        return;
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return;
    QWidget *page = pgcMain->widget(FPrivilegeTab);
    FPrivilegeView = new TUserTemplatePrivilegeView(page);
    FPrivilegeView->setWindowFlags(Qt::Widget);
    (new QVBoxLayout(page))->addWidget(FPrivilegeView);
    FPrivilegeView->FOnSetChangedState = [this] { SetIsChanged(true); };
    FPrivilegeView->InitView(CreateBizPageService(), FRecord.get(), 3, nullptr, policyTable, roleTable,
                             FRecord->PrivilegeManager());
    FPrivilegeView->HideDlgBar();
    FPrivilegeView->HidePageTitle();
}

void TForeignSourceDefineView::SavePrivileges()
{
    if (FPrivilegeView)
        FPrivilegeView->SavePrivilege();
}

bool TForeignSourceDefineView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName != u"x-orvi-form-data")
        return false;
    AData = TGxFormulaValue();
    AData.ValueType = fvString;
    AData.VString = FRecord->SaveToJsonStr();
    return true;
}

std::unique_ptr<QIODevice> TForeignSourceDefineView::GetStyleStream(const QString &, QString &, QString &)
{
    return nullptr;
}

void TForeignSourceDefineView::SaveForm()
{
    TOrviFormSaver::SaveTemplate(*this, *FRecord);
}

void TForeignSourceDefineView::BroadcastFormUpdated()
{
    TOrviBizViewMsgBroadcaster broadcaster;
    InitViewBroadcaster(broadcaster);
    if (FIsNew)
        broadcaster.BroadcastUpdateCatalog(QStringLiteral("folder"), FRecord->CatalogID);
    else if (FOldName != FRecord->GetName())
        broadcaster.BroadcastUpdateTemplate(FRecord->CatalogID, FRecord->ClassTemplateName(), FRecord->GetName(),
                                            FOldName, FRecord->FormID());
    broadcaster.BroadcastUpdateForm(FRecord->ClassTemplateName(), FRecord->FormID());
}

void TForeignSourceDefineView::UpdateUrlAfterSave()
{
    TOrviBaseFormDlg::UpdateUrlAfterSave();
    const TOrviViewUpdateScope update(*this);
    FIsNew = false;
    FOldName = FRecord->GetName();
    ShowSavedRecord();
    ShowCaption();
}
