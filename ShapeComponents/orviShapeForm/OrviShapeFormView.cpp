#include "OrviShapeFormView.h"

#include "OrviDrawPanel.h"
#include "OrviFormPermission.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviRangeForm.h"
#include "OrviShapeControl.h"
#include "OrviShapeManager.h"
#include "OrviUIResource.h"
#include "OrviUserTemplate.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>
#include <OrviBizContentProcess.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace OrviShapeFormViewModule {

// Disables every control whose privilege the user lacks, or all of them
// with a privilege when the user may neither create nor edit the form.
class TOrviPrivilegeApplier : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    explicit TOrviPrivilegeApplier(const TOrviFormPermissions &APermissions) : FPermissions(APermissions) {}

    bool Visit(IOrviUIControl *AControl) override
    {
        const QString privilege = AControl->GetPrivilege();
        if (!privilege.isEmpty())
            AControl->SetEnabled((FPermissions.CanCreate() || FPermissions.CanEdit())
                                 && FPermissions.HasPermission(privilege));
        return false;
    }

private:
    const TOrviFormPermissions &FPermissions;
};

QToolButton *DropDownItem(QToolBar &ABar, const QString &ACaption, QAction *&AItem)
{
    auto *button = new QToolButton(&ABar);
    button->setText(ACaption);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(new QMenu(button));
    AItem = ABar.addWidget(button);
    AItem->setVisible(false);
    return button;
}

QAction *MenuEntry(QToolButton &AButton, const QString &ACaption, int ATag)
{
    QAction *entry = AButton.menu()->addAction(ACaption);
    entry->setData(ATag);
    return entry;
}

} // namespace OrviShapeFormViewModule

TOrviShapeFormView::TOrviShapeFormView(QWidget *AOwner)
    : TOrviBaseShapeFormView(AOwner), FScrollBox(new QScrollArea(this))
{
    resize(790, 502);
    auto *box = static_cast<QVBoxLayout *>(layout());
    box->setSpacing(0);
    box->removeWidget(&DrawPanel());
    FScrollBox->setFrameShape(QFrame::NoFrame);
    FScrollBox->setWidgetResizable(true);
    FScrollBox->setWidget(&DrawPanel());
    box->addWidget(FScrollBox);
    CreateToolBar();
    box->insertWidget(0, toolBarComm);
}

TOrviShapeFormView::~TOrviShapeFormView()
{
    Unhook();
    // The panel is the base view's own.
    FScrollBox->takeWidget();
}

void TOrviShapeFormView::CreateToolBar()
{
    using OrviShapeFormViewModule::DropDownItem;
    using OrviShapeFormViewModule::MenuEntry;
    toolBarComm = new QToolBar(this);
    toolBarComm->setObjectName(QStringLiteral("toolBarComm"));
    toolBarComm->hide();
    btnDoSave = DropDownItem(*toolBarComm, QStringLiteral("保存"), FDoSaveItem);
    btnSave = MenuEntry(*btnDoSave, QStringLiteral("保存"), 0);
    btnSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    btnSaveAndNew = MenuEntry(*btnDoSave, QStringLiteral("保存并新建"), 1);
    btnSaveAndExit = MenuEntry(*btnDoSave, QStringLiteral("保存并退出"), 2);
    btnNewForm = toolBarComm->addAction(QString());
    btnNewForm->setVisible(false);
    btnExport = DropDownItem(*toolBarComm, QStringLiteral("导出Excel"), FExportItem);
    btnExportExcel = MenuEntry(*btnExport, QStringLiteral("导出Excel"), 0);
    btnExportCSV = MenuEntry(*btnExport, QStringLiteral("导出明细CSV"), 0);
}

QWidget *TOrviShapeFormView::GetMainToolBarCtrl()
{
    return toolBarComm;
}

bool TOrviShapeFormView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName == u"sysLocked" || AName == u"sysReadOnly") {
        AData = TGxFormulaValue();
        AData.ValueType = fvBoolean;
        AData.VBoolean = AName == u"sysLocked";
        return true;
    }
    if (AName == u"sysFormID") {
        AData = TGxFormulaValue();
        AData.ValueType = fvString;
        AData.VString = GetFormID();
        return true;
    }
    return TOrviBaseShapeFormView::FindData(AName, AData);
}

