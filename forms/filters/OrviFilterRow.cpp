/*
 * Starts the filter row's set with options cleared and editing on.
 */
#include "OrviFilterRow.h"

TOrviFilterRow::TOrviFilterRow()
{
    SetOptions(0);
    SetAllowEdit(true);
}
