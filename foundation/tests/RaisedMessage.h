#pragma once
// The message of the exception an action raises, for tests that check texts.

#include <QtCore/QString>

#include <gtest/gtest.h>

// The message of the E that AAction raises; a test failure when it raises none.
template <class E, class F>
QString RaisedMessage(F AAction)
{
    try {
        AAction();
    } catch (const E &e) {
        return e.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}
