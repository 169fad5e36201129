/*
 * Turns a style stream or an Excel file into one content layout shown inside a page container, and
 * passes view events on to that layout and its grids. A load notes the type of the shown layout,
 * clears everything, creates the new layout through the register, connects it in
 * InitContentLayout, fills it with Build or InitDef and ends in the FixupLayout hook. Container
 * and content layout are held in QPointers because Qt parents may delete them first, so calls
 * passed on to the layout test it for null.
 */
#include "OrviFormLayout.h"

#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviClientFormConfig.h"
#include "OrviException.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviSheetInfo.h"
#include "OrviUserTemplate.h"
#include "PageContainer.h"
#include "WorkSheetReadView.h"

#include <QtCore/QIODevice>

namespace OrviFormLayoutParts {

// What the grid does on the window system's cancel-mode message.
void CancelGridModes(TGxCustomGrid &AGrid)
{
    AGrid.Selection().CancelMode();
    AGrid.ClearCopySource();
    if (TGxCell *cell = AGrid.ActiveCell())
        cell->CancelMode();
    AGrid.SetGridState(gsNormal);
}

} // namespace OrviFormLayoutParts

using namespace OrviFormLayoutParts;

TOrviStyleLayout::TOrviStyleLayout(QObject *AOwner, bool AIsDesignTime)
    : FIsDesignTime(AIsDesignTime), FOwner(AOwner)
{
}

TOrviStyleLayout::~TOrviStyleLayout() = default;

// The grid manager gets the owner as a widget, or null when AOwner is a QObject of another kind.
TOrviFormLayout::TOrviFormLayout(QObject *AOwner, bool AIsDesignTime)
    : TOrviStyleLayout(AOwner, AIsDesignTime),
      FGridManager(std::make_unique<TOrviFormGridManager>(qobject_cast<QWidget *>(AOwner))),
      FFormLayoutConfig(std::make_unique<TOrviFormLayoutConfig>())
{
}

TOrviFormLayout::~TOrviFormLayout()
{
    // The layout is finalized while it and the container are both alive. Deleting the container
    // then frees the page with the layout on it. Both steps stand in the destructor body because
    // the container points to the dialog configuration, which goes later with FFormLayoutConfig.
    if (FContentLayout)
        FContentLayout->Finalize();
    // Null when the content parent has already deleted the container; delete accepts that.
    delete FContentContainer.data();
    WriteLog(QStringLiteral("FormLayout.Destroied"), TLogLevel::Info);
}

TPageContainer *TOrviFormLayout::ContentContainer() const
{
    return FContentContainer;
}

TOrviSheetInfoList &TOrviFormLayout::ContentSheetInfoList() const
{
    return FFormLayoutConfig->GetContentSheetInfoList();
}

void TOrviFormLayout::Clear()
{
    FGridManager->Clear();
    FFormLayoutConfig->Clear();
    // Finalize has to run before the container's Clear, which deletes the layout as a child of the
    // page.
    if (FContentLayout)
        FContentLayout->Finalize();
    if (FContentContainer)
        FContentContainer->Clear();
    FContentLayout = nullptr;
}

TPageContainer &TOrviFormLayout::EnsureContainer()
{
    // A container deleted by its Qt parent reads as null here, so a new one is made.
    if (FContentContainer) {
        FContentContainer->Clear();
        return *FContentContainer;
    }
    FContentContainer = new TPageContainer(GetContentParent());
    FContentContainer->Init(GetContentParent());
    // The container is handed a pointer into FFormLayoutConfig, so that object has to outlive it;
    // Clear empties the configuration without replacing it.
    FContentContainer->InitDlgConfig(&FFormLayoutConfig->DlgConfig());
    return *FContentContainer;
}

TOrviFormContent *TOrviFormLayout::CreateContentLayout(const QString &ALayoutType)
{
    TPageContainer &container = EnsureContainer();
    std::unique_ptr<TOrviFormContent> layout =
        TOrviFormContentRegister::Create(ALayoutType, IsDesignTime(), container.Page());
    // Create answers an unknown type with the fallback layout, so an empty result means that there
    // is no fallback either.
    if (!layout)
        RaiseOrviErrorFmt(QStringLiteral("没有注册布局类型:%1"), ALayoutType);
    // Ownership passes to Qt: the layout becomes a child of the page and is freed with it or by
    // the container's Clear.
    return layout.release();
}

