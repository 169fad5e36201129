#include "OrviScriptHeap_p.h"

#include "OrviScriptText_p.h"
#include "ScriptEval.h"

#include "duktape.h"

#include <gtest/gtest.h>

using scripttest::RaisedText;

TEST(TOrviScriptHeap, a_fatal_error_ends_the_heap_and_not_the_process)
{
    TOrviScriptHeap heap(std::chrono::seconds(5));

    const QString failure = RaisedText([&] { heap.Run([](duk_context *AContext) { duk_fatal(AContext, "boom"); }); });

    EXPECT_EQ(failure, "脚本引擎出现致命错误，已停止运行: boom");
    EXPECT_EQ(RaisedText([&] { heap.Evaluate("1"); }), failure);
}

TEST(TOrviScriptHeap, memory_a_failed_script_took_is_given_back)
{
    TOrviScriptHeap heap(std::chrono::seconds(5));
    heap.Evaluate("var kept = []");
    const std::size_t before = heap.MemoryUsed();

    const QString failure =
        RaisedText([&] { heap.Evaluate("(function () { for (var a = [], s = 'x'; ; s += s + a.length) a.push(s) })()"); });
    heap.Evaluate("kept.push(1)");

    EXPECT_EQ(failure, "Error: alloc failed");
    EXPECT_LT(heap.MemoryUsed(), before + (std::size_t(1) << 20));
}

TEST(TOrviScriptHeap, recursion_near_the_end_of_a_small_thread_stack_is_refused)
{
    QString failure;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::size_t(512) << 10);
    pthread_t thread;
    auto body = [](void *AFailure) -> void * {
        TOrviScriptHeap heap(std::chrono::seconds(5));
        *static_cast<QString *>(AFailure) =
            RaisedText([&] { heap.Evaluate("function q(){ return [1].map(q) } q()"); });
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, &failure), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);

    EXPECT_EQ(failure, "RangeError: C stack depth limit");
}

TEST(OrviScriptText, texts_keep_every_utf16_unit_through_duktape)
{
    const QString texts[] = {QString(), "abc", "é中", QString::fromUtf8("😀"), QString(QChar(0xD800)) + "x"};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(FromDuktapeText(ToDuktapeText(text)), text);
    }
    EXPECT_EQ(ToDuktapeText(QString::fromUtf8("😀")), QByteArray("\xED\xA0\xBD\xED\xB8\x80"));
    EXPECT_EQ(FromDuktapeText("\xF0\x9F\x98\x80"), QString::fromUtf8("😀"));
    EXPECT_EQ(FromDuktapeText("a\xFF\xC3"), QString("a") + QChar(0xFFFD) + QChar(0xFFFD));
    EXPECT_EQ(FromDuktapeText("\xC0\x80"), QString(2, QChar(0xFFFD)));
}
