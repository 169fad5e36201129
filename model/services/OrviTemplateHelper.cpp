/*
 * Answers questions about the data functions a template's fields refer to, and about table paths,
 * and adds system fields and defaults to templates. A function reference carries a template id,
 * and that id steers nearly all lookups: the self id leads to the template in hand, another id to
 * the catalogue or the define cache. GetTemplateFuncDefine joins these parts: it finds the type,
 * picks the matching getter and turns a miss into one error. The code keeps no state of its own
 * between calls; results are pointers into the template or cache passed in, or text written to an
 * output parameter.
 */
#include "OrviTemplateHelper.h"

#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviException.h"
#include "OrviExpressionHelper.h"
#include "OrviFieldMap.h"
#include "OrviInputConfig.h"
#include "OrviListDataSpecDefine.h"
#include "OrviModelExceptions.h"
#include "OrviNameHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSrcObjectFinder.h"
#include "OrviSystemTemplate.h"
#include "OrviTemplateFunctions.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "OrviUserTemplate.h"

#include <Exception.h>

namespace {

// Serves both as the label shown for the template in hand and as a word GetTableMap recognises in
// a path, so changing the text changes how paths are resolved.
const QString SelfOwnerLabel = QStringLiteral("本模板");

bool IsSelfSrc(const TOrviQueryFuncDataSrc &ADataSrc)
{
    return TOrviTemplateIDHelper::IsSelfTemplate(ADataSrc.TemplateID());
}

// Takes the QString message directly from the library's own exceptions; other standard exceptions
// offer only what(), which is read as UTF-8.
QString MessageOfError(const std::exception &E)
{
    const auto *root = dynamic_cast<const Exception *>(&E);
    return root ? root->Message() : QString::fromUtf8(E.what());
}

// Gives null both without a template and when the function found under that name is of another
// type, so a caller can't tell these cases apart.
template <class TDefine>
TDefine *OwnSpecDefine(const TOrviUserTemplate *ATemplate, const QString &ASpecName)
{
    return ATemplate ? dynamic_cast<TDefine *>(ATemplate->Functions().Find(ASpecName)) : nullptr;
}

// The catalogue item a flag query reads; a missing one warns.
const TOrviDataSpecItem *FlagItem(const TOrviUserTemplate *ATemplate, const TOrviDataSpecCatalogManager &ACatalog,
                                  const TOrviQueryFuncDataSrc &ADataSrc, const QString &AAction)
{
    TOrviDataSpecItem *item = nullptr;
    // The self id names no particular template, so the catalogue is searched by the template's own
    // name instead; other sources are searched by their id.
    const bool found = IsSelfSrc(ADataSrc)
                           ? ACatalog.FindCatalogItemByOwnerName(ATemplate ? ATemplate->GetName() : QString(),
                                                                 ADataSrc.DataSpecName, item)
                           : ACatalog.FindCatalogItem(ADataSrc.TemplateID(), ADataSrc.DataSpecName, item);
    if (!found)
        ShowDataSpecNotFoundWarning(AAction, ADataSrc.GetFullCaption());
    // Returns the item only on success, whatever the lookup may have left in the output variable.
    return found ? item : nullptr;
}

// Turns the optional pointer into a reference for the flag queries below, each of which passes its
// own message for the null case.
const TOrviQueryFuncDataSrc &CheckedFlagSrc(const TOrviQueryFuncDataSrc *ADataSrc, const QString &AMissingMsg)
{
    if (!ADataSrc)
        RaiseOrviError(AMissingMsg);
    return *ADataSrc;
}

}

// The self and global ids win over the given name, which is used only for ordinary templates.
QString TOrviTemplateFuncHelper::GetOwnerLabel(const QString &ATemplateId, const QString &ATemplateName)
{
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId))
        return SelfOwnerLabel;
    if (TOrviTemplateIDHelper::IsGlobelTemplate(ATemplateId))
        return QStringLiteral("全局");
    return ATemplateName;
}

// With owner "A", the master table gives "A" and a detail table captioned "B" gives "A.B". The
// path is empty when the template or table is null. APath is cleared before AOwnerName is read, so
// the two must not be the same string.
void TOrviTemplateFuncHelper::BuildOwnerTablePath(const TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                                  QString &APath, const QString &AOwnerName)
{
    APath.clear();
    if (!ATemplate || !ATable)
        return;
    // The master is recognised by pointer, so the table has to belong to this very template
    // object.
    APath = ATable == ATemplate->GetMasterTableMap() ? AOwnerName : AOwnerName + u'.' + ATable->Caption();
}

