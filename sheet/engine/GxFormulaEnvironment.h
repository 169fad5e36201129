#pragma once
// Where RAND, RANDBETWEEN, NOW and TODAY (and the calendar cells' today)
// take the time and chance from. One process-wide instance; tests replace
// it to pin both.

#include <functional>

class TGxFormulaEnvironment
{
public:
    // The current local date and time as a day serial.
    std::function<double()> Now;
    // A uniform random number from 0 (included) to 1 (excluded).
    std::function<long double()> Random;

    // The system clock and a generator seeded once per process.
    static TGxFormulaEnvironment System();
    static const TGxFormulaEnvironment &Current();
    static void Set(TGxFormulaEnvironment AEnvironment);
};
