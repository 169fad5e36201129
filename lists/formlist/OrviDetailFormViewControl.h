#pragma once
// The detail tables of a form list's selected record, one read-only grid
// tab per detail table of its form (table maps with fields, the master
// table left out): a tab's grid is named after its table map, so that the
// next record reuses the tab, and a tab whose table map the template no
// longer has is freed. The tabs belong to the page's tab control. Main
// thread only.

#include <QtCore/QString>

#include <functional>
#include <memory>

class IOrviBizView;
class QTabWidget;
class QWidget;
class TGxCustomDataGrid;
class TOrviFormDetailFiller;
class TOrviRangeForm;
class TOrviTableMap;

class TOrviDetailFormViewControl
{
public:
    TOrviDetailFormViewControl();
    ~TOrviDetailFormViewControl();
    TOrviDetailFormViewControl(const TOrviDetailFormViewControl &) = delete;
    TOrviDetailFormViewControl &operator=(const TOrviDetailFormViewControl &) = delete;

    // Both borrowed; every tab of the control is freed.
    void Init(IOrviBizView *AMasterBizView, QTabWidget *APageView);
    // The form's detail tables in their tabs. A failure raises
    // OnShowDetailError first and is raised again with the context
    // "打开表单出错，请重新打开!".
    void RenderDetail(const QString &ATemplateName, const QString &AFormID, bool IsDontShowZero);

    const QString &TemplateName() const { return FTemplateName; }
    // The grid of the tab of a table map's name; none without such a tab.
    TGxCustomDataGrid *FindGrid(const QString &ATableMapName) const;

    std::function<void()> OnShowDetailError;

private:
    void RenderTables(TOrviRangeForm &AForm, bool IsDontShowZero);
    TGxCustomDataGrid &TableGrid(const TOrviTableMap &ATableMap, bool IsDontShowZero);
    void FreeLostTabs(const TOrviRangeForm &AForm);

    QString FTemplateName;
    QTabWidget *FPgcView = nullptr;
    IOrviBizView *FMasterBizView = nullptr;
    std::unique_ptr<TOrviFormDetailFiller> FFormDetailFiller;
};