void TOrviTemplateFuncHelper::BuildTablePath(const TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                             QString &APath)
{
    BuildOwnerTablePath(ATemplate, ATable, APath, ATemplate ? ATemplate->GetName() : QString());
}

// Writes a path as seen from a local template: tables of the same form start with ALocalName,
// those of another form with that form's name. With local name "L", a detail table "B" of the
// local form gives "L.B", while the same caption in a foreign template "A" gives "A.B".
void TOrviTemplateFuncHelper::BuildTablePath(const TOrviUserTemplate *ATemplate,
                                             const TOrviUserTemplate *ALocalTemplate, QString &APath,
                                             const QString &ALocalName, const TOrviTableMap *ATable)
{
    APath.clear();
    if (!ATemplate || !ATable)
        return;
    // Two objects with equal form ids count as the same form, since a form may be present both as
    // the local template and as a separately loaded copy.
    if (!ALocalTemplate || (ATemplate != ALocalTemplate && ATemplate->FormID() != ALocalTemplate->FormID())) {
        BuildOwnerTablePath(ATemplate, ATable, APath, ATemplate->GetName());
        return;
    }
    // The table may come from either copy of the form, so it is compared with the masters of both;
    // testing one alone would write the other's master as a detail table.
    const bool isMaster = ATable == ATemplate->GetMasterTableMap() || ATable == ALocalTemplate->GetMasterTableMap();
    APath = isMaster ? ALocalName : ALocalName + u'.' + ATable->Caption();
}

// Uses only the part after the first point and does not check the part before it, so the caller
// must already have chosen the right template. "A.B" looks for caption "B", "A.B.C" for "B.C", and
// a path without a point is taken whole as a caption.
TOrviTableMap *TOrviTemplateFuncHelper::GetTableMap(const TOrviUserTemplate *ATemplate, const QString &ATablePath)
{
    if (!ATemplate)
        return nullptr;
    const qsizetype point = ATablePath.indexOf(u'.');
    const QString member = point < 0 ? ATablePath : ATablePath.mid(point + 1);
    // The self label stands for the master table, with or without a template part before it.
    if (member == SelfOwnerLabel)
        return ATemplate->GetMasterTableMap();
    return ATemplate->FindTableMapByCaption(member);
}

// Brings a global source into line with the catalogue when the recorded type differs from the
// catalogued one. Returns true only if the source object was replaced, so a caller can tell
// whether the map changed; self and ordinary template sources are left alone.
bool TOrviTemplateFuncHelper::FixedFieldSpecMapDataSrc(const TOrviUserTemplate *ATemplate,
                                                       const TOrviDataSpecCatalogManager &ACatalog,
                                                       TOrviFieldSpecMap &ASpecMap)
{
    Q_UNUSED(ATemplate);
    const TOrviQueryFuncDataSrc *dataSrc = ASpecMap.DataSrc();
    if (!dataSrc || !TOrviTemplateIDHelper::IsGlobelTemplate(dataSrc->TemplateID()))
        return false;
    const TOrviDataSpecType type = ACatalog.GetDataSpecType(dataSrc->TemplateID(), dataSrc->DataSpecName);
    if (type == dataSrc->GetDataSpecType())
        return false;
    // The type is tied to the source object, so a new object of the catalogued type is created
    // instead of altering the old one.
    std::unique_ptr<TOrviQueryFuncDataSrc> fixed = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(type, true);
    // The old settings are copied before SetDataSrc replaces the source in the map; dataSrc must
    // not be used after that.
    fixed->Assign(dataSrc);
    ASpecMap.SetDataSrc(std::move(fixed));
    return true;
}

