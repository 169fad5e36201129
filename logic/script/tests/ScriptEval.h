#pragma once
// One-line evaluation for the script library's tests: a fresh engine with
// the clock pinned at 2024-05-06 13:14:15 (the library's test main puts the
// system clock back before every test).

#include "OrviException.h"
#include "OrviScriptEngine.h"

#include "FormatSettings.h"
#include "GxFormulaEnvironment.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace scripttest {

inline constexpr double PinnedNow = 45418.5515625;

inline void PinClock(double ANow = PinnedNow)
{
    TGxFormulaEnvironment::Set({[ANow] { return ANow; }, [] { return 0.0L; }});
}

// The message of what ACall raises, with the detail lines after "|".
template <typename TCall>
QString RaisedText(TCall ACall)
{
    try {
        ACall();
    } catch (const EOrviException &E) {
        QString text = E.Message();
        if (E.DetailMsgList())
            text += u'|' + E.DetailMsgList()->join(u'|');
        return text;
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("<no exception>");
}

// A value as text: numbers in the general form, texts as they are, Booleans
// TRUE or FALSE, dates and date-times "yyyy-mm-dd hh:nn:ss.zzz", null
// "<null>", anything else its kind name.
inline QString ValueText(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return QStringLiteral("<null>");
    case fvNumber:
        return plat::FormatGeneral(AValue.VNumber);
    case fvString:
        return AValue.VString;
    case fvBoolean:
        return AValue.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case fvDate:
    case fvDateTime:
        return plat::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), double(AValue.VNumber));
    default:
        return TOrviScriptEngine::GetTypeStr(AValue.ValueType);
    }
}

// The value of AExpression in AEngine, or "!" and the failure's text.
inline QString EvalIn(TOrviScriptEngine &AEngine, const QString &AExpression)
{
    QString text;
    const QString failure = RaisedText([&] { text = ValueText(AEngine.CalcExpression(AExpression)); });
    return failure == u"<no exception>" ? text : u'!' + failure;
}

// The value of AExpression in a fresh engine, or "!" and the failure's text.
inline QString Eval(const QString &AExpression)
{
    PinClock();
    TOrviScriptEngine engine;
    return EvalIn(engine, AExpression);
}

struct TEvalCase
{
    const char *Expression;
    const char *Expected;
};

inline void ExpectEvals(std::initializer_list<TEvalCase> ACases)
{
    for (const TEvalCase &c : ACases) {
        SCOPED_TRACE(c.Expression);
        EXPECT_EQ(Eval(QString::fromUtf8(c.Expression)), QString::fromUtf8(c.Expected));
    }
}

} // namespace scripttest
