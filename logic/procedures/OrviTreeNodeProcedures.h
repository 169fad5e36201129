#pragma once
// The kinds that edit the tree of a table at its selected node, each bound
// to the table ("tableName") and handing one operation of the view's tree
// interface the table's name. The stored ids are crossed: "addSlibingNode"
// adds a child node, "addNode" a sibling node. Running one without a table
// raises the binding's message, in a view without the tree interface
// "当前表单不支持树操作".

#include "OrviBindTableProcedure.h"
#include "OrviBizTableFuncs.h"

class TOrviTreeNodeProcedure : public TOrviBindTableProcedure
{
public:
    using TOperation = void (IOrviBizTableTreeFunc::*)(const QString &ABizClassName);

    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
    virtual TOperation Operation() const = 0;
};

template <class TSelf, TOrviTreeNodeProcedure::TOperation AOperation>
class TOrviTreeNodeKind : public TOrviProcedureKind<TSelf, TOrviTreeNodeProcedure>
{
public:
    TOrviTreeNodeProcedure::TOperation Operation() const override { return AOperation; }
};

class TOrviAddChildNodeProcedure
    : public TOrviTreeNodeKind<TOrviAddChildNodeProcedure, &IOrviBizTableTreeFunc::AddChildNode>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviAddChildNodeProcedure"); }
    QString GetName() const override { return QStringLiteral("addSlibingNode"); }
};

class TOrviAddSlibingNodeProcedure
    : public TOrviTreeNodeKind<TOrviAddSlibingNodeProcedure, &IOrviBizTableTreeFunc::AddSlibingNode>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviAddSlibingNodeProcedure"); }
    QString GetName() const override { return QStringLiteral("addNode"); }
};

class TOrviUpSelectNodeLevelProcedure
    : public TOrviTreeNodeKind<TOrviUpSelectNodeLevelProcedure, &IOrviBizTableTreeFunc::UpSelectNodeLevel>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviUpSelectNodeLevelProcedure"); }
    QString GetName() const override { return QStringLiteral("upNodeLevel"); }
};

class TOrviDownSelectNodeLevelProcedure
    : public TOrviTreeNodeKind<TOrviDownSelectNodeLevelProcedure, &IOrviBizTableTreeFunc::DownSelectNodeLevel>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviDownSelectNodeLevelProcedure"); }
    QString GetName() const override { return QStringLiteral("downNodeLevel"); }
};

class TOrviUpMoveNodeProcedure
    : public TOrviTreeNodeKind<TOrviUpMoveNodeProcedure, &IOrviBizTableTreeFunc::UpMoveSelectNode>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviUpMoveNodeProcedure"); }
    QString GetName() const override { return QStringLiteral("upMoveNode"); }
};

class TOrviDownMoveNodeProcedure
    : public TOrviTreeNodeKind<TOrviDownMoveNodeProcedure, &IOrviBizTableTreeFunc::DownMoveSelectNode>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviDownMoveNodeProcedure"); }
    QString GetName() const override { return QStringLiteral("downMoveNode"); }
};