// A self source is trusted to know its own type and needs no catalogue. For others the type is
// that of the catalogue containing the item, which may differ from the type recorded in the
// source; an item not found raises an exception.
TOrviDataSpecType TOrviTemplateFuncHelper::GetDataSpecDefineType(const TOrviUserTemplate *ATemplate,
                                                                 const TOrviDataSpecCatalogManager &ACatalog,
                                                                 const TOrviQueryFuncDataSrc *ADataSrc)
{
    Q_UNUSED(ATemplate);
    if (!ADataSrc)
        RaiseOrviError(QStringLiteral("获取数据源函数类型时，数据源定义为空，请联系开发人员检查!"));
    if (IsSelfSrc(*ADataSrc))
        return ADataSrc->GetDataSpecType();
    // Needed only because the lookup fills both outputs; the type is read from the catalogue.
    TOrviDataSpecItem *item = nullptr;
    TOrviDataSpecCatalog *catalog = nullptr;
    if (!ACatalog.FindCatalogItem(ADataSrc->TemplateID(), ADataSrc->DataSpecName, item, catalog))
        throw EOrviTemplateFuncNotFoundException(GetOwnerLabel(ADataSrc->TemplateID(), ADataSrc->TemplateName),
                                                 ADataSrc->GetDataSpecCaption(), ADataSrc->DataSpecName);
    return catalog->DataSpecType();
}

// For callers that can go on with a possibly outdated type: when the catalogue lookup raises, the
// type recorded in the source is used.
TOrviDataSpecType TOrviTemplateFuncHelper::SafeGetDataSpecDefineType(const TOrviUserTemplate *ATemplate,
                                                                     const TOrviDataSpecCatalogManager &ACatalog,
                                                                     const TOrviQueryFuncDataSrc &ADataSrc)
{
    try {
        return GetDataSpecDefineType(ATemplate, ACatalog, &ADataSrc);
    } catch (const std::exception &) {
        return ADataSrc.GetDataSpecType();
    }
}

// Builds "owner.caption", for example "全局.X" for a global function captioned "X". The result is
// empty for a null source, an empty function name, or a self source without a template.
void TOrviTemplateFuncHelper::GetDataSpecDefineCaption(const TOrviUserTemplate *ATemplate,
                                                       const TOrviDataSpecCatalogManager &ACatalog,
                                                       QString &ACaption, const TOrviQueryFuncDataSrc *ADataSrc)
{
    ACaption.clear();
    if (!ADataSrc || ADataSrc->DataSpecName.isEmpty())
        return;
    // Collected in a local variable, so ACaption stays empty if a lookup raises halfway.
    QString caption;
    if (IsSelfSrc(*ADataSrc)) {
        if (!ATemplate)
            return;
        caption = ATemplate->Functions().Get(ADataSrc->DataSpecName)->Caption;
    } else {
        ACatalog.GetDataSpecCaption(ADataSrc->TemplateID(), ADataSrc->DataSpecName, caption);
    }
    ACaption = GetOwnerLabel(ADataSrc->TemplateID(), ADataSrc->TemplateName) + u'.' + caption;
}

// Never lets a standard exception from the caption lookup through: the user gets a warning and the
// field shows "[Error]" with the caption stored in its source. A field without a spec gives an
// empty string.
QString TOrviTemplateFuncHelper::FieldSpecCaption(const TOrviUserTemplate *ATemplate,
                                                  const TOrviDataSpecCatalogManager &ACatalog,
                                                  const TOrviFieldMap &AField)
{
    QString caption;
    if (!AField.HasSpec())
        return caption;
    const TOrviQueryFuncDataSrc *source = AField.SpecMap()->DataSrc();
    try {
        GetDataSpecDefineCaption(ATemplate, ACatalog, caption, source);
    } catch (const std::exception &) {
        // The source can't be null here, because GetDataSpecDefineCaption returns early for a null
        // source and so raises nothing.
        caption = QStringLiteral("[Error]") + source->GetFullCaption();
        ShowDataSpecNotFoundWarning(QStringLiteral("加载数据项[%1]").arg(AField.Caption()), source->GetFullCaption());
    }
    return caption;
}

void TOrviTemplateFuncHelper::GetDataSpecDefineCaption(const TOrviDataSpecDefine &ADefine, QString &ACaption)
{
    // The define's own statement that it belongs to the template is asked first; its owner id and
    // name matter only when that is false.
    const QString label = ADefine.IsBelongSelfTemplate() ? SelfOwnerLabel
                                                         : GetOwnerLabel(ADefine.OwnerId, ADefine.OwnerName);
    ACaption = label + u'.' + ADefine.Caption;
}

void TOrviTemplateFuncHelper::GetDataSpecDefineCaption(const IOrviTemplateFuncInfo &AFuncInfo, QString &ACaption)
{
    ACaption = GetOwnerLabel(AFuncInfo.GetTemplateID(), AFuncInfo.GetTemplateName()) + u'.' +
               AFuncInfo.GetDataSpecCaption();
}

