#include "OrviException.h"

#include "QuillTest.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs AThrow inside a handler that wraps what it caught with AContext and
// returns the exception that came out, as its own class.
template <class TCaught>
TCaught Rewrapped(const std::function<void()> &AThrow, const QString &AContext,
                  TOrviAppend AAppend = TOrviAppend::NoAppend)
{
    try {
        try {
            AThrow();
        } catch (std::exception &E) {
            ReraiseWithContext(AContext, E, AAppend);
        }
    } catch (TCaught &E) {
        return E;
    }
    throw std::logic_error("nothing of the expected class came out");
}

EOrviException WithDetails(const QString &AMsg, const QStringList &ADetails)
{
    EOrviException e(AMsg);
    for (const QString &d : ADetails)
        e.AddDetail(d);
    return e;
}

} // namespace

TEST(EOrviException, wrapping_puts_the_previous_message_before_its_detail_lines)
{
    const struct {
        EOrviException Inner;
        QStringList Expected;
    } cases[] = {
        {EOrviException("inner"), {"inner"}},
        {WithDetails("inner", {"d1", "d2"}), {"inner", "d1", "d2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.join(u'|').toStdString());

        const EOrviException outer("outer", c.Inner);

        EXPECT_EQ(outer.Message(), "outer");
        EXPECT_EQ(outer.DetailMsgList(), c.Expected);
        EXPECT_FALSE(outer.IsShowMsg());
    }
}

TEST(EOrviException, empty_detail_leaves_no_list_and_detail_text_reports_absence)
{
    EOrviException e("m");
    e.AddDetail(QString());
    QString text = "untouched";

    EXPECT_FALSE(e.DetailMsgList().has_value());
    EXPECT_FALSE(e.GetDetailMsgStr(text));
    EXPECT_EQ(text, "untouched");

    e.AddDetail("a");
    e.AddDetail("b");
    EXPECT_TRUE(e.GetDetailMsgStr(text));
    EXPECT_EQ(text, "a\r\nb\r\n");
}

TEST(EOrviException, detail_message_replaces_the_target_only_when_there_are_details)
{
    QStringList withoutDetails{"kept"};
    EOrviException("m").GetDetailMsg(withoutDetails, false);
    EXPECT_EQ(withoutDetails, QStringList({"kept", "m"}));

    QStringList withDetails{"dropped"};
    EOrviException::CreateWithDetail("m", "d").GetDetailMsg(withDetails, true);
    EXPECT_EQ(withDetails, QStringList({"d", "m"}));
}

TEST(EOrviException, clone_starts_its_details_with_the_message)
{
    const EOrviException e = WithDetails("m", {"d"});

    const auto copy = e.Clone();

    EXPECT_EQ(copy->Message(), "m");
    EXPECT_EQ(copy->DetailMsgList(), QStringList({"m", "d"}));
}

TEST(EOrviException, developer_errors_format_their_message_and_are_shown)
{
    const struct {
        EOrviException E;
        QString Expected;
    } cases[] = {
        {EOrviDevIntfNoImpException("TA", "IB"), "TA未实现接口IB，请联系开发人员检查!"},
        {EOrviDevMethodNoImpException("TA", "Run"), "TA的方法Run未实现，请联系开发人员检查!"},
        {EOrviDevMethodNoSupportException("TA", "Run"), "TA的方法Run暂不支持，如果需要请联系开发人员!"},
        {EOrviPropNotFindException("here", "P"), "here的属性P未实现，请联系开发人员检查!"},
        {EOrviPropValueNotHandleException("P", "v"), "P的属性的值v未处理，请联系开发人员检查!"},
        {EOrviErrorInvokeMethodException("TA", "Run"), "TA的方法Run不应该被调用，请联系开发人员检查!"},
        {EOrviDevMethodParamIsNullException("TA", "Run", "X"), "TA中方法Run的参数X不能为空, 联系开发人员检查!"},
        {EOrviNullParamException("Run", "X"), "Run方法的参数X为空, 请联系开发人员检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        EXPECT_EQ(c.E.Message(), c.Expected);
        EXPECT_TRUE(c.E.IsShowMsg());
    }
}

TEST(EOrviException, arguments_holding_placeholders_are_not_expanded_again)
{
    const EOrviDevMethodNoImpException e("%2", "x");

    EXPECT_EQ(e.Message(), "%2的方法x未实现，请联系开发人员检查!");
}

TEST(EOrviTopException, append_joins_context_and_message_with_a_comma_and_takes_the_details)
{
    EOrviException caught = WithDetails("B", {"d"});

    const EOrviTopException top = EOrviTopException::CreateAppend("A", caught);

    EXPECT_EQ(top.Message(), "A,B");
    EXPECT_EQ(top.DetailMsgList(), QStringList({"d"}));
    EXPECT_FALSE(caught.DetailMsgList().has_value());
    EXPECT_FALSE(top.IsWarnning());
}

TEST(EOrviTopException, clone_keeps_kind_flags_and_details)
{
    EOrviTopException top = EOrviTopException::CreateFmt("x%1", true, "y");
    top.SetCanAppend(false);
    top.AddDetail("d");

    const auto copy = top.Clone();
    const auto *asTop = dynamic_cast<const EOrviTopException *>(copy.get());

    ASSERT_NE(asTop, nullptr);
    EXPECT_EQ(asTop->Message(), "xy");
    EXPECT_TRUE(asTop->IsWarnning());
    EXPECT_FALSE(asTop->CanAppend());
    EXPECT_FALSE(asTop->IsShowMsg());
    EXPECT_EQ(asTop->DetailMsgList(), QStringList({"d"}));
}

TEST(OrviReraiseWithContext, a_top_exception_gets_the_context_only_when_appending_is_asked_and_allowed)
{
    const struct {
        bool CanAppend;
        TOrviAppend Append;
        QString Expected;
    } cases[] = {
        {true, TOrviAppend::Append, "A,B"},
        {true, TOrviAppend::NoAppend, "B"},
        {false, TOrviAppend::Append, "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        const auto raise = [&] {
            EOrviTopException top("B", false);
            top.SetCanAppend(c.CanAppend);
            throw top;
        };

        const EOrviTopException out = Rewrapped<EOrviTopException>(raise, "A", c.Append);

        EXPECT_EQ(out.Message(), c.Expected);
    }
}

TEST(OrviReraiseWithContext, a_null_parameter_exception_comes_back_as_itself)
{
    const auto raise = [] { throw EOrviNullParamException("Run", "X"); };

    const EOrviNullParamException out = Rewrapped<EOrviNullParamException>(raise, "ctx");

    EXPECT_EQ(out.ParamName(), "X");
    EXPECT_EQ(out.Message(), "Run方法的参数X为空, 请联系开发人员检查!");
}

TEST(OrviReraiseWithContext, an_ignore_stays_an_ignore_without_context)
{
    const EOrviIgnoreException out = Rewrapped<EOrviIgnoreException>([] { RaiseIgnore(); }, "ctx",
                                                                     TOrviAppend::Append);

    EXPECT_TRUE(out.Message().isEmpty());
}

TEST(OrviReraiseWithContext, a_family_exception_is_wrapped_below_the_context)
{
    const auto raise = [] { RaiseOrviErrorDetail("inner", "why"); };

    const EOrviException out = Rewrapped<EOrviException>(raise, "opening");

    EXPECT_EQ(out.Message(), "opening");
    EXPECT_EQ(out.DetailMsgList(), QStringList({"inner", "why"}));
}

TEST(OrviReraiseWithContext, a_foreign_exception_becomes_context_and_error_text_without_details)
{
    const struct {
        std::function<void()> Raise;
        QString Expected;
    } cases[] = {
        {[] { throw std::runtime_error("M"); }, "C 错误信息:M"},
        {[] { throw EConvertError("转换"); }, "C 错误信息:转换"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());

        const EOrviException out = Rewrapped<EOrviException>(c.Raise, "C");

        EXPECT_EQ(out.Message(), c.Expected);
        EXPECT_FALSE(out.DetailMsgList().has_value());
    }
}

TEST(OrviReraiseWithContext, repeated_wrapping_lists_contexts_from_the_outside_in)
{
    const auto innermost = [] { RaiseOrviErrorDetail("server said no", "code 7"); };
    const auto middle = [&] {
        try {
            innermost();
        } catch (std::exception &E) {
            ReraiseWithContextFmt("loading %1", E, TOrviAppend::NoAppend, "form");
        }
    };

    const EOrviException out = Rewrapped<EOrviException>(middle, "opening");

    EXPECT_EQ(out.Message(), "opening");
    EXPECT_EQ(out.DetailMsgList(), QStringList({"loading form", "server said no", "code 7"}));
}

TEST(EOrviLoadJsonErrorException, keeps_the_json_through_clone)
{
    const auto e = EOrviLoadJsonErrorException::CreateAsJSON("bad", "{x");

    const auto copy = e.Clone();

    EXPECT_TRUE(e.IsShowMsg());
    EXPECT_EQ(dynamic_cast<EOrviLoadJsonErrorException &>(*copy).JSONStr, "{x");
}

TEST(EOrviLoadJsonErrorException, an_object_gives_its_json_text_and_none_gives_empty)
{
    const auto withObject =
        EOrviLoadJsonErrorException::CreateAsJSON("bad", plat::TJsonNode::Parse(R"({"a":[1,"x"]})"));
    const auto without = EOrviLoadJsonErrorException::CreateAsJSON("bad", plat::JsonPtr());

    EXPECT_EQ(withObject.JSONStr, R"({"a":[1,"x"]})");
    EXPECT_TRUE(withObject.IsShowMsg());
    EXPECT_EQ(without.JSONStr, "");
    EXPECT_EQ(without.Message(), "bad");
}
