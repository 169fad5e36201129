#pragma once
// Reads the fill configuration of a field's data-interface binding: which values
// of the selected rows go to which fields of the destination table. The
// current form is "fillConfig"; older templates keep "customFillList"
// pairs of target and source field names.

#include "JsonNode.h"

class TOrviCustomFillManager;
class TOrviTableMap;

class TOrviCustomFillJsonIO
{
public:
    TOrviCustomFillJsonIO() = delete;
    // Items name their destination by caption; an unknown one, or one that
    // already has an item, is skipped.
    static void ReadFromJson(const TOrviTableMap *ACustomFillTable, const plat::JsonPtr &AFillConfigJo,
                             TOrviCustomFillManager &ACustomFillManager);
    static void ReadOldJson(const TOrviTableMap *ACustomFillTable, const plat::JsonPtr &ACustomFillsJo,
                            TOrviCustomFillManager &ACustomFillManager);
};
