/*
 * Checks the stack that holds typed values while tokens are processed: what is pushed comes back
 * in reverse order, through a pop that matches its type. A pop that does not fit, or meets an
 * empty stack, returns false, whereas a push of an unsupported type throws EGxError. The last two
 * tests pop entries straight onto a TGxTokenQueue and walk it, to show that the tokens written
 * there are complete.
 */
#include "GxTokenQueue.h"
#include "GxTokenStack.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TGxTokenStack, pops_return_what_was_pushed)
{
    TGxTokenStack stack;
    int object = 0;
    // The address of a plain int stands for an object. It is just compared, so the stack must
    // carry the pointer without calling into it.
    auto *marker = reinterpret_cast<TGxComObject *>(&object);
    stack.Push(ttOpenPars, 3);
    stack.PushNumber(ttDate, 45000.25L);
    stack.PushString(QStringLiteral("文本"));
    stack.PushString(QString());
    stack.PushBoolean(true);
    stack.PushError(7);
    stack.PushObject(marker);
    stack.Push(ttMul);
    TGxComObject *popped = nullptr;
    std::uint16_t code = 0;
    bool flag = false;
    // Starts as "x" so that popping the null string has to overwrite it.
    QString empty = QStringLiteral("x"), text;
    long double number = 0;
    std::int32_t counter = 0;

    EXPECT_EQ(stack.Count(), 8);
    EXPECT_TRUE(stack.TopTypeIs(ttMul));
    // From here the pops mirror the pushes, last one first. The plain Pop drops ttMul, which has
    // no operand.
    EXPECT_TRUE(stack.Pop());
    EXPECT_TRUE(stack.PopObject(popped));
    EXPECT_TRUE(stack.PopError(code));
    EXPECT_TRUE(stack.PopBoolean(flag));
    EXPECT_TRUE(stack.PopString(empty));
    EXPECT_TRUE(stack.PopString(text));
    EXPECT_EQ(stack.TopType(), ttDate);
    EXPECT_TRUE(stack.PopNumber(number));
    EXPECT_TRUE(stack.PopInteger(counter));

    EXPECT_EQ(popped, marker);
    EXPECT_EQ(code, 7);
    EXPECT_TRUE(flag);
    EXPECT_EQ(empty, QString());
    EXPECT_EQ(text, QStringLiteral("文本"));
    EXPECT_EQ(number, 45000.25L);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(stack.IsEmpty());
    // An empty stack answers ttEof as its top type, and pops return false without throwing.
    EXPECT_EQ(stack.TopType(), ttEof);
    EXPECT_FALSE(stack.Pop());
    EXPECT_FALSE(stack.PopInteger(counter));
}

TEST(TGxTokenStack, a_pop_of_a_shorter_entry_is_refused)
{
    TGxTokenStack stack;
    stack.Push(ttPlus);
    std::int32_t integer = 0;
    QString text;

    // ttPlus has no operand bytes to give, and a refused pop must leave the entry on the stack.
    EXPECT_FALSE(stack.PopInteger(integer));
    EXPECT_FALSE(stack.PopString(text));
    EXPECT_TRUE(stack.TopTypeIs(ttPlus));
}

TEST(TGxTokenStack, refuses_values_it_cannot_hold)
{
    const TGxFormulaValueType refused[] = {fvRef, fvArea, fvArray};
    for (const TGxFormulaValueType type : refused) {
        SCOPED_TRACE(int(type));
        TGxTokenStack stack;
        TGxFormulaValue value;
        value.ValueType = type;
        try {
            stack.Push(value);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining types are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const EGxError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("类型错误"));
        }
        // A refused push must not leave part of an entry behind.
        EXPECT_TRUE(stack.IsEmpty());
    }
    TGxTokenStack stack;
    // PushNumber takes a token type or a value type, and both forms refuse a type that is not
    // numeric.
    EXPECT_THROW(stack.PushNumber(ttString, 1), EGxError);
    EXPECT_THROW(stack.PushNumber(fvBoolean, 1), EGxError);
}

TEST(TGxTokenStack, an_error_keeps_its_message_through_the_stack_and_onto_a_queue)
{
    TGxTokenStack stack;
    TGxTokenQueue queue;
    TGxFormulaValue error = ErrorValue(3);
    error.VString = QStringLiteral("库存不足");
    // The error with a message goes below one without. The first pop must therefore give 7 with an
    // empty text, clearing "x" and not picking up the message of error 3.
    stack.Push(error);
    stack.PushError(7);
    std::uint16_t code = 0;
    QString text = QStringLiteral("x");

    ASSERT_TRUE(stack.PopError(code, text));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(text, QString());
    ASSERT_TRUE(stack.Pop(queue));
    queue.First();
    ASSERT_TRUE(queue.PeekError(code, text));

    EXPECT_EQ(code, 3);
    EXPECT_EQ(text, QStringLiteral("库存不足"));
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(TGxTokenStack, pop_to_queue_writes_a_well_formed_token)
{
    TGxTokenStack stack;
    TGxTokenQueue queue;
    stack.Push(ttFunc, -5);
    stack.PushString(QStringLiteral("s"));
    stack.PushError(4);
    stack.Push(ttPlus);

    // Pop appends the entry to the queue and returns false once the stack is empty, which ends the
    // loop.
    while (stack.Pop(queue)) {
    }
    std::vector<TGxTokenType> kinds;
    for (queue.First(); !queue.Eof(); queue.Next())
        kinds.push_back(queue.CurType());

    EXPECT_EQ(kinds, (std::vector<TGxTokenType>{ttPlus, ttError, ttString, ttFunc}));
    // The stack is empty by now, so there is no top entry to match ttPlus.
    EXPECT_FALSE(stack.TryPop(ttPlus, queue));
}
