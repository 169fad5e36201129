/*
 * Lets code outside a list page pick rows of a list-select interface. A page-service record and a
 * run-spec manager must be set first; GetSelectDataRow then runs the selection and lets the
 * subclass judge the result's table before the rows are handed out. The field variant takes its
 * source and multi-select flag from a field checked by InitField.
 */
#include "OrviListSelectDlg.h"

#include "DataListSelectView.h"
#include "Exception.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDataSpecResult.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"

TOrviListSelectDlg::TOrviListSelectDlg() = default;

TOrviListSelectDlg::~TOrviListSelectDlg() = default;

void TOrviListSelectDlg::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    TOrviBizPageServiceWrapper::InitBizPageService(ABizPageService);
    // A later call changes the record alone; the manager already in use stays, whether owned or
    // borrowed.
    if (FRunSpecManager)
        return;
    FOwnRunSpecManager = TOrviRunSpecManagerCreator::Create(ABizPageService, true);
    FRunSpecManager = FOwnRunSpecManager.get();
}

void TOrviListSelectDlg::InitRunSpecManager(const TOrviBizPageService &ABizPageService,
                                            TOrviRunSpecManager *ARunSpecManager, bool IsOwnerRunSpecManager)
{
    TOrviBizPageServiceWrapper::InitBizPageService(ABizPageService);
    std::unique_ptr<TOrviRunSpecManager> owned(IsOwnerRunSpecManager ? ARunSpecManager : nullptr);
    // Frees an owned manager from before, also when the new one is borrowed and the local pointer
    // is therefore empty.
    FOwnRunSpecManager = std::move(owned);
    FRunSpecManager = ARunSpecManager;
}

std::optional<TOrviSelectedDataRows> TOrviListSelectDlg::GetSelectDataRow(const TOrviQueryFuncDataSrc &AListQueryDataSrc,
                                                                         bool AMultiSelect)
{
    if (!FRunSpecManager)
        throw Exception(QStringLiteral("列表选择没有填写规范管理器, 请联系开发人员检查"));
    TOrviListSelectSpecResult *result = nullptr;
    TOrviSelectedDataRows rows;
    if (!TOrviListSelectHepler::GetListSelect(FBizPageService, *FRunSpecManager, AListQueryDataSrc, result, rows,
                                              AMultiSelect))
        return std::nullopt;
    // The table is checked after the user has chosen; on refusal the chosen rows are freed with
    // the local vector.
    TOrviDataTable *table = result ? result->DataTable() : nullptr;
    if (!table || !CheckResultTable(*table))
        return std::nullopt;
    return rows;
}

void TOrviFieldListDataSpecDlg::RaiseNoField() const
{
    throw Exception(QStringLiteral("运行%1列表选择时, 字段为nil, 请联系开发人员检查").arg(DlgCaption()));
}

void TOrviFieldListDataSpecDlg::InitField(TOrviFieldMap *AField)
{
    if (!AField)
        RaiseNoField();
    // Checked once here, so that FieldDataSrc can follow both pointers without testing them. The
    // field is borrowed and must keep its data spec while this dialog uses it.
    if (!AField->SpecMap() || !AField->SpecMap()->DataSrc())
        throw Exception(QStringLiteral("运行%1列表选择时, [%2]字段的填写规范为nil, 请联系开发人员检查")
                            .arg(DlgCaption(), AField->DisplayName()));
    FField = AField;
}

const TOrviQueryFuncDataSrc &TOrviFieldListDataSpecDlg::FieldDataSrc() const
{
    if (!FField)
        RaiseNoField();
    return *FField->SpecMap()->DataSrc();
}

bool TOrviFieldListDataSpecDlg::IsMultiSelect() const
{
    // A source of another kind has no such flag and counts as single-select.
    const auto *source = dynamic_cast<const TOrviListSelectDataSrc *>(&FieldDataSrc());
    return source && source->IsMultiSelect;
}

std::optional<TOrviSelectedDataRows> TOrviFieldListDataSpecDlg::GetSelectDataRow()
{
    // The flag comes from a virtual call, so a subclass can decide it without touching the run.
    return GetSelectDataRow(IsMultiSelect());
}

std::optional<TOrviSelectedDataRows> TOrviFieldListDataSpecDlg::GetSelectDataRow(bool AMultiSelect)
{
    return TOrviListSelectDlg::GetSelectDataRow(FieldDataSrc(), AMultiSelect);
}
