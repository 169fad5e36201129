#pragma once
// A check list shown as a list of check boxes: the list holds the checks,
// the box shows them and hands the user's clicks to the list (so that the
// select-all item checks every item).

#include "OrviScheduledTaskRules.h"

#include <QtWidgets/QListWidget>

class TOrviCheckListBox : public QListWidget
{
public:
    TOrviCheckListBox(TOrviCheckList AList, QWidget *AParent);

    const TOrviCheckList &List() const { return FList; }
    // Each shows the list afterwards.
    void SetChecked(int AIndex, bool AChecked);
    void Load(const std::vector<std::int64_t> &AValues);
    void CheckValue(std::int64_t AValue);

private:
    void ItemChanged(QListWidgetItem *AItem);
    void Refresh();

    TOrviCheckList FList;
    bool FIsRefreshing = false;
};
