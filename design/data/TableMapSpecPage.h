#pragma once
// "填写规范": the current field's data interface (picked in the selection
// view) and its settings by kind: the bindings of the interface's
// parameters, what a list select fills into the table, how a tree select,
// an auto number or a drop list behaves. A data source that got an
// interface of another kind is marked (its Tag) until the interface's
// defaults are copied into it on the next refresh.

#include <functional>
#include <memory>

class IOrviTemplateFuncInfo;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QString;
class QTabWidget;
class QToolButton;
class QWidget;
class TOrviAutoCodeQueryDataSrc;
class TOrviDataSpecParamBindHelper;
class TOrviDropListQueryDataSrc;
class TOrviFieldMap;
class TOrviFieldParamManager;
class TOrviListSelectSpecSrc;
class TOrviQueryFuncDataSrc;
class TOrviTableMapListAssignHelper;
class TOrviTreeQueryDataSrc;
class TTableMapFieldPages;
class TVornDataGrid;

class TTableMapSpecPage
{
public:
    TTableMapSpecPage(TTableMapFieldPages &APages, QTabWidget &APageControl);
    ~TTableMapSpecPage();

    QWidget &Page() const { return *FPage; }
    void Refresh(TOrviFieldMap *AField);
    // None empties the field's interface; another interface replaces the
    // field's data source.
    void DataSpecSelected(const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption);
    // Every field bound to the interface takes its new identity and captions.
    void DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);

private:
    void CreateTopRow();
    void CreateSpecPage();
    QWidget *CreateListSelectTab();
    QWidget *CreateTreeTab();
    void ConnectKindControls();
    void ConnectListSelectControls();
    void ConnectTreeControls();
    template <class TSrc>
    void OnKindEdit(QCheckBox *ABox, std::function<void(TSrc &, bool)> AEdit);
    template <class TSrc>
    void EditKind(const std::function<void(TOrviFieldMap &, TSrc &)> &AEdit);

    void ShowNone();
    void ShowKindTab(QWidget *ATab);
    void ShowAutoCode(TOrviFieldMap &AField, TOrviAutoCodeQueryDataSrc &ASrc);
    void ShowDropList(TOrviFieldMap &AField, TOrviDropListQueryDataSrc &ASrc);
    void ShowListSelect(TOrviFieldMap &AField, TOrviListSelectSpecSrc &ASrc);
    void ShowTree(TOrviFieldMap &AField, TOrviTreeQueryDataSrc &ASrc);
    void ShowRestricted(int AInputMode);
    void ShowParams(TOrviQueryFuncDataSrc &ASrc, const QString &ACaption, TOrviFieldParamManager *AParams);
    // Fills the parameter tab with the data source's bindings and brings it to front.
    void ShowParamTab(TOrviQueryFuncDataSrc &ASrc, TOrviFieldParamManager &AParams);
    void Attach(TOrviFieldMap &AField, const IOrviTemplateFuncInfo &AFuncInfo);
    // The interface's definition is fetched again.
    void RefreshSpec();
    bool CanRefreshSpec() const;
    void ExpandLevelEdited(const QString &AText);
    void UpdateRowButtons();

    TTableMapFieldPages &FPages;
    std::unique_ptr<QWidget> FPage;
    std::unique_ptr<TOrviDataSpecParamBindHelper> FParamBindHelper;
    std::unique_ptr<TOrviTableMapListAssignHelper> FDataSpecAssignValueHelper;
    QLineEdit *edtBtnDataSpec = nullptr;
    QToolButton *btnDataSpec = nullptr;
    QToolButton *btnRefreshSpec = nullptr;
    QStackedWidget *pgcDataSpecConfig = nullptr;
    QWidget *tsNoSpec = nullptr;
    QWidget *tsSpec = nullptr;
    QLabel *lblSpecDesc = nullptr;
    QWidget *pnlCustomFill = nullptr;
    QToolButton *btnDeleteRow = nullptr;
    QToolButton *btnMoveRowUp = nullptr;
    QToolButton *btnMoveRowDown = nullptr;
    QAction *actMoveRowUp = nullptr;
    QAction *actMoveRowDown = nullptr;
    QTabWidget *pgcCustomFill = nullptr;
    QWidget *tsParamBind = nullptr;
    QWidget *tsCustomFill = nullptr;
    QWidget *tsTreeConfig = nullptr;
    QWidget *tsAutoCode = nullptr;
    QWidget *tsDropList = nullptr;
    TVornDataGrid *gridParamBind = nullptr;
    TVornDataGrid *gridCustomFill = nullptr;
    QCheckBox *chkMultiSelect = nullptr;
    QComboBox *cbbInputMode = nullptr;
    QCheckBox *chkRestricted = nullptr;
    QCheckBox *chkAutoExpand = nullptr;
    QLineEdit *edtExpandLevel = nullptr;
    QCheckBox *chkReturnPath = nullptr;
    QCheckBox *chkTreeAllowInput = nullptr;
    QCheckBox *chkOnlyLeaf = nullptr;
    QLineEdit *edtDelimiter = nullptr;
    QCheckBox *chkCreateOnSave = nullptr;
    QCheckBox *chkDropAllowInput = nullptr;
};