// This getter and the next two follow one pattern: a self id searches the given template and needs
// no cache, while other ids need the cache and give null without one. A self function that is
// missing or of another type gives null and raises nothing, unlike the list select getter.
TOrviAutoCodeDefine *TOrviTemplateFuncHelper::GetAutoCodeSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                    TOrviDataSpecDefineManager *ACache,
                                                                    const QString &ASpecName,
                                                                    const QString &ATemplateId)
{
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId))
        return OwnSpecDefine<TOrviAutoCodeDefine>(ATemplate, ASpecName);
    return ACache ? ACache->GetAutoCodeSpecDefine(ATemplateId, ASpecName) : nullptr;
}

TOrviDropListDataSpecDefine *TOrviTemplateFuncHelper::GetDropListSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                            TOrviDataSpecDefineManager *ACache,
                                                                            const QString &ASpecName,
                                                                            const QString &ATemplateId)
{
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId))
        return OwnSpecDefine<TOrviDropListDataSpecDefine>(ATemplate, ASpecName);
    return ACache ? ACache->GetDropListSpecDefine(ATemplateId, ASpecName) : nullptr;
}

TOrviTreeSelectDataSpecDefine *TOrviTemplateFuncHelper::GetTreeListSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                              TOrviDataSpecDefineManager *ACache,
                                                                              const QString &ASpecName,
                                                                              const QString &ATemplateId)
{
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId))
        return OwnSpecDefine<TOrviTreeSelectDataSpecDefine>(ATemplate, ASpecName);
    return ACache ? ACache->GetTreeListSpecDefine(ATemplateId, ASpecName) : nullptr;
}

// The getter the two overloads below lead to. Null means only that the needed template or cache
// was not given, or that the cache itself returned null; a missing self function raises, and so
// does a failing cache.
TOrviListSelectDefine *TOrviTemplateFuncHelper::GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                        TOrviDataSpecDefineManager *ACache,
                                                                        const IOrviTemplateFuncInfo &AFuncInfo)
{
    const QString templateId = AFuncInfo.GetTemplateID();
    const QString specName = AFuncInfo.GetDataSpecName();
    if (TOrviTemplateIDHelper::IsSelfTemplate(templateId)) {
        if (!ATemplate)
            return nullptr;
        // Tested separately from the missing template above, so that a null from here can only
        // mean that the function is absent or of another type.
        if (auto *own = OwnSpecDefine<TOrviListSelectDefine>(ATemplate, specName))
            return own;
        RaiseDataSpecNotFound(SelfOwnerLabel, templateId, specName, AFuncInfo.GetDataSpecCaption(), lrtListSelect,
                              QStringLiteral("未找到"));
    }
    if (!ACache)
        return nullptr;
    try {
        return ACache->GetListSelectSpecDefine(templateId, specName);
    } catch (const std::exception &E) {
        // Replaces the cache's exception with the not-found error, which names the owner and
        // function, and passes the original message on as the reason.
        RaiseDataSpecNotFound(AFuncInfo.GetTemplateName(), templateId, specName, AFuncInfo.GetDataSpecCaption(),
                              lrtListSelect, MessageOfError(E));
    }
}

// Repacks the source as function info with the list select type fixed, so that both lookups share
// the same error handling.
TOrviListSelectDefine *TOrviTemplateFuncHelper::GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                        TOrviDataSpecDefineManager *ACache,
                                                                        const TOrviQueryFuncDataSrc &ADataSrc)
{
    const TspRef<TOrviTemplateFuncInfo> info =
        spNew<TOrviTemplateFuncInfo>(ADataSrc.TemplateID(), ADataSrc.TemplateName, ADataSrc.DataSpecName,
                                     ADataSrc.DataSpecSysName, ADataSrc.DataSpecCaption, lrtListSelect);
    return GetListSelectSpecDefine(ATemplate, ACache, *info);
}

TOrviListSelectDefine *TOrviTemplateFuncHelper::GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                        TOrviDataSpecDefineManager *ACache,
                                                                        const TOrviQueryFuncDataSrcObjFinder &AFinder)
{
    // The finder overload passes an empty string for the system name; the shared getter reads only
    // the ids, names and caption.
    const TspRef<TOrviTemplateFuncInfo> info =
        spNew<TOrviTemplateFuncInfo>(AFinder.TemplateID(), AFinder.TemplateName(), AFinder.DataSpecName(), QString(),
                                     AFinder.DataSpecCaption(), lrtListSelect);
    return GetListSelectSpecDefine(ATemplate, ACache, *info);
}

