#pragma once
// "审批": the modal dialog of the simple workflow. The user enters the sign
// result and comment, picks the next signers with their sign type and end
// condition, and the carbon-copy receivers; OK turns what the visible
// panels hold into a list of workflow actions. The panels are stacked from
// the top by their designed heights, so the dialog grows and shrinks with
// what the step needs. Main thread only.

#include "OrviBizPageServiceView.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TOrviActionList;
class TOrviQueryFuncDataSrc;
class TOrviRunSpecManager;
class TOrviSignerStrip;
class TOrviSimpleWorkflowDefine;
class TOrviWorkflow;
class TOrviWorkflowTask;

enum TOrviSimpleWorkActionViewStyle : std::uint8_t { svsAddSigner, svsDoSign, svsAddCC };

// What the workflow process tells the dialog; nothing owned.
struct TOrviWorkflowActionParam
{
    TOrviRunSpecManager *RunSpecManager = nullptr;
    TOrviSimpleWorkflowDefine *WorkflowDefine = nullptr;
    TOrviWorkflow *Workflow = nullptr;
    TOrviSimpleWorkActionViewStyle WorkActionViewStyle = svsAddSigner;
    TOrviWorkflowTask *NextTask = nullptr;
    const QStringList *DefTaskSingerList = nullptr;
    bool IsEndTask = false;
    bool IsTaskWorkFlow = false;
    QString Caption;
};

class TWorkflowActionView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TWorkflowActionView(QWidget *AOwner = nullptr);
    ~TWorkflowActionView() override;

    // Shows the dialog; on OK AActionList takes the actions (none when the
    // panels asked for nothing). True when a list was built.
    static bool Execute(const TOrviBizPageService &ABizPageService, const TOrviWorkflowActionParam &AWorkflowParam,
                        std::unique_ptr<TOrviActionList> &AActionList);

    void ApplyActionParam(const TOrviWorkflowActionParam &AParam);
    // The dialog's state as actions; none for an empty list.
    std::unique_ptr<TOrviActionList> BuildActionList() const;
    // False (after the hint) while the input is incomplete.
    bool CheckInput();

    QWidget *pnlSignResult = nullptr;
    QLabel *lblSignResult = nullptr;
    QComboBox *cbbSignResult = nullptr;
    QLabel *lblSignComment = nullptr;
    QPlainTextEdit *mmoSignComment = nullptr;
    QWidget *pnlCC = nullptr;
    TOrviSignerStrip *gridCCSigner = nullptr;
    QPushButton *btnAddCCSigner = nullptr;
    QPushButton *btnClearCCSigner = nullptr;
    QWidget *pnlFreedomWorkflowEnd = nullptr;
    QRadioButton *rbEndWorkflow = nullptr;
    QRadioButton *rbAddNextSigner = nullptr;
    QWidget *pnlAddSigner = nullptr;
    QLabel *lblAddNextSigner = nullptr;
    QComboBox *cbbSignType = nullptr;
    QLabel *lblEndCondition = nullptr;
    QComboBox *cbbEndCondition = nullptr;
    QLabel *lblPartNumber = nullptr;
    QDoubleSpinBox *edtPartNumber = nullptr;
    QLabel *lblPercentUnit = nullptr;
    QCheckBox *chkSendEmail = nullptr;
    QCheckBox *chkSendSMS = nullptr;
    QLabel *lblSigner = nullptr;
    TOrviSignerStrip *gridReviewSigner = nullptr;
    QPushButton *btnAddReviewSigner = nullptr;
    QPushButton *btnClearReviewSigner = nullptr;
    QWidget *toolBar1 = nullptr;
    QPushButton *btnAddNextSigner = nullptr;
    QPushButton *btnDelSigner = nullptr;
    QPushButton *btnAddCC = nullptr;
    QPushButton *btnDelCC = nullptr;
    QWidget *pnlDlg = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QMenu *pmDelSigner = nullptr;

    // Moves or swaps a dragged name (see the .cpp); public for the strips'
    // callers and tests alike.
    void DropSigner(TOrviSignerStrip &ASource, int ASourceCol, TOrviSignerStrip &ATarget, int ATargetCol);
    // Picks signers from the definition's user source into AList; false
    // without a source or when the pick was cancelled.
    bool SelectSigners(QStringList &AList, bool IsMultiSelect);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreatePanels();
    QWidget *CreateSignResultPanel();
    QWidget *CreateCCPanel();
    QWidget *CreateFreedomEndPanel();
    QWidget *CreateAddSignerPanel();
    QWidget *CreateToolBar();
    QWidget *CreateDlgPanel();
    void ConnectEvents();
    void ConnectStrip(TOrviSignerStrip &AStrip);
    static void ShownErrors(const std::function<void()> &APick);
    void LoadNotifyFlags();
    void FillSignTypes();
    void ShowAsAddSigner(int ASignType);
    void ShowAsSign();
    void ApplyTaskMode();
    void ArrangeLayout();
    void ArrangeNotifyComment();
    void StackPanels();
    void ArrangeSignTypeRow();
    void UpdatePartNumberLabel();
    void ApplySignTypeTexts();
    void SignResultChanged();
    void SignTypeChanged();
    void EndConditionChanged();
    void ShowAddSigner(bool IsShow);
    bool SelectListSigners(const TOrviQueryFuncDataSrc &ASource, QStringList &AList, bool IsMultiSelect);
    void AddSelectedSigners(TOrviSignerStrip &AStrip);
    void SelectSingleReviewSigner();
    bool IsCurStateNotify() const;
    bool IsAgreeSelected() const;

    bool FIsAddNextSignner = false;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    TOrviSimpleWorkflowDefine *FWorkflowDefine = nullptr;
    TOrviWorkflow *FWorkflow = nullptr;
    TOrviWorkflowTask *FNextTask = nullptr;
    const QStringList *FDefTaskSingerList = nullptr;
    bool FIsInTask = false;
    bool FIsEndTask = false;
    bool FIsSaveSigner = false;
    bool FIsNotifyCommentArranged = false;
    TOrviSignerStrip *FMenuStrip = nullptr;
};
