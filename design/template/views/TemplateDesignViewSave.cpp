// The template design view's save: the checks before saving, the
// preparation of the template, the style file and the page after the post.

#include "TemplateDesignView.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviChartManager.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDataListPageInfoControl.h"
#include "OrviDataSpecDefine.h"
#include "OrviException.h"
#include "OrviFieldControlConfigFixer.h"
#include "OrviFieldMap.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormListConfig.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "OrviUserTemplateDragControllor.h"
#include "TemplateDesignStyleLayout.h"
#include "UserTemplateInfoView.h"

#include <QtCore/QIODevice>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <vector>

namespace TemplateDesignViewSaveParts {

// The largest style file the platform's database backup still takes.
constexpr qint64 MaxStyleFileSize = 10 * 1024 * 1024;

// The two captions also choose the kind of message: Fails shows a hint box for Hint and a warning
// box for any other caption.
const QString Warning = QStringLiteral("警告");
const QString Hint = QStringLiteral("提示");

// Returns false after showing the message, so a check can report and fail in one statement.
bool Fails(const QString &AMsg, const QString &ACaption)
{
    if (ACaption == Hint)
        ShowHintMsg(AMsg, ACaption);
    else
        ShowWarningMsg(AMsg, ACaption);
    return false;
}

// True as soon as one field of the table has the fill type; an empty table has none. The cross
// table check asks this once for row titles and once for column titles.
bool HasFillType(const TOrviTableMap &ATable, TOrviFieldFillType AType)
{
    return std::any_of(ATable.begin(), ATable.end(), [&](const auto &AField) {
        return TOrviTableMapHelper::GetFieldFillType(ATable, *AField) == AType;
    });
}

// Ignores case, so "Code" and "CODE" count as the same name.
bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The first repeated internal name or caption of the table, as its message.
QString RepeatedFieldMsg(const TOrviTableMap &ATable)
{
    // Each pair of fields is compared once, with the earlier field named first in the message. For
    // the captions A, B, a the pair (0, 2) matches, and the message names A and then a.
    for (int later = 1; later < ATable.Count(); ++later)
        for (int earlier = 0; earlier < later; ++earlier) {
            const TOrviFieldMap &first = *ATable.Items(earlier);
            const TOrviFieldMap &second = *ATable.Items(later);
            // Empty internal names are not compared, so several fields may still be without one.
            // Captions have no such exception.
            if (!first.Name().isEmpty() && SameText(first.Name(), second.Name()))
                return QStringLiteral("数据项【%1】与【%2】的内部名称重复，请检查!").arg(first.Caption(), second.Caption());
            if (SameText(first.Caption(), second.Caption()))
                return QStringLiteral("数据项【%1】与【%2】的名称重复，请检查!").arg(first.Caption(), second.Caption());
        }
    return QString();
}

} // namespace TemplateDesignViewSaveParts

using namespace TemplateDesignViewSaveParts;

// The checks, in their order; the first failure ends the save.

bool TTemplateDesignView::CheckForm()
{
    // An open editor is closed before the checks look at the template. The chain below stops at
    // the first false, so the user sees one problem at a time and is not asked the later
    // questions.
    StopFormEdit();
    return CheckPrivilegeNames() && CheckCrossTables() && CheckTemplateInfo() && CheckPrimaryKey() &&
           CheckFieldNames() && CheckSheetNames() && CheckTreeTables() && CheckStyleFileLoaded();
}

bool TTemplateDesignView::CheckPrivilegeNames() const
{
    // Captions are compared exactly here, so two that differ in case pass, unlike the field names
    // in RepeatedFieldMsg.
    QSet<QString> names;
    for (const TOrviTemplatePrivilege *privilege : TemplateForm()->PrivilegeManager()) {
        if (names.contains(privilege->Caption))
            return Fails(QStringLiteral("权限[%1]出现重复，请检查!").arg(privilege->Caption), Warning);
        names.insert(privilege->Caption);
    }
    return true;
}

bool TTemplateDesignView::CheckCrossTables() const
{
    // A cross table needs at least one row title field and one column title field. One with row
    // titles alone fails, and so does one with neither.
    for (const TOrviTableMap *table : TemplateForm()->TableMaps())
        if (table->FillDirection == lfdCross && (!HasFillType(*table, cftRow) || !HasFillType(*table, cftCol)))
            return Fails(QStringLiteral("交叉表%1必须有列标题行标题，请检查!").arg(table->Caption()), Hint);
    return true;
}

bool TTemplateDesignView::CheckTemplateInfo()
{
    // Hands over all template pages. The method is not const because TemplateInfoParam may create
    // the express view on the way.
    return TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), OrviAllTemplatePages);
}

