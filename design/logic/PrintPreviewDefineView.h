#pragma once
// "自定义打印" of "preview": the document name and the grids of the form
// layout that may be previewed, ticked in a check list. The grids come from
// a caller offering IOrviFormLayoutInfo; a saved grid the layout lacks is
// dropped from the procedure when the view fills, which counts as an edit.
// Without that face no grid is listed and the saved list stays as it is.

#include "OrviClientProcedureView.h"

#include <QtCore/QStringList>

class QLineEdit;
class QListWidget;
class TOrviPreviewProcedure;

class TPrintPreviewDefineView : public TProcedureViewOf<TOrviPreviewProcedure>
{
public:
    explicit TPrintPreviewDefineView(QWidget *AOwner = nullptr);

    // The ticked grids in list order, when the layout listed them.
    QObject *Save() override;

protected:
    void SetCaller(IOrviCaller *ACaller) override;
    void InnerInitView() override;

private:
    void ApplySavedAreaNames();

    QLineEdit *edtCaption;
    QLineEdit *edtBtnDocumentName;
    QListWidget *lstViewArea;

    // The layout's grid names; a check-list item carries the index of its name.
    QStringList FAreaNameList;
    bool FHasLayout = false;
};
