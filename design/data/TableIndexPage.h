#pragma once
// The "索引" page of the table map editor: the indexes of the working copy
// (at most 10, each a named list of the copy's fields, normal or unique) in
// gridTableIndex, and below it, while an index is current, that index's
// fields in gridIndexField. Both grids are bound to their lists by the
// generic list controllers: a row's data is its index, respectively its
// field. Only data fields that are not memo, image or file fields can be
// index fields. Edits go straight into the copy and mark the editor
// changed. Main thread only.

#include "TableMapPages_p.h"

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QTabWidget;
class QToolBar;
class QToolButton;
class TOrviField;
class TOrviFieldMap;
class TOrviTableIndex;
class TOrviTableMap;
class TVornDataGrid;
template <class T> class TOrviGridAppendController;
template <class T> class TOrviGridController;

class TTableIndexPage : public QWidget
{
    Q_OBJECT
public:
    // Adds itself to APages.
    TTableIndexPage(TableMapPages::TPageHost AHost, QTabWidget &APages);
    ~TTableIndexPage() override;

    // Lets go of the shown index before the copy is refilled.
    void DetachFields();
    // Shows the copy's indexes (borrowed); a system table has no index page.
    void ShowTable(TOrviTableMap &ATable, bool IsSysTable);
    // The field rows of AField show its new caption.
    void FieldCaptionChanged(const TOrviFieldMap &AField);
    // A field that can no longer be an index field leaves every index.
    void FieldTypeChanged(const TOrviFieldMap &AField);
    // Fields left the copy (their indexes forgot them already).
    void FieldsRemoved();
    // No index lists a field twice; the first that does comes to front
    // with its field, and the hint is shown.
    bool CheckIndexes();

    static constexpr int MaxIndexCount = 10;

private:
    void CreateIndexGrid();
    void CreateFieldPanel();
    void WriteIndexRow(int ARow, const TOrviTableIndex &AIndex);
    void IndexCellChanged(int ACol, int ARow);
    void AddIndex();
    void DeleteIndex();
    // The fields of the index of that row, or no panel without one.
    void ShowIndexFields(int ARow);
    void ShowFields(TOrviTableIndex *AIndex);
    void IndexFieldChosen(int ARow);
    void IndexFieldItems(QStringList &AItems) const;
    void WriteFieldRow(int ARow, const QString &ACaption);

    TableMapPages::TPageHost FHost;
    QTabWidget &FPages;
    TOrviTableMap *FTable = nullptr;
    TOrviTableIndex *FCurTableIndex = nullptr;
    std::unique_ptr<TOrviGridAppendController<TOrviTableIndex>> FTableIndexCtrller;
    std::unique_ptr<TOrviGridController<TOrviField>> FTableIndexFieldCtrller;

    QToolBar *tbrTableIndex = nullptr;
    QToolButton *btnAddIndex = nullptr;
    QToolButton *btnDelIndex = nullptr;
    TVornDataGrid *gridTableIndex = nullptr;
    QWidget *pnlTableIndexList = nullptr;
    QLabel *lblIndexField = nullptr;
    QToolBar *tbrIndexField = nullptr;
    QToolButton *btnAddIndexField = nullptr;
    QToolButton *btnIndexFieldUp = nullptr;
    QToolButton *btnIndexFieldDown = nullptr;
    QToolButton *btnDelIndexField = nullptr;
    TVornDataGrid *gridIndexField = nullptr;
};
