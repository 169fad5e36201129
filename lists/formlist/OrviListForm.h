#pragma once
// A form list page's data: one page of records of a template, the table
// map describing their columns, the paging numbers and the user's
// permissions, all from one answer of the server's "query" rule. Every
// ReadFromJson replaces the table map and the data table; a list is never
// written back.

#include "OrviForm.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TOrviDataTable;
class TOrviFormPermissions;
class TOrviPageInfo;
class TOrviParamValueList;
class TOrviTableMap;

enum class TOrviConsole;

class TOrviListForm : public TOrviForm
{
public:
    explicit TOrviListForm(TOrviConsole IsConsoleMode);
    // Console mode off, with that page size and template name.
    TOrviListForm(const QString &ATemplateName, int APageSize);
    ~TOrviListForm() override;

    TOrviTableMap *TableMap() const { return FTableMap.get(); }
    TOrviDataTable *DataTable() const { return FDataTable.get(); }
    TOrviPageInfo &PageInfo() const { return *FPageInfo; }
    TOrviFormPermissions &Permissions() const { return *FPermissions; }
    const QString &TemplateName() const { return FTemplateName; }
    void SetTemplateName(const QString &AValue) { FTemplateName = AValue; }

    // Keeps a copy of the record and takes the query address from its
    // resource rule "query".
    void InitPageService(const TOrviBizPageService &ABizPageService);

    // Always raises Exception: a list is never written back.
    plat::JsonPtr SaveToJson() const override;
    // Raises Exception without a table map or without a data set.
    void ReadFromJson(const plat::JsonPtr &AFormListJson) override;

    // The query rule filled with the template name (one path segment);
    // EOrviException when the name is empty.
    virtual QString GetQueryUrl() const;
    // Through the progress dialog on a worker thread; failures come with
    // the context "加载总表数据失败". Always true.
    virtual bool QueryFormByView(const QString &AQueryJson);

    // Posts AQueryJson as "queryParams" and reads the answer; failures come
    // with the context "总表加载失败".
    void QueryForm(const QString &AUrl, const QString &AQueryJson);
    void QueryForm(const QString &AQueryJson);
    // The current page: {"filter":null,"pageInfo":{"pageIndex","pageSize"}}.
    void UpdateForm();

protected:
    // The waiting dialog's caption and the context of failures are the caller's.
    bool QueryFormByView(const QString &AQueryJson, const QString &ACaption, const QString &AErrorContext);

private:
    QString FQueryRuleUrl;
    TOrviBizPageService FBizPageService;
    std::unique_ptr<TOrviTableMap> FTableMap;
    std::unique_ptr<TOrviDataTable> FDataTable;
    QString FTemplateName;
    TOrviConsole FIsConsoleMode;
    std::unique_ptr<TOrviPageInfo> FPageInfo;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
};

class TOrviQueryFormList : public TOrviListForm
{
public:
    using TOrviListForm::TOrviListForm;

    // A query of the template by the parameters, as the filter of the
    // parameters.
    void Execute(const QString &ATemplateName, const TOrviParamValueList &AParamList);
};

// Keeps the form ids of the last answer, in row order.
class TOrviQueryFormIdList : public TOrviQueryFormList
{
public:
    using TOrviQueryFormList::TOrviQueryFormList;

    // Raises when the rows have no column of the object-id field.
    void ReadFromJson(const plat::JsonPtr &AFormListJson) override;
    int GetCount() const { return int(FFormIdList.size()); }
    QString GetFormId(int AIndex) const { return FFormIdList.at(AIndex); }

private:
    QStringList FFormIdList;
};
