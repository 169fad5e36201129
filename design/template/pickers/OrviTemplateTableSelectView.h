#pragma once
// "选择数据表": a template's tables as a list, the master table as the root
// "基本信息" with the detail tables below it; the user picks one. Tables
// are the template's, borrowed for the call; without a template Execute
// answers false and shows nothing. Main thread only.

#include "ApiView.h"

class IOrviBizClass;
class IOrviBizTemplate;
class QPushButton;
class TOrviDlgButtonPanel;
class TVornTreeView;

class TOrviTemplateTableSelectView : public TApiView
{
    Q_OBJECT
public:
    explicit TOrviTemplateTableSelectView(QWidget *AOwner = nullptr);
    ~TOrviTemplateTableSelectView() override;

    // True when the dialog closed with OK on a table.
    static bool Execute(IOrviBizTemplate *ATemplate, IOrviBizClass *&ATable);

    void InitView(IOrviBizTemplate *ATemplate);
    bool GetSelect(IOrviBizClass *&ATable) const;

    TVornTreeView &TreeViewTable() const { return *treeViewTable; }

private:
    void CreateControls();
    void AcceptSelected();
    void CancelSelect();

    TVornTreeView *treeViewTable = nullptr;
    TOrviDlgButtonPanel *dlgBtns1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    IOrviBizClass *FSelectTableMap = nullptr;
};
