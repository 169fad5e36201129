#pragma once
// The vertical table's column map: it keeps the user's column layout (order,
// widths, visibility) in an INI file, one section per column in display
// order, the unmapped columns between mapped ones as counted blocks.

#include "OrviMultiBizObjectSet.h"

class TOrviVertBizObjectColMap : public TOrviMultiBizObjectColMap
{
public:
    using TOrviMultiBizObjectColMap::TOrviMultiBizObjectColMap;

    // Only for a grid with at most one fixed row.
    void SaveColUserHabitToFile(const QString &AFileName) override;
    // Only when the file exists, the developer switch allows list habits and
    // more than one column is mapped. Columns move only where the table
    // allows it (CheckAllowMoveCol); widths and visibility always apply.
    void LoadColUserHabitFromFile(const QString &AFileName) override;
};
