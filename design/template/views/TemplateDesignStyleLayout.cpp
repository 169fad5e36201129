/*
 * Builds, loads, saves, imports and exports the form layout a template is designed in, and gives
 * the designer support objects for the fields, sheets and form in it. InitDef has a layout built,
 * then FixupLayout prepares the grids and ties the content's events to the design view, so that
 * changes, grid deletions and title editors reach the view's handlers. SaveToStream copies the
 * content's type and data into the layout config before the style file is written. Support objects
 * are kept in FSupports by type and name, so a repeated request gives the same object; callers
 * receive plain pointers to them.
 */
#include "TemplateDesignStyleLayout.h"

#include "GxCustomDataGrid.h"
#include "OneGridPageLayout.h"
#include "OrviChartManager.h"
#include "OrviDesignCtrlSupports.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFileDlg.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTemplateTableSelectView.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDesignHelper.h"
#include "PageContainer.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace TemplateDesignStyleLayoutParts {

const QString PageLayoutType = QStringLiteral("page");
// The suffix keeps the label and the input style of one field apart. FieldSupport appends it and
// FindFieldSupport strips it, so both must use these constants.
const QString LabelSuffix = QStringLiteral(".lbl");
const QString StyleSuffix = QStringLiteral(".style");

// The file's extension with its dot, in lower case.
QString ExtOf(const QString &AFileName)
{
    // "Form.XLSX" gives ".xlsx" and "a.b.qgs" gives ".qgs"; a name with no extension gives an
    // empty string, not a lone dot.
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

bool IsLabelledField(const TOrviFieldMap &AField)
{
    // Used for listing and for lookup by name, so a field that is not listed cannot be found by
    // name either.
    return AField.GetFieldKind() == lfkData && TOrviTableMapHelper::IsFieldBindCell(AField);
}

} // namespace TemplateDesignStyleLayoutParts

using namespace TemplateDesignStyleLayoutParts;

TTemplateDesignView::TOrviInnerStyleLayout::TOrviInnerStyleLayout(TTemplateDesignView &AOwnerView)
    : TOrviFormLayout(&AOwnerView, true), FOwnerView(AOwnerView)
{
}

TTemplateDesignView::TOrviInnerStyleLayout::~TOrviInnerStyleLayout() = default;

QWidget *TTemplateDesignView::TOrviInnerStyleLayout::GetContentParent()
{
    return FOwnerView.pnlStyle;
}

bool TTemplateDesignView::TOrviInnerStyleLayout::IsOneGridLayout() const
{
    // Also false while there is no content, as the cast of null gives null.
    return dynamic_cast<const TOneGridPageLayout *>(ContentLayout());
}

// The form layout's installation, as the layout selector asks for it.
void TTemplateDesignView::TOrviInnerStyleLayout::InitContentLayout(TOrviFormContent *ALayout)
{
    TOrviFormLayout::InitContentLayout(ALayout);
}

// Opening.

void TTemplateDesignView::TOrviInnerStyleLayout::InitDef()
{
    Clear();
    const TAllowedLayoutDesignerList &allowed = Template()->AllowedLayoutDesigners();
    // A report, or a restricted list that names "page", gets the single grid without a question,
    // even if the list names others too. A restricted list with neither "page" nor the space
    // layout is an error. The selector is left for templates with no restriction and for lists
    // that have the space layout but not "page".
    if (FOwnerView.IsReportDesigner() || (allowed.HasRestrict() && allowed.Contains(PageLayoutType)))
        TContentLayoutSelector::BuildOneGridLayout(EnsureContainer().Page(), this);
    else if (allowed.HasRestrict() && !allowed.Contains(QString::fromLatin1(OrviSpaceLayoutType)))
        RaiseOrviErrorFmt(QStringLiteral("模板中未有找到授权的布局设计器:%1"), allowed.Names().join(u"\r\n"));
    else
        BuildChosenLayout();
    FixupLayout();
    if (FOwnerView.FChartShapeManager)
        FOwnerView.FChartShapeManager->Update(Template());
    // Comes last, so that steps recorded while the layout was built are dropped too.
    FOwnerView.ClearCommandHistory();
}

