#pragma once
// The grid's events around in-place editing.

#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QWidget;
class TGxCell;
class TGxCustomGrid;

struct TGxGridEditEvents
{
    using TCompleteEdit = std::function<void(TGxCustomGrid *, const QPoint &, const QString &, bool &)>;
    using TCellEditor = std::function<void(TGxCustomGrid *, const QPoint &, QWidget *)>;
    // The key as its virtual-key code; set to 0 it goes no further.
    using TKey = std::function<void(TGxCustomGrid *, int &, plat::TShiftState)>;

    // Allow starts true; false keeps the edit open. The W event wins.
    TCompleteEdit OnCompleteEdit, OnCompleteEditW;
    // AControl starts null; a control given edits the cell.
    std::function<void(TGxCustomGrid *, const QPoint &, QWidget *&)> OnGetCellEditor;
    TCellEditor OnEditorLoadCell, OnEditorSaveCell;
    std::function<void(TGxCustomGrid *)> OnShowEditor, OnHideEditor, OnEditChange;
    TKey OnEditKeyDown, OnEditKeyUp;
    std::function<void(TGxCustomGrid *, QChar &)> OnEditKeyPress;
    // The widget that gains the focus from the editor control.
    std::function<void(TGxCustomGrid *, QWidget *)> OnEditKillFocus;
    // Accept starts true; false drops the typed key.
    std::function<void(QChar &, bool &)> OnCanEditAcceptKey;
    std::function<void(TGxCustomGrid *, std::int32_t, std::int32_t)> OnCellButtonClick;
    // Handled starts false; true keeps a hyperlink cell from opening its link.
    std::function<void(TGxCustomGrid *, TGxCell *, bool &)> OnCellOpenHref;
};