void TOrviShapeFormView::UpdateShapeStyle(const QString &AStyleData)
{
    DrawPanel().OnUpdateScrollBar = nullptr;
    if (!AStyleData.isEmpty())
        DrawPanel().SetAsJson(AStyleData);
    else if (const TOrviUserTemplate *formTemplate = ShapeForm().Template();
             formTemplate && formTemplate->GetName() == u"about")
        DrawPanel().SetAsJson(GetAboutUI());
    ApplyPrivileges();
    const QSize size = DrawPanel().ClientSize();
    DrawPanel().ShapeControl()->SetViewSize(size.width(), size.height());
    DrawPanel().InvalidateRect(nullptr);
    DrawPanel().OnUpdateScrollBar = [this](TDrawPanel *) { UpdateConstraints(); };
    UpdateConstraints();
}

void TOrviShapeFormView::ApplyPrivileges()
{
    const auto applier = spNew<OrviShapeFormViewModule::TOrviPrivilegeApplier>(ShapeForm().Permissions());
    ShapeRoot().EnumControls(applier.get());
}

void TOrviShapeFormView::UpdateConstraints()
{
    TOrviPageService *service = GetPageService();
    if (!service)
        return;
    QSize minimum = DrawPanel().ShapeControl()->Constraints();
    if (toolBarComm->isVisibleTo(this))
        minimum.rheight() += toolBarComm->height();
    service->SetConstraints(minimum.width(), minimum.height());
}

void TOrviShapeFormView::UpdateDisplayCaption()
{
    const TOrviUserTemplate *formTemplate = ShapeForm().Template();
    if (!formTemplate)
        return;
    UpdateCaption(formTemplate->Caption.isEmpty() ? formTemplate->GetName() : formTemplate->Caption);
}

void TOrviShapeFormView::ApplyCatalogStyle()
{
    const TOrviUserTemplate *formTemplate = ShapeForm().Template();
    TOrviPageService *service = GetPageService();
    if (!HasLeftBar() || !formTemplate || formTemplate->CatalogID.isEmpty() || !service)
        return;
    service->SetBarDesign(QStringLiteral("leftBar"), false);
    const plat::JsonPtr skin = plat::TJsonNode::Object();
    skin->SetString(QStringLiteral("linkID"), formTemplate->CatalogID);
    service->SetSideBarSkin(QStringLiteral("leftBar"), skin->AsJson());
}

void TOrviShapeFormView::InitPageEvents(TOrviPageEvents &APageEvents)
{
    TOrviBaseShapeFormView::InitPageEvents(APageEvents);
    FPageEvents = &APageEvents;
    APageEvents.FOnUpdateWindow = [this](QObject *) { DrawPanel().viewport()->update(); };
}

void TOrviShapeFormView::Unhook()
{
    if (FPageEvents)
        FPageEvents->FOnUpdateWindow = nullptr;
    FPageEvents = nullptr;
}

void TOrviShapeFormView::UnhookAppEvents()
{
    Unhook();
    TOrviBaseShapeFormView::UnhookAppEvents();
}

bool TOrviShapeFormView::ShowDlg()
{
    DrawPanel().SetViewAutoSize(true);
    return TOrviBaseShapeFormView::ShowDlg();
}

void TOrviShapeFormView::AutoSize()
{
    const QSize content = DrawPanel().ShapeControl()->CententSize();
    const QSize panel = DrawPanel().size();
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->size() - QSize(100, 100) : content;
    const int width = GetClientWidth() + content.width() - panel.width();
    const int height = GetClientHeight() + content.height() - panel.height();
    if (width <= room.width() && height <= room.height()) {
        SetClientWidth(width);
        SetClientHeight(height);
        return;
    }
    FScrollBox->setWidgetResizable(false);
    DrawPanel().setGeometry(0, 0, content.width(), content.height());
}

void RegisterShapeFormView()
{
    RegisterContentTypeView<TOrviShapeFormView>();
}
