#pragma once
// The simple workflow's actions: what a user chose on a form (sign, add or
// delete signers, undo, add or read a carbon copy), written as the objects
// of the commit's "actionList". Keys are written in this order:
//
//     {"name": "simpleSign", "type": "simpleSign", "comment", "result": "yes"|"no"}
//     {"name": "addNextSigner", "signType": "review"|"counterSign"|"notify",
//      ["endCondition", ["partNumber"]], "isSendSMS", "isSendEmail", "signer": [names]}
//     {"name": "deleteSigner", "signer": [names]}
//     {"name": "undo"}
//     {"name": "addCarbonCopy", "carbonCopy": [names], "isSendSMS", "isSendEmail"}
//       (no receivers: no object, null in the list)
//     {"name": "signCarbonCopy", "stateId"}
//
// A countersign's "partNumber" is a percentage for "percent" and a count
// of votes (truncated) for "votes"; other end conditions write none.

#include "OrviAction.h"
#include "OrviSimpleWorkflowDefine.h"

#include <QtCore/QStringList>

#include <cstdint>

enum TOrviWorkflowStepResult : std::uint8_t { wfrYes, wfrNo };

class TOrviWorkflowAction : public TOrviAction
{
public:
    bool IsSendSMS = false;
    bool IsSendEmail = false;
};

class TOrviSimpleSign : public TOrviWorkflowAction
{
public:
    QString GetActionName() const override { return QStringLiteral("simpleSign"); }
    plat::JsonPtr SaveToJson() const override;

    QString Comment;
    TOrviWorkflowStepResult OperateResult = wfrYes;
};

class TOrviAddNextSigner : public TOrviWorkflowAction
{
public:
    QString GetActionName() const override { return QStringLiteral("addNextSigner"); }
    // An end condition outside the enumeration raises
    // EOrviNotHandleEnumException ("保存结束条件").
    plat::JsonPtr SaveToJson() const override;

    QStringList SignManList;
    TOrviSimpleSignerType SignerType = sstReview;
    TOrviEndCondition EndCondition = lecAll;
    // Single precision, as the server's definitions hold it; written as the
    // shortest decimal that reads back as the same value.
    float PartNumber = 0;

private:
    void WriteSignType(plat::TJsonNode &AJo) const;
};

class TOrviDeleteSigner : public TOrviWorkflowAction
{
public:
    QString GetActionName() const override { return QStringLiteral("deleteSigner"); }
    plat::JsonPtr SaveToJson() const override;

    QStringList SignerList;
};

class TOrviWorkflowUndo : public TOrviWorkflowAction
{
public:
    QString GetActionName() const override { return QStringLiteral("undo"); }
};

class TOrviAddCarbonCopy : public TOrviWorkflowAction
{
public:
    QString GetActionName() const override { return QStringLiteral("addCarbonCopy"); }
    // None without receivers.
    plat::JsonPtr SaveToJson() const override;

    QStringList CarbonCopyToList;
};

class TOrviReadCarbonCopy : public TOrviWorkflowAction
{
public:
    explicit TOrviReadCarbonCopy(std::int32_t AStateID) : FStateID(AStateID) {}
    QString GetActionName() const override { return QStringLiteral("signCarbonCopy"); }
    plat::JsonPtr SaveToJson() const override;

private:
    std::int32_t FStateID;
};

// A comma-joined list of names as its trimmed items.
QStringList OrviSplitSignerNames(const QString &ANames);