// Returns a define or raises, never null. Finding the type comes first and outside the try block,
// so a null source or an item missing from the catalogue raises its own error unchanged.
TOrviDataSpecDefine *TOrviTemplateFuncHelper::GetTemplateFuncDefine(const TOrviUserTemplate *ATemplate,
                                                                    const TOrviDataSpecCatalogManager &ACatalog,
                                                                    const TOrviQueryFuncDataSrc *ADataSrc,
                                                                    TOrviDataSpecDefineManager *ACache)
{
    const TOrviDataSpecType type = GetDataSpecDefineType(ATemplate, ACatalog, ADataSrc);
    // System variables have a type but no define object, so they are refused before the switch,
    // whose default branch would treat them as list selects.
    if (type == lrtSystemVariant)
        RaiseOrviError(QStringLiteral("系统变量没有对象，请联系设计人员检查!"));
    // Dereferencing is allowed from here on, because GetDataSpecDefineType has already raised for
    // a null source.
    const QString &name = ADataSrc->DataSpecName;
    const QString id = ADataSrc->TemplateID();
    TOrviDataSpecDefine *define = nullptr;
    // Keeps the text of a getter's exception so that both kinds of failure, an exception and a
    // plain null, end in the same errors below. After a plain null it stays empty.
    QString reason;
    try {
        switch (type) {
        case lrtAutoCode:
            define = GetAutoCodeSpecDefine(ATemplate, ACache, name, id);
            break;
        case lrtDropList:
            define = GetDropListSpecDefine(ATemplate, ACache, name, id);
            break;
        case lrtTreeSelect:
            define = GetTreeListSpecDefine(ATemplate, ACache, name, id);
            break;
        // Every type not named above is looked up as a list select, so a new type with its own
        // define class needs its own case.
        default:
            define = GetListSelectSpecDefine(ATemplate, ACache, *ADataSrc);
        }
    } catch (const std::exception &E) {
        reason = MessageOfError(E);
    }
    if (define)
        return define;
    // This kind of source gets a message built from the type, caption and internal id, without an
    // owner name. All four texts go into one arg call, so a percent mark inside a caption or
    // reason isn't taken for a placeholder.
    if (dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(ADataSrc))
        RaiseOrviError(QStringLiteral("全局%1类型的数据接口[%2](内部Id:%3)未找到, 原因:%4!")
                           .arg(GetDataSpecTypeCaption(type), ADataSrc->GetDataSpecCaption(), name, reason));
    RaiseDataSpecNotFound(ADataSrc->TemplateName, id, name, ADataSrc->GetDataSpecCaption(), type, reason);
}

// Reads the flag from the catalogue item, so the define itself need not be loaded. A null source
// raises; an item not found warns and counts as not allowed.
bool TOrviTemplateFuncHelper::GetDropListIsAllowInput(const TOrviUserTemplate *ATemplate,
                                                      const TOrviDataSpecCatalogManager &ACatalog,
                                                      const TOrviQueryFuncDataSrc *ADataSrc)
{
    const auto &dataSrc =
        CheckedFlagSrc(ADataSrc, QStringLiteral("获取下拉列表是否能被编辑时，数据源定义为空，请联系开发人员检查!"));
    const TOrviDataSpecItem *item = FlagItem(ATemplate, ACatalog, dataSrc, QStringLiteral("加载下拉列表是否能填报"));
    return item && item->IsAllowInput;
}

bool TOrviTemplateFuncHelper::GetListSelectIsAllowInput(const TOrviUserTemplate *ATemplate,
                                                        const TOrviDataSpecCatalogManager &ACatalog,
                                                        const TOrviQueryFuncDataSrc *ADataSrc)
{
    const auto &dataSrc =
        CheckedFlagSrc(ADataSrc, QStringLiteral("在加载能否被填报时，数据源定义为空，请联系开发人员检查!"));
    // Differs from the drop list query only in its messages; the same item flag is read.
    const TOrviDataSpecItem *item = FlagItem(ATemplate, ACatalog, dataSrc, QStringLiteral("加载能否被填报"));
    return item && item->IsAllowInput;
}