void TOrviFormLayout::InitContentLayout(TOrviFormContent *ALayout)
{
    FContentLayout = ALayout;
    ALayout->InitPageService(PageService());
    ALayout->InitTemplate(FTemplate);
    FContentContainer->InitClient(ALayout);
    ALayout->setObjectName(QStringLiteral("contentLayout"));
    ALayout->InitFormLayout(this);
    ALayout->InitGridList(FGridManager.get(), &ContentSheetInfoList());
    // Qt leaves a widget hidden after it gets a new parent, so it is shown explicitly.
    ALayout->show();
    // InitClient has aligned once already, but before the layout had its form layout and sheet
    // list.
    FContentContainer->UpdateAlign();
}

void TOrviFormLayout::InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate)
{
    if (FContentLayout)
        FContentLayout->InitFixedupTableMapGrid(ATemplate);
}

// The type of the layout shown, when there is one, else AOtherwise.
QString TOrviFormLayout::TakeShownLayoutType(const QString &AOtherwise)
{
    return FContentLayout ? FContentLayout->LayoutType() : AOtherwise;
}

TOrviFormContent *TOrviFormLayout::LoadFromStream(QIODevice &AStream)
{
    // Read before Clear, which drops the shown layout and its type with it.
    const QString shownType = TakeShownLayoutType(QString());
    const bool keepType = FContentLayout;
    Clear();
    InnnerLoad(AStream, keepType ? shownType : QString());
    FixupLayout();
    return FContentLayout;
}

void TOrviFormLayout::InnnerLoad(QIODevice &AStream, const QString &ALayoutType)
{
    TOrviFormStyleFile file;
    AStream.seek(0);
    file.LoadFromStream(AStream);
    // Fills the grid manager and the configuration. The layout's type and data are taken from the
    // configuration below, so this comes first.
    file.Read(this, *FGridManager, [this](const QString &ATag) { ReadOldVersionGridTag(ATag); }, *FFormLayoutConfig);
    CheckMissingGrids();
    // With "page" shown and "treeSpace" in the stream, "page" is created and then builds from the
    // stream's layout data. An empty ALayoutType leaves the choice to the stream.
    const QString type = ALayoutType.isEmpty() ? FFormLayoutConfig->Content().LayoutType() : ALayoutType;
    InitContentLayout(CreateContentLayout(type));
    FContentLayout->Build(FFormLayoutConfig->Content().LayoutData());
}

void TOrviFormLayout::ReadOldVersionGridTag(const QString &ATag)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(ATag);
    // Needs a template set before the load; a tag that is not a JSON object with
    // "validateDefineList" is passed over.
    if (FTemplate && json && json->IsKind(plat::TJsonKind::Object) &&
        json->Contains(QStringLiteral("validateDefineList")))
        TOrviClientFormConfig::ReadFromJson_Old1(*FTemplate, json);
}

TOrviFormContent *TOrviFormLayout::LoadFromExcel(const QString &AFileExt, const QString &AFile)
{
    const QString type = TakeShownLayoutType(QString::fromLatin1(OrviSpaceLayoutType));
    Clear();
    InitContentLayout(CreateContentLayout(type));
    // InitDef comes before the import, which writes into the grid at index 0.
    FContentLayout->InitDef();
    if (FGridManager->Count() > 0) {
        const QString ext = AFileExt.toLower();
        if (ext == QStringLiteral(".xls"))
            TOrviExcelSheetReadView::Execute(AFile, FGridManager->Grid(0));
        else if (ext == QStringLiteral(".xlsx"))
            TOrviExcelXlsxSheetReadView::Execute(AFile, FGridManager->Grid(0));
        else
            RaiseOrviErrorFmt(QStringLiteral("不支持的Excel格式:%1"), AFileExt);
    }
    FixupLayout();
    return FContentLayout;
}

TGxCustomDataGrid *TOrviFormLayout::FindGrid(const QString &AGridName) const
{
    return TOrviGridSheetHelper::FindGrid(&ContentSheetInfoList(), AGridName);
}

void TOrviFormLayout::ForAllGrid(const std::function<void(TOrviSheetInfo &)> &AGridProc) const
{
    for (TOrviSheetInfo *info : ContentSheetInfoList())
        AGridProc(*info);
}

void TOrviFormLayout::ForAllGrid(const std::function<void(TGxCustomDataGrid &)> &AGridProc) const
{
    TOrviGridSheetHelper::ForAllGrid(&ContentSheetInfoList(), AGridProc);
}

