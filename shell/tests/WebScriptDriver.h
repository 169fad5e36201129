#pragma once
// Runs scripts in a web control's page from a test and waits for answers.

#include "QuillTest.h"
#include "WkeWebbrowser.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace webtest {

// The script's result once the page answered.
inline QVariant RunScript(TWkeWebbrowser &AWeb, const QString &AScript)
{
    QVariant result;
    bool done = false;
    AWeb.RunJS(AScript, [&](const QVariant &AValue) {
        result = AValue;
        done = true;
    });
    EXPECT_TRUE(quilltest::WaitFor([&] { return done; }));
    return result;
}

// Polls the page until the script answers true.
inline bool WaitForScript(TWkeWebbrowser &AWeb, const QString &AScript)
{
    return quilltest::WaitFor([&] { return RunScript(AWeb, AScript).toBool(); });
}

} // namespace webtest
