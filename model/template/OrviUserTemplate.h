#pragma once
// The template a user designs: the template with data (header, master and
// detail tables) joined with everything else a designer configures for it:
// business formula, client formula, form-list configuration, workflow,
// data interfaces, privileges, toolbar, lock rules, remote-template settings,
// side bar, attachment panel and team work. Its JSON form is the template
// document that the server stores and every form, list and designer reads
// before it shows data. The user template resolves fields for its parts:
// by name or caption in the master table, and by expression
// ("本表单.订单明细.数量", "订单明细.数量", "金额合计") across its tables.
//
// Until the client formula has a model of its own here, "clientFormula" and
// the script functions ("scriptList") are kept as read and written back.

#include "JsonNode.h"
#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviTemplate.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviFieldMap;
class TOrviFormListConfig;
class TOrviObjectField;
class TOrviSideBarConfig;
class TOrviTeamWork;
class TOrviTemplateBizFormula;
class TOrviTemplateFunctions;
class TOrviTemplatePrivilegeList;
class TOrviWorkflowDefine;

// {"version", "name"}: version 0 marks a template written before class
// information existed, whose data sources do not record their kinds.
struct TOrviFormClassInfo
{
    std::int32_t Version = 0;
    QString Name;

    bool IsUnversionedClassInfo() const { return Version == 0; }
    // Reset, then taken from the object when one is given.
    void ReadFormClassInfo(const plat::JsonPtr &AClassInfoJo);
    plat::JsonPtr SaveFormClassInfo() const;
    void SetFormClassInfo(std::int32_t AVersion, const QString &AName);
};

// Layout designer kinds ("page", "treeSpace") a template may use; empty
// allows every kind. Read from the document, never written.
class TAllowedLayoutDesignerList
{
public:
    bool HasRestrict() const { return !FNames.isEmpty(); }
    // Ignoring case.
    bool Contains(const QString &AName) const { return FNames.contains(AName, Qt::CaseInsensitive); }
    const QStringList &Names() const { return FNames; }
    void Clear() { FNames.clear(); }
    void ReadFromJson(const plat::JsonPtr &ANamesJo);

private:
    QStringList FNames;
};

// The form's attachment area: a fixed height, or sized to its content up
// to a maximum (-1: no limit); with or without a title row.
class TOrviAttachmentPnlConfig
{
public:
    int DefHeight = 100;
    int MaxHeight = -1;
    bool AutoHeight = false;
    bool ShowTitleRow = false;

    void UpdateToDef() { *this = TOrviAttachmentPnlConfig(); }
    void ReadFromJson(const plat::JsonPtr &AConfigJo);
    plat::JsonPtr SaveToJson() const;
};

class TOrviUserTemplate : public TOrviTemplate, public IOrviFindFieldByNameCaption, public IOrviFieldMapExpression
{
public:
    TOrviUserTemplate();
    explicit TOrviUserTemplate(TOrviTableMapManager::TTableMapFactory ATableMapClass);
    ~TOrviUserTemplate() override;

    // The template's settings.
    QString ToolBarName;
    int ShortcutIndex = -1;
    QString LockCondition;
    bool AllowManualLock = true;
    bool IsUseAttachment = false;
    int AttachmentTableVersion = 1;
    QString DataSourceName;
    QString RemoteTemplate;
    bool IsOnlyDeveloperVisible = false;
    bool IsDefault = false;
    bool HasBizformula = false;
    TOrviFormClassInfo ClassTemplateInfo;
    bool IsAsyncPost = false;
    bool IsSupportMultiDevice = false;
    bool AllowDeleteInProcess = false;
    bool CascadeDeleteInProcess = false;
    bool DontSupportPC = false;

    TOrviTemplateFunctions &Functions() const { return *FFunctions; }
    TOrviTemplateBizFormula &BizFormula() const { return *FBizFormula; }
    TAllowedLayoutDesignerList &AllowedLayoutDesigners() const { return *FAllowedLayoutDesigners; }
    TOrviTemplatePrivilegeList &PrivilegeManager() const { return *FPrivilegeManager; }
    TOrviFormListConfig &FormListConfig() const { return *FFormListConfig; }
    TOrviSideBarConfig &SideBarConfig() const { return *FSideBarConfig; }
    TOrviTeamWork &TeamWork() const { return *FTeamWork; }
    TOrviAttachmentPnlConfig &AttachmentPnlConfig() const { return *FAttachmentPnlConfig; }
    // Absent unless the document had a simple workflow.
    TOrviWorkflowDefine *WorkflowDefine() const { return FWorkflowDefine.get(); }
    // Replaces (and frees) the definition; none removes it.
    void SetWorkflowDefine(std::unique_ptr<TOrviWorkflowDefine> AValue);
    // The client formula and the script functions as read (or their empty forms).
    const plat::JsonPtr &ClientFormulaJo() const { return FClientFormulaJo; }
    const plat::JsonPtr &ClientScriptJo() const { return FClientScriptJo; }
    // Without a value the client formula becomes the empty formula.
    void SetClientFormulaJo(const plat::JsonPtr &AFormulaJo);
    // Without a value the script functions become the empty script.
    void SetClientScriptJo(const plat::JsonPtr &AScriptListJo);
    // A copy of the value; none clears it.
    void SetRemoteAccessType(const plat::JsonPtr &AValue);
    const plat::JsonPtr &RemoteAccessType() const { return FRemoteAccessType; }

