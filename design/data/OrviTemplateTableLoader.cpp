/*
 * Turns a path into a template and one of its tables, and lets the user pick a table through a
 * selection view. A path is split at its first dot; the own template is tried first, and other
 * names go to the template buffer unless an earlier failure is on record. The buffer and the view
 * are built on first use and are handed FPageService then, so Init belongs before the first load
 * or selection.
 */
#include "OrviTemplateTableLoader.h"

#include "OrviException.h"
#include "OrviSimpleTableSelectView.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"

namespace OrviTemplateTableLoaderP {

const QString SelfTemplateAlias = QStringLiteral("本模板");

struct TTablePathParts
{
    QString Template;
    QString Table;
};

TTablePathParts SplitTablePath(const QString &APath)
{
    // 销售订单.订单明细 splits into 销售订单 and 订单明细; any further dots stay in the table part. A path without
    // a dot is all template, and its empty table part asks for the master table in LoadSelfClass.
    const qsizetype point = APath.indexOf(u'.');
    if (point < 0)
        return {APath, QString()};
    return {APath.left(point), APath.mid(point + 1)};
}

} // namespace OrviTemplateTableLoaderP

TOrviTemplateTableLoader::TOrviTemplateTableLoader(IOrviBizTemplate *ASelfTemplate) : FSelfTemplate(ASelfTemplate) {}

// Defined here, where the buffer, view and exception types are complete, as the unique_ptr members
// need that to delete them.
TOrviTemplateTableLoader::~TOrviTemplateTableLoader() = default;

void TOrviTemplateTableLoader::Init(const TOrviBizPageService &APageService)
{
    FPageService = APageService;
}

void TOrviTemplateTableLoader::InitTemplateBuffer(TOrviUserTemplateBuffer *ATemplateBuffer)
{
    // Borrowed, so the host must keep the buffer alive while the loader uses it. Set it before the
    // first Select: the view is given its buffer once, when it is created.
    FTemplateBuffer = ATemplateBuffer;
}

bool TOrviTemplateTableLoader::LoadBizClass(const QString &ABizClassPath, IOrviBizTemplate *&ABizTemplate,
                                            IOrviBizClass *&ABizClass)
{
    ABizTemplate = nullptr;
    ABizClass = nullptr;
    const OrviTemplateTableLoaderP::TTablePathParts parts = OrviTemplateTableLoaderP::SplitTablePath(ABizClassPath);
    if (IsSelfTemplate(parts.Template))
        return LoadSelfClass(parts.Table, ABizTemplate, ABizClass);
    return LoadBufferedClass(parts.Template, parts.Table, ABizTemplate, ABizClass);
}

bool TOrviTemplateTableLoader::SafeLoadBizClass(const QString &ABizClassPath, IOrviBizTemplate *&ABizTemplate,
                                                IOrviBizClass *&ABizClass)
{
    try {
        if (LoadBizClass(ABizClassPath, ABizTemplate, ABizClass))
            return true;
    } catch (const std::exception &) {
    }
    // Reached after an exception and after a plain false. The reset matters for the latter too,
    // since LoadSelfClass sets the template even when it finds no table.
    ABizTemplate = nullptr;
    ABizClass = nullptr;
    return false;
}

bool TOrviTemplateTableLoader::Select(const TOrviPopupObject &APopupObject, IOrviBizTemplate *&ABizTemplate,
                                      IOrviBizClass *&ABizClass, QString &APath,
                                      const TOnAcceptSelectEvent &ASelectProc)
{
    ABizTemplate = nullptr;
    ABizClass = nullptr;
    APath.clear();
    if (std::holds_alternative<std::nullptr_t>(APopupObject))
        return false;
    TOrviSimpleTableSelectView &view = TableSelectView();
    view.EnsureInitCatalogTree();
    // The handler stays empty when ASelectProc is, because a lambda around an empty callback would
    // look set to the view and fail when called.
    TOrviAcceptSelectEvent handler;
    if (ASelectProc)
        handler = [ASelectProc](TOrviSimpleTableSelectView *ASender, IOrviBizTemplate *ATemplate,
                                IOrviBizClass *ATable, bool &AAllow) { ASelectProc(ASender, ATemplate, ATable, AAllow); };
    if (QWidget *const *control = std::get_if<QWidget *>(&APopupObject))
        return *control && view.Select(**control, ABizTemplate, ABizClass, APath, handler);
    const TGxCell *cell = std::get<const TGxCell *>(APopupObject);
    return cell && view.Select(*cell, ABizTemplate, ABizClass, APath, handler);
}

