#pragma once
// The list-select dialogs. TDataListSelectView picks records of a
// list-select data interface's result and runs the interface again for
// another page, filter or category; the rows of every page shown stay with
// their results, which the runner keeps, so the chosen rows of earlier
// pages stay valid, and the chosen ones leave their tables for the caller. Records
// are the same selection when the JSON texts of their rows are equal
// ignoring case. TOrviDataTableSelectView picks rows of a table the caller
// holds (no paging, no category tree); rows are the same when they are the
// same object. TOrviListSelectHepler runs an interface and opens the
// dialog on its result in one call. Main thread only.

#include "DataListSelectBaseView.h"

#include <QtCore/QSet>

#include <memory>
#include <vector>

class TOrviClientFormula;
class TOrviListSelectSpecResult;
class TOrviQueryFuncDataSrc;
class TOrviTemplateFuncClientEventAnalyser;
class TOrviUserTemplate;
class TOrviRunSpecManager;
struct TOrviBizPageService;

class TDataListSelectView : public TDataListSelectBaseView
{
    Q_OBJECT
public:
    explicit TDataListSelectView(QWidget *AOwner = nullptr);
    ~TDataListSelectView() override;

    // Shows ASpec modally. On OK ASpec becomes the dialog's last result, the
    // chosen rows (now the caller's) are appended and that result's table
    // lists them, in order, without owning them; true when there is at
    // least one. Cancel answers false and leaves ASpec.
    static bool Execute(const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec,
                        bool AMultiSelect, std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows,
                        TOrviListSelectSpecQueryHelper *AQueryHelper);

    // ASpec and the helper (which may be none) are borrowed.
    void InitView(TOrviListSelectSpecResult &ASpec, bool AMultiSelect, TOrviListSelectSpecQueryHelper *AQueryHelper);
    // The rows of gridSelected in order (multi-select) or of the current
    // record (single select), taken out of their tables.
    bool GetSelect(std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows);
    TOrviListSelectSpecResult *Spec() const { return FSpec; }

    void SelectChanged(TOrviBizObject &ARecord, bool AChecked) override;
    // Multi-select: the list grid as it is, titles included; single
    // select: the list's export.
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;
    // Where the client formula puts its buttons.
    QWidget *GetMainToolBarCtrl() override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override;

protected:
    // With the result's category tree, when the panel shows and the tree
    // may not be hidden.
    void SetupSortTree() override;

private:
    // The result's client formula over a template whose master table is a
    // copy of the result's table map; toolBarFunc shows when it has items.
    void InitClientLogic();
    static std::unique_ptr<TOrviDataRow> TakeOut(TOrviDataRow &ARow);
    static QString RowKey(const TOrviDataRow &ADataRow);
    int FindSelectedRow(const QString &AKey) const;

    // The keys of gridSelected's rows, so that a tick needs no scan.
    QSet<QString> FSelectedKeys;
    std::unique_ptr<TOrviUserTemplate> FWrappTemplate;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    std::unique_ptr<TOrviTemplateFuncClientEventAnalyser> FClientEventAnalyser;
};

class TOrviDataTableSelectView : public TDataListSelectBaseView
{
    Q_OBJECT
public:
    explicit TOrviDataTableSelectView(QWidget *AOwner = nullptr);
    ~TOrviDataTableSelectView() override;

    // True on OK, even with nothing chosen; the chosen rows of ASrcTable
    // (still its own) are appended to ASelectDataRows.
    static bool Execute(const TOrviBizPageService &ABizPageService, bool AMultiSelect, const QString &ATemplateName,
                        const TOrviTableMap &ATableMap, TOrviDataTable &ASrcTable,
                        std::vector<TOrviDataRow *> &ASelectDataRows);

    void InitView(bool AMultiSelect, const QString &ATemplateName, const TOrviTableMap &ATableMap,
                  TOrviDataTable &ASrcTable);
    void GetSelect(std::vector<TOrviDataRow *> &ASelectDataRows);
    // A copy of each field at row 1, ordered by column (stable), columns
    // renumbered from 1.
    void BuildTableMap(const TOrviTableMap &ATableMap);
    TOrviTableMap &TableMap() const { return *FTableMap; }

    QString BuildListKey() override;
    void SelectChanged(TOrviBizObject &ARecord, bool AChecked) override;

private:
    QString FTemplateName;
    std::unique_ptr<TOrviTableMap> FTableMap;
    TOrviDataTable *FSrcTable = nullptr;
};

class TOrviListSelectHepler
{
public:
    TOrviListSelectHepler() = delete;

    // With a query body of its own, without page info.
    static bool GetListSelect(const TOrviBizPageService &ABizPageService, TOrviRunSpecManager &ARunSpecManager,
                              const TOrviQueryFuncDataSrc &ADataSrc, TOrviListSelectSpecResult *&ASpecResult,
                              std::vector<std::unique_ptr<TOrviDataRow>> &ASelectedDatas, bool AMultSelect);
    // Runs the source; false without a dialog when that gives nothing.
    static bool GetListSelect(const TOrviBizPageService &ABizPageService, TOrviRunSpecManager &ARunSpecManager,
                              const TOrviQueryFuncDataSrc &ADataSrc, TOrviListSelectQueryInfo *AQueryInfo,
                              TOrviListSelectSpecResult *&ASpecResult,
                              std::vector<std::unique_ptr<TOrviDataRow>> &ASelectedDatas, bool AMultSelect);
};
