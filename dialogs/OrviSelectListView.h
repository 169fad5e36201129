#pragma once
// Picks any number of entries of a text list with check boxes; the caller's
// list is edited in place and keeps exactly the checked entries. Main
// thread.

#include "OrviBaseDlg.h"

#include <QtCore/QStringList>

class QListWidget;

// What of each entry of a name=value list is shown.
enum TOrviListType { ltString, ltName, ltValue };

class TOrviSelectListView : public TOrviBaseDlg
{
public:
    explicit TOrviSelectListView(QWidget *AOwner = nullptr);
    ~TOrviSelectListView() override;

    // False at once for a missing or empty AList. The entries of
    // ASelectedList found in AList start selected (not checked). OK leaves
    // AList with its checked entries in order and answers true; Cancel
    // empties AList and answers false.
    static bool Execute(const QString &ACaption, QStringList *AList, TOrviListType AType,
                        const QStringList *ASelectedList = nullptr);

    void InitList(const QString &ACaption, QStringList &AList, TOrviListType AType,
                  const QStringList *ASelectedList);
    // Keeps the checked entries of the caller's list.
    bool Save() override;

    QListWidget &CheckList() const { return *FCheckList; }

private:
    QListWidget *FCheckList = nullptr;
    QStringList *FList = nullptr;
};
