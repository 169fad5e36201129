#pragma once
// Restarts an auto number's sequence: the server's next number becomes the
// start number. Written {"name": "reset", "startNumber": n}.

#include "OrviAction.h"

class TOrviResetAutoCodeAction : public TOrviAction
{
public:
    explicit TOrviResetAutoCodeAction(int AStartNumValue) : StartNumValue(AStartNumValue) {}

    int StartNumValue = 0;

    QString GetActionName() const override { return QStringLiteral("reset"); }
    plat::JsonPtr SaveToJson() const override;
};
