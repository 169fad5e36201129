/*
 * Lets the user tick entries and cuts the caller's list down to them. Execute builds a local
 * dialog, InitList makes one row per entry and keeps a pointer to the list, and the OK button's
 * Save removes the unticked entries through that pointer. Row and list index must therefore stay
 * equal, and the list must live until Save has run.
 */
#include "OrviSelectListView.h"

#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString OrviListEntryText(const QString &AEntry, TOrviListType AType)
{
    // The first equals sign splits the entry: "a=1=2" gives the name "a" and the value "1=2". An
    // entry without one is all name and has an empty value.
    const qsizetype equals = AEntry.indexOf(u'=');
    switch (AType) {
    case ltName:
        return equals < 0 ? AEntry : AEntry.left(equals);
    case ltValue:
        return equals < 0 ? QString() : AEntry.mid(equals + 1);
    case ltString:
        break;
    }
    return AEntry;
}

} // namespace

TOrviSelectListView::TOrviSelectListView(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), FCheckList(new QListWidget(this))
{
    resize(320, 400);
    FCheckList->setObjectName(QStringLiteral("lstCheck"));
    FCheckList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FCheckList, 1);
    auto *buttons = TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] {
        if (Save())
            done(mrOk);
    });
    layout->addWidget(buttons);
}

TOrviSelectListView::~TOrviSelectListView() = default;

bool TOrviSelectListView::Execute(const QString &ACaption, QStringList *AList, TOrviListType AType,
                                  const QStringList *ASelectedList)
{
    if (!AList || AList->isEmpty())
        return false;
    TOrviSelectListView view;
    view.InitList(ACaption, *AList, AType, ASelectedList);
    if (view.ShowDlg())
        return true;
    AList->clear();
    return false;
}

void TOrviSelectListView::InitList(const QString &ACaption, QStringList &AList, TOrviListType AType,
                                   const QStringList *ASelectedList)
{
    setWindowTitle(ACaption);
    FList = &AList;
    FCheckList->clear();
    for (const QString &entry : AList) {
        auto *item = new QListWidgetItem(OrviListEntryText(entry, AType), FCheckList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Matched by the whole entry, whatever part is shown; being selected has no effect on what
        // Save keeps.
        item->setSelected(ASelectedList && ASelectedList->contains(entry));
    }
}

bool TOrviSelectListView::Save()
{
    // Goes backwards so that a removal leaves the lower indexes valid: with only b ticked in a, b,
    // c, index 2 goes first, then 0.
    for (int index = FCheckList->count() - 1; index >= 0; --index)
        if (FCheckList->item(index)->checkState() != Qt::Checked)
            FList->removeAt(index);
    return true;
}
