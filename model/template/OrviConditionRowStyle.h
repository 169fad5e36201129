#pragma once
// Conditional row styles of a form list: rows whose condition holds take a
// font colour and, when applied, a background colour. The condition is an
// older sheet formula or a client expression; the designer stores one and
// leaves the other empty. An item is written with all five lower-camel-case
// keys; older capitalised keys are read when the current one is absent.

#include "JsonNode.h"
#include "OrviList.h"
#include "Screen.h"

#include <QtCore/QString>

#include <memory>

class TOrviConditionRowStyleItem
{
public:
    QString RowFormula;
    plat::TColor FontColor = 0;
    plat::TColor BgColor = 0;
    bool IsApplyBgColor = true;
    QString Expression;

    std::unique_ptr<TOrviConditionRowStyleItem> Clone() const
    {
        return std::make_unique<TOrviConditionRowStyleItem>(*this);
    }
    void ReadFromJson(const plat::JsonPtr &ARowStyleSetJson);
    plat::JsonPtr SaveToJson() const;
};

// In order of evaluation; stored as an array.
class TOrviConditionRowStyleManager : public TOrviList<TOrviConditionRowStyleItem>
{
public:
    void Assign(const TOrviConditionRowStyleManager &ASrc);
    std::unique_ptr<TOrviConditionRowStyleManager> Clone() const;
    // Clears, then reads every element of an array.
    void ReadFromJson(const plat::JsonPtr &ARowStyleSetJson);
    plat::JsonPtr SaveToJson() const;
};
