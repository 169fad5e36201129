#include "OrviControlUtils.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtWidgets/QLineEdit>

#include <thread>

TEST(OrviControlUtils, key_filters_pass_digits_backspace_and_for_numbers_the_point)
{
    const struct {
        QChar Key;
        bool DigitPasses, NumberPasses;
    } cases[] = {
        {u'0', true, true}, {u'9', true, true},   {QChar(8), true, true}, {u'.', false, true},
        {u'a', false, false}, {u'-', false, false}, {u'٣', false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Key.unicode()));
        QChar digit = c.Key;
        QChar number = c.Key;

        EXPECT_EQ(FilterDigitKey(digit), !c.DigitPasses);
        EXPECT_EQ(FilterNumberKey(number), !c.NumberPasses);

        EXPECT_EQ(digit, c.DigitPasses ? c.Key : QChar());
        EXPECT_EQ(number, c.NumberPasses ? c.Key : QChar());
    }
}

TEST(OrviControlUtils, unique_names_append_ones_until_free)
{
    QObject owner;
    for (const char *name : {"c", "C1", "edit1"}) {
        auto *child = new QObject(&owner);
        child->setObjectName(name);
    }

    EXPECT_EQ(UniqueComponentName("", &owner), "c11");
    EXPECT_EQ(UniqueComponentName("edit", &owner), "edit11");
    EXPECT_EQ(UniqueComponentName("label", &owner), "label1");
    EXPECT_EQ(UniqueComponentName("x", nullptr), "x1");
}

TEST(OrviControlUtils, main_thread_is_told_apart_from_workers)
{
    bool onWorker = true;

    std::thread([&] { onWorker = IsMainThread(); }).join();

    EXPECT_TRUE(IsMainThread());
    EXPECT_FALSE(onWorker);
}

TEST(OrviControlUtils, focus_goes_only_to_shown_enabled_controls)
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    window.show();
    first->setFocus();
    second->setEnabled(false);

    TrySetFocus(second);
    TrySetFocus(nullptr);
    EXPECT_FALSE(second->hasFocus());

    second->setEnabled(true);
    TrySetFocus(second);
    EXPECT_TRUE(quilltest::WaitFor([&] { return second->hasFocus(); }));
}

TEST(OrviControlUtils, rectangles_compare_and_collapse)
{
    QRect r(1, 2, 10, 20);

    EXPECT_TRUE(RectEquals(r, QRect(1, 2, 10, 20)));
    EXPECT_FALSE(SameBounds(r, QRect(1, 2, 10, 21)));
    RectSetHorz(r, 5);
    EXPECT_EQ(r.left(), 5);
    EXPECT_EQ(r.right(), 5);
    RectSetVert(r, 7);
    EXPECT_EQ(r.top(), 7);
    EXPECT_EQ(r.bottom(), 7);
}
