#pragma once
// The expression editor: the tables and fields an expression may use, the
// catalogues of the expression type (TOrviExpressionManager), the functions
// that suit a chosen field, custom or event parameters, an operator
// toolbar and a number pad. Clicks build the expression in the memo; the
// caller reads it back with ExpressStr. In quick-edit mode the dialog
// walks through the items of a TOrviExpressionQuick. Closing only hides
// the dialog, which its owner reuses and frees.
//
// Tree nodes keep their kind in Qt::UserRole ("Temp", "T", "F") and what
// they hold (template, table, field, catalogue or entry) in NodeObjectRole.

#include "OrviBizPageServiceView.h"
#include "OrviExpressionManager.h"

#include <functional>
#include <memory>

class IOrviBizClass;
class IOrviBizTemplate;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TOrviEventParamDefineList;
class TOrviExpressionQuick;
class TOrviField;
class TOrviFieldParam;

class TExpressView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    static constexpr int NodeObjectRole = Qt::UserRole + 1;
    static constexpr int NodeImageRole = Qt::UserRole + 2;

    explicit TExpressView(QWidget *AOwner = nullptr);
    ~TExpressView() override;

    void InitView(bool IsCreateParamNode);
    void InitView(bool IsCreateParamNode, TOrviExpressionType ADefExpressionType);

    TOrviExpressionType ExpressionType() const { return FExpressionType; }
    void SetExpressionType(TOrviExpressionType AValue);
    // The memo's text without surrounding blanks and line breaks.
    QString ExpressStr() const;
    void SetExpressStr(const QString &AValue);
    void InsertExpressionStr(const QString &AOptionStr);

    IOrviBizTemplate *SelfTemplate() const { return FSelfTemplate; }
    void SetSelfTemplate(IOrviBizTemplate *AValue) { FSelfTemplate = AValue; }
    bool IsShowFieldNewOld() const { return FIsShowFieldNewOld; }
    void SetIsShowFieldNewOld(bool AValue) { FIsShowFieldNewOld = AValue; }
    bool IsBindFieldFuncs() const { return FIsBindFieldFuncs; }
    void SetIsBindFieldFuncs(bool AValue);
    bool ExtratFieldProp() const { return FExtratFieldProp; }
    void SetExtratFieldProp(bool AValue) { FExtratFieldProp = AValue; }
    TOrviExpressionManager *ExpressionManager() const { return FExpressionManager.get(); }

    // Reloads the catalogues when the manager exists.
    void SetOnAdjustExpressionList(std::function<void(TOrviExpressionManager &)> AValue);
    std::function<int(const IOrviBizClass &)> OnGetTableNodeImageEvent;
    std::function<bool(const IOrviBizTemplate &, QString &AAlias)> OnGetTemplateAlias;
    std::function<bool(const IOrviBizClass &, const IOrviBizClass *&AReplacement)> OnAdjustShowTable;
    std::function<void(QTreeWidget &, QTreeWidgetItem &)> OnTablePropNodeDBClickEvent;

    void ClearSelectData(bool IncludeCustomParam);
    void UpdateSelectData(QTreeWidget &ATreeView, const IOrviBizTemplate &ATemplate, const IOrviBizClass &ATable,
                          bool IsUpdateDataProp);
    void UpdateSelectData(const IOrviBizTemplate &ATemplate, const IOrviBizClass &ATable);
    void UpdateSelectData(const IOrviBizClass &ATable, const QString &ATableAlias);
    void UpdateSelectData(const IOrviBizTemplate &ATemplate, bool IsIndcludeSubClass);
    QTreeWidgetItem *FindTemplateNode(QTreeWidget &ATreeView, const IOrviBizTemplate &ATemplate,
                                      bool IsUpdateDataProp);
    void UpdateTableDataProps(QTreeWidgetItem &AParentNode, const IOrviBizClass &ATable);
    void DeleTableListNode(const void *ADeleTag);
    void UpdateCustomParamData(const std::vector<TOrviFieldParam *> *AParamList);
    void UpdateEventParamData(const TOrviEventParamDefineList *AParamList);
    void UpdateShutCutFuncView(QTreeWidgetItem *AFieldNode);

    QString GetFieldNodeExpression(const QTreeWidgetItem &AFieldNode) const;
    QString GetNodeExpression(const QTreeWidgetItem &ANode) const;
    bool GetFieldInExpression(TOrviField *&AField) const;
    void RememberDataSrcState();
    void RestoreDataSrcState();

    void HideToolBar();
    void UpdateExpressionPnlHeight(int AHeight);
    void UpdateExpressionPnlHeightOfType(TOrviExpressionType AExpressionType);

    void QuickEdit(TOrviExpressionQuick *AExpressionQuick);
    bool ShowDlg() override;

    // The drop-down texts of the search boxes for a typed text.
    QStringList TableSearchList(const QString &AText) const;
    QStringList FieldSearchList(const QString &AText) const;
    // Searches a text of the table box or of the field box.
    void SearchTable(const QString &AText);
    void SearchField(const QString &AText);

    // The same as TOrviExpressViewBuilder's.
    static bool BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService, bool IsShowParamNode,
                                 TExpressView *&AExpressView);

    QTreeWidget *tvTableList;
    QTreeWidget *tvCustomParam;
    QTreeWidget *tvFunc;
    QTreeWidget *tvFieldShortCutFunc;
    QTreeWidget *tvOption;
    QComboBox *cbbTable;
    QComboBox *cbbField;
    QPushButton *btnQueryObj;
    QPushButton *btnObjPropQuery;
    QPlainTextEdit *mmoDesc;
    QPlainTextEdit *mmoExpression;
    QWidget *pnlTable;
    QWidget *pnlSearch;
    QWidget *pnlExpression;
    QWidget *pnlBottom;
    QWidget *pnlNumber;
    QSplitter *spExpression;
    QCheckBox *chkQuick;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnNext;
    QPushButton *btnPrior;
    QTimer *tmrFocus;

    // A button of the toolbar, the pad or the bottom panel by its caption.
    QAbstractButton *Button(const QString &ACaption) const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    QWidget *CreateTableArea();
    QWidget *CreateCatalogArea();
    QWidget *CreateExpressionArea();
    void CreateNumberPad();
    QAbstractButton *AddButton(QWidget &AParent, const QString &ACaption);
    void ButtonClick(const QString &ACaption);
    void BindTrees();
    void LoadExpressionList();
    void ShowCatalog(QTreeWidgetItem *ANode);
    void ShowOptionDesc(QTreeWidgetItem *ANode);
    void PlaceNumberPad();
    void SetQuickMode(TOrviExpressionQuick *AExpressionQuick);
    void QuickMove(bool IsNext);
    void OptionDblClick(QTreeWidgetItem *ANode);
    void TableDblClick(QTreeWidgetItem *ANode);
    void ParamDblClick(QTreeWidgetItem *ANode);
    void FieldFuncDblClick(QTreeWidgetItem *ANode);
    void InsertBrackets();
    void InsertText();
    void ConfirmClick();
    // "验证表达式": the memo's text compiles ("语法正确!"), or the compiler's error.
    void CheckExpression();
    QString WrapSelection(const QString &AText) const;
    QTreeWidgetItem *AddTableNode(QTreeWidgetItem &AParent, const IOrviBizClass &ATable, bool IsUpdateDataProp);
    void SearchRange(const QString &AText, const QList<QTreeWidgetItem *> &ARows);

    QString FStoreSelectedPath;
    std::function<void(TOrviExpressionManager &)> FOnAdjustExpressionList;
    IOrviBizTemplate *FSelfTemplate = nullptr;
    QTreeWidgetItem *FFuncParentNode = nullptr;
    bool FIsCreateParamNode = false;
    std::unique_ptr<TOrviExpressionManager> FExpressionManager;
    TOrviExpressionQuick *FExpressionQuick = nullptr;
    bool FIsShowFieldNewOld = false;
    bool FIsBindFieldFuncs = true;
    bool FExtratFieldProp = false;
    TOrviExpressionType FExpressionType = etClientValue;
    bool FLastIsQuickNext = true;
};