void TOrviFormLayout::BeginUpdateGrid() const
{
    // The lambda's parameter type selects the data grid overload. EndUpdateGrid walks the sheet
    // list anew, so the list must not change between the two calls, or the grids' BeginUpdate and
    // EndUpdate no longer pair up.
    ForAllGrid([](TGxCustomDataGrid &AGrid) { AGrid.BeginUpdate(); });
}

void TOrviFormLayout::EndUpdateGrid(bool AInvalidate) const
{
    ForAllGrid([AInvalidate](TGxCustomDataGrid &AGrid) { AGrid.EndUpdate(AInvalidate); });
}

void TOrviFormLayout::CalculateGrid() const
{
    ForAllGrid([](TGxCustomDataGrid &AGrid) { AGrid.Calculate(); });
}

void TOrviFormLayout::CancelModeGrid() const
{
    ForAllGrid([](TGxCustomDataGrid &AGrid) { CancelGridModes(AGrid); });
}

void TOrviFormLayout::DoShow()
{
    if (FContentLayout)
        FContentLayout->DoShowLayout();
    // Scrolls each grid back to its first column that is not fixed: with 2 fixed columns the left
    // column becomes 2.
    ForAllGrid([](TGxCustomDataGrid &AGrid) { AGrid.SetLeftCol(AGrid.FixedColCount()); });
}

void TOrviFormLayout::ActivateView()
{
    if (FContentLayout)
        FContentLayout->ActivateView();
}

void TOrviFormLayout::DeActivateView()
{
    ForAllGrid([](TGxCustomDataGrid &AGrid) {
        // Grids without the focus keep their selection and state.
        if (!AGrid.hasFocus())
            return;
        // Has to come before CancelGridModes, which clears the copy source.
        AGrid.FlushClipboard();
        CancelGridModes(AGrid);
    });
    if (FContentLayout)
        FContentLayout->DeActivateView();
}

void TOrviFormLayout::ActiveGrid(TGxCustomDataGrid *AGrid)
{
    if (FContentLayout)
        FContentLayout->ActiveGrid(AGrid);
}

QObject *TOrviFormLayout::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const
{
    return FContentLayout ? FContentLayout->FindFormCtrl(ACtrlClassName, ACtrlName) : nullptr;
}

void TOrviFormLayout::ChangeContentLayout(TOrviFormContent *ANewLayout, bool AFreeOld)
{
    FFormLayoutConfig->Content().SetLayoutType(ANewLayout->LayoutType());
    // A kept layout is renamed so that "contentLayout" means the new one alone. While it remains a
    // child of the page, the container's next Clear deletes it as well.
    if (TOrviFormContent *old = FContentLayout) {
        if (AFreeOld)
            delete old;
        else
            old->setObjectName(QStringLiteral("backup"));
    }
    // The container is used as it is, so an earlier load must have made it. EnsureContainer would
    // not do here: it clears the page and would delete a kept layout.
    ANewLayout->setParent(FContentContainer->Page());
    InitContentLayout(ANewLayout);
    FixupLayout();
}

TOrviFormDlgLayoutConfig &TOrviFormLayout::GetDlgLayout()
{
    return FFormLayoutConfig->DlgConfig();
}

void TOrviFormLayout::GetContentGridNameList(const TGridNameAddProc &AProc)
{
    // Calling an empty std::function would throw, so it counts as nothing to do.
    if (!AProc || !FContentLayout || !FContentLayout->SheetInfoList())
        return;
    TOrviGridSheetHelper::ForAllGrid(FContentLayout->SheetInfoList(),
                                     [&AProc](TOrviGridExInfo &AInfo) { AProc(AInfo.Name()); });
}

bool TOrviFormLayout::GetGridCaption(const QString &AGridName, QString &ACaption)
{
    const TOrviSheetInfo *info =
        FContentLayout && FContentLayout->SheetInfoList() ? FContentLayout->SheetInfoList()->Find(AGridName) : nullptr;
    // ACaption keeps its old value when the name is not found.
    if (info)
        ACaption = info->Caption();
    return info;
}

bool TOrviFormLayout::IsTreeGrid(const QString &ASheetName)
{
    // An unknown name gives a null pointer and so false, just like a sheet of another kind.
    return dynamic_cast<const TOrviTreeViewSheetInfo *>(ContentSheetInfoList().Find(ASheetName));
}
