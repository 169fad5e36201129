/*
 * Keeps one row per item of the check list, in the same order, so a row number is also an item
 * index. Edits from code and clicks alike go to the list first, and Refresh then copies its states
 * to the rows.
 */
#include "OrviCheckListBox.h"

#include <QtCore/QScopedValueRollback>

TOrviCheckListBox::TOrviCheckListBox(TOrviCheckList AList, QWidget *AParent)
    : QListWidget(AParent), FList(std::move(AList))
{
    for (const TOrviCheckItem &item : FList.Items()) {
        auto *row = new QListWidgetItem(item.Caption, this);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    Refresh();
    connect(this, &QListWidget::itemChanged, this, &TOrviCheckListBox::ItemChanged);
}

void TOrviCheckListBox::SetChecked(int AIndex, bool AChecked)
{
    FList.SetChecked(AIndex, AChecked);
    Refresh();
}

void TOrviCheckListBox::Load(const std::vector<std::int64_t> &AValues)
{
    FList.Load(AValues);
    Refresh();
}

void TOrviCheckListBox::CheckValue(std::int64_t AValue)
{
    FList.CheckValue(AValue);
    Refresh();
}

void TOrviCheckListBox::ItemChanged(QListWidgetItem *AItem)
{
    if (!FIsRefreshing)
        SetChecked(row(AItem), AItem->checkState() == Qt::Checked);
}

void TOrviCheckListBox::Refresh()
{
    // setCheckState emits itemChanged, which leads back through SetChecked to Refresh; the flag
    // stops ItemChanged there.
    const QScopedValueRollback refreshing(FIsRefreshing, true);
    for (int index = 0; index < count(); ++index)
        item(index)->setCheckState(FList.Items()[std::size_t(index)].Checked ? Qt::Checked : Qt::Unchecked);
}