void TTemplateDesignView::TOrviInnerStyleLayout::BuildChosenLayout()
{
    TContentLayoutSelector::Execute(&FOwnerView, EnsureContainer().Page(), this);
}

void TTemplateDesignView::TOrviInnerStyleLayout::CheckMissingGrids()
{
    TOrviSheetInfoList &sheets = ContentSheetInfoList();
    // Backwards, because Delete moves the later entries down: removing index 2 of four entries
    // leaves 0 and 1, still to be visited, in place.
    for (int i = sheets.Count() - 1; i >= 0; --i) {
        const auto *info = dynamic_cast<const TOrviGridExInfo *>(sheets.Items(i));
        if (!info || info->Grid())
            continue;
        if (!QueryYesNoMsg(
                QStringLiteral("样式中有表格%1未找到，点击【是】自动清删除此表格，【否】将打开模板失败").arg(info->Caption()),
                QStringLiteral("询问")))
            RaiseOrviErrorFmt(QStringLiteral("样式中有表格%1未找到"), info->Caption());
        sheets.Delete(i);
    }
}

void TTemplateDesignView::TOrviInnerStyleLayout::FixupLayout()
{
    // Runs before the test for content, so grids are prepared even when no layout was built.
    ForAllGrid([this](TGxCustomDataGrid &AGrid) { FOwnerView.PrepareDesignGrid(AGrid); });
    TOrviFormContent *content = ContentLayout();
    if (!content)
        return;
    if (!FOwnerView.IsReportDesigner())
        content->InitPropertyPage(FOwnerView.pnlLayoutProp);
    // Bound before the calls below, so that events the content sends during them reach the view.
    BindContentEvents(*content);
    content->InitTemplate(FOwnerView.TemplateForm());
    content->InitCommandManager(FOwnerView.FTemplateCommandHelper.get());
    content->FixupPosition();
}

void TTemplateDesignView::TOrviInnerStyleLayout::BindContentEvents(TOrviFormContent &AContent)
{
    // Grids made later get the same preparation as FixupLayout gives those already there. AAllow
    // below is passed by reference, so the view can refuse a deletion.
    AContent.OnInitGridStyle = [this](TGxCustomDataGrid *AGrid) {
        if (AGrid)
            FOwnerView.PrepareDesignGrid(*AGrid);
    };
    AContent.OnDeletingGrid = [this](TGxCustomDataGrid *AGrid, bool &AAllow) { FOwnerView.DoDeletingGrid(AGrid, AAllow); };
    AContent.OnGridTitleEditorOperation = [this](TOrviGridTitleEditor *AEditor, TOperation AOperation) {
        FOwnerView.DoGridTitleEditorOperation(AEditor, AOperation);
    };
    // The flag sent is ignored: this event can mark the design changed but not clear the mark.
    AContent.OnChangedEvent = [this](bool) { FOwnerView.SetIsChanged(true); };
}

TOrviFormContent *TTemplateDesignView::TOrviInnerStyleLayout::LoadFromFile(const QString &AFileName)
{
    const QString ext = ExtOf(AFileName);
    if (ext == u".qgs" || ext == u".vorn") {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            RaiseOrviErrorFmt(QStringLiteral("无法打开文件:%1"), AFileName);
        return LoadFromStream(file);
    }
    if (ext == u".xls" || ext == u".xlsx")
        return LoadFromExcel(ext, AFileName);
    RaiseOrviError(QStringLiteral("不支持的导入样式文件类型"));
}

// Saving.

