#pragma once
// Which procedure kind runs a data source definition, and the creator that
// wraps a definition into a procedure of that kind.
//
// The map goes from a definition class (exactly that class, not its
// subclasses) to a procedure class: a hash by class for the lookup by
// class, and the entries in registration order for the lookup by kind word.
// One map, made on first use and freed at exit; the start-up registration
// fills it before any formula is read, and nothing changes it afterwards.
// Data-interface sources are not in the map: the creator takes them by
// interface type.

#include "OrviDataSrcProcedure.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class TOrviDataSrcDefine;

// A procedure kind as the map holds it: its class's name and its two ways
// of being made for a definition.
struct TOrviDataSrcProcedureClass
{
    QString ClassName;
    // Owning a copy of the definition.
    std::function<std::unique_ptr<TOrviDataSrcProcedure>(const TOrviDataSrcDefine &)> CreateByAssign;
    // Using the definition itself.
    std::function<std::unique_ptr<TOrviDataSrcProcedure>(TOrviDataSrcDefine &)> CreateByDataSrc;

    template <class T>
    static TOrviDataSrcProcedureClass Of()
    {
        return {T().ClassName(), &TOrviDataSrcProcedure::CreateByAssign<T>,
                [](TOrviDataSrcDefine &ADefine) { return std::make_unique<T>(ADefine); }};
    }
};

class TOrviDataSrcProcedureMapList
{
public:
    static TOrviDataSrcProcedureMapList &Instance();

    template <class TDefine, class TProcedure>
    void AddItem()
    {
        AddItem(typeid(TDefine), TDefine::SrcTypeWord(), TOrviDataSrcProcedureClass::Of<TProcedure>());
    }
    // None for a class without an entry.
    const TOrviDataSrcProcedureClass *FindProcedureClass(std::type_index ADataSrcClass) const;
    // The entry whose definition's kind word it is, ignoring case; none for another word.
    const TOrviDataSrcProcedureClass *FindProcedureClass(const QString &ADataSrcType) const;
    // Definition class and procedure class name, in registration order.
    std::vector<std::pair<std::type_index, QString>> Rows() const;

private:
    struct TEntry
    {
        std::type_index DataSrcClass;
        QString SrcType;
        TOrviDataSrcProcedureClass ProcedureClass;
    };

    void AddItem(std::type_index ADataSrcClass, const QString &ASrcType, TOrviDataSrcProcedureClass AProcedureClass);

    std::vector<TEntry> FEntries;
    std::unordered_map<std::type_index, std::size_t> FIndexOfClass;
};

class TOrviDataSrcProcedureCreator
{
public:
    TOrviDataSrcProcedureCreator() = delete;

    // None for no definition; the caller owns the procedure. A data
    // interface other than a list select raises
    // "还未支持数据接口([<type>])的数据源，请联系开发人员检查!", a definition class
    // without a kind "还未支持对数据源定义类型[<kind word>]，请联系开发人员检查!".
    // A procedure owning a copy of ADataSrc.
    static std::unique_ptr<TOrviDataSrcProcedure> CreateSrcCopyProdure(const TOrviDataSrcDefine *ADataSrc);
    // A procedure using ADataSrc itself, which must outlive it.
    static std::unique_ptr<TOrviDataSrcProcedure> CreateSrcProdure(TOrviDataSrcDefine *ADataSrc);

private:
    static const TOrviDataSrcProcedureClass &ProcedureClassOf(const TOrviDataSrcDefine &ADataSrc);
};

// Fills the map with the kinds of this folder.
void RegisterDataSrcProcedures(TOrviDataSrcProcedureMapList &AMapList);
