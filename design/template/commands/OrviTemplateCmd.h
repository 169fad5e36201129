#pragma once
// Designer commands on a template. They name tables and fields by caption
// and look them up again at every execute and undo, so that they survive
// other commands reading the template back from JSON; a command whose table
// or field is gone does nothing. Snapshots are JSON trees the command owns.

#include "OrviCmd.h"

#include "JsonNode.h"
#include "Rect.h"

#include <QtCore/QByteArray>

class TOrviFieldMap;
class TOrviTableMap;
class TOrviTemplateBizFormula;
class TOrviTemplatePrivilegeList;
class TOrviUserTemplate;

class TOrviTemplateCmd : public TOrviGridCmd
{
public:
    // ATemplate is borrowed and must outlive the command.
    explicit TOrviTemplateCmd(TOrviUserTemplate *ATemplate);

protected:
    TOrviUserTemplate *FTemplate;
};

class TOrviTableCmd : public TOrviTemplateCmd
{
public:
    TOrviTableCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable);

protected:
    // The table of the stored caption, or none.
    TOrviTableMap *FindTable() const;

    QString FTableCaption;
};

class TOrviFieldCmd : public TOrviTableCmd
{
public:
    TOrviFieldCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable, const TOrviFieldMap *AFieldMap);

protected:
    // The field of the stored caption in the table, or none.
    TOrviFieldMap *FindField() const;

    int FNewCol = -1;
    int FNewRow = -1;
    int FOldCol = -1;
    int FOldRow = -1;
    QString FFieldCaption;
};

// Moves a field to another cell.
class TOrviFieldMoveGridPositionCmd : public TOrviFieldCmd
{
public:
    TOrviFieldMoveGridPositionCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable,
                                  const TOrviFieldMap *AFieldMap, int ANewCol, int ANewRow);

protected:
    void Exec() override;
    void Undo() override;

private:
    void MoveTo(int ACol, int ARow) const;
};

// Gives a table another grid range.
class TOrviTableRangeCmd : public TOrviTableCmd
{
public:
    TOrviTableRangeCmd(TOrviUserTemplate *ATemplate, const TOrviTableMap *ATable, const plat::TRect &ANewRange);

protected:
    void Exec() override;
    void Undo() override;

private:
    void SetRange(const plat::TRect &ARange) const;

    plat::TRect FOldRange;
    plat::TRect FNewRange;
};

class TOrviPrivilegeListSaveCmd : public TOrviTemplateCmd
{
public:
    TOrviPrivilegeListSaveCmd(TOrviUserTemplate *ATemplate, const TOrviTemplatePrivilegeList &AChangedPrivilegeList);

protected:
    void Exec() override;
    void Undo() override;

private:
    plat::JsonPtr FOldPrivilegesJo;
    plat::JsonPtr FNewPrivilegesJo;
};

class TOrviSaveBizFormulaCmd : public TOrviTemplateCmd
{
public:
    TOrviSaveBizFormulaCmd(TOrviUserTemplate *ATemplate, const TOrviTemplateBizFormula &ANewFormula);

protected:
    void Exec() override;
    void Undo() override;

private:
    plat::JsonPtr FLastFormulaJo;
    plat::JsonPtr FNewFormulaJo;
};

// The client formula and its custom script functions, as JSON.
class TOrviSaveClientFormulaCmd : public TOrviTemplateCmd
{
public:
    TOrviSaveClientFormulaCmd(TOrviUserTemplate *ATemplate, const plat::JsonPtr &ANewFormulaJo,
                              const plat::JsonPtr &ANewScriptJo);

protected:
    void Exec() override;
    void Undo() override;

private:
    void Write(const plat::JsonPtr &AFormulaJo, const plat::JsonPtr &AScriptJo) const;

    plat::JsonPtr FLastFormulaJo;
    plat::JsonPtr FNewFormulaJo;
    plat::JsonPtr FLastScriptJo;
    plat::JsonPtr FNewScriptJo;
};

class TGxCustomGrid;

// Puts back the grid's content from before or after an import.
class TOrviImportFileCmd : public TOrviGridCmd
{
public:
    // The grid is borrowed; the two contents are the grid's saved streams.
    TOrviImportFileCmd(TGxCustomGrid *AGrid, const QByteArray &AOldGridStream, const QByteArray &ANewGridStream);

protected:
    void Exec() override;
    void Undo() override;

protected:
    static QByteArray SavedGrid(TGxCustomGrid &AGrid);

    TGxCustomGrid *FGrid;
    QByteArray FOldGridStream;
    QByteArray FNewGridStream;

private:
    void Load(const QByteArray &AGridStream) const;
};

// Reads its file into the grid at creation, keeping the content from before
// and after. A cancelled sheet choice leaves the grid and holds no new
// content: such a command does nothing and is not to be recorded.
class TOrviImportFileCmd2 : public TOrviImportFileCmd
{
public:
    TOrviImportFileCmd2(TGxCustomGrid *AGrid, const QString &AFileName);

    bool IsCancelled() const { return FNewGridStream.isEmpty(); }
    // By the extension, any case: ".xls" and ".xlsx" through the sheet
    // choice, ".txt" as tab-separated text, ".qgt" the style section of a
    // template file, anything else as a sheet style file through the sheet
    // choice. False when the user cancelled the choice.
    static bool ReadFile(TGxCustomGrid &AGrid, const QString &AFileName);

protected:
    void Exec() override;
    void Undo() override;
};
