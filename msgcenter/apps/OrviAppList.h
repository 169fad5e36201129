#pragma once
// The member's applications by OpenID: the base address that the open-form
// actions of messages resolve against. Refilled by each login; read and
// written under the login's lock.

#include "spCustomHashTable.h"

#include <QtCore/QString>

class TOrviAppInfo final : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;

    const QString &BaseURL() const { return FURL; }
    // Always ends in "/".
    void SetBaseURL(const QString &AValue);

    void Assign(const TspCustomHashNode &ASource) override;

private:
    QString FURL;
};

class TOrviAppList final : public TspCustomHashTable
{
public:
    TOrviAppList() = default;

    // None when either is empty; otherwise the OpenID's node, now with that address.
    TOrviAppInfo *AddAppInfo(const QString &ABaseURL, const QString &AOpenID);
    TOrviAppInfo *FindFromOpenID(const QString &AOpenID) const;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override;
    void NodeRemoved(const QString &, TspCustomHashNode *) override {}
};
