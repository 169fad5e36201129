/*
 * Stores parameter bindings in list order and converts them to and from JSON and editable text.
 * JSON keeps each binding as it is, duplicates and empty values included. The text form is
 * narrower: it merges names, leaves out empty values and has no place for MustFill, so a trip
 * through ToExpression and ReadExpression resets that flag to false.
 */
#include "OrviParamBindManager.h"

#include "OrviExpressionHelper.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>
#include <utility>
#include <vector>

TOrviParamBind *TOrviParamBindManager::AddParamBind(const QString &AParam, const QString &AValue, bool AMustFill)
{
    auto bind = std::make_unique<TOrviParamBind>();
    bind->Param = AParam;
    bind->Value = AValue;
    bind->MustFill = AMustFill;
    return Add(std::move(bind));
}

// The comparison is case-sensitive, unlike the one in ToExpression, so "id" does not find "ID"
// here although both share one line in the text.
TOrviParamBind *TOrviParamBindManager::FindParam(const QString &AParam) const
{
    for (TOrviParamBind *bind : *this)
        if (bind->Param == AParam)
            return bind;
    return nullptr;
}

void TOrviParamBindManager::Assign(const TOrviParamBindManager &ASrc)
{
    Clear();
    for (const TOrviParamBind *bind : ASrc)
        AddParamBind(bind->Param, bind->Value, bind->MustFill);
}

namespace OrviParamBindP {

// The text of the first of the two keys that is present.
bool ReadEither(const plat::TJsonNode &AElement, const QString &AKey, const QString &AOldKey, QString &AValue)
{
    // The old key is tried only when the current one gives nothing, so an element with both keys
    // takes the current one.
    return AElement.ReadString(AKey, AValue) || AElement.ReadString(AOldKey, AValue);
}

} // namespace OrviParamBindP

void TOrviParamBindManager::ReadFromJson(const plat::JsonPtr &AParamBindListJo)
{
    Clear();
    if (!AParamBindListJo || !AParamBindListJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : AParamBindListJo->Elements()) {
        // Added before anything is read, so an element without a name still keeps its place as an
        // empty binding; its value and "mustFill" are then skipped.
        TOrviParamBind *bind = AddParamBind(QString(), QString(), false);
        if (!OrviParamBindP::ReadEither(*element, QStringLiteral("param"), QStringLiteral("paramName"), bind->Param))
            continue;
        OrviParamBindP::ReadEither(*element, QStringLiteral("value"), QStringLiteral("defValue"), bind->Value);
        element->ReadBoolean(QStringLiteral("mustFill"), bind->MustFill);
    }
}

plat::JsonPtr TOrviParamBindManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviParamBind *bind : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("param"), bind->Param);
        element->SetString(QStringLiteral("value"), bind->Value);
        element->SetBoolean(QStringLiteral("mustFill"), bind->MustFill);
        result->Append(element);
    }
    return result;
}

QString TOrviParamBindManager::ToExpression() const
{
    std::vector<std::pair<QString, QString>> entries;
    for (const TOrviParamBind *bind : *this) {
        // A vector with a linear search keeps the order of first appearance, which a map would
        // lose. A=1, B=2, a=3 gives "A=3" then "B=2": the first spelling and place stay, the value
        // is the last. A name dropped by an empty value and bound again later goes to the end.
        const auto same = std::find_if(entries.begin(), entries.end(), [&](const auto &AEntry) {
            return AEntry.first.compare(bind->Param, Qt::CaseInsensitive) == 0;
        });
        if (bind->Value.isEmpty()) {
            if (same != entries.end())
                entries.erase(same);
        } else if (same != entries.end()) {
            same->second = bind->Value;
        } else {
            entries.emplace_back(bind->Param, bind->Value);
        }
    }
    QString result;
    for (const auto &[name, value] : entries)
        result += name + u'=' + value + QStringLiteral("\r\n");
    return result;
}

void TOrviParamBindManager::ReadExpression(const QString &AParamExpression)
{
    Clear();
    if (AParamExpression.isEmpty())
        return;
    // "\r\n" stands first so that the pair counts as one break; otherwise each CR LF would add an
    // empty line and with it an empty binding.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = AParamExpression.split(lineBreak);
    // A final line break ends the last line; it does not start another.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" becomes a name with an empty value. Otherwise only the first "="
        // splits, so "x=a=b" gives the name "x" and the value "a=b". Spaces are kept on both
        // sides.
        if (equals < 0)
            AddParamBind(line, QString(), false);
        else
            AddParamBind(line.left(equals), line.mid(equals + 1), false);
    }
}

void TOrviParamBindManager::ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName)
{
    for (TOrviParamBind *bind : *this)
        bind->Value = TOrviExpressionHelper::ReplaceObjName(bind->Value, AOldObjName, ANewObjName);
}
