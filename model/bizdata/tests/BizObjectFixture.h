#pragma once
// The sales order fixture as a control-based form: its template, its sets
// built and loaded from the fixture form's tables, a small execution
// context over a real script engine, and recorders of set notices. The
// clock is pinned at 2024-05-06 13:14:15 for each test; messages are read
// with their detail lines.

#include "../../../logic/script/tests/ScriptEval.h"
#include "../../template/tests/TemplateFixture.h"
#include "GxFormulaEnvironment.h"
#include "JsonNode.h"
#include "OrviBizField.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviBizObjectSet.h"
#include "OrviException.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviScriptEngine.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

#include <memory>

namespace bizobjecttest {

using scripttest::PinnedNow;

// Evaluates in its own engine; it has no named values.
class TTestExceuteContext : public IOrviBizObjectExceuteContext
{
public:
    TOrviScriptEngine &GetScriptEngine() override { return FEngine; }
    TGxFormulaValue CalcExpression(const QString &AExpression) override { return FEngine.CalcExpression(AExpression); }
    std::int32_t CalcInt(const QString &AExpression) override { return FEngine.CalcInt(AExpression); }
    bool CalcBool(const QString &AExpression) override { return FEngine.CalcBool(AExpression); }
    QString CalcString(const QString &AExpression) override { return FEngine.CalcString(AExpression); }
    QString GetValue(const QString &AName) override
    {
        (void)AName;
        return {};
    }

private:
    TOrviScriptEngine FEngine;
};

// Every notice of a set as one word, in order.
class TNoticeRecorder : public IOrviBizObjectObserver
{
public:
    QStringList Notices;
    bool RaiseOnRemoved = false;

    void BizObjectSetAction(TOrviBizObjectSet *, int AActionCode) override
    {
        Notices << QStringLiteral("action%1").arg(AActionCode);
    }
    void BizObjectInserted(TOrviBizObjectSet *, TOrviBizObject *) override { Notices << QStringLiteral("inserted"); }
    void BizObjectRemoving(TOrviBizObjectSet *, TOrviBizObject *) override { Notices << QStringLiteral("removing"); }
    void BizObjectRemoved(TOrviBizObjectSet *, TOrviBizObject *) override
    {
        Notices << QStringLiteral("removed");
        if (RaiseOnRemoved)
            RaiseOrviError(QStringLiteral("observer failed"));
    }
    void BizObjectValueChanged(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) override
    {
        Notices << QStringLiteral("value");
    }
    void BizObjectSetEndUpdate(TOrviBizObjectSet *) override { Notices << QStringLiteral("endUpdate"); }
    void BizObjectSetDestroying(TOrviBizObjectSet *) override { Notices << QStringLiteral("destroying"); }
};

using scripttest::RaisedText;

class TSalesOrderForm : public ::testing::Test
{
protected:
    using TManager = OrviFormBizTableManager::TOrviUserFormBizTableManager;

    void SetUp() override
    {
        scripttest::PinClock();
        Template.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
        Manager.Build(Template, true);
    }
    void TearDown() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    // The fixture form's tables, loaded into the sets.
    void LoadForm()
    {
        FormTables.InitDataTableList(templatetest::LoadFixture("sales_order.form.json")->Get(QStringLiteral("dataTableList")));
        Manager.InitValue(&FormTables);
    }

    TOrviFormObjectSet &Master() const { return *Manager.GetFormObjectSet(0); }
    TOrviFormObjectSet &Detail() const { return *Manager.GetFormObjectSet(1); }
    TOrviFormObjectSet &Plan() const { return *Manager.GetFormObjectSet(2); }

    // The commit elements of a save, as one JSON text per set.
    QStringList Save()
    {
        TOrviFormDataTableList delta;
        Manager.SaveChangedData(delta);
        QStringList result;
        for (int i = 0; i < delta.Count(); ++i)
            result << delta.GetItem(i)->ToCummitJSON()->AsJson();
        return result;
    }

    TOrviUserTemplate Template;
    TManager Manager;
    TTestExceuteContext Context;
    TOrviFormDataTableList FormTables;
};

} // namespace bizobjecttest
