#include "GxFormulaEnvironment.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

// Every test of this program starts with the system's clock and chance, so a
// test that pinned them and failed before restoring them changes no other.
const quilltest::TRestoreBeforeEachTest gRestoreFormulaEnvironment(
    [] { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); });

TEST(TGxFormulaEnvironment, a_test_starts_with_the_system_clock_and_chance)
{
    const TGxFormulaEnvironment &current = TGxFormulaEnvironment::Current();

    EXPECT_NEAR(current.Now(), TGxFormulaEnvironment::System().Now(), 1.0 / 86400);
    const long double chance = current.Random();
    EXPECT_GE(chance, 0);
    EXPECT_LT(chance, 1);

    TGxFormulaEnvironment::Set({[] { return 1.0; }, [] { return 0.5L; }});
}
