#pragma once
// A list data interface: the record list the server produces for a template, with
// its list fields (columns), the column handed back, query parameters, a
// filter, a record limit, a category tree, the mobile list layout and the
// pick dialog's client formula. It also answers as a one-table business
// template whose fields are its list fields, so expressions in its formula
// resolve against them. The list select (kind 3) adds the pick dialog's
// size and the joined source tables.

#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviDataSpecDefine.h"
#include "OrviEnumNames.h"
#include "OrviFormListConfig.h"
#include "OrviList.h"
#include "OrviPropDefine.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOrviFormPermissions;
class TOrviJoinOnDataSrcDefine;
class TOrviSortTreeDefine;
class TOrviTableMap;

enum TOrviAggFunc : std::uint8_t { afNone, afSum, afCount, afAvg, afMax, afMin };
inline constexpr TOrviEnumName<TOrviAggFunc> OrviAggFuncNames[] = {{afNone, u"afNone"}, {afSum, u"afSum"},
                                                                   {afCount, u"afCount"}, {afAvg, u"afAvg"},
                                                                   {afMax, u"afMax"},   {afMin, u"afMin"}};

class TOrviAggFuncConvertor
{
public:
    TOrviAggFuncConvertor() = delete;
    // "none", "sum", "count", "average", "max", "min".
    static QString ToStr(TOrviAggFunc aAggFunc);
    // Exact comparison; ADef for any other text.
    static TOrviAggFunc ToAggFunc(const QString &aAggFuncStr, TOrviAggFunc ADef);
    // "sum(C:C)" and so on over the whole column; empty for afNone.
    static QString ToFormula(TOrviAggFunc aAggFunc, const QString &AColName);
};

class TOrviListField : public TOrviField
{
public:
    QString Expression;
    int Width = 50;
    bool Visible = true;
    int SortType = 0;
    bool IsReturnValue = false;
    bool IsSupportFuzzySearch = false;
    TOrviAggFunc AggFunc = afNone;

    // Each key only when present; a name that is no identifier is refused
    // with a warning.
    void ReadListFieldJson(const plat::JsonPtr &AFieldJo);
    plat::JsonPtr SaveListFieldJson() const;
};

class TOrviListFieldManager : public TOrviList<TOrviListField>
{
public:
    // The last number used for a generated name.
    int NameSeed = 0;

    // A new field with a new name.
    TOrviListField *AddField();
    // Names every unnamed field, in order.
    void FixedUpFieldName();
    bool HasAggItem() const;
    // "fieldList" and "fieldNameSeed" of the owner object.
    void ReadFromJson(const plat::JsonPtr &AOwnerJson);
    void SaveToJson(const plat::JsonPtr &AOwnerJson);

private:
    // "f" and the first number after the seed that no field's name takes
    // (ignoring case); the seed becomes that number.
    QString NewFieldName();
};

