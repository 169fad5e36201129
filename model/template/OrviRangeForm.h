#pragma once
// One form instance as it travels between the client and the server: its
// template, one data table per template table, the rows inserted, updated
// and deleted that a save sends, the user's permissions on the form, its
// workflow state and its lock flag.
//
// The form document ("application/x-orvi-form+json") holds the template
// document under "classInfo" (or is one itself), the form keys, "userId",
// "dataTableList" (one data table per template table, matched by
// "tableCaption"), "permissionList" and "workflow". A save posts the commit
// document: the form keys, "userId", "classTemplateName", and per table
//     {"tableCaption", "fieldList", "deletedRecList", "insertRecList",
//      "updatedRecList"}
// (rows in state none are not sent), then one key per extra-data list. The
// server answers with a delta ("application/x-orvi-form-delta+json" or
// "application/json": the saved rows) or with the whole form.
//
// Four kinds: a quick-edit form (rows of a form list edited in place), a
// commit-new form (a new record of a template without a sheet), a batch
// form (many records at once, no lock flag) and a master form (a form
// reduced to its master record, reached by column name).

#include "JsonNode.h"
#include "OrviDataTable.h"
#include "OrviForm.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviFormExtraDataManager;
class TOrviFormPermissions;
class TOrviTableMap;
class TOrviUserTemplate;
class TOrviWorkflow;

// A form data table with the ids of the records deleted since the last save.
class TOrviFormDeltDataTable : public TOrviFormDataTable
{
public:
    QStringList DeleRecList;

    // The table's part of the commit document.
    plat::JsonPtr ToCummitJSON() override;
    // One table of a delta answer: caption, columns (replaced), the rows of
    // "insertRecList" (replacing the rows) then those of "updatedRecList";
    // all in state none.
    void InitCommitedDataTable(const plat::JsonPtr &AAnswerJo);
    // A deleted id is listed, or a row is new or modified.
    bool IsModified() const;

protected:
    virtual void WriteCommitOptions(plat::TJsonNode &ACommitJo) const { (void)ACommitJo; }
};

class TOrviBatchDeltDataTable : public TOrviFormDeltDataTable
{
public:
    bool UpdateWhenDuplicate = false;

protected:
    void WriteCommitOptions(plat::TJsonNode &ACommitJo) const override;
};

// The form's data tables (owned, found by caption ignoring case) and the
// JSON array they were read from or appended to.
class TOrviFormDataTableList : public TOrviDataTableList
{
public:
    TOrviFormDataTableList();
    virtual ~TOrviFormDataTableList();

    // The tables, and a new empty array.
    virtual void Clear();
    // A table of the list's kind, initialised from a new empty object
    // appended to the array.
    TOrviFormDeltDataTable *AddDataTable();
    TOrviFormDeltDataTable *Find(const QString &ACaption) const;
    TOrviFormDeltDataTable *GetItem(int AIndex) const;
    // Raises "未找到数据表[<caption>]".
    TOrviFormDeltDataTable *Get(const QString &ACaption) const;
    // Clears and keeps the array (an absent one becomes a new empty array);
    // one table per element, read in full.
    void InitDataTableList(const plat::JsonPtr &AArray);
    // Adds one table per element of a delta answer; nothing without an array.
    void UpdateDataTableList(const plat::JsonPtr &AArray);
    plat::JsonPtr ToCummitJSON() const;
    const plat::JsonPtr &ToJOSON() const { return FDataTableSetJO; }
    // Hands every table to the caller, emptying the list.
    std::vector<std::unique_ptr<TOrviFormDeltDataTable>> TakeAll();

protected:
    virtual std::unique_ptr<TOrviFormDeltDataTable> CreateDataTable() const;

private:
    plat::JsonPtr FDataTableSetJO;
};

class TOrviBatchFormDataTableList : public TOrviFormDataTableList
{
protected:
    std::unique_ptr<TOrviFormDeltDataTable> CreateDataTable() const override;
};

class TOrviRangeForm : public TOrviForm
{
public:
    TOrviRangeForm();
    ~TOrviRangeForm() override;

    // Absent until a document was read.
    TOrviUserTemplate *Template() const { return FTemplate.get(); }
    TOrviFormDataTableList &DataTableList() const { return *FDataTableList; }
    QString UserID;
    TOrviWorkflow *Workflow() const { return FWorkflow.get(); }
    TOrviFormPermissions &Permissions() const { return *FPermissions; }
    bool IsLocked = false;
    // Made on first use.
    TOrviFormExtraDataManager &GetExtraDataManager();

    // The commit document. Writing it gives the master data table its lock
    // column and empties the extra data.
    plat::JsonPtr SaveToJson() const override { return ToCommitJson(); }
    // The whole form, template included.
    void ReadFromJson(const plat::JsonPtr &AFormJo) override { ReadWholeForm(AFormJo, true); }
    // Empty when no document was built.
    QString ToCommitJsonStr() const;
    // Merges a save answer by its content type; an unknown type raises
    // "更新表单时出错，无法处理为<type>的数据, 请联系开发人员处理！" and
    // leaves the form as it was.
    void UpdateJsonAfterSave(const plat::JsonPtr &AAnswerJo, const QString &AContentType) override;
    // The form's data without touching the template.
    void UpdateData(const plat::JsonPtr &AFormJo);
    void UpdateMasterTableData(const QString &AFormJson);
    void UpdataDataTableData(const QString &) {}

protected:
    explicit TOrviRangeForm(std::unique_ptr<TOrviFormDataTableList> ADataTableList);

