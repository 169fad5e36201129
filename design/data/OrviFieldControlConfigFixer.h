#pragma once
// Brings each field's control configuration ("controlConfig": the input
// configuration and "isLocked") in line with the sheet cell that shows the
// field, as the mobile app and the form controls read it: the cell's kind,
// items, value and locked flag become the configuration. The template
// designer runs it before every save. Main thread only.

#include <memory>

class TGxCell;
class TOrviFormGridManager;
class TOrviInputConfig;
class TOrviUserTemplate;

class TOrviInputConfigConverter
{
public:
    TOrviInputConfigConverter() = delete;

    // The input configuration a cell of that kind stands for; none for an
    // unchecked check box, a chart, an image box or an empty plain cell.
    // A password box never writes its text into the configuration.
    static std::unique_ptr<TOrviInputConfig> Convert(TGxCell &ACell);
};

class TOrviFieldControlConfigFixer
{
public:
    TOrviFieldControlConfigFixer() = delete;

    // Every table but the system tables, the cells found on the grids of
    // AGridList by the tables' and fields' grid names. Image, memo and file
    // fields keep an input configuration they have; a field without a cell
    // is unlocked and has none (image, memo and file fields a new one).
    static void FixedUp(TOrviUserTemplate &ATemplate, const TOrviFormGridManager *AGridList);
};
