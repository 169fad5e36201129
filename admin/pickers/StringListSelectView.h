#pragma once
// Picks one entry of a text list through an incremental filter. Filtering
// only hides rows, so a row's position is always the entry's index in the
// given list plus one. Main thread.

#include "ApiView.h"

#include <QtCore/QStringList>

class QLineEdit;
class TOrviVornGridNaviTreeView;

class TStringListSelectView : public TApiView
{
public:
    explicit TStringListSelectView(QWidget *AOwner = nullptr);
    ~TStringListSelectView() override;

    // Shows AStringList with the entry ASelectIndex current (the first for a
    // negative index); true on OK. ASelectIndex receives the current row's
    // index in the full list in every case.
    static bool Select(const QString &ATitle, const QStringList &AStringList, int &ASelectIndex);

    void InitList(const QString &ATitle, const QStringList &AStringList, int ASelectIndex);
    // Hides the rows not containing the filter text (case counts) and makes
    // the first visible row current.
    void ApplyFilter();
    // Closes with OK, or shows "请选择一项" without a current row (a
    // current row that the filter hid still counts).
    void ConfirmSelect();
    // The current row's index in the full list.
    int SelectIndex() const;

    QLineEdit &FilterEdit() const { return *FFilterEdit; }
    TOrviVornGridNaviTreeView &ListView() const { return *FListView; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool HasCurrentRow() const;
    // The next visible row from the current one in AStep's direction.
    void MoveToVisibleRow(int AStep);

    QLineEdit *FFilterEdit = nullptr;
    TOrviVornGridNaviTreeView *FListView = nullptr;
};
