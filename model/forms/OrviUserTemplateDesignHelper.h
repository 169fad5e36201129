#pragma once
// The attachment table and the other file-list tables of a user template,
// and the binding of a template's tables to the form's grids.

#include "OrviFixedClientFormulaHook.h"

#include <QtCore/QString>

class TGxCustomDataGrid;
class TOrviCustomFillManager;
class TOrviFormGridManager;
class TOrviListSelectDataSrc;
class TOrviTableMap;
class TOrviUserTemplate;

// Which columns a file-list table gets besides the common ones.
enum class TOrviFileListOwnerCol { Without, With };
enum class TOrviFileListFileSysCol { Without, With };

class TOrviUserTemplateDesignHelper
{
public:
    TOrviUserTemplateDesignHelper() = delete;

    static bool IsSysTable(const QString &ACaption);
    // The table's caption is the template's attachment table caption.
    static bool IsSysTable(const TOrviUserTemplate &ATemplate, const TOrviTableMap *ATable);
    static bool IsAttachmentTable(const TOrviTableMap *ATable);
    static int GetTableCountWithoutSys(const TOrviUserTemplate &ATemplate);
    // Nothing when the template already has one.
    static void AddAttachmentTable(TOrviUserTemplate &ATemplate);
    // A vertical table of file rows: 文件名, 类型, 大小, [文件系统,] 文件ID, [上传人]
    // in row 1 from column 1, named after the template's attachment table version.
    static TOrviTableMap *AddFileListTable(TOrviUserTemplate &ATemplate, const QString &ACaption,
                                           TOrviFileListOwnerCol AOwnerCol, TOrviFileListFileSysCol AFileSysCol);
    static void DelAttachmentTable(TOrviUserTemplate &ATemplate);
    // Shapes the grid that shows a file-list table: one column per range
    // column behind a hidden fixed column, five rows of 25 under a header of
    // 28, no grid lines, and the known file columns titled and sized.
    static void InitAttachmentGrid(TGxCustomDataGrid &AGrid, const TOrviTableMap &ATable);
    // Every table but the attachment table.
    static void FixedupTemplateTableMapedGrid(TOrviUserTemplate &ATemplate, const TOrviFormGridManager *AGridList);
    // AProposedCaption as an identifier, never the attachment table's
    // caption; for a filled table also no master field's caption (exact)
    // and no other-named table's caption (ignoring case), "1" appended
    // until it clashes with nothing.
    static QString FixedTableMapCaption(const TOrviUserTemplate &ATemplate, const TOrviTableMap &ATable,
                                        const QString &AProposedCaption);
};

// Upgrades the assign-value procedures of older client formulas to the
// current meaning of their destination-table settings: a procedure of a
// field handler that fills the handler's own filled table updates rows
// (value changes, list queries choosing one record) or inserts them
// (clearing first). A block that handlers of other kinds share may then
// run differently from them: at design time a hint says so, an opening
// form asks whether to stop.
class TOrviFixedClientFormulaAssignProcedure
{
public:
    TOrviFixedClientFormulaAssignProcedure() = delete;

    // Reads the template's client formula and writes it back when
    // anything changed (a result other than fprNoChanged); fprCancelFixed
    // at once when the user stops at a conflict.
    static TOrviFixedAssignProcedureResult Fixed(TOrviUserTemplate &ATemplate, TOrviFixedTime AFixedTime);
};

class TOrviFieldListSelectDataSpecFillFixer
{
public:
    TOrviFieldListSelectDataSpecFillFixer() = delete;

    // A multi-select list that fills a filled table record by record
    // inserts rows, clearing the table first; any other fill updates.
    static void FixedFillDestTableFuncType(const TOrviListSelectDataSrc &AListSelect,
                                           TOrviCustomFillManager &ACustomFill);
};
