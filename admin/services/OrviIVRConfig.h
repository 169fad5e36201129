#pragma once
// The call centre's configuration, the "m_config" of its system service
// record: whether the IVR runs, and its cases in order, each a condition
// over the call's IVR variables with the workflow template started for a
// call that matches it. Written {"ivr": {"startProcess": {"caseList":
// [...]}, "enabled"}, "version": 1}; records of the older layout hold the
// IVR configuration itself, without "version".

#include "OrviList.h"
#include "OrviSystemServiceForm.h"

#include <QtCore/QString>

class TOrviProcessBindCase
{
public:
    // {"caption", "condition", "templateName", "templateId"}.
    void ReadFromJson(const plat::JsonPtr &ACaseJo);
    plat::JsonPtr SaveToJson() const;
    // Empties the condition and the template; the caption stays.
    void Clear();

    QString Caption;
    // An expression text.
    QString Condition;
    QString TemplateName;
    QString TemplateID;
};

// Owns its cases.
class TOrviCaseList : public TOrviList<TOrviProcessBindCase>
{
public:
    TOrviProcessBindCase *AddCase();
    // Captioned "情况" and the count of cases before it plus 1, raised
    // while a case of that caption (ignoring case) exists.
    TOrviProcessBindCase *AddCaseWithCaption();

    // Clears the list first; anything but an array leaves it empty.
    void ReadFromJson(const plat::JsonPtr &ACaseListJo);
    plat::JsonPtr SaveToJson() const;

private:
    bool HasCaption(const QString &ACaption) const;
};

class TOrviIVRConfig
{
public:
    // Cases from "startProcess"."caseList" (none when either is absent).
    void ReadFromJson(const plat::JsonPtr &AConfigJo);
    plat::JsonPtr SaveToJson() const;

    TOrviCaseList &CaseList() { return FCaseList; }

    bool Enabled = false;

private:
    TOrviCaseList FCaseList;
};

class TCMCServiceConfig : public TOrviServiceDefine
{
public:
    // No object empties the cases. Without "version" the object is the IVR
    // configuration itself, enabled exactly when the record is.
    void ReadFromJson(const plat::JsonPtr &ADefineJo) override;
    plat::JsonPtr SaveToJson() const override;

    TOrviIVRConfig &IVRConfig() { return FIVRConfig; }

private:
    TOrviIVRConfig FIVRConfig;
};
