#pragma once
// An object of the open-API client that is read from and written to JSON.
// Every JSON text the client sends is SaveToJsonStr's: compact, with every
// character outside ASCII escaped as \uXXXX.

#include "KypCore.h"

#include <JsonNode.h>

#include <QtCore/QString>

class TKypPersistent : public TKypCoreObject
{
public:
    virtual void ReadFromJson(const plat::JsonPtr &AJson) { (void)AJson; }
    // No tree in the base.
    virtual plat::JsonPtr SaveToJson() const { return {}; }

    // Raises EKypSdkException for a text that is not JSON.
    void LoadFromJsonStr(const QString &AText);
    // "" when there is no tree.
    QString SaveToJsonStr() const;
};

// The tree of a JSON text; EKypSdkException when the text is not JSON.
plat::JsonPtr ParseKypJson(const QString &AText);