    // The template document.
    plat::JsonPtr SaveToJson() const override;
    // Any error becomes EOrviLoadJsonErrorException; the template is then
    // partly read and should be discarded.
    void ReadFromJson(const plat::JsonPtr &ADocument) override;
    void Assign(const TOrviUserTemplate &ASource);
    // Always a plain user template.
    virtual std::unique_ptr<TOrviUserTemplate> CreateBlank() const;
    // Keeps the fields' inner ids and the privileges' system flags.
    virtual std::unique_ptr<TOrviUserTemplate> Clone() const;
    // Form id "0", version 0, no style file; privileges and tables new.
    void UpdateToNew();

    // Look-ups. "基本信息" and "本表单" also name the master table.
    TOrviTableMap *FindTableMapByCaption(const QString &ACaption) const override;
    // Raises "模板<name>中未找到数据表<caption>".
    TOrviTableMap *GetTableMapByCaption(const QString &ACaption) const;
    // The expression's last part is a field caption, the part before it
    // (if any) a table caption. ATable is set also when the field is missing.
    bool FindTableFieldMap(const QString &AExpression, TOrviTableMap *&ATable, TOrviFieldMap *&AField) const;
    TOrviTableMap *FindTableMapByField(const TOrviField *AField) const;
    TOrviTableMap *FindTableMapByObjField(const TOrviObjectField *AObjField) const;
    TOrviTableMap *GetAttachmentTableMap() const;
    bool GetAllowAddAttachment() const { return GetAttachmentTableMap() != nullptr; }
    // Its caption is exactly the attachment table caption.
    bool IsAttachmentTable(const TOrviTableMap *ATable) const;
    // Every table but the attachment table, in order.
    void GetFormFillTableMaps(std::vector<TOrviTableMap *> &AList) const;
    // The master table's state fields, in order.
    void GetStateFieldList(std::vector<TOrviFieldMap *> &AList) const;
    TOrviFieldMap *GetFormCodeField() const;
    bool GetIsActivedWorkflow() const;

    // IOrviFindFieldByNameCaption: the master table only.
    TOrviField *FindFieldByName(const QString &AName) const override;
    TOrviField *FindFieldByCaption(const QString &ACaption) const override;
    // IOrviFieldMapExpression.
    TOrviField *FindFieldByExpress(const QString &AExpression) const override;
    // "本表单.<field>" or "本表单.<table>.<field>"; empty when no table holds it.
    QString GetFiledMapExpress(const TOrviField *AField) const override;

private:
    void ClearContent();
    void ReadDocument(const plat::JsonPtr &ADocument);
    void ReadOwnKeys(const plat::TJsonNode &ADocument);
    void ReadAttachmentVersion(const plat::TJsonNode &ADocument);
    void ReadParts(const plat::JsonPtr &ADocument);
    void ReadWorkflow(const plat::JsonPtr &ADocument);
    void SaveOwnKeys(plat::TJsonNode &ADocument) const;
    void SaveParts(plat::TJsonNode &ADocument) const;

    std::unique_ptr<TOrviTemplatePrivilegeList> FPrivilegeManager;
    std::unique_ptr<TOrviTemplateBizFormula> FBizFormula;
    std::unique_ptr<TAllowedLayoutDesignerList> FAllowedLayoutDesigners;
    std::unique_ptr<TOrviTemplateFunctions> FFunctions;
    plat::JsonPtr FClientFormulaJo;
    plat::JsonPtr FClientScriptJo;
    std::unique_ptr<TOrviFormListConfig> FFormListConfig;
    std::unique_ptr<TOrviSideBarConfig> FSideBarConfig;
    std::unique_ptr<TOrviAttachmentPnlConfig> FAttachmentPnlConfig;
    std::unique_ptr<TOrviTeamWork> FTeamWork;
    std::unique_ptr<TOrviWorkflowDefine> FWorkflowDefine;
    plat::JsonPtr FRemoteAccessType;
};
