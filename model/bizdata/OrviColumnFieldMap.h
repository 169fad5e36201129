#pragma once
// A data grid column shows one field of its table: the column's Data word
// holds that field map, borrowed from the table map, which outlives the
// grid's columns while the form lives. Null for a column without a field.

#include "GxGridRowColumn.h"

class TOrviFieldMap;

inline TOrviFieldMap *OrviColumnFieldMap(const TGxGridColumn &AColumn)
{
    return static_cast<TOrviFieldMap *>(AColumn.Data);
}

inline void SetOrviColumnFieldMap(TGxGridColumn &AColumn, TOrviFieldMap *AField)
{
    AColumn.Data = AField;
}
