#pragma once
// Grid columns named after template fields: the column's name is the
// field's caption and its title the field's display name.

#include <QtCore/QString>

class TGxDataGridColumn;
class TOrviFieldMap;

class TOrviGridBindFieldHelper
{
public:
    TOrviGridBindFieldHelper() = delete;

    // The column's name when set, else its title.
    static QString GetColumnFieldCaption(const TGxDataGridColumn &AColumn);
    static void InitColumnTitle(TGxDataGridColumn &AColumn, const TOrviFieldMap &AField);
    // Exactly, letter case included.
    static bool IsFieldColumn(const TGxDataGridColumn &AColumn, const QString &AFieldCaption);
};
