#pragma once
// The view of a procedure that yields a data source: the data-source panel
// embeds it in its compact layout and may lend the view's main source
// controls to the panel's title row.

#include "OrviClientProcedureView.h"

#include <QtCore/QPoint>

class IOrviBizClass;
class QMenu;

class TOrviDataSrcConfigView : public TParamProcedureView
{
public:
    using TParamProcedureView::TParamProcedureView;

    // The compact layout for embedding (no caption row, no description).
    virtual void UpdateToSimpleStyle() = 0;
    // Nothing to configure: the panel drops the view.
    virtual bool IsEmpty() { return false; }
    // The table of the rows the configured source yields; none while unset.
    virtual IOrviBizClass *GetDataSrcClass() = 0;
    // A menu for the panel's source title; none here.
    virtual QMenu *PopupMenu() { return nullptr; }
    virtual QString GetDataSrcDisplayCaption() { return QString(); }
    // Moves the main source controls onto AForeigner, laid out rightwards
    // from AStartPos, or back into the view when IsComeBack; nothing here.
    virtual void UpdateDataSrcCtrlToForeigner(QWidget *AForeigner, QPoint AStartPos, bool IsComeBack)
    {
        Q_UNUSED(AForeigner);
        Q_UNUSED(AStartPos);
        Q_UNUSED(IsComeBack);
    }
};