    virtual void WriteLockFlag() const;
    virtual void ReadDeltaAnswer(const plat::JsonPtr &AAnswerJo);
    virtual void ReadWholeForm(const plat::JsonPtr &AFormJo, bool IsReload);
    virtual plat::JsonPtr ToCommitJson() const;

    // The data table of the template's master table, or null.
    TOrviFormDeltDataTable *FindMasterDataTable() const;
    void ReadLockFlag();
    void ReadWorkflow(const plat::JsonPtr &AWorkflowJo);
    // Raises when a list of the extra data bears a name of the commit's own keys.
    void CheckExtraDataNames() const;
    void WriteExtraData(const plat::JsonPtr &ACommitJo) const;

private:
    void ReadFormData(const plat::JsonPtr &AFormJo);

    std::unique_ptr<TOrviUserTemplate> FTemplate;
    std::unique_ptr<TOrviFormDataTableList> FDataTableList;
    std::unique_ptr<TOrviWorkflow> FWorkflow;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
    std::unique_ptr<TOrviFormExtraDataManager> FExtraDataManager;
};

class TOrviQuickEditForm : public TOrviRangeForm
{
public:
    // The first data table, or null.
    TOrviFormDeltDataTable *GetBaseInfo() const;
    // The edited record's form.
    void SetFormKeys(const QString &AFormID, std::int32_t AVersion)
    {
        SetFormID(AFormID);
        SetVersion(AVersion);
    }

protected:
    plat::JsonPtr ToCommitJson() const override;
};

class TOrviCommitNewForm : public TOrviRangeForm
{
public:
    explicit TOrviCommitNewForm(const QString &ATemplateName);
    TOrviFormDeltDataTable &MainDataTable() const { return *FMainDataTable; }

protected:
    plat::JsonPtr ToCommitJson() const override;
    void ReadDeltaAnswer(const plat::JsonPtr &AAnswerJo) override;
    void ReadWholeForm(const plat::JsonPtr &AFormJo, bool IsReload) override;

private:
    // "dataTableList" of an answer; raises "保存表单后未返回数据表数据，请联系开发人员检查！" when empty.
    static plat::JsonPtr FirstAnswerTable(const plat::JsonPtr &AAnswerJo);

    TOrviFormDeltDataTable *FMainDataTable;
};

class TOrviBatchForm : public TOrviRangeForm
{
public:
    TOrviBatchForm();

protected:
    void WriteLockFlag() const override {}
};

// A form reduced to its master record: a loaded form's record commits as
// updated, the record of a form without data as new.
class TOrviMasterForm : public TOrviRangeForm
{
public:
    void ReadFromJson(const plat::JsonPtr &AFormJo) override;
    void UpdateJsonAfterSave(const plat::JsonPtr &AAnswerJo, const QString &AContentType) override;

    // Column values of the master record. A missing column raises
    // "数据表<table>中字段<column>值未找到，请联系开人员检查!".
    QString GetStrPropValue(const QString &AName) const;
    void SetStrPropValue(const QString &AName, const QString &AValue);
    std::int64_t GetIntPropValue(const QString &AName) const;
    void SetIntPropValue(const QString &AName, std::int64_t AValue);
    double GetFloatPropValue(const QString &AName) const;
    void SetFloatPropValue(const QString &AName, double AValue);
    bool GetBoolPropValue(const QString &AName) const;
    void SetBoolPropValue(const QString &AName, bool AValue);
    // The array the column holds; an empty column gets a new empty array.
    plat::JsonPtr GetAryValue(const QString &AName);
    std::int64_t GetIntAryPropValue(const QString &AName, int AIndex);
    QString GetStrAryPropValue(const QString &AName, int AIndex);
    bool GetBoolAryPropValue(const QString &AName, int AIndex);
    double GetFloatAryPropValue(const QString &AName, int AIndex);
    // The array grows to the index.
    void SetIntAryPropValue(const QString &AName, int AIndex, std::int64_t AValue);
    void SetStrAryPropValue(const QString &AName, int AIndex, const QString &AValue);
    void SetBoolAryPropValue(const QString &AName, int AIndex, bool AValue);
    void SetFloatAryPropValue(const QString &AName, int AIndex, double AValue);
    // The array holds exactly these values.
    void SetIntAryPropValue(const QString &AName, const std::vector<std::int64_t> &AValues);
    // 0 for a column holding null.
    int GetAryPropCount(const QString &AName) const;
    void SetNullPropValue(const QString &AName);
    // Every value null, the row padded to the columns.
    void ClearData();
    // The master data table, handed to the caller; the form keeps no table.
    std::unique_ptr<TOrviDataTable> PopDataTable();

    TOrviDataRow *DataRow() const { return FDataRow; }

protected:
    // Raises "加载表单时没有模板信息" without template.
    virtual void InitMasterData();

private:
    int ColIndex(const QString &AName) const;
    void SetAryElement(const QString &AName, int AIndex, const plat::JsonPtr &AValue);

    TOrviDataRow *FDataRow = nullptr;
    TOrviFormDeltDataTable *FMasterDataTable = nullptr;
    TOrviTableMap *FMasterTable = nullptr;
};