bool TTemplateDesignView::CheckPrimaryKey() const
{
    const TOrviUserTemplate &templ = *TemplateForm();
    const TOrviTableMap *master = templ.GetMasterTableMap();
    // The question about a missing key is asked only for an ordinary, persistent template whose
    // master table has fields but no primary key. In the other cases there is nothing to ask and
    // the save goes on.
    if (IsReportTemplate() || templ.IsNonpersistent || !master || master->IsEmpty() || master->HasPrimaryKey())
        return true;
    // Not a hard failure: the user's yes continues the save, a no ends it.
    return QueryYesNoMsg(QStringLiteral("主表缺少主键数据项,是否还要继续保存!"), QStringLiteral("询问"));
}

bool TTemplateDesignView::CheckFieldNames() const
{
    for (const TOrviTableMap *table : TemplateForm()->TableMaps())
        if (const QString msg = RepeatedFieldMsg(*table); !msg.isEmpty())
            return Fails(msg, Warning);
    return true;
}

bool TTemplateDesignView::CheckSheetNames() const
{
    const TOrviSheetInfoList &sheets = FStyleLayout->ContentSheetInfoList();
    QSet<QString> names;
    // The name is looked up before it is added, so the second sheet of a pair is the one reported.
    for (const TOrviSheetInfo *sheet : sheets) {
        if (sheets.Count() > 1 && names.contains(sheet->Name()))
            return Fails(QStringLiteral("出现了多个同名表格[%1],将无法保存，请联系开发人员进行排查").arg(sheet->Name()), Hint);
        names.insert(sheet->Name());
    }
    return true;
}

bool TTemplateDesignView::CheckTreeTables() const
{
    const TOrviUserTemplate &templ = *TemplateForm();
    for (const TOrviTableMap *table : templ.TableMaps()) {
        // The rules below concern detail tables shown as a tree; single-record tables, file lists
        // and tables without a tree are passed over.
        if (table->IsSingleData() || table->TableType == lttFileList || !table->IsTreeStruct())
            continue;
        // A record whose key field were also its parent field would be its own parent, so the two
        // must be different fields.
        if (table->TreeKeyField == table->TreeParentKeyField)
            return Fails(QStringLiteral("明细表[%1]设置了树形结构,子节点与父节点数据项不能相同，请检查!").arg(table->Caption()),
                         Warning);
        if (table->FillDirection != lfdVect)
            return Fails(QStringLiteral("请检查明细表的树型设置[%1], 明细表树形结构只支持垂直方向明细表").arg(table->Caption()),
                         Warning);
        const auto &tables = templ.TableMaps();
        // The tree needs its grid to itself. Any other table that matches the same grid name fails
        // the check, apart from system tables, which are left out of the comparison.
        if (std::any_of(tables.begin(), tables.end(), [&](const TOrviTableMap *AOther) {
                return AOther != table && !TOrviUserTemplateDesignHelper::IsSysTable(templ, AOther) &&
                       TOrviTableMapSetHelper::IsMatchGrid(*AOther, table->GridName);
            }))
            return Fails(QStringLiteral("树形明细表[%1]只能显示在一个独立的表格上，不能在该表格上再定义基本信息数据项。!")
                             .arg(table->Caption()),
                         Warning);
    }
    return true;
}

bool TTemplateDesignView::CheckStyleFileLoaded() const
{
    // The question comes up only when the style failed to load at opening. Saving would then
    // overwrite the stored style with the layout on screen, so a no ends the save.
    return !IsFailLoadStyleFile() ||
           QueryYesNoMsg(QStringLiteral("由于打开模板时加载表格样式失败，现在保存模板将会用新的样式覆盖旧的样式，会导致旧的样式丢失，"
                                        "是否继续保存模板?"),
                         QStringLiteral("询问"));
}

TOrviTemplateInfoParam TTemplateDesignView::TemplateInfoParam()
{
    TOrviTemplateInfoParam param;
    param.CatalogTableMap = &GetCatalogTreeTable();
    // The express view is created on first use and kept by this view. The parameter block gets a
    // bare pointer to it, so the block must not outlive the view.
    if (!FMasterExpressView) {
        FMasterExpressView = std::make_unique<TExpressView>();
        FMasterExpressView->InitBizPageService(CreateBizPageService());
    }
    param.ExpressView = FMasterExpressView.get();
    // Has to run before DataSpecHelper() is read in the next line, so that the helper belongs to
    // the current template.
    InitDataSpecHelper();
    param.DataSpecHelper = DataSpecHelper();
    param.Template = TemplateForm();
    param.TemplateCmdHelper = FTemplateCommandHelper.get();
    param.BizPageService = CreateBizPageService();
    // The workflow account field is looked up for the template designer only; in the report
    // designer the member keeps its default.
    if (!IsReportDesigner())
        param.WorkflowAccountField = GetSrcTableMap(QStringLiteral("workflowDefine")).FindFieldMap(
            QStringLiteral("taskActorAccount"));
    return param;
}

