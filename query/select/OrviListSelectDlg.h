#pragma once
// Picking rows of a list-select data interface from code outside a list
// page (the role and account pickers of the administration derive from
// these): the interface runs with the dialog's page-service record and
// run-spec manager, the list-select dialog shows its rows, and the chosen
// rows come back when the subclass accepts the result's table. Main thread
// only.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class TOrviDataRow;
class TOrviDataTable;
class TOrviFieldMap;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;

using TOrviSelectedDataRows = std::vector<std::unique_ptr<TOrviDataRow>>;

class TOrviListSelectDlg : public TOrviBizPageServiceWrapper
{
public:
    TOrviListSelectDlg();
    ~TOrviListSelectDlg() override;
    TOrviListSelectDlg(const TOrviListSelectDlg &) = delete;
    TOrviListSelectDlg &operator=(const TOrviListSelectDlg &) = delete;

    // Keeps the record; without a run-spec manager yet, makes an owned one
    // bound to it.
    void InitBizPageService(const TOrviBizPageService &ABizPageService) override;
    // Keeps the record and uses the manager, owned only when told so.
    void InitRunSpecManager(const TOrviBizPageService &ABizPageService, TOrviRunSpecManager *ARunSpecManager,
                            bool IsOwnerRunSpecManager);
    TOrviRunSpecManager *RunSpecManager() const { return FRunSpecManager; }

    // The chosen rows; none when the user cancelled, the run gave nothing or
    // the result's table was refused.
    std::optional<TOrviSelectedDataRows> GetSelectDataRow(const TOrviQueryFuncDataSrc &AListQueryDataSrc,
                                                          bool AMultiSelect);

protected:
    // Whether the result's table is usable, its columns bound; subclasses
    // raise naming a column they miss.
    virtual bool CheckResultTable(TOrviDataTable &AResultTable) = 0;

private:
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    std::unique_ptr<TOrviRunSpecManager> FOwnRunSpecManager;
};

// The list-select dialog of a field whose data spec is the source.
class TOrviFieldListDataSpecDlg : public TOrviListSelectDlg
{
public:
    // Raises "运行<caption>列表选择时, 字段为nil, 请联系开发人员检查" without a
    // field and "运行<caption>列表选择时, [<field>]字段的填写规范为nil,
    // 请联系开发人员检查" for a field without a data spec.
    void InitField(TOrviFieldMap *AField);
    TOrviFieldMap *Field() const { return FField; }

    // The field's source, with its multi-select flag or the one given.
    using TOrviListSelectDlg::GetSelectDataRow;
    std::optional<TOrviSelectedDataRows> GetSelectDataRow();
    std::optional<TOrviSelectedDataRows> GetSelectDataRow(bool AMultiSelect);

protected:
    // Named in the errors ("选择角色", "账号选择").
    virtual QString DlgCaption() const = 0;
    // The multi-select flag of the field's list-select source.
    virtual bool IsMultiSelect() const;

private:
    [[noreturn]] void RaiseNoField() const;
    const TOrviQueryFuncDataSrc &FieldDataSrc() const;

    TOrviFieldMap *FField = nullptr;
};
