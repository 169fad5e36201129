/*
 * Holds the process's single list of system button names, which Fill sets and the header's lookups
 * read; before Fill runs the list is empty and IsSysBtn answers false for every name.
 */
#include "OrviSystemBtnList.h"

QStringList &TOrviSystemBtnList::List()
{
    // Made on the first call, so it does not depend on the order in which other statics are built.
    static QStringList list;
    return list;
}

void TOrviSystemBtnList::Fill()
{
    // Assigns rather than appends, so a second Fill leaves the same 28 names.
    List() = {QStringLiteral("s_new"),          QStringLiteral("s_newChild"),
              QStringLiteral("s_open"),         QStringLiteral("s_edit"),
              QStringLiteral("s_delete"),       QStringLiteral("s_lock"),
              QStringLiteral("s_refresh"),      QStringLiteral("s_batchImport"),
              QStringLiteral("s_exportExcel"),  QStringLiteral("s_upload"),
              QStringLiteral("s_quickEdit"),    QStringLiteral("s_designTemplate"),
              QStringLiteral("s_pivotTable"),   QStringLiteral("s_openDudedododQueryPage"),
              QStringLiteral("s_save"),         QStringLiteral("s_preForm"),
              QStringLiteral("s_nextForm"),     QStringLiteral("s_print"),
              QStringLiteral("s_preview"),      QStringLiteral("s_importData"),
              QStringLiteral("s_insertRowDown"), QStringLiteral("s_insertRowAbove"),
              QStringLiteral("s_deleteRow"),    QStringLiteral("s_insertColLeft"),
              QStringLiteral("s_insertColRight"), QStringLiteral("s_deleteCol"),
              QStringLiteral("s_addAccessory"), QStringLiteral("s_exit")};
}
