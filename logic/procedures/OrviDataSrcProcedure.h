#pragma once
// Data-source procedures: the procedure kinds whose run produces a data
// table; the steps after one in its code block then run once per row of the
// table, reaching the current row in expressions under VarName. A kind
// carries a data source definition (logic/datasources/), its own or one
// that the caller keeps (CreateByDataSrc; the caller's definition outlives
// the procedure).
//
//     {"caption", "name", "varName", "srcObject": <the definition's JSON>}
//
// A missing "srcObject" leaves the definition as it is. Kinds may keep the
// definition under a key of their own (SrcObjectKey).

#include "OrviClientProcedure.h"
#include "OrviQueryFuncDataSrc.h"

#include "Exception.h"

#include <memory>

// ADefine as the kind's definition class; another class raises the class-cast error.
template <class TDefine>
TDefine &DataSrcDefineAs(TOrviDataSrcDefine &ADefine)
{
    auto *result = dynamic_cast<TDefine *>(&ADefine);
    if (!result)
        throw EInvalidCast();
    return *result;
}

class TOrviDataSrcProcedure : public TOrviClientProcedure
{
public:
    QString VarName;

    virtual TOrviDataSrcDefine &BaseDataSrcDefine() const = 0;
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;

    // A procedure of class T owning a copy of ADataSrcDefine.
    template <class T>
    static std::unique_ptr<T> CreateByAssign(const TOrviDataSrcDefine &ADataSrcDefine)
    {
        auto result = std::make_unique<T>();
        result->BaseDataSrcDefine().Assign(&ADataSrcDefine);
        return result;
    }

protected:
    // The key of the definition's JSON.
    virtual QString SrcObjectKey() const { return QStringLiteral("srcObject"); }
    // Writes the definition's JSON under the source key.
    void SaveDataSrcDefineTo(const plat::JsonPtr &AProcedureJson) const;
};

// The base of the kinds over data interfaces.
class TOrviQueryFuncDataSrcProcedure : public TOrviDataSrcProcedure
{
};

// Gives a data-source kind its definition of class TDefine: one of its own
// (a new TMade), or the caller's, which must be a TDefine and is borrowed.
template <class TSelf, class TBase, class TDefine, class TMade = TDefine>
class TOrviDataSrcKind : public TOrviProcedureKind<TSelf, TBase>
{
public:
    TOrviDataSrcKind() : FOwnedDefine(std::make_unique<TMade>()), FDataSrcDefine(FOwnedDefine.get()) {}
    explicit TOrviDataSrcKind(TOrviDataSrcDefine &ADataSrcDefine)
        : FDataSrcDefine(&DataSrcDefineAs<TDefine>(ADataSrcDefine))
    {
    }

    TDefine &DataSrcDefine() const { return *FDataSrcDefine; }
    TOrviDataSrcDefine &BaseDataSrcDefine() const override { return *FDataSrcDefine; }

private:
    std::unique_ptr<TDefine> FOwnedDefine;
    TDefine *FDataSrcDefine;
};

// "dataSrc_Func_ListSelect": runs a list-select data interface, optionally
// letting the user pick rows. Its own definition is a list query.
class TOrviListSelectFuncDataSrcProcedure
    : public TOrviDataSrcKind<TOrviListSelectFuncDataSrcProcedure, TOrviQueryFuncDataSrcProcedure,
                              TOrviListSelectDataSrc, TOrviListQueryDataSrc>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;

    QString ClassName() const override { return QStringLiteral("TOrviListSelectFuncDataSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_Func_ListSelect"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
