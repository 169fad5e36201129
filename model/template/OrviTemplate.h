#pragma once
// A template with data: the header plus its table maps, one master table
// holding the form's single-record fields and any number of detail tables.
// The manager owns the tables, names them, keeps their captions unique,
// links every detail table to the master and reads and writes the
// "tableMapList" of the template document. The template and its master table
// are one business class: the master's caption is always the template name.

#include "JsonNode.h"
#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviForm.h"
#include "OrviList.h"
#include "OrviTableMap.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviFormPermissions;

class TOrviTableMapManager : public IOrviCaptionUnique
{
public:
    using TTableMapFactory = std::function<std::unique_ptr<TOrviTableMap>()>;
    using TOrviTableMapEvent = std::function<void(TOrviTableMap *ATableMap)>;

    // The master table is made at once and named tableDefine0; the seed is then 1.
    explicit TOrviTableMapManager(IOrviBizTemplate *ATemplate, TTableMapFactory ATablemapClass = {});
    ~TOrviTableMapManager() override;
    TOrviTableMapManager(const TOrviTableMapManager &) = delete;
    TOrviTableMapManager &operator=(const TOrviTableMapManager &) = delete;

    TOrviTableMap *MasterTableMap() const { return FMasterTableMap; }
    int NameSeed() const { return FNameSeed; }
    void SetNameSeed(int AValue) { FNameSeed = AValue; }
    TOrviTableMapEvent OnAddTableMap;
    TOrviTableMapEvent OnDelTableMap;

    // Not added.
    std::unique_ptr<TOrviTableMap> CreateTableMap() const;
    // Under a generated name; links a detail table to the master.
    int Add(std::unique_ptr<TOrviTableMap> ATableMap);
    // Under a generated name with a unique caption; a detail table fills
    // vertically unless it fills otherwise.
    void Insert(int AIndex, std::unique_ptr<TOrviTableMap> ATableMap);
    // A table read from a document keeps its name and fires nothing; a table
    // without a name goes through Add.
    void AddRead(std::unique_ptr<TOrviTableMap> ATableMap);
    // The master table is never deleted.
    void Delete(int AIndex);
    int Remove(const TOrviTableMap *ADelTableMap);
    int IndexOf(const TOrviTableMap *ATableMap) const { return FTableList.IndexOf(ATableMap); }
    int Count() const { return FTableList.Count(); }
    TOrviTableMap *Items(int AIndex) const { return FTableList.Items(AIndex); }
    TOrviTableMap *Last() const { return FTableList.Last(); }
    auto begin() const { return FTableList.begin(); }
    auto end() const { return FTableList.end(); }
    // Deletes the detail tables and clears the master.
    void Clear();
    void ClearNoFieldDetailTableMap();

    // Case-sensitive.
    TOrviTableMap *FindByName(const QString &AName) const;
    // Raises "数据表[<name>]不存在".
    TOrviTableMap *GetByName(const QString &AName) const;
    TOrviTableMap *FindByField(const TOrviField *AFieldMap) const;
    // APreSuffix and the first number from 1 that no table's caption takes, ignoring case.
    QString GetUniqueCaption(const QString &APreSuffix) const;

    const TOrviTableMap::TFieldFactory &DataFieldClass() const { return FDataFieldClass; }
    const TOrviTableMap::TFieldFactory &StateFieldClass() const { return FStateFieldClass; }
    void SetDataFieldClass(TOrviTableMap::TFieldFactory AValue);
    void SetStateFieldClass(TOrviTableMap::TFieldFactory AValue);
    void AdjustTableMapInnerID();
    void UpdateToNew();
    // "tableMapList" (each table without inner ids) and "tableMapNameSeed".
    void SaveToTemplate(const plat::JsonPtr &ATemplateJo, bool IsSaveFieldControlConfig, bool IsSaveServerConfig) const;

    // Table captions: unique among the tables; a detail table's caption
    // also must not be a master field's caption.
    bool IsUniqueCaption(const void *AObject, const QString &ACaption) override;
    QString GetUniqueCaption(const void *AObject, const QString &ACaption) override;

private:
    QString NewTableName();
    void Adopt(TOrviTableMap &ATableMap);

    int FNameSeed = 0;
    IOrviBizTemplate *FTemplate;
    TTableMapFactory FTableMapClass;
    TOrviTableMap::TFieldFactory FDataFieldClass;
    TOrviTableMap::TFieldFactory FStateFieldClass;
    TOrviList<TOrviTableMap> FTableList;
    TOrviTableMap *FMasterTableMap = nullptr;
};

