#pragma once
// "数据项设置": the wizard that turns cells selected on a template's sheet
// into data definitions: fields of the master table (their captions from
// the title cells beside them), a new or extended vertical or horizontal
// detail table, or a new cross table. Its pages (tabs hidden) go
//   master: "主表数据项筛选" → "数据项设置"
//   detail: "明细表数据项筛选" → "确定明细表" → "数据项设置"
//   cross:  "交叉表" → "确定明细表" → "数据项设置"
// and the last one embeds the table map editor for the final edits.
// Nothing reaches the template before "完成", which records the result as
// one step of the designer's command facade, with what the editor's commit
// changes outside the template (cell locks, data interfaces); the data
// interfaces are backed up on the first visit of the last page and put back
// when the user goes back from it or cancels. Main thread only.

#include "ApiView.h"
#include "OrviBizClass.h"
#include "OrviResourceRule.h"

#include <QtCore/QRect>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TGxCell;
class TGxCustomGrid;
class TGxGridSelection;
class TOrviDataSpecHelper;
class TOrviFormGridManager;
class TOrviSheetInfoList;
class TOrviTableMap;
class TOrviTableMapSaveCmd;
class TOrviTemplateFunctions;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
class TTableMapView;

class TDycTableView : public TApiView
{
    Q_OBJECT
public:
    explicit TDycTableView(QWidget *AOwner = nullptr);
    ~TDycTableView() override;

    // AFillDirection says what is defined: lfdNone master fields, lfdVect a
    // detail table, lfdCross a cross table. A selection that clashes with
    // the template's tables opens nothing (the hint says why). True when
    // the wizard finished and the template changed. All borrowed.
    static bool Execute(TOrviDataSpecHelper *ADataSpecHelper, TOrviUserTemplate *ATemplate,
                        const TOrviBizPageService &ABizPageService, TOrviUserTemplateCommandHelper *ATemplateCommandHelper,
                        TOrviFillDirection AFillDirection, TGxGridSelection &ASelection, TOrviFormGridManager *AGridList,
                        TOrviSheetInfoList *ASheetInfoList);

    // The first page of the kind.
    void InitView(TOrviFillDirection AFillDirection);

    // Null before the last page was first shown.
    TTableMapView *TableMapView() const { return FTableMapView; }

private:
    enum class TPage { Master, Detail, Cross, TableName, Fields };

    // Construction (DycTableView.cpp).
    void CreateControls();
    void CreateMasterPage();
    void CreateDetailPage();
    void CreateCrossPage();
    void CreateTableNamePage();
    QWidget *AddPage(const char *AName);

    // Navigation (DycTableView.cpp).
    void NextClick();
    void PriorClick();
    void Finish();
    void ShowPage(TPage APage);
    void ShowFieldPage();
    void CreateTableMapView();
    void RestoreFunctions() const;
    void ReapplySelection();
    TPage CurrentPage() const;

    // The selection and the tables built from it (DycTableViewBuild.cpp).
    static bool CheckSelection(const TOrviUserTemplate &ATemplate, TOrviFillDirection AFillDirection,
                               TGxCustomGrid &AGrid, const std::vector<QRect> &ARanges);
    static bool CheckTableClash(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, const QRect &ARange);
    bool IsOneMainCell() const;
    void BuildMasterTable();
    TGxCell *MasterValueCell(TGxCell &ATitle) const;
    void BuildDetailTable();
    void BuildVertTable(QRect ARange);
    void BuildHorzTable(QRect ARange);
    void BuildCrossTable();
    class TCaptionSet;
    // The captions new fields must differ from: the working table's.
    TCaptionSet WorkingCaptions() const;
    void AddCrossTitles(const QRect &AData, int AFrom, int ATo, bool IsCols, const QString &ABareCaption,
                        const TCaptionSet &ACaptions);
    std::unique_ptr<TOrviTableMap> NewSelectTable() const;
    // A new field at ACol, ARow of the table, captioned and typed by the
    // title cell (none: a title outside the sheet); answers its caption.
    QString AddTitledField(TOrviTableMap &ATable, const TCaptionSet &ACaptions, const TGxCell *ATitle, int ACol,
                           int ARow) const;

    // "确定明细表" (DycTableViewBuild.cpp).
    void EnterTableNamePage();
    bool DecideTargetTable();
    bool AppendToChosenTable();
    // The hint when the name clashes, else empty.
    QString TableNameClash(const QString &AName) const;
    QString FreeTableName(const QString &ABase) const;
    void ShowNameHint(const QString &AText);

    std::unique_ptr<TOrviTemplateFunctions> FBakTemplateFunctions;
    TOrviUserTemplateCommandHelper *FTemplateCommandHelper = nullptr;
    TOrviSheetInfoList *FSheetInfoList = nullptr;
    TOrviFormGridManager *FGridList = nullptr;
    TOrviTableMap *FSrcTableMap = nullptr;
    std::unique_ptr<TOrviTableMap> FSelectFieldList;
    std::unique_ptr<TOrviTableMap> FOperateTableMap;
    TOrviUserTemplate *FTemplate = nullptr;
    TTableMapView *FTableMapView = nullptr;
    TOrviFillDirection FDefFillDirection = lfdNone;
    std::vector<QRect> FSelectRangeList;
    TGxCustomGrid *FTableMapedGrid = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviBizPageService FBizPageService;
    bool FIsFirst = true;
    // "确定明细表" proposes a name (and the tables to extend) on its next visit.
    bool FIsTableNameFresh = true;
    std::unique_ptr<TOrviTableMapSaveCmd> FSaveChange;

    QStackedWidget *pgcMain = nullptr;
    QRadioButton *rbLeftTitle = nullptr;
    QRadioButton *rbTopTitle = nullptr;
    QRadioButton *rbManualName = nullptr;
    QCheckBox *chkOnlyTextCell = nullptr;
    QRadioButton *rbTopCaption = nullptr;
    QRadioButton *rbLeftCaption = nullptr;
    QCheckBox *chkDetailExtend = nullptr;
    QCheckBox *chkDetailHoriExtend = nullptr;
    QSpinBox *seTopTitleRows = nullptr;
    QSpinBox *seLeftTitleCols = nullptr;
    QSpinBox *seBottomTitleRows = nullptr;
    QSpinBox *seRightTitleCols = nullptr;
    QCheckBox *chkCrossExtend = nullptr;
    QCheckBox *chkCrossHoriExtend = nullptr;
    QLineEdit *edtTableName = nullptr;
    QRadioButton *rbNewTable = nullptr;
    QRadioButton *rbAppendTable = nullptr;
    QComboBox *cbbTables = nullptr;
    QLabel *lblHint = nullptr;
    QWidget *tsFields = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrior = nullptr;
    QPushButton *btnNext = nullptr;
};
