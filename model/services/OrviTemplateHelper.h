#pragma once
// Questions about the data interface a data source refers to (its kind, the
// caption to show, its flags and its definition), whether it belongs to
// the template itself ("self" in any case), to the global templates (id
// empty or "0") or to another template; and the repairs a template gets
// before it is designed or run. Class-level operations only.

#include "OrviDataSpecType.h"

#include <QtCore/QString>

class IOrviTemplateFuncInfo;
class TOrviAutoCodeDefine;
class TOrviDataSpecCatalogManager;
class TOrviDataSpecDefine;
class TOrviDataSpecDefineManager;
class TOrviDropListDataSpecDefine;
class TOrviFieldMap;
class TOrviFieldSpecMap;
class TOrviListSelectDefine;
class TOrviQueryFuncDataSrc;
class TOrviQueryFuncDataSrcObjFinder;
class TOrviTableMap;
class TOrviTreeSelectDataSpecDefine;
class TOrviUserTemplate;

class TOrviTemplateFuncHelper
{
public:
    TOrviTemplateFuncHelper() = delete;

    // "本模板" for "self" (any case), "全局" for an empty id or "0", else the template name.
    static QString GetOwnerLabel(const QString &ATemplateId, const QString &ATemplateName);

    // Table paths: the owner name for the master table, "<owner>.<table caption>" otherwise.
    static void BuildOwnerTablePath(const TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable, QString &APath,
                                    const QString &AOwnerName);
    static void BuildTablePath(const TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable, QString &APath);
    // The local name stands for the template when it is the local one or
    // has the local one's form id.
    static void BuildTablePath(const TOrviUserTemplate *ATemplate, const TOrviUserTemplate *ALocalTemplate,
                               QString &APath, const QString &ALocalName, const TOrviTableMap *ATable);
    // The member after the first point ("本模板" the master, else a table
    // caption, "本表单" and "基本信息" the master too).
    static TOrviTableMap *GetTableMap(const TOrviUserTemplate *ATemplate, const QString &ATablePath);

    // A global data source whose kind differs from the catalogue's is
    // replaced by one of the catalogue's kind; true when replaced.
    static bool FixedFieldSpecMapDataSrc(const TOrviUserTemplate *ATemplate,
                                         const TOrviDataSpecCatalogManager &ACatalog, TOrviFieldSpecMap &ASpecMap);
    // The data source's own kind for "self", else the catalogue's; raises
    // EOrviTemplateFuncNotFoundException when the catalogue lacks the interface.
    static TOrviDataSpecType GetDataSpecDefineType(const TOrviUserTemplate *ATemplate,
                                                   const TOrviDataSpecCatalogManager &ACatalog,
                                                   const TOrviQueryFuncDataSrc *ADataSrc);
    // The data source's own kind when the lookup fails.
    static TOrviDataSpecType SafeGetDataSpecDefineType(const TOrviUserTemplate *ATemplate,
                                                       const TOrviDataSpecCatalogManager &ACatalog,
                                                       const TOrviQueryFuncDataSrc &ADataSrc);
    // "<owner label>.<interface caption>"; empty without a data source or interface name.
    static void GetDataSpecDefineCaption(const TOrviUserTemplate *ATemplate,
                                         const TOrviDataSpecCatalogManager &ACatalog, QString &ACaption,
                                         const TOrviQueryFuncDataSrc *ADataSrc);
    static void GetDataSpecDefineCaption(const TOrviDataSpecDefine &ADefine, QString &ACaption);
    static void GetDataSpecDefineCaption(const IOrviTemplateFuncInfo &AFuncInfo, QString &ACaption);
    // The caption of the field's data spec as designers show it: empty
    // without one; when it cannot be worked out, "[Error]" and the data
    // source's full caption, after the not-found warning for
    // "加载数据项[<field caption>]".
    static QString FieldSpecCaption(const TOrviUserTemplate *ATemplate, const TOrviDataSpecCatalogManager &ACatalog,
                                    const TOrviFieldMap &AField);

