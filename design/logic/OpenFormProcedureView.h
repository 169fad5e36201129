#pragma once
// "打开表单" of "openForm": the template whose form opens, found either by
// conditions on its fields (and then, when none matches, optionally created
// with initial values) or by a form id expression; the style and the
// window it opens in, and the data it hands back when opened as a dialog.
// One tool bar serves both binding pages and moves with the current page.

#include "OrviFormDataSrcProcedureView.h"

#include <memory>

class QAction;
class QRadioButton;
class QStackedWidget;
class QToolBar;
class TOrviBizClasInitValueParamBindHelper;
class TOrviBizClassParamBindHelper;
class TOrviOpenFormProcedure;
class TOrviParamBindHelper;
class TVornDataGrid;

class TOpenFormProcedureView : public TProcedureViewOf<TOrviOpenFormProcedure, TOrviFormDataSrcProcedureView>
{
public:
    explicit TOpenFormProcedureView(QWidget *AOwner = nullptr);
    ~TOpenFormProcedureView() override;

    QObject *Save() override;
    int GetMinHeight() override { return 260; }
    bool ChangeTemplate() override;

protected:
    void InnerInitView() override;

private:
    void CreateMatchPage();
    QWidget *CreateConditionPage(QWidget &AParent);
    void CreateInitValuePage();
    void BindGrids();
    // The inner page of the open type and the initial-value page's visibility.
    void UpdateMatchPages();
    void OpenTypeClick(bool AByCondition);
    void InsertWhenNotExistClick();
    // The tool bar onto the current binding page.
    void ConfigPageChanged();
    bool IsInitValuePage() const;
    TOrviParamBindHelper &CurrentHelper() const;
    void AssignParam();

    QWidget *tsParamBind;
    QRadioButton *rbByCondition;
    QRadioButton *rbByFormID;
    QStackedWidget *pgcMatch;
    QWidget *tsByCondition;
    QWidget *tsByFormID;
    QWidget *pnlConditionBar;
    QToolBar *tbrParamBind;
    QToolButton *btnAssignParam;
    QAction *actMoveUp;
    QAction *actMoveDown;
    QCheckBox *chkInsertWhenNotExist;
    TVornDataGrid *gridParamBind;
    QLineEdit *edtBtnFormID;
    QLineEdit *edtBtnStyleName;
    QWidget *tsInitValue;
    TVornDataGrid *gridInitValue;

    std::unique_ptr<TOrviBizClassParamBindHelper> FParamBindHelper;
    std::unique_ptr<TOrviBizClasInitValueParamBindHelper> FInitValueParamBindHelper;
};
