#pragma once
// One data table of a template bound to a range of a sheet grid: its fields
// in order, where they sit, how records are filled (one record, rows down,
// columns right, or a cross table), the tree of its records, indexes and
// sort order, the names of the system columns every record carries and how
// a mobile app lists it. The component name is the table name (any text,
// Chinese included); others watch the table through free notification.
//
// Fields are owned in a vector in list order. Captions are looked up through
// a hash of the case-folded caption to the fields bearing it, in list order:
// appends extend it; other structural changes, and a caption change of a
// listed field (the table watches them), make it rebuild on next use. Names
// are looked up by a scan.

#include "JsonNode.h"
#include "OrviBizClass.h"
#include "OrviComponent.h"
#include "OrviFormListConfig.h"
#include "OrviList.h"
#include "OrviPropDefine.h"
#include "Rect.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOrviFieldMap;
class TOrviFieldSortItemManager;
class TOrviTableIndexManager;

enum TOrviTableType : std::uint8_t { lttComm, lttFileList };

// How a field's values are laid out: in its own cell, along the rows of the
// table's range or along its columns.
enum TOrviFieldFillType : std::uint8_t { cftData, cftRow, cftCol };

class TOrviTableMap : public TOrviComponent,
                      public IOrviBizClass,
                      public IOrviCaptionUnique,
                      public IOrviFindFieldByNameCaption,
                      public IOrviKeyIndexFieldManager,
                      public IOrviVirtualTableLink,
                      public TOrviAppViewSettings,
                      private IOrviCaptionWatcher
{
public:
    using TFieldFactory = std::function<std::unique_ptr<TOrviFieldMap>()>;

    TOrviTableMap();
    explicit TOrviTableMap(TOrviTableMap *AVirtualParaent);
    ~TOrviTableMap() override;

    // Identity and settings.
    void SetName(const QString &AValue);
    void SetOwnerTemplate(IOrviBizTemplate *ATemplate) { FOwnerTemplate = ATemplate; }
    IOrviBizTemplate *OwnerTemplate() const { return FOwnerTemplate; }
    void InitCaptionUnique(IOrviCaptionUnique *ACaptionUnique) { FCaptionUnique = ACaptionUnique; }
    QString Caption() const;
    // Trimmed; the table's own caption is not checked here.
    void SetCaption(const QString &AValue);
    // The trimmed caption, or the checker's unique one when it changes.
    QString GetUniquneCaption(const QString &ACaption);
    QString SafeSetCaption(const QString &ACaption);
    TOrviObjectField &BizClassPropDefine() const { return *FBizClassPropDefine; }

    int Version = 1;
    TOrviFillDirection FillDirection = lfdNone;
    bool IsSingleData() const { return FillDirection == lfdNone; }
    TOrviTableType TableType = lttComm;
    bool HideFileOperateCol = false;
    bool IsAllowExtendData() const { return FIsAllowExtendData && TableType != lttFileList; }
    void SetIsAllowExtendData(bool AValue) { FIsAllowExtendData = AValue; }
    bool IsAllowHoriExtendData() const { return FIsAllowHoriExtendData && TableType != lttFileList; }
    void SetIsAllowHoriExtendData(bool AValue) { FIsAllowHoriExtendData = AValue; }
    plat::TRect ImportExcelRange{-1, -1, 0, 0};
    bool IsImportAppendData = true;
    QString ImportSheetName;
    int ImportSheetIndex = -1;
    bool IsCreateDB = true;
    bool Visible = true;
    QString GridName;
    plat::TRect GridRange{-1, -1, 0, 0};
    QString DBName;
    void UpdateDBName(const QString &ADBName) { DBName = ADBName; }
    void UpdateToNew() { DBName.clear(); }
    int NameSeed() const { return FNameSeed; }

    // System columns.
    QString ObjIdFieldName = QStringLiteral("orviId");
    QString RecOrderFieldName = QStringLiteral("recOrder");
    QString LockedFieldName = QStringLiteral("orviLocked");
    QString FormViewClassIdFieldName = QStringLiteral("formViewClassId");
    QString KeyFieldName = QStringLiteral("key");
    QString ValueFieldName = QStringLiteral("value");
    QString VersionFieldName = QStringLiteral("orviVersion");
    void SetObjIdFieldName(const QString &AName) override { ObjIdFieldName = AName; }

    // Mobile app, besides the list style.
    bool AppHideDefaultNewRecordBtn = false;

    // Field links; each is dropped when its field leaves the table.
    TOrviFieldMap *FormCodeField = nullptr;
    TOrviField *TreeKeyField = nullptr;
    TOrviField *TreeParentKeyField = nullptr;
    TOrviFieldMap *TreeColumnField = nullptr;
    bool IsTreeStruct() const { return TreeKeyField && TreeParentKeyField; }
    QString TreeKeyFieldName() const;
    QString TreeParentKeyFieldName() const;

    TOrviTableIndexManager &TableIndexManager() const { return *FTableIndexManager; }
    TOrviFieldSortItemManager &FieldSortManager() const { return *FFieldSortItemManager; }

    // Field classes. An empty factory raises "数据数据项类不能置空,请联系开发人员检查!"
    // or "状态数据项类不能置空,请联系开发人员检查!".
    void SetDataFieldClass(TFieldFactory AFactory);
    void SetStateFieldClass(TFieldFactory AFactory);
    std::unique_ptr<TOrviFieldMap> CreateDataField() const;
    std::unique_ptr<TOrviFieldMap> CreateStateField() const;

    // Fields.
    int Count() const { return int(FFields.size()); }
    bool IsEmpty() const { return FFields.empty(); }
    TOrviFieldMap *Items(int AIndex) const;
    auto begin() const { return FFields.begin(); }
    auto end() const { return FFields.end(); }
    int IndexOf(const TOrviField *AFieldMap) const;
    int GetFieldIndex(const QString &AFieldName) const;
    TOrviFieldMap *FindFieldMap(const QString &AFieldName) const;
    TOrviFieldMap *FindFieldMapByCaption(const QString &AFieldCaption) const;
    // Raise "表定义[<caption>]中字段名[<name>]未找到，请联系开发人员!" (字段标题 for captions).
    TOrviFieldMap *GetFieldMap(const QString &AFieldName) const;
    TOrviFieldMap *GetFieldMapByCaption(const QString &AFieldCaption) const;
    TOrviFieldMap *FindFieldByInnerID(int AID) const;
    // The field shown at a grid cell.
    TOrviFieldMap *FindFieldMap(const QString &AGridName, int ACol, int ARow) const;
    bool HasPrimaryKey() const;
    // Calls the procedure for every field in order; nothing without one.
    void ForAll(void *ASender, const std::function<void(void *, TOrviFieldMap *, int)> &AFieldProc) const;
    void ForAll(void *ASender, const std::function<void(void *, TOrviFieldMap *)> &AFieldProc2) const;
    void GetFieldNameList(QStringList &AFieldList) const;
    // Numbers a field without inner id, makes its caption unique, becomes
    // its caption checker and appends it.
    virtual int Add(std::unique_ptr<TOrviFieldMap> AFieldMap);
    // A field read from JSON with its binding, inserted as it is.
    TOrviFieldMap *InsertByJson(int AIndex, const plat::JsonPtr &AFieldJo);
    bool Delete(int AIndex);
    bool Remove(const TOrviFieldMap *AFieldMap);
    void MoveField(int AOldIndex, int ANewIndex);
    void MoveField(const TOrviFieldMap *AFieldMap, bool IsMoveUp);
    void ExChangeField(const TOrviFieldMap *AChange1Field, const TOrviFieldMap *AChange2Field);
    // "f" and the next number that no field's name takes, ignoring case.
    virtual QString GetUnqiueName(bool IsIncNameSeed);
    void FixedUpFieldName();
    void AdjustFieldInnerID();
    void AdjustFieldName(TOrviField *AField, const QString &ANewName);
    void AdjustFieldSortList();
    void AdjustGridRange();
    void Clear();

    // Virtual sub-tables: the master's detail tables, not owned.
    int SubTableMapCount() const { return int(FVirtualSubTableList.size()); }
    TOrviTableMap *SubTableMap(int AIndex) const;
    TOrviTableMap *VirtualParent() const { return FVirtualParaent; }
    TOrviTableMap *FindSubTableMap(const QString &ATableCaption) const;
    TOrviTableMap *FindSubTableMapByName(const QString &AName) const;
    void SetVirtualParent(IOrviBizClass *ATableMap) override;

    // Copies.
    std::unique_ptr<TOrviTableMap> Clone() const;
    void AssginCommProp(const TOrviTableMap &ASrc);
    // Fields matched by inner id keep their identity; the rest are freed.
    void Assgin(const TOrviTableMap &ASrc);
    void AppendFields(const TOrviTableMap &ASrc, bool IsAppendEnd);
    void AssignKeyFieldsName(const TOrviTableMap &ASrc);

    // JSON.
    virtual plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IncludeControlConfig, bool IncludeServerconfig);
    virtual void ReadFromJson(const plat::JsonPtr &ATableMapJo, bool IncludeInputValidateconfig,
                              bool IncludeServerconfig);
    void ReadFieldDataSpecCustomFill(TOrviFieldMap *AField, const plat::JsonPtr &ACustomFillJo);

    // IOrviCaptionUnique, for field captions.
    bool IsUniqueCaption(const void *AObject, const QString &ACaption) override;
    QString GetUniqueCaption(const void *AObject, const QString &ACaption) override;
    // IOrviFindFieldByNameCaption.
    TOrviField *FindFieldByName(const QString &AName) const override;
    TOrviField *FindFieldByCaption(const QString &ACaption) const override;

    // IOrviBizClass.
    const void *GetBizObject() const override { return this; }
    TOrviObjectField *GetObjPropDefine(int AIndex) const override;
    TOrviField *GetBasePropDefine(int AIndex) const override;
    int IndexOfBasePropDefine(const TOrviField *AField) const override { return IndexOf(AField); }
    TOrviField *FindBasePropDefineByCaption(const QString &ACaption) const override;
    TOrviField *FindBasePropDefineByName(const QString &AName) const override;
    int GetBasePropDefineCount() const override { return Count(); }
    int GetObjPropDefineCount() const override { return SubTableMapCount(); }
    QString GetName() const override { return Name(); }
    TOrviObjectField *GetBizClassPropDefine() const override { return FBizClassPropDefine.get(); }
    TOrviField *GetTreeKeyField() const override { return TreeKeyField; }
    TOrviField *GetTreeParentKeyField() const override { return TreeParentKeyField; }
    bool GetIsTreeStruct() const override { return IsTreeStruct(); }
    TOrviFillDirection GetFillDirection() const override { return FillDirection; }
    bool IsStatePropDefine(const TOrviField *AField) const override;
    QString GetCaption() const override { return Caption(); }
    QString GetPath(const QString &ARootAlias) const override;
    bool IsSame(const IOrviBizClass *ABizClass) const override;
    IOrviBizClass *GetParent() const override { return FVirtualParaent; }
    IOrviBizTemplate *QueryBizTemplate() const override;