void TTemplateDesignView::TOrviInnerStyleLayout::SaveToStream(QIODevice &AStream)
{
    TOrviFormLayoutConfig &config = FormLayoutConfig();
    // The content is asked for its type and data here, so the file gets the present state. Without
    // content the config is written with what it already holds.
    if (const TOrviFormContent *content = ContentLayout()) {
        config.Content().SetLayoutType(content->LayoutType());
        config.Content().SetLayoutData(content->GetData());
    }
    TOrviFormStyleFile file;
    file.Write(GridManager(), config);
    file.SaveToStream(AStream);
}

void TTemplateDesignView::TOrviInnerStyleLayout::FixedupBeforeSave()
{
    if (const TOrviFormContent *content = ContentLayout())
        FormLayoutConfig().Content().SetLayoutType(content->LayoutType());
}

// Import and export.

void TTemplateDesignView::TOrviInnerStyleLayout::ImportFile()
{
    TOrviFormContent *content = ContentLayout();
    if (!content || !content->CheckImportFile())
        return;
    if (IsOneGridLayout()) {
        FOwnerView.actImportStyleFileToGrid->trigger();
    } else {
        QString fileName;
        if (TOrviFileDlg::GetOpenFile(QStringLiteral("导入样式文件"), content->GetImportFileFiler(), fileName)) {
            LoadFromFile(fileName);
            ContentContainer()->UpdateAlign();
            // Asked for again, because LoadFromFile may have put another content in place and the
            // pointer taken at the top may no longer hold.
            if (ContentLayout())
                ContentLayout()->FixupPosition();
        }
    }
    FOwnerView.SetActiveGrid(TOrviGridSheetHelper::GetTopGrid(&ContentSheetInfoList()));
}

void TTemplateDesignView::TOrviInnerStyleLayout::ExportFile()
{
    const TOrviFormContent *content = ContentLayout();
    if (!content)
        return;
    if (IsOneGridLayout()) {
        FOwnerView.actExportStyleFromGrid->trigger();
        return;
    }
    QString fileName;
    if (TOrviFileDlg::GetSaveFile(QStringLiteral("导出样式文件"), content->GetExportFileFiler(), Template()->GetName(),
                                  QStringLiteral(".qgs"), fileName))
        ExportToFile(fileName);
}

void TTemplateDesignView::TOrviInnerStyleLayout::ExportToFile(const QString &AFileName)
{
    // ".qgs" holds the whole form; other extensions write just the active grid and so need one.
    const QString ext = ExtOf(AFileName);
    if (ext == u".qgs") {
        // Written beside the target and renamed over it, so that a failed
        // export leaves the old file whole.
        QSaveFile file(AFileName);
        if (!file.open(QIODevice::WriteOnly))
            RaiseOrviErrorFmt(QStringLiteral("无法创建文件:%1"), AFileName);
        SaveToStream(file);
        // commit does the rename; when the function leaves without it, QSaveFile throws the
        // written data away.
        if (!file.commit())
            RaiseOrviErrorFmt(QStringLiteral("无法写入文件:%1"), AFileName);
        return;
    }
    if (!FOwnerView.ActiveGrid()) {
        ShowHintMsg(QStringLiteral("未选中表格"), QStringLiteral("提示"));
        return;
    }
    ExportActiveGrid(AFileName, ext);
}

void TTemplateDesignView::TOrviInnerStyleLayout::ExportActiveGrid(const QString &AFileName, const QString &AExt)
{
    if (AExt != u".xls" && AExt != u".xlsx" && AExt != u".txt")
        RaiseOrviError(QStringLiteral("不支持的导出样式文件类型"));
    ExportGrid(*FOwnerView.ActiveGrid(), Template()->GetName(), AFileName);
}

// The designed form's components.

void TTemplateDesignView::TOrviInnerStyleLayout::GetComponentClasses(QStringList &AClassList) const
{
    for (const QString &kind : {TOrviFieldLabelSupport::Kind(), TOrviFieldInputStyleSupport::Kind(),
                                TOrviGridPanelSupport::Kind(), TOrviBrowserSupport::Kind(), TOrviSelfFormSupport::Kind()})
        AClassList << kind + u'=' + kind;
}

