#pragma once
// One EDI channel of the platform: a record of its own (not a system
// service row) whose JSON holds only {"name", "type", "enabled", "config"},
// no form keys. The channels here are of the type "Email": "config" is the
// IMAP mail box the channel reads. Its password is kept as typed; the
// server expects it so.

#include "OrviForm.h"
#include "OrviMailInfo.h"

class TOrviEdiConfig : public TOrviForm
{
public:
    // A key absent from the object reads as empty (false, an empty mail box
    // for "config"); no JSON object changes nothing.
    void ReadFromJson(const plat::JsonPtr &AFormJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString Name;
    QString EdiType = QStringLiteral("Email");
    bool Enabled = false;
    TOrviMailInfo MailConfig;
};
