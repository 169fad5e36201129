/*
 * Reads and writes the JSON of three message service beans through tables that pair each key with
 * a pointer to a text member. A bean's ReadFromJson and SaveToJson pass the same table to the two
 * templates, so reading and writing use the same keys. A new text field needs a member and one row
 * in its bean's table.
 */
#include "OrviMsgServiceDefine.h"

#include "OrviServiceJson_p.h"

#include <cstddef>
#include <utility>

namespace {

// A bean's text members under their keys, in the order they are written.
template <class TDefine>
using TOrviDefineKey = std::pair<const char *, QString TDefine::*>;

constexpr TOrviDefineKey<TOrviSMSConfig> SMSConfigKeys[] = {
    {"comPort", &TOrviSMSConfig::ComPort},
    {"baudRate", &TOrviSMSConfig::BaudRate},
    {"manuFacturer", &TOrviSMSConfig::ManuFacturer},
};

constexpr TOrviDefineKey<TOrviMsgServiceDefine> MsgServiceKeys[] = {
    {"format", &TOrviMsgServiceDefine::Format},
    {"url", &TOrviMsgServiceDefine::Url},
    {"userName", &TOrviMsgServiceDefine::UserName},
    {"password", &TOrviMsgServiceDefine::Password},
    {"name", &TOrviMsgServiceDefine::ServiceName},
};

constexpr TOrviDefineKey<TOrviAppMsgServiceDefine> AppMsgServiceKeys[] = {
    {"appName", &TOrviAppMsgServiceDefine::AppName},
    {"appKey", &TOrviAppMsgServiceDefine::AppKey},
    {"url", &TOrviAppMsgServiceDefine::Url},
    {"userName", &TOrviAppMsgServiceDefine::UserName},
    {"password", &TOrviAppMsgServiceDefine::Password},
};

// TDefine is deduced from the bean and from the table, so passing the table of another bean does
// not compile. N comes from the table's length, so a new row is picked up without a count to
// adjust.
template <class TDefine, std::size_t N>
void ReadDefineTexts(TDefine &ADefine, const plat::JsonPtr &ADefineJo, const TOrviDefineKey<TDefine> (&AKeys)[N])
{
    if (!OrviIsDefineObject(ADefineJo))
        return;
    // The member pointer picks the field: the row "comPort" assigns ADefine.ComPort.
    for (const auto &[key, member] : AKeys)
        ADefine.*member = ADefineJo->GetString(QString::fromLatin1(key));
}

template <class TDefine, std::size_t N>
plat::JsonPtr DefineTextsJo(const TDefine &ADefine, const TOrviDefineKey<TDefine> (&AKeys)[N])
{
    // The object starts empty, so the result holds the table's keys alone; a key that was in the
    // JSON read but has no row is not written back.
    plat::JsonPtr result = plat::TJsonNode::Object();
    for (const auto &[key, member] : AKeys)
        result->SetString(QString::fromLatin1(key), ADefine.*member);
    return result;
}

} // namespace

void TOrviSMSConfig::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    ReadDefineTexts(*this, ADefineJo, SMSConfigKeys);
}

plat::JsonPtr TOrviSMSConfig::SaveToJson() const
{
    return DefineTextsJo(*this, SMSConfigKeys);
}

void TOrviMsgServiceDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    ReadDefineTexts(*this, ADefineJo, MsgServiceKeys);
}

plat::JsonPtr TOrviMsgServiceDefine::SaveToJson() const
{
    return DefineTextsJo(*this, MsgServiceKeys);
}

void TOrviAppMsgServiceDefine::ReadFromJson(const plat::JsonPtr &ADefineJo)
{
    ReadDefineTexts(*this, ADefineJo, AppMsgServiceKeys);
}

plat::JsonPtr TOrviAppMsgServiceDefine::SaveToJson() const
{
    return DefineTextsJo(*this, AppMsgServiceKeys);
}