class TOrviTemplate : public TOrviBaseTemplate, public IOrviBizTemplate, public IOrviTableMapExpression
{
public:
    TOrviTemplate();
    // Tables of another class, the master table included.
    explicit TOrviTemplate(TOrviTableMapManager::TTableMapFactory ATableMapClass);
    ~TOrviTemplate() override;

    QString AttachmentTableCaption = QStringLiteral("附件");
    TOrviFormPermissions &Permissions();
    TOrviTableMapManager &TableMaps() const { return *FTableMapList; }
    TOrviTableMap *GetMasterTableMap() const { return FTableMapList->MasterTableMap(); }

    QString GetName() const override { return TOrviBaseTemplate::GetName(); }
    // Also the master table's caption.
    void SetName(const QString &AValue) override;
    QString GetTemplateType() const override { return TOrviBaseTemplate::GetTemplateType(); }

    // Ignoring case, master included.
    TOrviTableMap *FindTableMapByCaption(const QString &ATableCaption) const override;
    TOrviTableMap *FindTableMapByName(const QString &ATableName) const;
    // "table.field" by names, ignoring case.
    bool FindFieldByNamePath(const QString &ANamePath, TOrviField *&AField) const;
    // Read with input and server configuration, then added under a generated name.
    TOrviTableMap *AddNewTableMap(const plat::JsonPtr &ATableMapJo);
    TOrviTableMap *AddNewTableMap(const QString &ACaption);
    // The master when the element's caption is the template name, else a new detail table.
    virtual TOrviTableMap *RecoverAddTableMap(const plat::JsonPtr &ATableMapJo);
    // Puts a deleted detail table back at its former index.
    TOrviTableMap *RecoverInsertTableMap(int AIndex, const plat::JsonPtr &ATableMapJo);
    void RecoverTableMapNameSeed(int ANameSeed) { FTableMapList->SetNameSeed(ANameSeed); }
    // AAssignTo's tables become copies of these.
    void CloneTableMaps(TOrviTemplate &AAssignTo) const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ATemplateJson) override;

    // IOrviBizClass, answered for the master table.
    const void *GetBizObject() const override { return this; }
    TOrviObjectField *GetObjPropDefine(int AIndex) const override;
    TOrviField *GetBasePropDefine(int AIndex) const override;
    int IndexOfBasePropDefine(const TOrviField *AField) const override;
    TOrviField *FindBasePropDefineByCaption(const QString &ACaption) const override;
    TOrviField *FindBasePropDefineByName(const QString &AName) const override;
    int GetBasePropDefineCount() const override;
    int GetObjPropDefineCount() const override;
    TOrviObjectField *GetBizClassPropDefine() const override;
    TOrviField *GetTreeKeyField() const override;
    TOrviField *GetTreeParentKeyField() const override;
    bool GetIsTreeStruct() const override;
    TOrviFillDirection GetFillDirection() const override { return lfdNone; }
    bool IsStatePropDefine(const TOrviField *AField) const override;
    QString GetCaption() const override { return GetName(); }
    QString GetPath(const QString &ARootAlias) const override;
    bool IsSame(const IOrviBizClass *ABizClass) const override;
    IOrviBizClass *GetParent() const override { return nullptr; }
    IOrviBizTemplate *QueryBizTemplate() const override { return const_cast<TOrviTemplate *>(this); }

    // IOrviBizTemplate.
    IOrviBizClass *FindBizClassByName(const QString &AName) const override;
    IOrviBizClass *FindDetailTableByCaption(const QString &ACaption) const override;
    IOrviBizClass *FindBizClassByCaption(const QString &ACaption) const override;
    IOrviBizClass *FindBizClassOfField(const TOrviField *AField) const override;
    QString GetBasePropPath(const TOrviField *AProp) const override;
    bool FindBasePropDefineByPath(const QString &AExpression, TOrviField *&AField) const override;
    bool FindBasePropDefineByPath(const QString &AExpression, IOrviBizClass *&AFieldBizClass,
                                  TOrviField *&AField) const override;
    IOrviBizClass *GetMasterBizClass() const override { return GetMasterTableMap(); }
    bool IsSame(const IOrviBizTemplate *ATemplate) const override;

protected:
    virtual void SaveTableMapsToJson(const plat::JsonPtr &ATemplateJo) const;

private:
    std::unique_ptr<TOrviFormPermissions> FPermissions;
    std::unique_ptr<TOrviTableMapManager> FTableMapList;
};

// A single table map seen as a template of its own.
class TOrviTableTemplateWraper : public TOrviTemplate
{
public:
    explicit TOrviTableTemplateWraper(TOrviTableMap &ATableMap);
};