template <class TSupport>
TSupport &TTemplateDesignView::TOrviInnerStyleLayout::MakeSupport(const QString &AName)
{
    // Type and name together are the key, so a label and a grid may share a name. A match is
    // returned as it is, and the designer sees the same object on each request.
    for (const TspRef<TOrviDesignCtrlSupport> &support : FSupports)
        if (auto *same = dynamic_cast<TSupport *>(support.get()); same && same->Name() == AName)
            return *same;
    auto *support = new TSupport;
    support->SetName(AName);
    // FSupports keeps the object alive. It holds references, not the objects themselves, so growth
    // of the list does not move them and earlier pointers stay good.
    FSupports.emplace_back(support);
    return *support;
}

IOrviCtrlSupport *TTemplateDesignView::TOrviInnerStyleLayout::FieldSupport(const QString &AKind,
                                                                           const TOrviTableMap &ATable,
                                                                           const TOrviFieldMap &AField)
{
    const bool isMaster = &ATable == Template()->GetMasterTableMap();
    const bool isLabel = AKind == TOrviFieldLabelSupport::Kind();
    // A master field has no table prefix: "Qty" becomes "Qty.lbl", while "Qty" of a table "Items"
    // becomes "Items.Qty.lbl". FindFieldSupport takes these names apart, so both must change
    // together.
    const QString name = (isMaster ? QString() : ATable.Name() + u'.') + AField.Name() +
                         (isLabel ? LabelSuffix : StyleSuffix);
    TOrviFieldCtrlBaseSupport &support = isLabel ? static_cast<TOrviFieldCtrlBaseSupport &>(
                                                       MakeSupport<TOrviFieldLabelSupport>(name))
                                                 : MakeSupport<TOrviFieldInputStyleSupport>(name);
    // Run for a reused support too, so it is tied to the present table and field maps.
    support.InitField(ATable, isMaster, AField, isLabel ? LabelSuffix : StyleSuffix);
    return &support;
}

bool TTemplateDesignView::TOrviInnerStyleLayout::AddFieldSupports(const QString &AKind, const TOrviTableMap &ATable,
                                                                  std::vector<IOrviCtrlSupport *> &AComponentList)
{
    const std::size_t before = AComponentList.size();
    for (const auto &field : ATable)
        if (IsLabelledField(*field))
            AComponentList.push_back(FieldSupport(AKind, ATable, *field));
    return AComponentList.size() > before;
}

TOrviTableMap *TTemplateDesignView::TOrviInnerStyleLayout::InputStyleTable() const
{
    TOrviUserTemplate &templ = *Template();
    // With fewer than two tables outside the system ones there is nothing to choose: the first
    // table map is taken, or null when there is none.
    if (TOrviUserTemplateDesignHelper::GetTableCountWithoutSys(templ) < 2)
        return templ.TableMaps().Count() > 0 ? templ.TableMaps().Items(0) : nullptr;
    IOrviBizClass *chosen = nullptr;
    // A cancelled choice gives null, and so does a chosen object that is not a table map; the
    // caller then reports no components.
    if (!TOrviTemplateTableSelectView::Execute(&templ, chosen))
        return nullptr;
    return dynamic_cast<TOrviTableMap *>(chosen);
}

IOrviCtrlSupport *TTemplateDesignView::TOrviInnerStyleLayout::SheetSupport(const QString &AKind, const QString &AName)
{
    const TOrviSheetInfo *info = ContentSheetInfoList().Find(AName);
    const bool isGrid = AKind == TOrviGridPanelSupport::Kind();
    const bool isOfKind = isGrid ? dynamic_cast<const TOrviGridExInfo *>(info) != nullptr
                                 : dynamic_cast<const TOrviBrowserSheetInfo *>(info) != nullptr;
    // An unknown name gives null, which fails both casts, so past this test info is not null.
    if (!isOfKind)
        return nullptr;
    TOrviDesignCtrlSupport &support = isGrid ? static_cast<TOrviDesignCtrlSupport &>(
                                                   MakeSupport<TOrviGridPanelSupport>(AName))
                                             : MakeSupport<TOrviBrowserSupport>(AName);
    // Set on each request, so a reused support shows the sheet's present caption.
    support.SetCaption(info->Caption());
    support.SetDesc(info->Caption());
    return &support;
}

