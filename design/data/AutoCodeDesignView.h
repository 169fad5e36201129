#pragma once
// "设计数据接口-自动编号": designs an auto number. The part grid holds one
// part per row (the kind under "组成类别", its value under "选项"), always
// with an empty row last; the label under "编号示例" shows a code the parts
// would make today. Main thread.

#include "OrviAutoCodeDefine.h"
#include "OrviAutoCodeRow.h"
#include "OrviDataSpecWithParamDesignView.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TVornDataGrid;

class TAutoCodeDesignView : public TOrviDataSpecWithParamDesignView
{
    Q_OBJECT
public:
    explicit TAutoCodeDesignView(QWidget *AOwner = nullptr);
    ~TAutoCodeDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-dataspec-autoNumber+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("autoSeqDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否要保存自动编号定义?"); }
    bool CheckForm() override;
    TOrviAutoCodeDefine &AutoCodeDefine() { return FAutoCodeDefine; }

    QLineEdit *edtCaption;
    QComboBox *cbbAccess;
    QLabel *lblExample;
    QTabWidget *pgcCode;
    TVornDataGrid *gridCode;
    // "自定义参数", which gets the parameter view when first shown.
    QWidget *tsParam;
    QCheckBox *chkCreateOnSave;
    QCheckBox *chkProtected;
    QCheckBox *chkSeqenceByText;
    QCheckBox *chkKeepContinuous;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    // The sequence reset group, built but never shown.
    QLabel *lblCurNumber;
    QLineEdit *edtStartNumber;
    QPushButton *btnReset;

protected:
    QLineEdit *GetCaptionEdit() override { return edtCaption; }
    void ShowParamPage() override;
    // Parts that took the old name take the new one.
    void ParamNameChanged(const QString &ANewName, const QString &AOldName) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    // The caption box and the current number from the answer; the address stays.
    void UpdateUrlAfterSave() override;

private:
    void CreateCodeGrid(QWidget &AParent);
    void LoadCodeGrid();
    void WriteRow(int ARow, const TOrviAutoCodeRow &APart);
    TOrviAutoCodeRow ReadRow(int ARow);
    std::vector<TOrviAutoCodeRow> ReadRows();
    void KindChanged(int ARow);
    void CodeCellChanged(int ACol, int ARow);
    void ValueItems(int ARow, QStringList &AItems);
    void UpdateExample();
    void AddCodeRow();
    void DeleteCodeRow();
    // ADelta -1 moves the current row up, 1 down.
    void MoveCodeRow(int ADelta);
    void GridEdited();
    void CreateResetGroup();
    void ShowCurNumber();
    void ResetNumber();
    // Fetched once per dialog from the "systemVariableList" address.
    const QStringList &SystemVariables();

    TOrviAutoCodeDefine FAutoCodeDefine;
    std::optional<QStringList> FSysVarList;
};
