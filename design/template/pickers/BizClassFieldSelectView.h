#pragma once
// "数据项选择" for one table: the fields of a template table with check
// boxes, the table chosen in a combo box below the list. Only the fields
// of the table shown at OK count: switching tables drops the check marks.
// The template and its fields are the caller's, borrowed for the call;
// without a template Execute answers false and shows nothing. Main thread
// only.

#include "ApiView.h"

#include <vector>

class IOrviBizTemplate;
class QLabel;
class QPushButton;
class TOrviField;
class TOrviImageComboBox;
class TVornTreeView;

class TBizClassFieldSelectView : public TApiView
{
    Q_OBJECT
public:
    explicit TBizClassFieldSelectView(QWidget *AOwner = nullptr);
    ~TBizClassFieldSelectView() override;

    // Starts on the table of the list's first field and checks the listed
    // fields; on OK the list becomes the checked fields from the top down.
    static bool Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField, std::vector<TOrviField *> &ASelectPropList);

    TVornTreeView &TableProp() const { return *tvTableProp; }
    TOrviImageComboBox &TableCombo() const { return *cbbTable; }

    void cbbTableChange();
    void SelectAll();
    void InvertSelect();

private:
    void CreateControls();
    QWidget *CreateTablePanel();
    void InitView(IOrviBizTemplate *ATemplate, bool IsShowStateField, const std::vector<TOrviField *> &ASelectPropList);
    void CheckFields(const std::vector<TOrviField *> &AFields);
    std::vector<TOrviField *> CheckedFields() const;
    void btnToolBarClickOk();

    TVornTreeView *tvTableProp = nullptr;
    TOrviImageComboBox *cbbTable = nullptr;
    QLabel *lblSelectAll = nullptr;
    QLabel *lblInvertSelect = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    IOrviBizTemplate *FTemplate = nullptr;
    bool FIsShowCheckBox = false;
    bool FIsShowStateField = false;
};
