#pragma once
// A client procedure: one configurable action of a template's client
// formula (open a form, save, set a style, place a call...). Each kind is a
// class with a short kind id ("newForm") that stored formulas name; the
// procedure register creates kinds by id. A procedure is a plain object
// owned by whoever made it (an execute item, a code block); its template is
// borrowed.
//
//     {"caption", "name", <the kind's own keys>}
//
// Reading takes "caption" only (missing: empty); "name" chose the class.

#include "JsonNode.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

class IOrviBizTemplate;
class IOrviProcedureExecutor;
class TOrviParamBindManager;

// The page kinds where a procedure kind or a code block may be used.
enum TOrviScope : std::uint8_t { lsForm, lsFormList, lsStatList, lsTempateFunc };
using TOrviScopes = std::uint8_t; // a set of 1 << TOrviScope

constexpr TOrviScopes ScopesOf(std::initializer_list<TOrviScope> AScopes)
{
    TOrviScopes result = 0;
    for (const TOrviScope scope : AScopes)
        result |= TOrviScopes(1u << scope);
    return result;
}

constexpr bool ScopesContain(TOrviScopes AScopes, TOrviScope AScope)
{
    return (AScopes >> AScope) & 1u;
}

class TOrviClientProcedure
{
public:
    TOrviClientProcedure() = default;
    virtual ~TOrviClientProcedure();
    TOrviClientProcedure(const TOrviClientProcedure &) = delete;
    TOrviClientProcedure &operator=(const TOrviClientProcedure &) = delete;

    // Set from the register on creation by id, then from the stored JSON.
    QString Caption;

    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    void InitBizTemplate(IOrviBizTemplate *ABizTemplate) { FBizTemplate = ABizTemplate; }

    // The class's name, as messages about the kind show it.
    virtual QString ClassName() const = 0;
    // The kind id.
    virtual QString GetName() const = 0;
    // Empty: usable on every page kind.
    virtual TOrviScopes Scopes() const = 0;
    // A title and a description for the designer; the base has none.
    virtual bool GetDescription(QString &ATitle, QString &ADescription) const;
    virtual plat::JsonPtr SaveToJson() const;
    virtual void ReadFromJson(const plat::JsonPtr &AProcedureJson);
    // A new executor that carries the action out once.
    virtual TspRef<IOrviProcedureExecutor> CreateExecuter() = 0;
    // A copy made by the kind id through the register (so with the
    // register's class for the id), or from this class when the register
    // has no such kind; it has this template and, through Assign, all of
    // this procedure's settings, the caption included.
    virtual std::unique_ptr<TOrviClientProcedure> Clone() const;
    // Copies ASrc through its JSON.
    virtual void Assign(const TOrviClientProcedure &ASrc);
    // The template whose records the procedure produces; the base: none.
    virtual IOrviBizTemplate *GetResultClass() const { return nullptr; }

protected:
    // A new, unread instance of this procedure's class.
    virtual std::unique_ptr<TOrviClientProcedure> NewInstance() const = 0;

private:
    IOrviBizTemplate *FBizTemplate = nullptr;
};

// Gives a kind's class its NewInstance: class TOrviSaveFormProcedure :
// public TOrviProcedureKind<TOrviSaveFormProcedure, TOrviNoParamProcedure>.
template <class TSelf, class TBase = TOrviClientProcedure>
class TOrviProcedureKind : public TBase
{
public:
    using TBase::TBase;

protected:
    std::unique_ptr<TOrviClientProcedure> NewInstance() const override { return std::make_unique<TSelf>(); }
};

// The base of the kinds without settings of their own.
class TOrviNoParamProcedure : public TOrviClientProcedure
{
public:
    TOrviScopes Scopes() const override { return 0; }
};

// Offered by procedures whose parameters are bound by expressions.
class IProcedureParamConfig
{
public:
    virtual ~IProcedureParamConfig() = default;
    virtual TOrviParamBindManager &GetParamBindList() = 0;
};

// A procedure kind as the register holds it: its class's name, the scopes
// the class answers, and its constructor.
struct TOrviClientProcedureClass
{
    QString ClassName;
    TOrviScopes Scopes = 0;
    std::function<std::unique_ptr<TOrviClientProcedure>()> Create;

    template <class T>
    static TOrviClientProcedureClass Of()
    {
        const T prototype;
        return {prototype.ClassName(), prototype.Scopes(), [] { return std::make_unique<T>(); }};
    }
};
