#pragma once
// What the savers of both form kinds (sheet forms and control-based forms)
// share when they write a set's changes into its delta table: the columns,
// the rows with their client ids, and which fields an answer may set.

#include <functional>

class TOrviBizCell;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviDataRow;
class TOrviDataTable;
class TOrviSentObjectMap;

class TOrviDeltaTableWriter
{
public:
    TOrviDeltaTableWriter() = delete;

    // How one kind of set sends its records.
    struct TRowRules
    {
        // Whether the record goes into the table (it may be tidied first).
        std::function<bool(TOrviBizObject &ABizObject)> IsSent;
        // An auto number made when the record is saved: left out of new rows.
        std::function<bool(const TOrviBizField &AField)> IsAutoCodeOnSave;
        // The cell's value into the row's column.
        std::function<void(TOrviBizCell &ACell, TOrviDataRow &ARow, int AColumn)> WriteCell;
    };

    // Whether the field's values go to the server: every field but buttons.
    // State fields go too: a workflow task's state reaches the server only
    // through its column.
    static bool IsSavedField(const TOrviBizField &AField);
    // The set's caption; one column per saved field, system key fields
    // included; then "orviClientId" (big integer) for a set with a fill
    // direction, unless there is one.
    static void WriteColumns(const TOrviBizObjectSet &ASet, TOrviDataTable &ATable);
    // One row per record the rules send, in set order: the record's state,
    // its position as "orviClientId" when the table has that column, and
    // every mapped cell. ASent learns which record each row came from.
    static void WriteRows(TOrviBizObjectSet &ASet, TOrviDataTable &ATable, TOrviSentObjectMap &ASent,
                          const TRowRules &ARules);
    // What the answer to a save may set: the object id, the state fields
    // and the auto numbers made on save.
    static bool IsAfterSaveField(const TOrviBizObjectSet &ASet, const TOrviBizField &AField, bool IsAutoCodeOnSave);
};
