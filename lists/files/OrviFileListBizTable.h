#pragma once
// The detail table of a form whose rows are the files attached to the form
// (a table map of the file-list type): a vertically extended table with
// three operation columns behind its last one, "下载", "查看" and "删除",
// under a merged heading "操作" when the row above the table is a fixed
// row. The table map's "hideFileOperateCol" hides the three; a form that
// may not be edited hides only "删除". Sizes are drawn as text ("1.50 KB").
//
// A row's operation cells are buttons once its controls were made and
// plain empty text cells again once its values are cleared. "删除" marks
// the table changed at once and removes the row when the message it posts
// to the table's own window arrives, so the row leaves after the grid has
// finished with the click. Main thread.

#include "OrviVertExBizTable.h"

#include <Window.h>

#include <cstdint>

class TOrviFileListBizTable;

class TOrviFileListBizObject : public TOrviVertExBizObject
{
public:
    explicit TOrviFileListBizObject(TOrviFileListBizTable &ATable);

    QString GetFileID() const;
    QString GetFileName() const;
    QString GetFileType() const;
    // The name of the file template whose record the file is.
    QString GetFileSystemName() const;
    // The record's form address: the "form" rule with the file template's
    // name and the file id.
    QString GetDownloadUrl() const;
    bool HasCtrls() const { return FHasCtrls; }

    void InitCtrl(bool IsInitDataSpecValue, bool IsAutoCalcFormula) override;
    void ClearValue() override;
    // Also clears the values.
    void RecreateCtrls(bool IsClearValue) override;

private:
    QString FieldText(int AFieldIndex) const;
    // The three operation cells of the row: buttons, or empty text cells.
    void SetOperateCells(bool IsButtons);

    TOrviFileListBizTable &FFileListTable;
    bool FHasCtrls = false;
};

class TOrviFileListBizTable : public TOrviVertExBizTable
{
public:
    // Posted to the table's window with the grid row to remove.
    static constexpr plat::UINT DeleteRowMessage = plat::WM_USER + 2009;

    TOrviFileListBizTable();
    ~TOrviFileListBizTable() override;

    // -1 before the grid was set up.
    std::int32_t DownloadCol() const { return FDownloadCol; }
    std::int32_t LookCol() const { return FLookCol; }
    std::int32_t DeletCol() const { return FDeletCol; }
    bool IsOperateColHidden() const;

    void DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    // The operation cells of the table's rows belong to it too.
    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    // The operation cells take the captions the table writes.
    void DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QString &ANewText,
                            bool &AAccept) override;
    void DoDrawCellText(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                        std::int32_t ARow, const QString &AText, bool &ADefaultDraw) override;
    void SetAllowEdit(bool AValue) override;

protected:
    // The base's, then the operation columns and the file fields; a missing
    // file field raises through the field list.
    void BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader) override;
    std::unique_ptr<TOrviDetailBizObject> CreateDetailObject() override;

private:
    friend class TOrviFileListBizObject;

    void AddOperateCols(TGxCustomDataGrid &AGrid);
    void AddOperateHeader(TGxCustomDataGrid &AGrid);
    void BindFileFields();
    bool IsOperateCol(std::int32_t ACol) const;
    // The record of the grid row; raises "未有找到绑定文件对象，请联系开发人员检查!".
    TOrviFileListBizObject &FileAt(std::int32_t ARow) const;
    void DownloadFile(TOrviFileListBizObject &AFile) const;
    void LookFile(TOrviFileListBizObject &AFile) const;
    void PostDeleteRow(std::int32_t ARow);
    void DeleteRow(std::int32_t ARow);

    int FFileFileNameField = -1;
    int FFileSizeField = -1;
    int FFileTypeField = -1;
    int FFileSystemNameFiled = -1;
    int FFileIDField = -1;
    std::int32_t FDeletCol = -1;
    std::int32_t FDownloadCol = -1;
    std::int32_t FLookCol = -1;
    plat::HWND FDeleGridRowHelper = 0;
    TOrviBizColGridMapItem *FSizeColMapItem = nullptr;
};

// Makes the file-list table the table manager's kind for file-list tables.
void RegisterFileListBizTable();