bool TTemplateDesignView::TOrviInnerStyleLayout::GetComponentsFromClassName(
    const QString &AClassName, std::vector<IOrviCtrlSupport *> &AComponentList, bool &IsSingleton)
{
    IsSingleton = false;
    if (!Template())
        return false;
    if (AClassName == TOrviFieldLabelSupport::Kind())
        return Template()->GetMasterTableMap() &&
               AddFieldSupports(AClassName, *Template()->GetMasterTableMap(), AComponentList);
    if (AClassName == TOrviFieldInputStyleSupport::Kind()) {
        // May open the table selection dialog, unlike labels, which come from the master table
        // alone.
        const TOrviTableMap *table = InputStyleTable();
        return table && AddFieldSupports(AClassName, *table, AComponentList);
    }
    if (AClassName == TOrviSelfFormSupport::Kind()) {
        AComponentList.push_back(&MakeSupport<TOrviSelfFormSupport>(QStringLiteral("selfForm")));
        IsSingleton = true;
        return true;
    }
    if (AClassName != TOrviGridPanelSupport::Kind() && AClassName != TOrviBrowserSupport::Kind())
        return false;
    const std::size_t before = AComponentList.size();
    // SheetSupport gives null for sheets of another kind, which are thus skipped.
    for (const TOrviSheetInfo *info : ContentSheetInfoList())
        if (IOrviCtrlSupport *support = SheetSupport(AClassName, info->Name()))
            AComponentList.push_back(support);
    return AComponentList.size() > before;
}

IOrviCtrlSupport *TTemplateDesignView::TOrviInnerStyleLayout::FindFieldSupport(const QString &AKind,
                                                                               const QString &ASuffix,
                                                                               const QString &AName)
{
    if (!AName.endsWith(ASuffix) || !Template())
        return nullptr;
    const QString path = AName.chopped(ASuffix.size());
    // Split at the first dot: "Items.Qty" gives table "Items" and field "Qty"; "Qty" has no dot
    // and belongs to the master table.
    const qsizetype point = path.indexOf(u'.');
    const QString tableName = point < 0 ? QString() : path.left(point);
    const QString fieldName = point < 0 ? path : path.mid(point + 1);
    const TOrviTableMap *table =
        tableName.isEmpty() ? Template()->GetMasterTableMap() : Template()->FindTableMapByName(tableName);
    const TOrviFieldMap *field = table ? table->FindFieldMap(fieldName) : nullptr;
    return field && IsLabelledField(*field) ? FieldSupport(AKind, *table, *field) : nullptr;
}

IOrviCtrlSupport *TTemplateDesignView::TOrviInnerStyleLayout::FindComponent(const QString &AClassName,
                                                                            const QString &AName)
{
    // These short names are matched to the Kind() strings here, as FieldSupport and SheetSupport
    // expect a Kind(). For "form" AName is not looked at, since there is one form.
    if (AClassName == u"label")
        return FindFieldSupport(TOrviFieldLabelSupport::Kind(), LabelSuffix, AName);
    if (AClassName == u"fieldStyle")
        return FindFieldSupport(TOrviFieldInputStyleSupport::Kind(), StyleSuffix, AName);
    if (AClassName == u"grid")
        return SheetSupport(TOrviGridPanelSupport::Kind(), AName);
    if (AClassName == u"browser")
        return SheetSupport(TOrviBrowserSupport::Kind(), AName);
    if (AClassName == u"form")
        return &MakeSupport<TOrviSelfFormSupport>(QStringLiteral("selfForm"));
    return nullptr;
}
