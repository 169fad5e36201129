#pragma once
// Reads a worksheet row by row against the sorted element list of the
// Excel import (Top descending, then Left descending, so scans from the top
// walk the list from its end). Data elements fill their data tables; label
// elements check their texts. Where the worksheet's rows or columns differ
// from the template in the ways the import allows (detail rows added or
// missing, a merged area one row or column smaller), the layout is adjusted
// in place and reading goes on. Each row costs a walk of its elements and
// of the worksheet's columns up to the row's last element; rows past the
// layout are not walked.

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOrviDataRow;
class TOrviExcelElement;
class TOrviExcelSheet;

class TOrviRowAnalyser
{
public:
    using TElementList = std::vector<std::unique_ptr<TOrviExcelElement>>;
    // A value that does not fit its field, with the cell's column and row.
    using TErrorEvent = std::function<void(TOrviRowAnalyser &ASender, const QString &AMessage, const QPoint &APos)>;

    // AElements (not empty) stays the caller's.
    TOrviRowAnalyser(TElementList &AElements, const TOrviExcelSheet &ASheet);

    // Reads every worksheet row. Raises EOrviSheetPosException at a missing
    // label or unknown text, EOrviSheetCompleteException when the worksheet
    // ends before the layout; the data tables keep what was read.
    void Execute();

    TErrorEvent FOnError;

private:
    // The elements covering the row (the column), in list order from its end.
    std::vector<TOrviExcelElement *> ElementsOfRow(int ARow) const;
    std::vector<TOrviExcelElement *> ElementsOfCol(int ACol) const;
    void SetRow(int ARow);
    int LayoutBottom() const;
    int RowRight() const;
    TOrviExcelElement *ElementAt(int ACol) const;

    void AnalyseRowFully(int ARow);
    // The column where the row stopped because the worksheet lacks a row of the layout.
    std::optional<int> AnalyseRow(int ARow);
    void ReadData(TOrviExcelElement &AElement, int ACol, int ARow);
    void ConvertCell(const TOrviExcelElement &AElement, TOrviDataRow &ARecord, int ACol, int ARow);
    bool CheckLabel(TOrviExcelElement &AElement, int ACol, int ARow);

    void TestExtension(TOrviExcelElement &AElement, int ARow);
    bool SpansMatch(const std::vector<TOrviExcelElement *> &AElements, int ARow) const;
    bool LabelsMatch(const std::vector<TOrviExcelElement *> &AElements, int ARow) const;
    void Extend(const TOrviExcelElement &AElement);
    void RemoveRow(int ARow);
    void RemoveCol(int ACol);
    void CheckComplete() const;

    TElementList &FElements;
    const TOrviExcelSheet &FSheet;
    std::vector<TOrviExcelElement *> FRowElements;
    int FRow = -1;
    int FLastRow;
    int FLastCol;
    // Columns removed while the current row is walked.
    int FColRemovals = 0;
};