void TOrviTemplateTableLoader::ForgetLoadFailure(const QString &ABizClassPath)
{
    // Failures are kept by template name, so forgetting 销售订单.订单明细 also frees the other tables of
    // 销售订单. The lookup is case-sensitive, unlike IsSelfTemplate.
    FFailedTemplates.erase(OrviTemplateTableLoaderP::SplitTablePath(ABizClassPath).Template);
}

bool TOrviTemplateTableLoader::IsSelfTemplate(const QString &ATemplateName) const
{
    // False without an own template, which is why LoadSelfClass can use FSelfTemplate unchecked.
    return FSelfTemplate && (ATemplateName.compare(FSelfTemplate->GetName(), Qt::CaseInsensitive) == 0 ||
                             ATemplateName.compare(OrviTemplateTableLoaderP::SelfTemplateAlias, Qt::CaseInsensitive) == 0);
}

bool TOrviTemplateTableLoader::LoadSelfClass(const QString &ATableCaption, IOrviBizTemplate *&ABizTemplate,
                                             IOrviBizClass *&ABizClass) const
{
    ABizTemplate = FSelfTemplate;
    ABizClass = ATableCaption.isEmpty() ? FSelfTemplate->GetMasterBizClass()
                                        : FSelfTemplate->FindDetailTableByCaption(ATableCaption);
    return ABizClass != nullptr;
}

bool TOrviTemplateTableLoader::LoadBufferedClass(const QString &ATemplateName, const QString &ATableCaption,
                                                 IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass)
{
    if (const auto failed = FFailedTemplates.find(ATemplateName); failed != FFailedTemplates.end()) {
        if (failed->second)
            failed->second->Raise();
        return false;
    }
    TOrviUserTemplateBuffer &buffer = TemplateBuffer();
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;
    try {
        // A false here is not recorded, so the next load asks the buffer again; only exceptions
        // enter FFailedTemplates. The results go to locals, which leaves the caller's outputs null
        // on failure.
        if (!buffer.GetTableMapByPath(ATemplateName, ATableCaption, table, templ))
            return false;
    } catch (const EOrviException &E) {
        const bool isMissing = buffer.LastFailureMissing();
        // E ends with this handler, so a clone is kept for raising again. A null entry stands for
        // a missing template and makes later loads answer false.
        FFailedTemplates.emplace(ATemplateName, isMissing ? nullptr : E.Clone());
        if (isMissing)
            return false;
        throw;
    }
    ABizTemplate = templ;
    ABizClass = table;
    return true;
}

TOrviUserTemplateBuffer &TOrviTemplateTableLoader::TemplateBuffer()
{
    if (!FTemplateBuffer) {
        FOwnedTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(FPageService);
        FTemplateBuffer = FOwnedTemplateBuffer.get();
    }
    return *FTemplateBuffer;
}

TOrviSimpleTableSelectView &TOrviTemplateTableLoader::TableSelectView()
{
    // The view is declared after FOwnedTemplateBuffer and so is destroyed before it, never
    // outliving a buffer the loader owns.
    if (!FTableSelectView) {
        FTableSelectView = std::make_unique<TOrviSimpleTableSelectView>();
        FTableSelectView->InitBizPageService(FPageService);
        FTableSelectView->InitTemplateBuffer(&TemplateBuffer(), false);
    }
    return *FTableSelectView;
}