private:
    class TCaptionIndex;

    // The field list changed other than by appending.
    void FieldsReordered();
    void CaptionChanged(TOrviPropDefine *ADefine) override;
    // Makes a field entering the list report its caption changes here.
    void WatchField(TOrviFieldMap &AField);
    void UnlinkField(const TOrviFieldMap *AField);
    std::unique_ptr<TOrviFieldMap> TakeField(int AIndex);
    void ReadTableKeys(const plat::TJsonNode &AJson);
    void ReadFieldList(const plat::JsonPtr &AFieldList, const plat::TJsonNode &AJson, bool IncludeInputValidateconfig,
                       bool IncludeServerconfig);
    void ReadFieldLinks(const plat::TJsonNode &AJson);
    void ReadImportExcel(const plat::JsonPtr &AImportExcel);
    // The field's data-interface binding and its fill configuration from its document.
    void ReadFieldBinding(TOrviFieldMap &AField, const plat::JsonPtr &AFieldJo);
    void ReadSystemColumns(const plat::TJsonNode &AJson);
    void WriteTableAppView(plat::TJsonNode &AJson, bool IncludeControlConfig) const;
    void WriteSystemColumns(plat::TJsonNode &AJson) const;
    // The bindings of ACount fields from AOwnStart, copied from the source's fields from 0.
    void CopyFieldBindings(const TOrviTableMap &ASrc, int AOwnStart, int ACount);
    void CopyFieldBinding(TOrviFieldMap &AOwn, const TOrviFieldMap &ASrcField, const TOrviTableMap &ASrc);
    void ReorderFields(const TOrviTableMap &ASrc);
    void AssignFieldLinks(const TOrviTableMap &ASrc);
    void AssignSortItems(const TOrviTableMap &ASrc);
    void AssignSystemColumns(const TOrviTableMap &ASrc);

    const int FObjectNumber;
    IOrviBizTemplate *FOwnerTemplate = nullptr;
    TOrviTableMap *FVirtualParaent = nullptr;
    std::vector<TOrviTableMap *> FVirtualSubTableList;
    bool FIsAllowExtendData = true;
    bool FIsAllowHoriExtendData = false;
    int FNameSeed = 0;
    std::vector<std::unique_ptr<TOrviFieldMap>> FFields;
    std::unique_ptr<TCaptionIndex> FCaptionIndex;
    std::unique_ptr<TOrviObjectField> FBizClassPropDefine;
    TFieldFactory FDataFieldClass;
    TFieldFactory FStateFieldClass;
    IOrviCaptionUnique *FCaptionUnique = nullptr;
    std::unique_ptr<TOrviTableIndexManager> FTableIndexManager;
    std::unique_ptr<TOrviFieldSortItemManager> FFieldSortItemManager;
};

// The class of temporary copies.
class TOrviTempTableMap : public TOrviTableMap
{
};
