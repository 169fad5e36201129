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
// A missing "srcObject" leaves the definition as it is.

#include "OrviClientProcedure.h"

#include "Exception.h"

#include <memory>

class TOrviDataSrcDefine;
class TOrviListQueryDataSrc;
class TOrviListSelectDataSrc;

// ADefine as the kind's definition class; another class raises the class-cast error.
template <class TDefine>
TDefine &DataSrcDefineAs(TOrviDataSrcDefine &ADefine)
{
    auto *result = dynamic_cast<TDefine *>(&ADefine);
    if (!result)
        throw EInvalidCast();
    return *result;
}

// The definition a kind carries: made (as a TMade) and owned by the
// procedure, or borrowed from the caller.
template <class TDefine, class TMade = TDefine>
class TOrviDataSrcDefineHolder
{
public:
    TOrviDataSrcDefineHolder() : TOrviDataSrcDefineHolder(std::make_unique<TMade>()) {}
    explicit TOrviDataSrcDefineHolder(std::unique_ptr<TDefine> AOwned) : FOwned(std::move(AOwned)), FDefine(FOwned.get()) {}
    explicit TOrviDataSrcDefineHolder(TOrviDataSrcDefine &ABorrowed) : FDefine(&DataSrcDefineAs<TDefine>(ABorrowed)) {}

    TDefine &Define() const { return *FDefine; }
    bool IsOwner() const { return bool(FOwned); }

private:
    std::unique_ptr<TDefine> FOwned;
    TDefine *FDefine;
};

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
    static QString SrcObjectKey() { return QStringLiteral("srcObject"); }
    // Writes the definition's JSON under the source key.
    void SaveDataSrcDefineTo(const plat::JsonPtr &AProcedureJson) const;
};

// The base of the kinds over data interfaces.
class TOrviQueryFuncDataSrcProcedure : public TOrviDataSrcProcedure
{
};

// "dataSrc_Func_ListSelect": runs a list-select data interface, optionally
// letting the user pick rows.
class TOrviListSelectFuncDataSrcProcedure
    : public TOrviProcedureKind<TOrviListSelectFuncDataSrcProcedure, TOrviQueryFuncDataSrcProcedure>
{
public:
    // A list query of its own.
    TOrviListSelectFuncDataSrcProcedure();
    // Uses ADataSrcDefine, which must be a list-select source.
    explicit TOrviListSelectFuncDataSrcProcedure(TOrviDataSrcDefine &ADataSrcDefine);
    ~TOrviListSelectFuncDataSrcProcedure() override;

    TOrviListSelectDataSrc &DataSrcDefine() const { return FDataSrcDefine.Define(); }
    TOrviDataSrcDefine &BaseDataSrcDefine() const override;
    QString ClassName() const override { return QStringLiteral("TOrviListSelectFuncDataSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_Func_ListSelect"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    TOrviDataSrcDefineHolder<TOrviListSelectDataSrc, TOrviListQueryDataSrc> FDataSrcDefine;
};
