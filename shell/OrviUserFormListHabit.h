#pragma once
// Per-user habits of form lists, in the user folder's "FormList": one file
// a template and kind ("<name>.ini" column layout, ".listspec", ".query",
// ".marker", ".form"), the printer setups in "PrintSetup" ("<name>.vorn",
// a grid in the workbook format), and the data-interface choice in
// "Forms/UserForm.ini". Files are replaced whole: a failed write keeps the
// old file and raises EOrviException.

#include <QtCore/QString>

#include <functional>

class IOrviSessionInfo;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxDataGridColumn;
class TOrviFieldMap;
class TOrviTableMap;

// Sets a data column up for a field: title, name, width, visibility, the
// field as the column's data and the cell kind of its type.
using TOrviConvertColumn = std::function<void(TOrviFieldMap &AField, TGxDataGridColumn &AColumn)>;

enum TOrviFormListHabitType { fhtFormList, fhtDataSpecList, fhtQueryInfo, fhtMarker, fhtForm };

class TOrviUserFormListHabit
{
public:
    TOrviUserFormListHabit() = delete;

    static QString GetFormListHabitFolderPath(IOrviSessionInfo &ALogin, TOrviFormListHabitType AKind);
    // The folder is created.
    static QString GetFormListHabitFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                        TOrviFormListHabitType AKind);
    static void DeleteFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate, TOrviFormListHabitType AKind);

    // The form runtime installs the field-type set-up at start; until then,
    // and for an empty one, a column is set up without a cell kind.
    static void InitConvertColumn(TOrviConvertColumn AConvert);
    // Rebuilds the data columns from the table map, in the saved layout of
    // the file where the developer switch allows it: saved fields first, in
    // file order, then the others at their own column. Nothing for a grid
    // with more than one fixed row or without a table map.
    static void LoadFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate, bool IgnoreHabitVisible,
                                  TOrviFormListHabitType AKind, TGxCustomDataGrid &AGrid, TOrviTableMap *ATableMap);
    // "Col<index>" with "name", "width" and "visible" for every data column
    // showing a field. Nothing for a grid with more than one fixed row.
    static void SaveFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate, TOrviFormListHabitType AKind,
                                  TGxCustomDataGrid &AGrid);

    // False when the template has no printer setup file.
    static bool LoadPrinterSetFile(IOrviSessionInfo &ALogin, const QString &ATemplate, TGxCustomGrid &AGrid);
    static void SavePrinterSetFile(IOrviSessionInfo &ALogin, const QString &ATemplate, TGxCustomGrid &AGrid);

    // False until set.
    static bool IsQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin);
    static void SetQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin, bool AValue);
};
