#pragma once
// The detail table whose records are bands of grid columns growing to the
// right: the column twin of the vertical table. The table map places the
// fields one under another; the column map maps each field to a grid row
// (an item's position is its row, its width that row's height). Records
// keep their first column as a column handle, items their row as a row
// handle. It has no tree, filter row or selection column. Without a style
// grid every record is one column, as in the vertical table. Main thread
// only.

#include "OrviMultiBizObjectSet.h"

class TGxDataGridColumn;
class TGxGridRow;
class TOrviGridColInfo;
class TOrviHorzExBizTable;

class TOrviHorzExBizColGridMapItem : public TOrviMultiBizObjectColMapItem
{
public:
    TOrviHorzExBizColGridMapItem(TOrviBizField &AField, TGxGridRow &ASrcGridRow, std::int32_t AGridSpan,
                                 std::int32_t AStyleRowIndex);

    bool SeekSrcCell(std::int32_t ABizRowGridPos, TGxCell *&ACell) const override;
    TGxCell &GetSrcCell(std::int32_t ABizRowGridPos) const override;
    std::int32_t GetSrcPos() const override;
    std::int32_t GetSrcPosSpan() const override { return GridSpan; }
    // The rows the field's cell covers.
    void UpdateVisible(bool AVisible) override;
    bool GetVisible() const override;
    std::int32_t GetWidth() const override;
    void SetWidth(std::int32_t AValue) override;
    TGxCell &GetStyleCell(const TOrviGridRowColBaseInfo &AStyleInfo) const override;
    void MergeSrcGrid(std::int32_t APos, const TOrviGridRowColBaseInfo &AStyleInfo) override;

    std::int32_t GridSpan;
    TGxGridRow *SrcGridRow;

private:
    std::int32_t FStyleRowIndex;
};

class TOrviHorzExBizObject : public TOrviDetailBizObject
{
public:
    explicit TOrviHorzExBizObject(TOrviHorzExBizTable &ABizTable);

    void InitStyleAtCell(TGxCell *&ACell, const TOrviGridRowColBaseInfo *AStyleInfo, const QRect &ARange) override;
    bool IsAtGridCell(std::int32_t ACol, std::int32_t ARow) const override;
    void InitStyle(std::int32_t ASrcGridIndex, const TOrviGridRowColBaseInfo *AStyleInfo,
                   const TOrviGridRowColBaseInfo *ATopInfo, bool IsAdjustStyle) override;
    void BareMergeGrid(std::int32_t AStart, std::int32_t ASpan) override;
    std::int32_t SrcPos() const override;
    std::int32_t SrcSpan() const override { return FColSpan; }
    void Invalidate() override;
    void ForgetGridLines() override { FSrcGridCol = nullptr; }
    bool GetVisible() const override;
    // "记录列:" and the first column's number from 1.
    QString RefName() const override;

private:
    TOrviHorzExBizTable &FBizTable;
    TGxDataGridColumn *FSrcGridCol = nullptr;
    TGxDataGridColumn *FStyleGridCol = nullptr;
    std::int32_t FColSpan = 1;
};

class TOrviHorzExBizTable : public TOrviMultiBizObjectSet
{
public:
    TOrviHorzExBizTable();
    ~TOrviHorzExBizTable() override;

    const TOrviGridRowColBaseInfo *GetTopStyleInfo() const override;
    const TOrviGridRowColBaseInfo *GetCenterStyleInfo() const override;
    const TOrviGridRowColBaseInfo *GetBottomStyleInfo() const override;
    QRect GetGridSrcRange(int ATitleRowCount) const override;
    QString DirectionCaption() const override { return QStringLiteral("水平方向"); }
    QString GetMapTableType() const override { return QStringLiteral("横向明细表"); }
    bool IsAtEdgeSide(int AObjectIndex, TOrviEdgeSides ASides) const override;
    // Only where the table map allows horizontal extension.
    TOrviBizObject *AutoAppendObject() override;

    bool DelSelectCol() override;
    // IsUpInsert inserts to the left; ACount records.
    bool InsertColsAtSelected(bool IsUpInsert, int ACount);

    void DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;

protected:
    void InitStyleInfos(const QRect &AStyleRange) override;
    // Raises "HorzBizTable未实现CreateSelectCol".
    std::unique_ptr<TOrviSelectCol> CreateSelectCol() override;
    std::int32_t GetPreStartPos() const override;
    std::int32_t GetGridLineCount() const override;
    void InsertGridLines(std::int32_t APos, std::int32_t ACount, bool IsUpInsert) override;
    void DeleteGridLines(std::int32_t APos, std::int32_t ACount) override;
    void MoveGridLine(std::int32_t AFrom, std::int32_t ATo) override;
    std::unique_ptr<TOrviDetailBizObject> CreateDetailObject() override;
    void AddColMapItem(const QRect &ARange, TOrviFieldMap &AFieldMap) override;
    bool IsColumnBand() const override { return true; }

private:
    std::unique_ptr<TOrviGridColInfo> FLeftColStyleInfo;
    std::unique_ptr<TOrviGridColInfo> FCenterColStyleInfo;
    std::unique_ptr<TOrviGridColInfo> FRightColStyleInfo;
};

// Makes the horizontal table the table manager's kind for rightward tables.
void RegisterHorzExBizTable();
