#pragma once
// Parameter bindings: for each named parameter of a called thing (a data
// interface, a form, a device command) the expression giving its value and
// whether it must be filled. Stored as [{"param", "value", "mustFill"}];
// older documents name the first two "paramName" and "defValue", which are
// read but never written. Designers also edit the list as text, one
// "name=value" line per binding.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

class TOrviParamBind
{
public:
    QString Param;
    QString Value;
    bool MustFill = false;
};

class TOrviParamBindManager : public TOrviList<TOrviParamBind>
{
public:
    TOrviParamBind *AddParamBind(const QString &AParam, const QString &AValue, bool AMustFill);
    // The first binding of exactly that name, or null.
    TOrviParamBind *FindParam(const QString &AParam) const;
    void Assign(const TOrviParamBindManager &ASrc);

    void ReadFromJson(const plat::JsonPtr &AParamBindListJo);
    plat::JsonPtr SaveToJson() const;

    // Lines of name, "=" and value, each ended by CR LF. Names are matched
    // ignoring case: a later binding of a name takes the first one's place,
    // and an empty value drops the name.
    QString ToExpression() const;
    // One binding per line: the name before the first "=", the value after it.
    void ReadExpression(const QString &AParamExpression);

    // Renames an object in every value expression.
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);
};
