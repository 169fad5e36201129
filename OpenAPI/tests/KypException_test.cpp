#include "KypException.h"

#include "KypCore.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using KypException::EKypException;

// What ReraiseKypWithContext raised for AError: its class and message.
std::pair<QString, QString> Rewrapped(const std::function<void()> &ARaise, bool AIsAppend)
{
    try {
        try {
            ARaise();
        } catch (...) {
            ReraiseKypWithContext("ctx", AIsAppend);
        }
    } catch (const Exception &E) {
        return {E.ClassName(), E.Message()};
    }
    return {};
}

TEST(EKypException, context_wraps_each_kind_of_error_its_own_way)
{
    const struct
    {
        const char *Name;
        std::function<void()> Raise;
        bool Append;
        QString Class;
        QString Message;
    } cases[] = {
        {"ignore", [] { throw EKypIgnoreException(); }, true, "EKypIgnoreException", ""},
        {"top, appended", [] { throw EKypCancelLoginException(); }, true, "EKypTopException", "ctx,取消登录"},
        {"top, cloned", [] { throw EKypCancelLoginException(); }, false, "EKypCancelLoginException", "取消登录"},
        {"family", [] { throw EKypServerReturnException("inner"); }, true, "EKypException", "ctx"},
        {"foreign", [] { throw EPlainError("boom"); }, true, "EKypException", "ctx 错误信息:boom"},
        {"core", [] { throw KypCore::EKypException("core"); }, true, "EKypException", "ctx 错误信息:core"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto [className, message] = Rewrapped(c.Raise, c.Append);
        EXPECT_EQ(className, c.Class);
        EXPECT_EQ(message, c.Message);
    }
}

TEST(EKypException, details_chain_and_clones_keep_class_fields_and_lines)
{
    EKypStdServerInnerException inner(500, "x", "utf-8", "application/json");
    inner.AddDetail("访问Url:[u]时出错");
    inner.AddDetail("");

    const EKypException chained("outer", inner);
    const std::unique_ptr<EKypException> clone = inner.Clone();

    EXPECT_EQ(chained.DetailMsgList().value_or(QStringList()),
              (QStringList{"服务器错误, Code:500, 错误信息:x", "访问Url:[u]时出错"}));
    auto *typed = dynamic_cast<EKypStdServerInnerException *>(clone.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->ServerErrorMsg, "x");
    EXPECT_EQ(typed->ContentType, "application/json");
    EXPECT_EQ(typed->DetailMsgList().value_or(QStringList()), QStringList{"访问Url:[u]时出错"});
    EXPECT_THROW(clone->Raise(), EKypStdServerInnerException);
    QStringList lines;
    EKypException("alone").GetDetailMsg(lines);
    EXPECT_EQ(lines, QStringList{"alone"});
}

} // namespace
