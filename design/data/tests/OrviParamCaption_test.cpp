/*
 * Checks how a caption and the bracketed parameter list at its end are kept in step.
 * RememberParamSuffix notes whether the closing bracket group agrees with the current parameters,
 * and BuildCaptionWithParams later replaces a group that agreed or appends the list to one that
 * did not. Remembering therefore has to happen while the parameters still match the caption,
 * before they are changed.
 */
#include "OrviFieldParam.h"
#include "OrviParamCaption.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

void SetParamNames(TOrviFieldParamManager &AParams, std::initializer_list<const char *> ANames)
{
    // Names replace the former ones instead of adding to them, so an empty list leaves no
    // parameters.
    AParams.Clear();
    for (const char *name : ANames)
        AParams.Add(std::make_unique<TOrviFieldParam>())->SetName(QString::fromUtf8(name));
}

// The caption as the save writes it: rebuilt, then without spaces.
QString SavedCaption(const TOrviParamCaption &ACaption, const QString &AText, const TOrviFieldParamManager &AParams)
{
    return ACaption.BuildCaptionWithParams(AText, AParams).remove(u' ');
}

} // namespace

TEST(TOrviParamCaption, suffix_is_the_last_bracket_group_that_ends_the_text)
{
    // Spaces inside the group are dropped, but a space after the closing bracket means that the
    // text ends without a group. Stripping is looser: it cuts 客户(华东 at the bracket that nothing
    // closes.
    EXPECT_EQ(TOrviParamCaption::ExtractParamSuffix(QStringLiteral("客户(a, b)")), QStringLiteral("(a,b)"));
    EXPECT_EQ(TOrviParamCaption::ExtractParamSuffix(QStringLiteral("a(b)(c)")), QStringLiteral("(c)"));
    EXPECT_EQ(TOrviParamCaption::ExtractParamSuffix(QStringLiteral("a(b) ")), QString());
    EXPECT_EQ(TOrviParamCaption::ExtractParamSuffix(QStringLiteral("ab)")), QString());
    EXPECT_EQ(TOrviParamCaption::StripParamSuffix(QStringLiteral("客户(华东")), QStringLiteral("客户"));
    EXPECT_EQ(TOrviParamCaption::StripParamSuffix(QStringLiteral("客户")), QStringLiteral("客户"));
}

TEST(TOrviParamCaption, a_bracket_group_the_user_typed_is_kept_and_the_list_suffix_appended)
{
    TOrviFieldParamManager params;
    SetParamNames(params, {"c", "d"});
    TOrviParamCaption caption;

    caption.RememberParamSuffix(QStringLiteral("a b(c)"), params);

    // The group (c) differs from the list (c,d), so it counts as typed text and stays in front of
    // the appended list.
    EXPECT_FALSE(caption.IsSameParamSuffix());
    EXPECT_EQ(SavedCaption(caption, QStringLiteral("a b(c)"), params), QStringLiteral("ab(c)(c,d)"));
}

TEST(TOrviParamCaption, the_remembered_suffix_follows_an_added_parameter)
{
    TOrviFieldParamManager params;
    SetParamNames(params, {"c"});
    TOrviParamCaption caption;
    caption.RememberParamSuffix(QStringLiteral("ab(c)"), params);

    // The group (c) matched when it was remembered, so it is replaced: ab(c) becomes ab(c,d) and
    // not ab(c)(c,d).
    SetParamNames(params, {"c", "d"});
    const QString shown = caption.BuildCaptionWithParams(QStringLiteral("ab(c)"), params);
    caption.RememberParamSuffix(shown, params);

    EXPECT_EQ(shown, QStringLiteral("ab(c,d)"));
    EXPECT_TRUE(caption.IsSameParamSuffix());
    EXPECT_EQ(SavedCaption(caption, shown, params), QStringLiteral("ab(c,d)"));
}

TEST(TOrviParamCaption, a_caption_without_parameters_keeps_its_brackets)
{
    TOrviFieldParamManager params;
    TOrviParamCaption caption;

    // Without parameters nothing is cut off, not even the unclosed bracket that StripParamSuffix
    // would remove.
    caption.RememberParamSuffix(QStringLiteral("客户(华东"), params);

    EXPECT_EQ(SavedCaption(caption, QStringLiteral("客户(华东"), params), QStringLiteral("客户(华东"));
    EXPECT_EQ(SavedCaption(caption, QStringLiteral("客户 (华东)"), params), QStringLiteral("客户(华东)"));
}

TEST(TOrviParamCaption, removing_the_last_parameter_drops_its_suffix)
{
    TOrviFieldParamManager params;
    SetParamNames(params, {"a"});
    TOrviParamCaption caption;
    // (A) counts as the suffix of parameter a in spite of its case, so it goes when the parameter
    // does.
    caption.RememberParamSuffix(QStringLiteral("客户(A)"), params);

    SetParamNames(params, {});

    EXPECT_EQ(caption.BuildCaptionWithParams(QStringLiteral("客户(A)"), params), QStringLiteral("客户"));
}
