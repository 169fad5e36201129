#pragma once
// The one-row answer the server gives after a form of a list was saved, so
// that the list row can be updated in place, with the form's data version.

#include "OrviDataTable.h"

#include <QtCore/QString>

#include <cstdint>

class TOrviMaseterDataTable : public TOrviDataTable
{
public:
    // The first element of "dataTableList" as the table, "orviVersion" of
    // the top object as the version.
    void ReadFromJson(const QString &AFormJson);
    // The commit echo: nothing for an empty text; otherwise the version and,
    // from the first table of "dataTableList", the caption, the columns
    // ("metaList", else "fieldList") and the rows of "updatedRecList",
    // appended to those held.
    void InitCommitedDataTable(const QString &ACommitedJosnStr);

    std::int64_t Version() const { return FVersion; }

private:
    std::int64_t FVersion = 0;
};
