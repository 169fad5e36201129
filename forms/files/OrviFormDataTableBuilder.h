#pragma once
// Turns a form file's object (the name-value form of a form: the master
// fields under their captions, "className", each detail table's records as
// an array under the table's caption) into a form's "dataTableList": one
// table for the master with its one row, then one per detail table the
// object holds, in the template's table order, each record new (its object
// id null). Columns are the tables' fields in field order; a value is
// stored as the file holds it, except that an object or an array, which no
// typed column takes, is refused naming its member.
//
// A member that names no field of its table (nor, for the master, a table,
// "className" or "templateName") is put to the user with the conflict
// question (TConflictSolveView): skipping goes on, with the same answer
// later for that name in that table while its box stays ticked; cancelling
// abandons the build silently (EOrviIgnoreException). The form is not
// touched: its caller takes the list once it is complete. Main thread only.

#include "JsonNode.h"

class TOrviTemplate;

class TOrviFormDataTableBuilder
{
public:
    TOrviFormDataTableBuilder() = delete;

    static plat::JsonPtr Execute(const TOrviTemplate &ATemplate, const plat::JsonPtr &ANameValueFormJo);
};
