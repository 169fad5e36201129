#pragma once
// The configurations of the three services that send short messages, each
// the "m_config" of its system service record: an SMS modem on a serial
// port of the server machine, a message gateway reached by address and
// account, and the push service of a mobile application. Passwords and the
// application key are kept as typed; the server expects them so. Reading
// no JSON object changes nothing; a key absent from an object reads as
// empty.

#include "OrviSystemServiceForm.h"

#include <QtCore/QString>

// Whether SMS notices are on is the record's ServiceEnable.
class TOrviSMSConfig : public TOrviServiceDefine
{
public:
    // {"comPort", "baudRate", "manuFacturer"}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString ComPort;
    QString BaudRate;
    // The modem's maker.
    QString ManuFacturer;
};

class TOrviMsgServiceDefine : public TOrviServiceDefine
{
public:
    // {"format", "url", "userName", "password", "name"}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    // The gateway's own service name ("name"), not the record's.
    QString ServiceName;
    QString Url;
    QString Format;
    QString UserName;
    QString Password;
};

class TOrviAppMsgServiceDefine : public TOrviServiceDefine
{
public:
    // {"appName", "appKey", "url", "userName", "password"}.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    // The application's id.
    QString AppName;
    QString AppKey;
    // Empty for the platform's default gateway.
    QString Url;
    QString UserName;
    QString Password;
};
