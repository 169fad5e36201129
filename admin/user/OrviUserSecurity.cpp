/*
 * Moves a user's login restrictions between the fields and the keys of a JSON object that the
 * caller supplies. Two tables pair the enumeration values with their words in the JSON, and the
 * helper classes translate between them. Reading falls back to a default on an unknown word, while
 * writing raises for a value that has no table entry.
 */
#include "OrviUserSecurity.h"

#include "OrviException.h"

namespace {

// A value added to an enumeration needs a row here too; without it ValueToText raises and the user
// cannot be saved. For the second verification TextToValue must be extended as well, since it
// compares with its own literal.
constexpr TOrviEnumName<TOrvi2ndVerification> SecondVerificationTexts[] = {
    {svNone, u""}, {svDynPwyKey, u"dynPasswordKey"}};
constexpr TOrviEnumName<TOrviAccessRestriction> AccessRestrictionTexts[] = {
    {atrNone, u""}, {atrOpenAPI, u"openAPI"}, {atrAPIGateway, u"aPIGateway"}};

// Takes two tables of one enumeration: ATexts supplies the JSON word, ANames the identifier that
// fills %1 of the error message. Their sizes are deduced separately, so the tables may differ in
// length.
template <class E, std::size_t N, std::size_t M>
QString SecurityValueToText(const TOrviEnumName<E> (&ATexts)[N], const TOrviEnumName<E> (&ANames)[M], E AValue,
                            const QString &AMessage)
{
    // The length is passed to fromUtf16, so the name needs no terminating zero.
    for (const TOrviEnumName<E> &entry : ATexts)
        if (entry.Value == AValue)
            return QString::fromUtf16(entry.Name.data(), qsizetype(entry.Name.size()));
    throw EOrviException(AMessage.arg(EnumToName(ANames, AValue)));
}

} // namespace

TOrvi2ndVerification TOrvi2ndVerificationHelper::TextToValue(const QString &AText, TOrvi2ndVerification ADefault)
{
    return AText == u"dynPasswordKey" ? svDynPwyKey : ADefault;
}

QString TOrvi2ndVerificationHelper::ValueToText(TOrvi2ndVerification AValue)
{
    return SecurityValueToText(SecondVerificationTexts, Orvi2ndVerificationNames, AValue,
                               QStringLiteral("未处理二次校验(%1)转文本，请联系开发人员检查!"));
}

TOrviAccessRestriction TOrviAccessRestrictionHelper::TextToValue(const QString &AText,
                                                                 TOrviAccessRestriction ADefault)
{
    // Uses the table that ValueToText writes from, so a saved word reads back as the same value:
    // atrAPIGateway goes out as "aPIGateway" and returns as atrAPIGateway.
    return NameToEnumDef(AccessRestrictionTexts, AText, ADefault);
}

QString TOrviAccessRestrictionHelper::ValueToText(TOrviAccessRestriction AValue)
{
    return SecurityValueToText(AccessRestrictionTexts, OrviAccessRestrictionNames, AValue,
                               QStringLiteral("未处理访问类型(%1)转文本，请联系开发人员检查!"));
}

void TOrviUserSecurity::ReadJosn(const plat::JsonPtr &ASecurityJson)
{
    // Assigning a fresh object restores the defaults of the members, so the restrictions of a user
    // read earlier do not linger.
    if (!ASecurityJson) {
        *this = TOrviUserSecurity();
        return;
    }
    FAllowIP = ASecurityJson->GetString(QStringLiteral("allowIP"));
    FDenyIP = ASecurityJson->GetString(QStringLiteral("denyIP"));
    FAllowDevice = ASecurityJson->GetString(QStringLiteral("allowDevice"));
    FDenyUserModifyPassword = ASecurityJson->GetBoolean(QStringLiteral("notAllowUserModifyPassword"));
    FTimePwdKey = ASecurityJson->GetString(QStringLiteral("timePwdKey"));
    FSecondaryVerification =
        TOrvi2ndVerificationHelper::TextToValue(ASecurityJson->GetString(QStringLiteral("secondaryVerification")));
    FAccessRestriction =
        TOrviAccessRestrictionHelper::TextToValue(ASecurityJson->GetString(QStringLiteral("accessRestriction")));
}

void TOrviUserSecurity::SaveJosn(const plat::JsonPtr &ASecurityJson) const
{
    ASecurityJson->SetString(QStringLiteral("allowIP"), FAllowIP);
    ASecurityJson->SetString(QStringLiteral("denyIP"), FDenyIP);
    ASecurityJson->SetString(QStringLiteral("allowDevice"), FAllowDevice);
    ASecurityJson->SetBoolean(QStringLiteral("notAllowUserModifyPassword"), FDenyUserModifyPassword);
    ASecurityJson->SetString(QStringLiteral("timePwdKey"), FTimePwdKey);
    ASecurityJson->SetString(QStringLiteral("secondaryVerification"),
                             TOrvi2ndVerificationHelper::ValueToText(FSecondaryVerification));
    ASecurityJson->SetString(QStringLiteral("accessRestriction"),
                             TOrviAccessRestrictionHelper::ValueToText(FAccessRestriction));
}
