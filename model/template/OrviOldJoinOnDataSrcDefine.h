#pragma once
// Join-on data sources as written before version 3: the tables of the linked
// forms and a flat list of field equalities, without join kinds or order.
// Kept and written back unchanged until a designer converts them.
// JSON: {"version", "tableList": [paths], "joinOnList": [{"table1",
// "table2", "field1", "field2"}]}.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviDataSrcTable
{
public:
    QString TablePath;
};

class TOrviTableJoinOn
{
public:
    QString LeftTablePath;
    QString LeftTableField;
    QString RightTablePath;
    QString RightTableField;
};

class TorviDataSrcTableList : public TOrviList<TOrviDataSrcTable>
{
public:
    // The first entry of that path ignoring case; null for an empty path.
    TOrviDataSrcTable *Find(const QString &ATablePath) const;
    // The entry whose path is the head of ATablePath takes the full path;
    // without one a new entry is appended.
    void UniqueAdd(const QString &ATablePath);
};

class TOrviOldJoinOnDataSrcDefineV1_2
{
public:
    TorviDataSrcTableList &LinkedFormTableList() { return FLinkedFormTableList; }
    const TorviDataSrcTableList &LinkedFormTableList() const { return FLinkedFormTableList; }
    TOrviList<TOrviTableJoinOn> &JoinOnManager() { return FJoinOnManager; }
    const TOrviList<TOrviTableJoinOn> &JoinOnManager() const { return FJoinOnManager; }

    void Assign(const TOrviOldJoinOnDataSrcDefineV1_2 &ASrc);
    std::unique_ptr<TOrviOldJoinOnDataSrcDefineV1_2> Clone() const;
    // Without "tableList" the equalities are not read either.
    void ReadFromJson(const plat::JsonPtr &ASrcTableListJo, int AVersion);
    // The equalities are written only while there are tables.
    plat::JsonPtr SaveToJson() const;

    int Version = 2;

private:
    TorviDataSrcTableList FLinkedFormTableList;
    TOrviList<TOrviTableJoinOn> FJoinOnManager;
};
