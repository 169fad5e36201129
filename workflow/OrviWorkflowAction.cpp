/*
 * Turns workflow actions into JSON objects. An overriding SaveToJson starts from the object its
 * base class builds and adds its own keys, so the order of the calls is the order in which the
 * keys are written. The helpers at the top turn name lists into arrays and single-precision
 * numbers into doubles that print briefly.
 */
#include "OrviWorkflowAction.h"

#include "OrviDelimitedText.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace OrviWorkflowActionModule {

plat::JsonPtr NameArray(const QStringList &ANames)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const QString &name : ANames)
        result->Append(plat::TJsonNode::String(name));
    return result;
}

// The double whose shortest text is that of the single value, so that 33.3f
// goes out as 33.3 and not as the double nearest to it.
double ShortestSingle(float AValue)
{
    // The range given to to_chars ends one byte early because it writes no terminator, and strtod
    // needs one. The shortest text of a float is well under 31 characters, so the conversion fits.
    char text[32] = {};
    const auto written = std::to_chars(std::begin(text), std::end(text) - 1, AValue);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

} // namespace OrviWorkflowActionModule

plat::JsonPtr TOrviSimpleSign::SaveToJson() const
{
    plat::JsonPtr result = TOrviWorkflowAction::SaveToJson();
    result->SetString(QStringLiteral("type"), QStringLiteral("simpleSign"));
    result->SetString(QStringLiteral("comment"), Comment);
    // A value other than wfrYes goes out as "no".
    result->SetString(QStringLiteral("result"), OperateResult == wfrYes ? QStringLiteral("yes") : QStringLiteral("no"));
    return result;
}

void TOrviAddNextSigner::WriteSignType(plat::TJsonNode &AJo) const
{
    const QString signType = QStringLiteral("signType");
    if (SignerType == sstReview) {
        AJo.SetString(signType, QStringLiteral("review"));
        return;
    }
    // Types other than review and countersign end up as "notify", which carries no end condition.
    if (SignerType != sstCounterSign) {
        AJo.SetString(signType, QStringLiteral("notify"));
        return;
    }
    AJo.SetString(signType, QStringLiteral("counterSign"));
    AJo.SetString(QStringLiteral("endCondition"), TOrviEndConditionHelper::GetStr(EndCondition));
    // The same field serves both cases: 66.6 stays 66.6 as a percentage, while 2.7 votes are cut
    // to 2.
    if (EndCondition == lecPercent)
        AJo.SetDouble(QStringLiteral("partNumber"), OrviWorkflowActionModule::ShortestSingle(PartNumber));
    else if (EndCondition == lecVotes)
        AJo.SetInteger(QStringLiteral("partNumber"), std::int64_t(PartNumber));
}

plat::JsonPtr TOrviAddNextSigner::SaveToJson() const
{
    plat::JsonPtr result = TOrviWorkflowAction::SaveToJson();
    WriteSignType(*result);
    result->SetBoolean(QStringLiteral("isSendSMS"), IsSendSMS);
    result->SetBoolean(QStringLiteral("isSendEmail"), IsSendEmail);
    result->Set(QStringLiteral("signer"), OrviWorkflowActionModule::NameArray(SignManList));
    return result;
}

plat::JsonPtr TOrviDeleteSigner::SaveToJson() const
{
    plat::JsonPtr result = TOrviWorkflowAction::SaveToJson();
    result->Set(QStringLiteral("signer"), OrviWorkflowActionModule::NameArray(SignerList));
    return result;
}

plat::JsonPtr TOrviAddCarbonCopy::SaveToJson() const
{
    // The result is an empty pointer, so a caller has to test it before use.
    if (CarbonCopyToList.isEmpty())
        return {};
    plat::JsonPtr result = TOrviWorkflowAction::SaveToJson();
    result->Set(QStringLiteral("carbonCopy"), OrviWorkflowActionModule::NameArray(CarbonCopyToList));
    result->SetBoolean(QStringLiteral("isSendSMS"), IsSendSMS);
    result->SetBoolean(QStringLiteral("isSendEmail"), IsSendEmail);
    return result;
}

plat::JsonPtr TOrviReadCarbonCopy::SaveToJson() const
{
    plat::JsonPtr result = TOrviWorkflowAction::SaveToJson();
    result->SetInteger(QStringLiteral("stateId"), FStateID);
    return result;
}

QStringList OrviSplitSignerNames(const QString &ANames)
{
    QStringList result;
    // Turns "u1, u2" into "u1" and "u2".
    SplitDelimitedText(ANames, QLatin1Char(','), &result, TOrviTrim::Trim);
    return result;
}
