#pragma once
// "账号选择": the list-select dialog of a field whose data spec lists
// accounts; its result must hold the column "account". Also the account
// picker of the access-list grid. Main thread.

#include "OrviListSelectDlg.h"
#include "OrviPrivilegeSelectors.h"

class TOrviAccountSelector : public TOrviFieldListDataSpecDlg, public IOrviAccountSelector
{
public:
    // Multi-select: appends the "account" of each chosen row; true when a
    // row was chosen. An error of the dialog or the query is shown and gives
    // false.
    bool Select(QStringList &AStringList) override;

    // A picker over AField's data spec, without the list-select hooks of a
    // run-spec manager; raises without a field or a spec.
    static std::unique_ptr<TOrviAccountSelector> Create(const TOrviBizPageService &ABizPageService,
                                                        TOrviFieldMap *AField);

protected:
    QString DlgCaption() const override { return QStringLiteral("账号选择"); }
    // Raises without the column "account".
    bool CheckResultTable(TOrviDataTable &AResultTable) override;

private:
    int FAccountFieldIndex = -1;
};
