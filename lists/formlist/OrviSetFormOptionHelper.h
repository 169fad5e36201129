#pragma once
// The compact JSON bodies a state button posts to set a state field on
// one form or on many forms of a list.

#include <QtCore/QString>

#include <cstdint>

#include <vector>

class TOrviDataRow;

class TOrviSetFormOptionHelper
{
public:
    TOrviSetFormOptionHelper() = delete;

    // {AFieldName: AOptionValue, "orviVersion": AVersion}.
    static QString GetSetFormOptionJson(const QString &AFieldName, bool AOptionValue, std::int64_t AVersion);
    // {"fieldName", "stateValue", "formList": [{"formId", "orviVersion"}, ...]}
    // for the rows AListStartIndex to AListEndIndex of a list's rows (none
    // when the end is below the start); a row's form id is its "orviId",
    // its version the value in column AVersionColIndex.
    static QString GetBatchSetFormOptionJson(const QString &AFieldName, bool AOptionValue, int AVersionColIndex,
                                             const std::vector<TOrviDataRow *> &ABizRowList, int AListStartIndex,
                                             int AListEndIndex);
    // The same for one row; the indexes are not used.
    static QString GetBatchSetFormOptionJson(const QString &AFieldName, bool AOptionValue, int AVersionColIndex,
                                             const TOrviDataRow &ABizRow, int AListStartIndex, int AListEndIndex);
};