class TOrviListDataSpecDefine : public TOrviDataSpecDefine,
                                public IOrviBizTemplate,
                                public IOrviFindFieldByNameCaption,
                                public IOrviFieldMapExpression
{
public:
    TOrviListDataSpecDefine();
    ~TOrviListDataSpecDefine() override;

    TOrviListFieldManager &FieldList() const { return *FFieldList; }
    bool IsAllowInput = false;
    bool IsProtected = false;
    bool IsDistinct = false;
    QString Filter;
    // The seed that naming the list fields uses.
    int FieldNameSeed() const { return FFieldList->NameSeed; }
    int LimitCount = -1;
    TOrviAppListViewStyle AppViewStyle = avsAuto;
    bool AppViewAutoGroupBy = false;
    int AppViewItemRowCount = 0;
    int AppViewItemColCount = 0;
    TOrviSortTreeDefine &SortTreeDefine() const { return *FSortTreeDefine; }
    TOrviFormPermissions &GetPermissions();
    const plat::JsonPtr &ClientFormula() const { return FClientFormula; }
    TOrviFillDirection FillDirection() const { return lfdVect; }
    // The first list field that is the return value, or null.
    TOrviListField *GetReturnField() const;

    void SetName(const QString &AValue) override;
    TOrviDataSpecType GetDataSpecType() const override { return lrtListSelect; }
    TOrviFieldParamManager &GetParamManager() override { return *FFieldParamManager; }

    // The table map of the list: one row of fields from column 1.
    void BuildTableMap();
    void BuildTableMapJson(int ALeft, int ATop, int ARight, int ABottom);
    // Reads the built table map; without list fields it clears ATableMap.
    void AssignToTableMap(TOrviTableMap &ATableMap) const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

    // Case-sensitive.
    TOrviField *FindFieldByName(const QString &AFieldName) const override;
    TOrviField *FindFieldByCaption(const QString &AFieldCaption) const override;
    virtual TOrviListField *FindFieldByCaptionIgnoreCase(const QString &ACaption) const;
    // Raises EOrviDevMethodNoImpException.
    [[noreturn]] QString GetFiledMapExpress(const TOrviField *AField) const override;
    TOrviField *FindFieldByExpress(const QString &AExpression) const override;

    // The business template answers: a one-table class over the list fields.
    const void *GetBizObject() const override { return this; }
    TOrviObjectField *GetObjPropDefine(int) const override { return nullptr; }
    TOrviField *GetBasePropDefine(int AIndex) const override;
    int IndexOfBasePropDefine(const TOrviField *AField) const override;
    TOrviField *FindBasePropDefineByCaption(const QString &ACaption) const override;
    TOrviField *FindBasePropDefineByName(const QString &AName) const override;
    int GetBasePropDefineCount() const override { return FFieldList->Count(); }
    int GetObjPropDefineCount() const override { return 0; }
    QString GetName() const override { return TOrviDataSpecDefine::GetName(); }
    TOrviObjectField *GetBizClassPropDefine() const override { return FTemplatePropDefine.get(); }
    TOrviField *GetTreeKeyField() const override { return nullptr; }
    TOrviField *GetTreeParentKeyField() const override { return nullptr; }
    bool GetIsTreeStruct() const override { return false; }
    TOrviFillDirection GetFillDirection() const override { return lfdVect; }
    bool IsStatePropDefine(const TOrviField *) const override { return false; }
    QString GetCaption() const override { return Caption; }
    // The given text, or the interface name when it is empty.
    QString GetPath(const QString &ARootAlias) const override;
    bool IsSame(const IOrviBizClass *ABizClass) const override;
    IOrviBizClass *GetParent() const override { return nullptr; }
    IOrviBizTemplate *QueryBizTemplate() const override;
    IOrviBizClass *FindBizClassByName(const QString &) const override { return nullptr; }
    IOrviBizClass *FindDetailTableByCaption(const QString &) const override { return nullptr; }
    IOrviBizClass *FindBizClassByCaption(const QString &ACaption) const override;
    IOrviBizClass *FindBizClassOfField(const TOrviField *AField) const override;
    [[noreturn]] QString GetBasePropPath(const TOrviField *AProp) const override;
    [[noreturn]] bool FindBasePropDefineByPath(const QString &AExpression, TOrviField *&AField) const override;
    [[noreturn]] bool FindBasePropDefineByPath(const QString &AExpression, IOrviBizClass *&AFieldBizClass,
                                               TOrviField *&AField) const override;
    IOrviBizClass *GetMasterBizClass() const override;
    bool IsSame(const IOrviBizTemplate *ATemplate) const override;
    QString GetTemplateType() const override { return TOrviDataSpecDefine::GetTemplateType(); }

protected:
    // The class name that messages about missing methods give.
    virtual QString ClassName() const { return QStringLiteral("TOrviListDataSpecDefine"); }
    virtual QString GetDefaultTableCaption() const { return QStringLiteral("ListSelectDefine"); }
    virtual void ReadExtraJson(const plat::JsonPtr &AJson) { (void)AJson; }
    virtual void SaveExtraJson(const plat::JsonPtr &AJson) const { (void)AJson; }
    void ReadSpecKeys(const plat::JsonPtr &AJson) override;
    void SaveSpecKeys(const plat::JsonPtr &AJson) const override;
    void ReadAppViewKeys(const plat::JsonPtr &AJson);
    void SaveAppViewKeys(const plat::JsonPtr &AJson) const;
    // The table map of the result list as built or read; none before.
    const plat::JsonPtr &TableMapJo() const { return FTableMapJo; }
    void SetTableMapJo(const plat::JsonPtr &AValue) { FTableMapJo = AValue; }
    void SetClientFormula(const plat::JsonPtr &AValue) { FClientFormula = AValue; }
    const TOrviFieldParamManager &ParamList() const { return *FFieldParamManager; }

private:
    [[noreturn]] void RaiseNoImp(const QString &AMethodName) const;
    plat::JsonPtr TableMapListJo() const;

    std::unique_ptr<TOrviListFieldManager> FFieldList;
    std::unique_ptr<TOrviFieldParamManager> FFieldParamManager;
    std::unique_ptr<TOrviSortTreeDefine> FSortTreeDefine;
    plat::JsonPtr FTableMapJo;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
    plat::JsonPtr FClientFormula;
    std::unique_ptr<TOrviObjectField> FTemplatePropDefine;
};

class TOrviListSelectDefine : public TOrviListDataSpecDefine
{
public:
    TOrviListSelectDefine();
    ~TOrviListSelectDefine() override;

    QPoint ViewSize{860, 564};
    TOrviJoinOnDataSrcDefine &DataSrcConfigEx() const { return *FDataSrcConfigEx; }

    QString GetTemplateType() const override { return QStringLiteral("tempateFunc"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AJson) override;

protected:
    QString ClassName() const override { return QStringLiteral("TOrviListSelectDefine"); }
    void ReadExtraJson(const plat::JsonPtr &AJson) override;
    void SaveExtraJson(const plat::JsonPtr &AJson) const override;

private:
    std::unique_ptr<TOrviJoinOnDataSrcDefine> FDataSrcConfigEx;
};
