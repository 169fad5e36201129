#pragma once
// One field of a template table as the designer placed it: a typed field
// with its sheet position, default value, flags, width, display format, the
// grid it sits on (by name), its control configuration, an optional extended
// cell kind and an optional data-interface binding, which may carry a fill
// configuration copying values of selected rows into a destination table.

#include "JsonNode.h"
#include "OrviCompiledExpression.h"
#include "OrviComponent.h"
#include "OrviEnumNames.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFieldControlConfig.h"
#include "OrviList.h"
#include "OrviPropDefine.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviCustomFillManager;
class TOrviScriptEngine;
struct TGxFormulaValue;

enum TOrviDestTableFuncType : std::uint8_t { ldtInsert, ldtUpdate };

enum TOrviAssignType : std::uint8_t { latValue, latFormula, latFormatString, latRowColMatch };
inline constexpr TOrviEnumName<TOrviAssignType> OrviAssignTypeWords[] = {
    {latValue, u"value"}, {latFormula, u"formula"}, {latFormatString, u"formatString"}, {latRowColMatch, u"rowColMatch"}};

// One fill expression. It watches its destination field and leaves its
// manager when that field is freed.
class TOrviCustomFillItem : public TOrviComponent
{
public:
    QString SrcExpression;
    TOrviAssignType AssignType = latValue;
    TOrviField *DestField = nullptr;
    bool DestLocked = false;
    bool IsSilent = false;

    // The source expression's value, with AScriptEngine bound to the
    // current object by the caller.
    TGxFormulaValue CalcValue(TOrviScriptEngine &AScriptEngine);

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    friend class TOrviCustomFillManager;
    TOrviCustomFillManager *FOwnerList = nullptr;
    TOrviCompiledExpression FSrcCode;
};

// Watches its destination table's definition: when the table is freed the
// configuration is left without table and items. Every live configuration
// can be found again by its handle, so that a designer's undo that brings a
// deleted table back can give it back to the configurations that lost it;
// the look-ups take a lock, the configuration itself is not shared.
class TOrviCustomFillManager : public TOrviList<TOrviCustomFillItem>, private TOrviComponent
{
public:
    using THandle = std::uint64_t;

    TOrviCustomFillManager();
    ~TOrviCustomFillManager() override;

    THandle Handle() const { return FHandle; }
    // The live configuration of that handle; null once it is freed.
    static TOrviCustomFillManager *Find(THandle AHandle);
    // The live configurations whose destination is ATable.
    static std::vector<TOrviCustomFillManager *> FillingTable(const TOrviObjectField *ATable);

    bool IsAppendWhenNotRowColMatch = false;
    bool IsDelFreeColRow = false;
    bool IsAppendData = false;
    bool IsClearCellData = false;
    bool IsClearUnmatchRowFillData() const { return IsClearCellData; }
    bool IsClearFillDataWhenDataSrcIsEmpty() const { return IsClearCellData; }
    int Version = 1;
    bool HasVersion = true;
    QString DestMatch;
    bool IsClearDataBeforeInsert = false;

    TOrviObjectField *FillTable() const { return FDestTable; }
    // Another table empties the items.
    void SetFillTable(TOrviObjectField *AValue);
    TOrviDestTableFuncType DestTableFuncType() const { return FDestTableFuncType; }
    const QString &DestTableFuncTypeStr() const { return FDestTableFuncTypeStr; }
    void SetDestTableFuncType(TOrviDestTableFuncType AValue);
    // Keeps the text read beside the function it may not match.
    void SetDestTableFuncType(TOrviDestTableFuncType AValue, const QString &AText);
    void UpdateToNewVersion();
    // latRowColMatch when an item has it, else latValue.
    TOrviAssignType AssignType() const;

    TOrviCustomFillItem *AddCustomFillItem(const QString &ASrcExpression, TOrviField *ADestField,
                                           TOrviAssignType AAssignType, bool ADestLocked, bool AIsSilent);
    bool HasFillField(const TOrviField *AField) const;
    // Whether DestMatch holds for the object AScriptEngine is bound to;
    // true without a match expression.
    bool CanMatchDest(TOrviScriptEngine &AScriptEngine);
    // Everything but the items and the destination table.
    void AssignCommProp(const TOrviCustomFillManager &ASrc);
    plat::JsonPtr SaveToJson() const;

private:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

    const THandle FHandle;
    TOrviObjectField *FDestTable = nullptr;
    TOrviCompiledExpression FDestMatchCode;
    TOrviDestTableFuncType FDestTableFuncType = ldtInsert;
    QString FDestTableFuncTypeStr = QStringLiteral("insert");
};

