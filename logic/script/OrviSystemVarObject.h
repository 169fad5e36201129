#pragma once
// The process-wide objects that every script engine binds by name: the
// logged-in user's session values ("系统变量") and the named constants
// ("常量", "座席状态常量", "通讯操作类型常量", "询问框结果常量"). Each is
// created on first use and lives until the process ends; captions are
// compared exactly and an unknown one raises "属性[<caption>]未找到!". Main
// thread only.

#include "OrviScriptObject.h"

#include <QtCore/QStringList>

class TOrviSystemVarObject : public TOrviScriptObject
{
public:
    static TOrviSystemVarObject &SingleInstance();

    // The page address whose session the user values are read from; the
    // values follow the page most recently opened in the process.
    void InitUrl(const QString &AUrl) { FUrl = AUrl; }
    const QString &Url() const { return FUrl; }

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

    // The captions shown in the expression editor's catalogue, in order.
    static void GetVarList(QStringList &AVarList);

private:
    QString FUrl;
};

class TOrviConstObj : public TOrviScriptObject
{
public:
    static TOrviConstObj &SingleInstance();
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
};

// The call-centre agent states.
class TOrviAgentStateObj : public TOrviScriptObject
{
public:
    static TOrviAgentStateObj &SingleInstance();
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
};

// The call-centre operation types.
class TOrviCMCOperateTypeObj : public TOrviScriptObject
{
public:
    static TOrviCMCOperateTypeObj &SingleInstance();
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
};

// The results of a question box: they equal the modal results that the
// client's message boxes return.
class TOrviMessageDlgBtnConstObj : public TOrviScriptObject
{
public:
    static TOrviMessageDlgBtnConstObj &SingleInstance();
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
};
