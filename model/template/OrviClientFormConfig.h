#pragma once
// Settings of a template's fields and tables kept outside its table maps:
// "clientFormConfig" (field controls, the shared global panel, the script
// functions, the attachment panel layout; older documents carry validation
// rules in "clientValidateDefineSet" instead), "appClientConfig" (what only
// the mobile app uses, per detail table) and "serverConfig" (the triggers of
// the master table's state fields, which the server evaluates). The classes
// hold no state: they read into and write from the template.

#include "JsonNode.h"

#include <QtCore/QString>

class TOrviUserTemplate;

class TOrviClientFormConfig
{
public:
    TOrviClientFormConfig() = delete;
    static void ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument, const QString &AKey);
    static void SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument, const QString &AKey);
    // The "clientValidateDefineSet" object, and its "validateDefineList".
    static void ReadFromJson_Old1(TOrviUserTemplate &ATemplate, const plat::JsonPtr &AValidateDefineSetJo);
    static void ReadFromJson_Old2(TOrviUserTemplate &ATemplate, const plat::JsonPtr &AValidateDefineListJo);
};

class TOrviAppClientConfig
{
public:
    TOrviAppClientConfig() = delete;
    static void ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument, const QString &AKey);
    // No key unless some detail table hides its default new-record button.
    static void SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument, const QString &AKey);
};

class TOrviServerFormConfig
{
public:
    TOrviServerFormConfig() = delete;
    static void ReadFromJson(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument);
    static void SaveToJson(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &ADocument);
};
