/*
 * Picks accounts through the multi-select list dialog: CheckResultTable records the index of the
 * column "account", and Select uses it to copy that column of the chosen rows into the caller's
 * list.
 */
#include "OrviAccountSelector.h"

#include "ErrorView.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"

std::unique_ptr<TOrviAccountSelector> TOrviAccountSelector::Create(const TOrviBizPageService &ABizPageService,
                                                                  TOrviFieldMap *AField)
{
    auto selector = std::make_unique<TOrviAccountSelector>();
    selector->InitBizPageService(ABizPageService);
    selector->InitField(AField);
    return selector;
}

bool TOrviAccountSelector::CheckResultTable(TOrviDataTable &AResultTable)
{
    FAccountFieldIndex = AResultTable.FindDataColumnIndex(QStringLiteral("account"));
    if (FAccountFieldIndex < 0)
        RaiseOrviError(QStringLiteral("未发现账号字段,请检查!"));
    return true;
}

bool TOrviAccountSelector::Select(QStringList &AStringList)
{
    try {
        const std::optional<TOrviSelectedDataRows> rows = GetSelectDataRow(true);
        if (!rows || rows->empty())
            return false;
        // Appends to what the caller's list already holds; if a row raises midway, the accounts
        // added before it stay in the list although the result is false.
        for (const std::unique_ptr<TOrviDataRow> &row : *rows)
            AStringList << row->GetAsString(FAccountFieldIndex);
        return true;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
}
