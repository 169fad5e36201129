/*
 * Checks that registering the designers links the content types of automatic numbers and drop
 * lists to their view classes.
 */
#include "DataSpecDesignRegistration.h"

#include "OrviBizContentProcess.h"

#include <gtest/gtest.h>

TEST(RegisterDataSpecDesignViews, each_designer_answers_its_content_type)
{
    // Both registers must exist before the registration fills them. They are reached through
    // static calls, so they are freed at the end to leave no entries for other tests.
    TOrviBizContentProcessRegister::Create();
    TOrviContentTypeMapViewRegister::Create();

    RegisterDataSpecDesignViews();

    const TOrviViewClass *viewClass =
        TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-dataspec-autoNumber+json"));
    ASSERT_NE(viewClass, nullptr);
    EXPECT_EQ(viewClass->Name, QStringLiteral("AutoCodeDesignView"));
    EXPECT_TRUE(TOrviBizContentProcessRegister::HasContentType(QStringLiteral("application/x-orvi-dataspec-autoNumber+json")));
    const TOrviViewClass *dropList =
        TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-dataspec-dropList+json"));
    ASSERT_NE(dropList, nullptr);
    EXPECT_EQ(dropList->Name, QStringLiteral("DropListDataSpecDesignView"));
    TOrviContentTypeMapViewRegister::Free();
    TOrviBizContentProcessRegister::Free();
}