    // "self": the template's own interface of that name (nothing without a
    // template); otherwise the definition cache's (nothing without one).
    static TOrviAutoCodeDefine *GetAutoCodeSpecDefine(const TOrviUserTemplate *ATemplate,
                                                      TOrviDataSpecDefineManager *ACache, const QString &ASpecName,
                                                      const QString &ATemplateId);
    static TOrviDropListDataSpecDefine *GetDropListSpecDefine(const TOrviUserTemplate *ATemplate,
                                                              TOrviDataSpecDefineManager *ACache,
                                                              const QString &ASpecName, const QString &ATemplateId);
    static TOrviTreeSelectDataSpecDefine *GetTreeListSpecDefine(const TOrviUserTemplate *ATemplate,
                                                                TOrviDataSpecDefineManager *ACache,
                                                                const QString &ASpecName, const QString &ATemplateId);
    // As above, but a missing interface or a failed fetch raises the data interface
    // not-found error.
    static TOrviListSelectDefine *GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                          TOrviDataSpecDefineManager *ACache,
                                                          const IOrviTemplateFuncInfo &AFuncInfo);
    static TOrviListSelectDefine *GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                          TOrviDataSpecDefineManager *ACache,
                                                          const TOrviQueryFuncDataSrc &ADataSrc);
    static TOrviListSelectDefine *GetListSelectSpecDefine(const TOrviUserTemplate *ATemplate,
                                                          TOrviDataSpecDefineManager *ACache,
                                                          const TOrviQueryFuncDataSrcObjFinder &AFinder);
    // The definition of any kind but the system variable ("系统变量没有对象，
    // 请联系设计人员检查!"); a missing one raises the not-found error.
    static TOrviDataSpecDefine *GetTemplateFuncDefine(const TOrviUserTemplate *ATemplate,
                                                      const TOrviDataSpecCatalogManager &ACatalog,
                                                      const TOrviQueryFuncDataSrc *ADataSrc,
                                                      TOrviDataSpecDefineManager *ACache);

    // The catalogue's flags; an interface it lacks warns and answers false.
    static bool GetDropListIsAllowInput(const TOrviUserTemplate *ATemplate,
                                        const TOrviDataSpecCatalogManager &ACatalog,
                                        const TOrviQueryFuncDataSrc *ADataSrc);
    static bool GetListSelectIsAllowInput(const TOrviUserTemplate *ATemplate,
                                          const TOrviDataSpecCatalogManager &ACatalog,
                                          const TOrviQueryFuncDataSrc *ADataSrc);
    static bool GetIsAutoCodeCreateOnSave(const TOrviUserTemplate *ATemplate,
                                          const TOrviDataSpecCatalogManager &ACatalog,
                                          const TOrviQueryFuncDataSrc *ADataSrc);

    static bool GetIsResportTemplate(const TOrviUserTemplate *ATemplate);
};

class TOrviTemplateHelper
{
public:
    TOrviTemplateHelper() = delete;

    // "_rowNo" when missing; the list kind adds "_pageIndex", "_pageSize",
    // "_pageCount" and "_totalCount" too (integer fields named and captioned so).
    static void FixedupClientRuntTimeSysFields(TOrviTableMap &ATable);
    static void FixedupClientRuntTimeDataListSysFields(TOrviTableMap &ATable);
    // Image fields without an input configuration get the image one.
    static void FixedupFieldInput(TOrviUserTemplate &ATemplate);
    // A reserved system template name gets "1" appended; any other is
    // cleaned by the name utility.
    static void FixedupTemplateName(const QString &AName, QString &AFixedName);
    // Raises "[<caption>]不是明细表" for a master table; false when another
    // table uses the table's grid.
    static bool IsDetailTableUniquneMapedGrid(const TOrviTableMap &ATable, const TOrviUserTemplate &ATemplate);
};
