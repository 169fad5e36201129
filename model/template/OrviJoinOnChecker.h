#pragma once
// Checks a join-on data source before a designer accepts it: every table
// loaded, every table but the first saying how it joins, every condition
// naming two loadable tables with existing fields that are not the same
// table. Findings are kept per table join and per condition, so a view can
// mark the rows, and can be rendered as one text. The checker raises nothing.

#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TOrviJoinOn;
class TOrviJoinOnDataSrcDefine;
class TOrviTableJoin;

enum class TOrviJoinOnDataSrcDefineErrorCheckType {
    ectCheckTableJoinBizClassLoading,
    ectCheckTableJoinOnListCount,
    ectCheckJoinOnBizClassLoading,
    ectCheckJoinOnFieldLoading,
    ectCheckJoinOnLeftRightSameName,
};

class TOvriJoinOnDataSrcDefineErrorCheckTypes
{
public:
    TOvriJoinOnDataSrcDefineErrorCheckTypes(std::initializer_list<TOrviJoinOnDataSrcDefineErrorCheckType> ATypes)
    {
        for (const auto type : ATypes)
            FBits |= 1u << unsigned(type);
    }
    bool Contains(TOrviJoinOnDataSrcDefineErrorCheckType AType) const { return (FBits >> unsigned(AType)) & 1u; }

private:
    unsigned FBits = 0;
};

// Items numbered in the order they were made; removing one keeps the others' IDs.
template <class TItem>
class TOrviErrorCollection
{
public:
    TItem *Add() { return Insert(Count()); }
    TItem *Insert(int AIndex)
    {
        auto item = std::make_unique<TItem>();
        item->ID = FNextID++;
        return FItems.insert(FItems.begin() + AIndex, std::move(item))->get();
    }
    TItem *FindItemID(int AID) const
    {
        for (const auto &item : FItems)
            if (item->ID == AID)
                return item.get();
        return nullptr;
    }
    int Count() const { return int(FItems.size()); }
    TItem *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)).get(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TItem>> FItems;
    int FNextID = 0;
};

class TOrviJoinOnErrorItem
{
public:
    int ID = 0;
    TOrviJoinOn *JoinOn = nullptr;
    QStringList ErrorDescription;
};

using TOrviJoinOnErrorList = TOrviErrorCollection<TOrviJoinOnErrorItem>;

class TOrviTableJoinErrorItem
{
public:
    int ID = 0;
    TOrviTableJoin *TableJoin = nullptr;
    QStringList ErrorDescriptions;
    TOrviJoinOnErrorList OnListError;
};

using TOrviTableJoinErrorList = TOrviErrorCollection<TOrviTableJoinErrorItem>;

class TOrviJoinOnDataSrcDefineErrorChecker
{
public:
    using TCanCheckEvent = std::function<void(TOrviJoinOnDataSrcDefineErrorChecker &ASender,
                                              TOrviTableJoin &ATableJoin, bool &ACanCheck)>;

    explicit TOrviJoinOnDataSrcDefineErrorChecker(TOrviJoinOnDataSrcDefine &AJoinOnDataSrc)
        : FJoinOnDataSrc(AJoinOnDataSrc)
    {
    }
    virtual ~TOrviJoinOnDataSrcDefineErrorChecker() = default;

    // The findings replace the previous ones.
    void Check(const TOvriJoinOnDataSrcDefineErrorCheckTypes &ACheckType);
    // Every check but the condition count.
    void Check();
    // As Check(), then the findings as lines ended by CR LF; condition
    // findings are prefixed with "[<table path>]".
    void Check(QString &AErrorText);

    const TOrviTableJoinErrorList &Error() const { return FError; }
    TCanCheckEvent OnCanCheck;

protected:
    virtual void DoCanCheck(TOrviTableJoin &ATableJoin, bool &ACanCheck);

private:
    void CheckTableJoin(TOrviTableJoin &ATableJoin, int AIndex, const TOvriJoinOnDataSrcDefineErrorCheckTypes &ATypes);

    TOrviJoinOnDataSrcDefine &FJoinOnDataSrc;
    TOrviTableJoinErrorList FError;
};
