// The folder page's style design mode.

#include "OrviFolderView.h"

#include "ErrorView.h"
#include "GxTreeGrid.h"
#include "OrviAppNavigateSkin.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewUrl.h"
#include "OrviCatalogTree.h"
#include "OrviFolderViewForm.h"
#include "OrviFolderSkin.h"
#include "OrviFolderToolBar.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviNoPaintBgPanel.h"
#include "OrviPageService.h"
#include "OrviPropTreeEditor.h"
#include "OrviSuperObjHelper.h"
#include "OrviToolbarSkin.h"

#include <CommonDialogs.h>
#include <JsonNode.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace OrviFolderViewStyleImpl {

// One name serves as the page service's bar, the property the editor reports and the JSON member
// an imported file must have, so a change here reaches all three.
const QString StyleBarName = QStringLiteral("leftBar");
const QString StyleFileFilter = QStringLiteral("样式文件(*.qgsd)|*.qgsd|所有文件 (*.*)|*.*");
const QString StyleFileExt = QStringLiteral("qgsd");
constexpr int StylePanelWidth = 327;
constexpr int StyleSplitterWidth = 2;

} // namespace OrviFolderViewStyleImpl

using namespace OrviFolderViewStyleImpl;
using OrviFolderView::TOrviFolderForm;
using OrviFolderView::TOrviFolderStylePropSupport;

// The tiles and, on their right, the hidden property panel.
void TFolderView::CreateStylePanel()
{
    splitterStyleConfig = new QSplitter(Qt::Horizontal, pnlFolderListViewBg);
    splitterStyleConfig->setHandleWidth(StyleSplitterWidth);
    splitterStyleConfig->setChildrenCollapsible(false);
    pnlFolderListViewBg->layout()->addWidget(splitterStyleConfig);
    // Adding the tiles moves them from the page panel into the splitter as its index 0, the index
    // that the stretch factor below refers to.
    splitterStyleConfig->addWidget(pnlFolderListView);
    pnlStyleConfig = new TOrviNoPaintBgPanel(splitterStyleConfig);
    // The panel class starts out unpainted, which would let the page's background picture show
    // behind the property tree.
    pnlStyleConfig->SetIsNoPaint(false);
    auto *layout = new QVBoxLayout(pnlStyleConfig);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(QStringLiteral("样式属性"), pnlStyleConfig));
    treeGridStyleConfig = new TVornTreeGrid(pnlStyleConfig);
    layout->addWidget(treeGridStyleConfig);
    splitterStyleConfig->addWidget(pnlStyleConfig);
    // With the stretch on the tiles alone, resizing the page changes their width and the property
    // panel keeps its own.
    splitterStyleConfig->setStretchFactor(0, 1);
    // For a page 1000 wide this asks for 673 for the tiles and 327 for the panel.
    splitterStyleConfig->setSizes({width() - StylePanelWidth, StylePanelWidth});
    pnlStyleConfig->hide();
}

// The mode is kept in the action's data, not in a field; an action whose data was never set reads
// as 0, so the page starts outside design mode.
bool TFolderView::IsStyleDesign() const
{
    return actDesignStyle->data().toInt() == 1;
}

// Toggles the mode. Turning it on needs a current folder and does nothing without one; a failure
// either way is shown here and goes no further.
void TFolderView::DesignStyle()
{
    try {
        if (IsStyleDesign())
            LeaveStyleDesign();
        else if (TOrviCatalogNode *folder = CurrentCatalog())
            EnterStyleDesign(*folder);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("切换设计样式模式失败"), E, false);
    }
}

void TFolderView::EnterStyleDesign(TOrviCatalogNode &AFolder)
{
    // Loading and parsing work on locals, so an exception from either leaves the earlier URL, form
    // and mode as they were.
    const QString url = TOrviFormUrl::GetFormUri(nullptr, *this, AFolder.ClassTemplateName, AFolder.FormID);
    QString json;
    TOrviFormReader::LoadForm(*GetPageService(), url, json);
    auto form = std::make_unique<TOrviFolderForm>(*FFolderSkinManager, AFolder);
    form->ReadFromJsonStr(json);
    FCurrFolderFormUrl = url;
    // The form has to be in its field before the mode is switched on, because SetStyleDesignMode
    // opens the editor on FFolderForm.
    FFolderForm = std::move(form);
    SetStyleDesignMode(true);
    GetPageService()->SetBarDesign(StyleBarName, true);
}

// Drops the edits: the page gets back the manager's skin for the folder, which only SaveStyle
// overwrites in this unit. The form goes last, since it supplies the folder.
void TFolderView::LeaveStyleDesign()
{
    SetStyleDesignMode(false);
    if (FFolderForm)
        ApplyPageSkin(true, FFolderSkinManager->GetSkin(FFolderForm->CatalogNode()));
    if (TOrviPageService *service = GetPageService())
        service->SetBarDesign(StyleBarName, false);
    FFolderForm.reset();
}