// The preparation, in its order.

void TTemplateDesignView::BeforeSaveForm()
{
    TOrviUserTemplate &templ = *TemplateForm();
    for (TOrviTableMap *table : templ.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(templ, table))
            continue;
        // The fields of a single-record table may lie on several grids, so each grid is visited.
        // Any other table is bound to the one grid that its GridName names.
        if (table->IsSingleData())
            FStyleLayout->ForAllGrid(
                [table](TGxCustomDataGrid &AGrid) { TOrviTableMapSetHelper::AjustFieldBindGridArea(*table, &AGrid); });
        else
            TOrviTableMapSetHelper::AjustFieldBindGridArea(*table, FStyleLayout->FindGrid(table->GridName));
    }
    // The form list, the attachment table, the tree keys and the paging belong to ordinary
    // templates; reports skip the whole block.
    if (!IsReportTemplate()) {
        PrepareFormListFields();
        AddAttachmentTableWhenAsked();
        FixupTreeKeyFields();
        const TOrviTableMap *master = templ.GetMasterTableMap();
        // Whether the master is a tree is passed along, as the paging of the list depends on it.
        // Without a master table the value is false.
        TOrviPageInfoHelper::AdjustPageInfo(templ.FormListConfig().PageInfoConfig(), master && master->IsTreeStruct());
    }
    const auto &tables = templ.TableMaps();
    // The first single-record table takes the template's name as its caption, so renaming the
    // template renames that table at the next save.
    if (const auto master = std::find_if(tables.begin(), tables.end(), [](const TOrviTableMap *ATable) {
            return ATable->IsSingleData();
        });
        master != tables.end())
        (*master)->SetCaption(templ.GetName());
    CopyFieldFormats();
    TOrviFieldControlConfigFixer::FixedUp(templ, &FStyleLayout->GridManager());
    // Runs after the attachment table may have been added above, so that the field names of the
    // new table are fixed up as well.
    for (TOrviTableMap *table : tables)
        table->FixedUpFieldName();
    FixupViewClasses();
    // The functions carry the template's name as their owner; writing it at each save keeps them
    // in step after a rename.
    for (TOrviDataSpecDefine *function : templ.Functions())
        function->OwnerName = templ.GetName();
    if (FChartShapeManager)
        FChartShapeManager->SaveToFixup();
    // Comes before the layout's own preparation, so handlers dropped here are already gone from
    // the stored formula by then.
    RemoveHandlersOfMissingToolBars();
    FStyleLayout->FixedupBeforeSave();
}

// The form list's thumbnails keep their image fields only.
void TTemplateDesignView::PrepareFormListFields()
{
    TOrviThumbnailConfig &thumbnails = TemplateForm()->FormListConfig().ThumbnailConfig();
    // Goes from the end because Delete moves the later items down. With text, text, image a
    // forward loop would delete item 0 and then step over the second text.
    for (int i = thumbnails.Count() - 1; i >= 0; --i)
        if (thumbnails.Items(i)->FieldType() != lftImage)
            thumbnails.Delete(i);
}

void TTemplateDesignView::AddAttachmentTableWhenAsked()
{
    TOrviUserTemplate &templ = *TemplateForm();
    if (templ.GetAttachmentTableMap())
        return;
    const std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    bool addsAttachment = false;
    // Both loops end at the first code block that adds an attachment, as one is enough to ask.
    // Handlers without a button or with a hidden one do not count.
    for (int i = 0; i < formula->Count() && !addsAttachment; ++i) {
        const auto *handler = dynamic_cast<const TOrviFormToolBtnCLickEventHandler *>(formula->Items(i));
        if (!handler || !handler->Btn() || !handler->Btn()->Visible)
            continue;
        for (int block = 0; block < handler->GetCount() && !addsAttachment; ++block)
            addsAttachment = handler->GetCodeBlock(block)->HasAddAttachment();
    }
    if (addsAttachment &&
        QueryYesNoMsg(QStringLiteral("填表公式中有[填加表单到附件]操作，是否自动添加附件表!"), QStringLiteral("询问")))
        TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);
}

void TTemplateDesignView::FixupTreeKeyFields()
{
    for (TOrviTableMap *table : TemplateForm()->TableMaps()) {
        // The cast gives null when the table has no tree key, and such a table is skipped. So is a
        // key that is already primary and required, which means the hint is not repeated at the
        // next save.
        auto *key = dynamic_cast<TOrviFieldMap *>(table->TreeKeyField);
        if (!key || (key->IsPrimaryKey && key->MustFill))
            continue;
        ShowHintMsg(QStringLiteral("数据项中定义了树型结构，Key值数据项[%1]会自动调整为主键且必填!").arg(key->Caption()), Hint);
        key->IsPrimaryKey = true;
        key->MustFill = true;
    }
}

