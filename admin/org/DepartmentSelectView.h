#pragma once
// "部门选择": the organisation's departments as a tree with a check column,
// read through the form list of the organisation template (page size
// 9999); disabled departments and their subtrees are left out. Each row
// carries its department's form id. Main thread only.

#include "OrviBizPageServiceView.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TOrviDepartmentCommInfo;
class TOrviDepartmentTreeFiller;
class TOrviListForm;
class TOrviTreeGrid;

using TOrviDepartmentInfoList = std::vector<std::unique_ptr<TOrviDepartmentCommInfo>>;

class TDepartmentSelectView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TDepartmentSelectView(QWidget *AOwner = nullptr);
    ~TDepartmentSelectView() override;

    // Queries and shows the departments; raises when the list has no
    // "名称" or no "代码" column, or when the query fails.
    void InitView();

    // Multi-select: rows of ADepIDList start checked; on OK AResultList
    // holds id, name and code of every checked row in row order.
    bool Select(const QStringList &ADepIDList, TOrviDepartmentInfoList &AResultList);
    // Multi-select over "id=name" lines: on OK the lines of the checked rows.
    bool Select(QStringList &ADepList);
    // Single-select: the row ADepID starts checked; on OK ASelectResult is
    // the first checked row, or none when no row is checked.
    bool Select(const QString &ADepID, std::unique_ptr<TOrviDepartmentCommInfo> &ASelectResult);
    // The row ADepID without showing anything; false when no row has it.
    bool Get(const QString &ADepID, TOrviDepartmentCommInfo &ADepartmentInfo);

    TOrviTreeGrid &Grid() const { return *FGrid; }
    int SelectCol() const { return FSelectCol; }
    // The row's department: its form id, name and code.
    TOrviDepartmentCommInfo RowInfo(int ARow) const;

private:
    void InitColumns();
    // Checks the rows whose ids are in AIDs, unchecks the others, and runs
    // the dialog in the given mode; the checked rows' infos on OK.
    bool Run(const QStringList &AIDs, bool IsSingleSelect, TOrviDepartmentInfoList &AResult);
    int FindRow(const QString &AID) const;
    void DoDblClick();

    TOrviTreeGrid *FGrid = nullptr;
    std::unique_ptr<TOrviListForm> FListForm;
    std::unique_ptr<TOrviDepartmentTreeFiller> FFiller;
    int FNameCol = -1;
    int FCodeCol = -1;
    int FSelectCol = -1;
    bool FIsSingleSelect = false;
};
