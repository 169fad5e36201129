#pragma once
// What the tests of script functions share: a container whose functions are
// loaded into an engine, dialogs that answer from a queue, and engine
// objects for scripts to read.

#include "OrviComponent.h"
#include "OrviCustomScript.h"
#include "OrviScriptDialogs.h"
#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"
#include "QuillTest.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <optional>
#include <thread>

namespace scripttest {

// Answers the dialogs in order from Answers (a missing answer cancels) and
// notes what they were asked, after waiting Delay as a user would.
class TQueuedDialogs : public IOrviScriptDialogs
{
public:
    TQueuedDialogs() { SetScriptDialogs(this); }
    ~TQueuedDialogs() override { SetScriptDialogs(nullptr); }

    void Alert(const QString &AMessage) override { Asked("alert " + AMessage); }
    bool Confirm(const QString &AMessage) override
    {
        Asked("confirm " + AMessage);
        return Next().has_value();
    }
    std::optional<QString> Prompt(const QString &AMessage, const QString &ADefault) override
    {
        Asked("prompt " + AMessage + "|" + ADefault);
        return Next();
    }

    std::deque<std::optional<QString>> Answers;
    QStringList Questions;
    std::chrono::milliseconds Delay{0};
    // Runs while a dialog is open, as the events of a modal loop do.
    std::function<void()> WhileOpen;

private:
    void Asked(const QString &AQuestion)
    {
        Questions << AQuestion;
        std::this_thread::sleep_for(Delay);
        if (WhileOpen)
            WhileOpen();
    }
    std::optional<QString> Next()
    {
        if (Answers.empty())
            return std::nullopt;
        std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// An engine object with the properties 数量 and 名称 and a default value;
// any other caption raises. As a component it tells adapters of its end.
class TOrderObject : public TOrviScriptObject, public TOrviComponent
{
public:
    TGxFormulaValue Quantity = NumberValue(fvNumber, 3);
    TGxFormulaValue Default = TextValue(QStringLiteral("是"));

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        if (APropCaption == u"数量")
            AResult = Quantity;
        else if (APropCaption == u"名称")
            AResult = TextValue(QStringLiteral("订单一"));
        else
            RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), APropCaption);
    }
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { AResult = Default; }
};

// The same without destruction notices.
class TPlainOrderObject : public TOrviScriptObject
{
public:
    void GetPropValue(const QString &, TGxFormulaValue &AResult) override { AResult = NumberValue(fvNumber, 5); }
};

class TTextColumn : public TOrviScriptArray
{
public:
    std::vector<TGxFormulaValue> Items;

    std::int32_t GetCount() const override { return std::int32_t(Items.size()); }
    QString GetItemStr(std::int32_t AIndex) override { return ValueText(Items[std::size_t(AIndex)]); }
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override { return Items[std::size_t(AIndex)]; }
};

// A container with its functions loaded into an engine.
class TScriptFuncTest : public ::testing::Test
{
protected:
    void Load(const QString &AScript)
    {
        Script.InitScript(AScript);
        Script.LoadFuncs(Engine.UserFunctions());
    }
    QString Eval(const QString &AExpression) { return EvalIn(Engine, AExpression); }

    TOrviCustomScript Script;
    TOrviScriptEngine Engine;
};

} // namespace scripttest