class TOrviCustomFillManagerHelper
{
public:
    TOrviCustomFillManagerHelper() = delete;
    // "insert" (exact) or "update"; an empty text follows the items' assign types.
    static TOrviDestTableFuncType GetDestTableFuncType(const TOrviCustomFillManager &AManager, const QString &AText);
    static QString GetDestTableFuncTypeStr(TOrviDestTableFuncType AType);
    static bool HasMatchCondtion(const TOrviCustomFillManager &AManager);
};

// A field's data-interface binding: the data source, its version (2 is current)
// and the fill configuration.
class TOrviFieldSpecMap : public TOrviDataSpecMap
{
public:
    TOrviFieldSpecMap();
    ~TOrviFieldSpecMap() override;

    int Version = 2;
    bool IsOldVersion() const { return Version != 2; }
    void UpdateToNewVersion() { Version = 2; }
    void ReadVersion(const plat::JsonPtr &AVersion);
    // Raises EOrviNullParamException for no source.
    void ReadVersion(const TOrviFieldSpecMap *ASrc);

    TOrviCustomFillManager &GetCustomFillManager();
    // A list-select binding with a data source and fill items.
    bool IsCustomFill() const;
    // A copy of the source's data source and its version; no fill items.
    void SimpleAssgin(const TOrviFieldSpecMap *ASrc);
    void UpdateToMissTypeDataSrc(const QString &ADataSpecId);
    // A list query shows its selection dialog.
    void FiexDataSrc() const;

    void Clear() override;
    // The data source's keys, "version", and "fillConfig" for a custom fill.
    plat::JsonPtr SaveToJson() const override;
    // Bindings are read by their table; this raises "Error Message".
    void ReadFromJson(const plat::JsonPtr &ADataSpecMapJo) override;

private:
    std::unique_ptr<TOrviCustomFillManager> FCustomFillManager;
};

class TOrviFieldMap : public TOrviField
{
public:
    TOrviFieldMap();
    ~TOrviFieldMap() override;

    TOrviFieldControlConfig &ControlConfig() { return *FControlConfig; }
    const TOrviFieldControlConfig &ControlConfig() const { return *FControlConfig; }
    TOrviFieldInputValidateSet &InputValidateSet() { return FControlConfig->InputValidateSet(); }
    const QString &GridName() const { return FGridName; }
    void SetGridName(const QString &AValue) { FGridName = AValue; }

    // A number of this field object, unique in the process and never reused.
    int ObjectID() const { return FObjectID; }
    int InnerID = -1;
    int Col = -1;
    int Row = -1;
    QString DefValue;
    bool MustFill = false;
    bool IsPrimaryKey = false;
    bool Visible = true;
    int Width = 50;
    bool Editable = true;
    bool ReadOnly = false;
    bool IsTemp = false;
    bool IsMergeSameValue = false;
    QString FormatStr;
    // How many controls of the shape-form designer use the field.
    int Tag = 0;

    TOrviCellTypeEx ExCellType() const;
    // Another kind replaces the settings (ctNone removes them); a value
    // beyond the kinds is ignored.
    void SetExCellType(TOrviCellTypeEx AValue);
    TOrviExCellTypeInfo *ExCellTypeInfo() const { return FExCellTypeInfo.get(); }
    void SetExCellTypeInfo(std::unique_ptr<TOrviExCellTypeInfo> AValue) { FExCellTypeInfo = std::move(AValue); }

    TOrviFieldSpecMap *SpecMap() const { return FSpecMap.get(); }
    TOrviFieldSpecMap &InitSpecMap();
    void EmptySpec() { FSpecMap.reset(); }
    bool HasSpec() const { return FSpecMap && !FSpecMap->IsEmpty(); }
    QString SpecID() const { return FSpecMap ? FSpecMap->DataSpecName() : QString(); }

    virtual void ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig, bool IsIncludeServerConfig);
    virtual plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                                     bool IsIncludeServerConfig) const;
    using TOrviField::ReadFromJson;
    using TOrviField::SaveToJson;
    // Everything but the binding.
    virtual void SimpleAssign(const TOrviFieldMap &ASrc);
    std::unique_ptr<TOrviFieldMap> SimpleClone() const;

protected:
    // The virtual constructor.
    virtual std::unique_ptr<TOrviFieldMap> NewInstance() const = 0;

private:
    int FObjectID;
    std::unique_ptr<TOrviFieldControlConfig> FControlConfig;
    std::unique_ptr<TOrviExCellTypeInfo> FExCellTypeInfo;
    QString FGridName;
    std::unique_ptr<TOrviFieldSpecMap> FSpecMap;
};

class TOrviDataFieldMap : public TOrviFieldMap
{
public:
    // Only from another data field map: raises "复制字段类型非Data FieldMap,请检查!".
    void SimpleAssign(const TOrviFieldMap &ASrc) override;

protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOrviDataFieldMap>(); }
};