// Each field of a table other than a cross table takes the number format
// of the cell that shows it.
void TTemplateDesignView::CopyFieldFormats()
{
    for (TOrviTableMap *table : TemplateForm()->TableMaps()) {
        if (table->FillDirection == lfdCross)
            continue;
        for (const auto &field : *table) {
            TGxCell *cell = TOrviTableMapSetHelper::FindFieldMapedGridCell(*table, *field, &FStyleLayout->GridManager());
            // A field that no cell shows loses its format; an old one is not kept.
            field->FormatStr = cell ? cell->GetStyle().FormatString() : QString();
        }
    }
}

void TTemplateDesignView::FixupViewClasses()
{
    TOrviUserTemplate &templ = *TemplateForm();
    // Derived again at each save from IsSingleTemp: a single template has no list view class, any
    // other gets the grid list that FixupNewTemplate also sets.
    templ.SetFormListViewClassID(templ.IsSingleTemp() ? QString() : QStringLiteral("formListGridView"));
    templ.FormViewClassID = QStringLiteral("rangeFormView");
    templ.SetCreatorViewClassId(QString());
}

// Buttons whose toolbar the content layout no longer has lose their
// handlers when the user agrees.
void TTemplateDesignView::RemoveHandlersOfMissingToolBars()
{
    const std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    std::vector<TOrviClientEventHandler *> orphans;
    QStringList captions;
    for (int i = 0; i < formula->Count(); ++i) {
        auto *handler = dynamic_cast<TOrviFormToolBtnCLickEventHandler *>(formula->Items(i));
        const TOrviToolBarBtnDefine *btn = handler ? handler->Btn() : nullptr;
        // An empty toolbar name means the main toolbar, which is always there, so those buttons
        // are never orphans.
        if (btn && !btn->ToolBar.isEmpty() && IndexOfToolBar(btn->ToolBar) < 0) {
            orphans.push_back(handler);
            captions << btn->Caption();
        }
    }
    // On a no the method returns before anything is stored. The handlers stay, and the question
    // comes again at the next save.
    if (orphans.empty() ||
        !QueryYesNoMsg(QStringLiteral("%1按钮对应的工具栏已经不存在，是否自动删除").arg(captions.join(u',')),
                       QStringLiteral("工具栏按钮修正")))
        return;
    // Handlers are removed after the search, since removing them inside the indexed loop would
    // shift the items still to be visited.
    for (TOrviClientEventHandler *handler : orphans)
        formula->RemoveEvent(handler);
    StoreClientFormula(*formula);
}

TOrviBaseTemplate &TTemplateDesignView::PostTemplate()
{
    // The guard binds the grids to the template's table maps again when the method is left, also
    // when the base class throws, so the page stays usable after a failed post.
    const auto rebind = qScopeGuard([this] { FStyleLayout->InitFixedupTableMapGrid(TemplateForm()); });
    return TOrviFormTemplateDesignerView::PostTemplate();
}

void TTemplateDesignView::GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName)
{
    AContentType.clear();
    AFileName.clear();
    if (TemplateForm()->StyleFileType != u"xml")
        FStyleLayout->SaveToStream(AStream);
    AContentType = QStringLiteral("application/x-orvi-style-vorn");
    AFileName = TemplateForm()->GetName() + QStringLiteral(".vorn");
    // Measured after writing, because the size is known only then. Exactly 10485760 bytes still
    // pass; one byte more ends the save with the exception.
    if (AStream.size() > MaxStyleFileSize)
        throw EOrviTopException(QStringLiteral("当前样式文件已经超过10M, 会导致数据库备份不了!"), false);
}

void TTemplateDesignView::UpdateAfterSave()
{
    // The name may have been edited before the save, so the window caption is built anew, with a
    // prefix for report or template.
    UpdateCaption((IsReportTemplate() ? QStringLiteral("报表定义:") : QStringLiteral("模板定义:")) +
                  TemplateForm()->GetName());
    UpdateView();
    if (FChartShapeManager)
        FChartShapeManager->UpdateTemplate(TemplateForm());
    // A drag begun before the save is dropped, so it cannot finish on a template that has been
    // posted meanwhile.
    if (FDragControllor)
        FDragControllor->CancelDrag();
    subItemDebug->setVisible(true);
    // Undo starts afresh after a save: the steps made before it can no longer be taken back.
    ClearCommandHistory();
}
