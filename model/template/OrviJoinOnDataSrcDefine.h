#pragma once
// A query over several tables joined one after another: the first table,
// then each further table with a join kind and the field pairs on which it
// joins the tables before it. Tables are named by paths ("template.table";
// the head "本模板" is the template being designed). Versions 1 and 2 are
// the older format, kept in Old() and written back unchanged; version 3 is
// {"version": 3, "tableList": [{"table", "join", "onList"}]}, where each
// stored entry carries how the following table is attached (the last entry
// has only "table"), while in memory each table carries its own.
// Loaded business classes and fields are borrowed; nothing of them is stored.

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviList.h"
#include "OrviOldJoinOnDataSrcDefine.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviBizClass;
class IOrviBizClassLoader;
class IOrviBizTemplate;
class TOrviField;
class TOrviTableJoin;

// One side of a join condition.
class TJoinOnFieldAssociated
{
public:
    QString TablePath;
    IOrviBizTemplate *Template = nullptr;
    QString FieldName;
    QString FieldCaption;

    IOrviBizClass *BizClass() const { return FBizClass; }
    // Also resolves Field by FieldName in the new class.
    void SetBizClass(IOrviBizClass *AValue);
    TOrviField *Field() const { return FField; }
    // A field given also gives its name and caption.
    void SetField(TOrviField *AValue);
    void Assign(const TJoinOnFieldAssociated &ASource);

    bool IsBizClassLoaded() const { return Template && FBizClass; }
    bool IsFieldLoaded() const { return FField; }
    bool HasLoaded() const { return IsBizClassLoaded() && IsFieldLoaded(); }
    bool IsSame(const IOrviBizClass *ABizClass) const;
    bool IsSame(const IOrviBizTemplate *ATemplate) const;
    // The field caption, else the field name.
    QString GetDisplayFieldCaption() const;
    void LoadBizClass(IOrviBizClassLoader &ALoader);
    // Binds this side to a loaded table join whose table (or template) the
    // path names; raises when the join is not loaded or the path is foreign.
    void Associated(const TOrviTableJoin &ATableJoin);

private:
    IOrviBizClass *FBizClass = nullptr;
    TOrviField *FField = nullptr;
};

// One equality condition.
class TOrviJoinOn
{
public:
    TOrviJoinOn();
    TJoinOnFieldAssociated &LeftTable() { return *FLeftTable; }
    const TJoinOnFieldAssociated &LeftTable() const { return *FLeftTable; }
    TJoinOnFieldAssociated &RightTable() { return *FRightTable; }
    const TJoinOnFieldAssociated &RightTable() const { return *FRightTable; }

    void Assign(const TOrviJoinOn &ASource);
    std::unique_ptr<TOrviJoinOn> Clone() const;
    bool HasLoad() const { return FLeftTable->HasLoaded() && FRightTable->HasLoaded(); }
    void ExchangedTable() { std::swap(FLeftTable, FRightTable); }

private:
    std::unique_ptr<TJoinOnFieldAssociated> FLeftTable;
    std::unique_ptr<TJoinOnFieldAssociated> FRightTable;
};

// [{"leftTable", "leftField", "leftFieldCaption", "rightTable", "rightField", "rightFieldCaption"}]
class TOrviJoinOnList : public TOrviList<TOrviJoinOn>
{
public:
    void ReadFromJson(const plat::JsonPtr &AOnListJo);
    plat::JsonPtr SaveToJson() const;
    bool AllItemsLoaded() const;
    void Assign(const TOrviJoinOnList &ASource);
};

enum TOrviJoinType : std::uint8_t { ljtInner, ljtLeft, ljtRight, ljtFull };
inline constexpr TOrviEnumName<TOrviJoinType> OrviJoinTypeNames[] = {
    {ljtInner, u"inner"}, {ljtLeft, u"left"}, {ljtRight, u"right"}, {ljtFull, u"full"}};

// One table of the definition.
class TOrviTableJoin
{
public:
    TOrviTableJoin();

    TOrviJoinType JoinType = ljtInner;
    QString TablePath;
    IOrviBizTemplate *BizTempalte = nullptr;
    IOrviBizClass *BizClass = nullptr;
    TOrviJoinOnList &OnList() { return *FOnList; }
    const TOrviJoinOnList &OnList() const { return *FOnList; }
    bool IsLoad() const { return BizTempalte && BizClass; }

    void Assign(const TOrviTableJoin &ASource);
    std::unique_ptr<TOrviTableJoin> Clone() const;
    void ReadFromJson(const plat::JsonPtr &ATableJoinJO);
    plat::JsonPtr SaveToJson(bool IsNeedSaveJoinOnInfo) const;
    bool LoadBizClass(IOrviBizClassLoader &ALoader);
    // ABizClass is this join's table or the master table of its template.
    bool IsMyBusiness(const IOrviBizClass *ABizClass) const;
    // Exchanges the join kind and the conditions with another join: the
    // stored and the memory order differ by one place.
    void ExchangeJoinInfo(TOrviTableJoin &AOther);

private:
    std::unique_ptr<TOrviJoinOnList> FOnList;
};

class TOrviJoinOnDataSrcDefine : public TOrviList<TOrviTableJoin>
{
public:
    TOrviJoinOnDataSrcDefine();
    ~TOrviJoinOnDataSrcDefine() override;

    int Version() const { return FVersion; }
    TOrviOldJoinOnDataSrcDefineV1_2 *Old() const { return FOld.get(); }
    void ChangedVersionToNew() { FVersion = 3; }

    IOrviBizTemplate *LocalTemplate = nullptr;
    QString LocalTemplateTitle;

    // Versions other than 1, 2 and 3 raise
    // "JoinOnDataSrcDefine对象未实现版本<n>, 请联系开发人员检查"; an absent version is 1.
    void ReadFromJson(const plat::JsonPtr &AJoinOnDataSrcDefineJO);
    plat::JsonPtr SaveToJson() const;
    void Assign(const TOrviJoinOnDataSrcDefine &ASource);
    std::unique_ptr<TOrviJoinOnDataSrcDefine> Clone() const;

    TOrviTableJoin *AddTableJoin(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass, const QString &APath);
    TOrviTableJoin *InsertTableJoin(int AIndex, IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass,
                                    const QString &APath);
    bool IsLoaded(bool ACheckOnList) const;
    // The first join from AStartIndex whose path (or only its head) is
    // ATablePath, exactly; a join of the local template also answers to
    // "本模板"; -1 when none does.
    int Find(const QString &ATablePath, int AStartIndex, bool AIngoreSubPath) const;
    // As Find; a bare template name also finds the first join on a table of it.
    int Locate(const QString &ATablePath, int AStartIndex, bool AIngoreSubPath) const;

private:
    [[noreturn]] void RaiseVersion() const;
    static std::unique_ptr<TOrviTableJoin> NewTableJoin(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass,
                                                        const QString &APath);

    std::unique_ptr<TOrviOldJoinOnDataSrcDefineV1_2> FOld;
    int FVersion = 3;
};
