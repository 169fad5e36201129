#pragma once
// "分类树定义": the editor of a form list's category trees, in place. The
// left grid lists the groups (one tree each: caption, height and unit) and
// the width of the tree panel; the right panel edits the shown group: its
// tree data interface, the list fields bound to the tree (one row per
// bindable field, the bound ones on top in item order) and its flags.
// Every edit goes straight into the definition, sets TemplateChanged and
// calls OnChanged. Hosts embed it without its OK/Cancel panel; Execute runs
// it as a dialog of its own. Main thread only.

#include "OrviBizPageServiceView.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TOrviDataSpecHelper;
class TOrviField;
class TOrviSortTreeDefine;
class TOrviSortTreeGroupDefine;
class TOrviUserTemplate;
class TVornDataGrid;
template <class T>
class TOrviGridAppendController;

class TSortTreeDefineView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    using TFieldList = std::vector<TOrviField *>;

    static inline const QString NodeKeyText = QStringLiteral("树节点索引");
    static inline const QString NodeCaptionText = QStringLiteral("树节点标题");

    explicit TSortTreeDefineView(QWidget *AOwner = nullptr);
    ~TSortTreeDefineView() override;

    // Everything borrowed; the first group is shown.
    bool InitView(TOrviUserTemplate *ASortTreeOwner, TOrviSortTreeDefine *ASortTreeDefine,
                  const TFieldList *ABindFiledList, TOrviDataSpecHelper *ADataSpecHelper);
    // The editor as a modal dialog; true when it closed with OK.
    static bool Execute(TOrviUserTemplate *ASortTreeOwner, const TOrviBizPageService &ABizPageService,
                        const TFieldList *ABindFiledList, TOrviDataSpecHelper *ADataSpecHelper,
                        TOrviSortTreeDefine *ASortTreeDefine);

    void VisiblePanel(bool ACheck);
    // The shown group has no data interface text.
    bool CheckIsEmpty() const;
    bool CheckSave() const { return true; }
    bool Save();
    // The bindable fields changed: the field rows are rebuilt.
    void UpdateBindFieldGrid();
    TOrviSortTreeGroupDefine *CurrentGroup() const { return FCurSortTreeGroupDefine; }

    bool FTemplateChanged = false;
    std::function<void()> FOnChanged;

    TVornDataGrid *gridSortDefine = nullptr;
    TVornDataGrid *gridTree = nullptr;
    QLineEdit *edtWidth = nullptr;
    QWidget *pnlSortTreeGroupDefine = nullptr;
    QLineEdit *edtBtnDataSpecSrc = nullptr;
    QToolButton *btnDataSpecSrc = nullptr;
    QCheckBox *chkMultiFieldFilter = nullptr;
    QCheckBox *chkMultiSelect = nullptr;
    QCheckBox *chkHideRootAllNode = nullptr;
    QCheckBox *chkCascadeQuery = nullptr;
    QLineEdit *edtExplandLevel = nullptr;
    QWidget *pnlOKClick = nullptr;

protected:
    // Closing a changed dialog asks whether to keep the edits.
    void done(int AResult) override;

private:
    QWidget *CreateGroupPanel();
    QWidget *CreateTreePanel();
    void CreateToolBar(QWidget &AOwner);
    void CreateOkPanel();
    void InitGridController();
    void FillFieldRows();
    void ShowGroup(int ARow);
    void ShowDataSrcCaption();
    void ShowBindings();
    void TreeCellChanged(int ACol, int ARow);
    void TickRow(int ARow, bool AChecked);
    void KeepFirstTicked();
    void RebuildItems();
    void GroupCellChanged(int ACol, int ARow);
    void FlagClicked(QCheckBox &ABox);
    void ExplandLevelEdited();
    void WidthEdited();
    void PickDataSrc();
    void AddGroup();
    void DeleteGroups();
    void MoveGroup(bool IsUp);
    bool RowTicked(int ARow) const;
    TOrviField *RowField(int ARow) const;
    void Changed();

    int FColChecked = 0;
    int FColMatch = 0;
    int FColDestField = 0;
    int FColLevel = 0;
    int FColTreeSrcValueType = 0;
    static constexpr int FColCaption = 1;
    static constexpr int FColUnit = 2;
    static constexpr int FColHeight = 3;
    int FLastRow = 0;
    TOrviUserTemplate *FSortTreeOwner = nullptr;
    std::unique_ptr<TOrviGridAppendController<TOrviSortTreeGroupDefine>> FGridCtrllor;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviSortTreeDefine *FSortTreeDefine = nullptr;
    TOrviSortTreeGroupDefine *FCurSortTreeGroupDefine = nullptr;
    const TFieldList *FBindFiledList = nullptr;
    // The question on closing is asked once per close.
    bool FClosing = false;
};