// Switching on expects FFolderForm to be set already; switching off leaves the form for the caller
// to release.
void TFolderView::SetStyleDesignMode(bool AOn)
{
    pnlStyleConfig->setVisible(AOn);
    actDesignStyle->setData(AOn ? 1 : 0);
    FToolBtnDesignStyle->SetCaption(AOn ? QStringLiteral("退出设计") : QStringLiteral("设计样式"));
    if (AOn)
        ShowStyleEditor();
    UpdateToolButtonsByMode();
}

// The property support and editor are made once and kept. Later calls bind them to the current
// form and fill the tree again, which is also how an import or a reset becomes visible in it.
void TFolderView::ShowStyleEditor()
{
    if (!FFolderStyleEditor) {
        FFolderStylePropSupport = std::make_unique<TOrviFolderStylePropSupport>();
        FFolderStylePropSupport->OnPropChanged = [this](TOrviFolderStylePropSupport &, const QString &AName,
                                                        const TOrviVariant &) { StyleChanged(AName); };
        FFolderStyleEditor = std::make_unique<TOrviPropTreeEditor>(treeGridStyleConfig);
    }
    FFolderStylePropSupport->UpdateFolderData(FFolderForm.get());
    FFolderStyleEditor->Initial(FFolderStylePropSupport.get());
}

// Runs after the form has taken the new value, so it reads the part back from the form and
// refreshes that part alone. The left bar goes to the page service as JSON text, the other two
// parts as skin objects.
void TFolderView::StyleChanged(const QString &APropName)
{
    if (!FFolderForm)
        return;
    if (APropName == StyleBarName) {
        if (TOrviPageService *service = GetPageService())
            service->SetSideBarSkin(StyleBarName, FFolderForm->LeftBarData());
    } else if (APropName == u"folder") {
        ApplyFolderListSkin(FFolderForm->PageSkin().FolderListView());
    } else if (APropName == u"toolbar") {
        FToolBar->ApplySkin(FFolderForm->PageSkin().ToolBar());
    }
}

void TFolderView::SaveStyle()
{
    if (!FFolderForm)
        return;
    try {
        // Saving comes first: if it throws, the manager's skin and the node's style text stay
        // unchanged and design mode stays on with the edits intact.
        TOrviFormSaver::SaveForm(*this, FCurrFolderFormUrl, *FFolderForm);
        TOrviCatalogNode &folder = FFolderForm->CatalogNode();
        const TOrviFolderPageSkin &edited = FFolderForm->PageSkin();
        // Later GetSkin calls for this folder, and a later LeaveStyleDesign, now get the saved
        // style.
        FFolderSkinManager->GetSkin(folder).Assign(edited);
        folder.StyleData = edited.SaveToJson()->AsJson(plat::TJsonForm::Compact);
        // The record's template is the folder's class template.
        Broadcaster().BroadcastUpdateCatalog(folder.ClassTemplateName, folder.FormID);
        SetStyleDesignMode(false);
        if (TOrviPageService *service = GetPageService())
            service->SetBarDesign(StyleBarName, false);
        // Released last because the references to the folder and the edited skin above were
        // obtained from the form.
        FFolderForm.reset();
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("保存文件夹样式出错"), E, false);
    }
}

// Writes the skin as it stands in the editor, including changes not yet saved to the folder.
void TFolderView::ExportStyle()
{
    if (!FFolderForm)
        return;
    const std::optional<QString> file =
        plat::Dialogs().SaveFile({StyleFileFilter, actExportStyle->text(), StyleFileExt, QString()});
    if (file)
        FFolderForm->SaveToFile(*file);
}

void TFolderView::ImportStyle()
{
    if (!FFolderForm)
        return;
    const std::optional<QString> file =
        plat::Dialogs().OpenFile({StyleFileFilter, actImportStyle->text(), StyleFileExt, QString()});
    if (!file)
        return;
    const plat::JsonPtr style = TOrviSuperObjHelper::LoadFromFile(*file, QStringConverter::Utf8);
    if (!style) {
        ShowHintMsg(QStringLiteral("导入文件内容不是正确的Json格式!"), QStringLiteral("提示"));
        return;
    }
    // Only the presence of this member is checked before loading: an array as root, {"folder": {}}
    // and {"leftBar": null} are all refused with the hint below, and the edited skin stays
    // untouched.
    const plat::JsonPtr leftBar = style->IsKind(plat::TJsonKind::Object) ? style->Get(StyleBarName) : nullptr;
    if (!leftBar || leftBar->IsNull()) {
        ShowHintMsgFmt(QStringLiteral("导入文件内容不正确: 缺少%1根节点!"), QStringLiteral("提示"), StyleBarName);
        return;
    }
    // Loading the whole skin bypasses the property setter and so raises no change event; the
    // editor and the page must be refreshed by hand. The import stays in the form until SaveStyle.
    FFolderForm->PageSkin().LoadFromJson(style);
    ShowStyleEditor();
    ApplyPageSkin(true, FFolderForm->PageSkin());
}

// Loads the skin from no data at all and refreshes editor and page as an import does. The folder
// itself changes only with SaveStyle; leaving design mode instead discards the reset.
void TFolderView::UseDefStyle()
{
    if (!FFolderForm)
        return;
    FFolderForm->PageSkin().LoadFromJson(plat::JsonPtr());
    ShowStyleEditor();
    ApplyPageSkin(true, FFolderForm->PageSkin());
}