bool TOrviTemplateFuncHelper::GetIsAutoCodeCreateOnSave(const TOrviUserTemplate *ATemplate,
                                                        const TOrviDataSpecCatalogManager &ACatalog,
                                                        const TOrviQueryFuncDataSrc *ADataSrc)
{
    const auto &dataSrc = CheckedFlagSrc(
        ADataSrc, QStringLiteral("获取自动编号是否在保存时才创建时，数据源定义为空，请联系开发人员检查!"));
    const TOrviDataSpecItem *item =
        FlagItem(ATemplate, ACatalog, dataSrc, QStringLiteral("加载自动编号是否在保存时创建"));
    // A missing item gives false, the same answer as a code that isn't created on save, but the
    // user has been warned.
    return item && item->IsCreateOnSave;
}

bool TOrviTemplateFuncHelper::GetIsResportTemplate(const TOrviUserTemplate *ATemplate)
{
    // A null template is not a report; the type text must match exactly, including case.
    return ATemplate && ATemplate->GetTemplateType() == u"report";
}

void TOrviTemplateHelper::FixedupClientRuntTimeSysFields(TOrviTableMap &ATable)
{
    // The check keeps a field the table already has and avoids adding a second one when the table
    // passes through here again.
    if (!ATable.FindFieldMap(QStringLiteral("_rowNo")))
        TOrviSystemTemplate::AddDataField(&ATable, QStringLiteral("_rowNo"), lftInteger, QStringLiteral("_rowNo"));
}

// Adds the row number and the paging fields, each tested on its own, so a table holding only some
// of them gets just the rest. Name and caption are the same text.
void TOrviTemplateHelper::FixedupClientRuntTimeDataListSysFields(TOrviTableMap &ATable)
{
    for (const char16_t *name : {u"_rowNo", u"_pageIndex", u"_pageSize", u"_pageCount", u"_totalCount"}) {
        const QString field = QString::fromUtf16(name);
        if (!ATable.FindFieldMap(field))
            TOrviSystemTemplate::AddDataField(&ATable, field, lftInteger, field);
    }
}

// Gives image fields without an input configuration a default one, over all tables of the
// template. An existing configuration is kept, even if it has no upload limit.
void TOrviTemplateHelper::FixedupFieldInput(TOrviUserTemplate &ATemplate)
{
    for (TOrviTableMap *table : ATemplate.TableMaps())
        for (const auto &field : *table) {
            if (field->FieldType() != lftImage || field->ControlConfig().InputConfig())
                continue;
            auto config = std::make_unique<TOrviImageInputConfig>();
            // Set explicitly so that the new configuration carries a limit object with its default
            // values.
            config->UploadLimit = std::make_unique<TOrviUploadLimit>();
            field->ControlConfig().SetInputConfig(std::move(config));
        }
}

// A name reserved for system templates gets "1" appended, so "N" becomes "N1"; this result does
// not pass through FixedName, which handles the other names.
void TOrviTemplateHelper::FixedupTemplateName(const QString &AName, QString &AFixedName)
{
    AFixedName = TOrviSystemTemplateNameList::IsSystem(AName) ? AName + u'1' : TOrviNameHelper::FixedName(AName);
}

// Tells whether no other table of the template uses the detail table's grid. With ATable on grid
// "G1", another detail table on "G1" or a single field of a non-detail table on "G1" gives false.
// A table without a fill direction is not a detail table and raises.
bool TOrviTemplateHelper::IsDetailTableUniquneMapedGrid(const TOrviTableMap &ATable,
                                                        const TOrviUserTemplate &ATemplate)
{
    if (ATable.FillDirection == lfdNone)
        throw Exception(QStringLiteral("[%1]不是明细表").arg(ATable.Caption()));
    for (const TOrviTableMap *other : ATemplate.TableMaps()) {
        // The table skips itself by address, so ATable must be the object held by the template; a
        // copy would clash with its original.
        if (other == &ATable)
            continue;
        // Detail tables carry the grid name on the table, so their fields need no look; for other
        // tables each field has its own grid name.
        if (other->FillDirection != lfdNone) {
            if (other->GridName == ATable.GridName)
                return false;
            continue;
        }
        for (const auto &field : *other)
            if (field->GridName() == ATable.GridName)
                return false;
    }
    return true;
}
