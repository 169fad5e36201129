#pragma once
// The table a drop list or tree select reads from, and its filter, as the
// two designers edit them alike: a read-only table box whose double click
// or button opens the table picker (the owner template's tables under
// "本模板" for an interface of a form template, else the catalogue over a
// template buffer), and the filter page: an expression (the expression
// editor with the interface's parameters) or one filter row per field of
// the table. Owned by its designer, whose widgets it makes. Main thread.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TExpressView;
class TOrviDataSpecDesignBaseView;
class TOrviDataSpecFilterManager;
class TOrviFieldParamManager;
class TOrviTableMap;
class TOrviUserTemplate;
class TOrviUserTemplateBuffer;
class TTableSelectView;
class TVornDataGrid;

class TOrviDataSpecTableSource : public QObject
{
    Q_OBJECT
public:
    // AParams: the interface's parameters, which the expression may use.
    TOrviDataSpecTableSource(TOrviDataSpecDesignBaseView &ADesigner, TOrviFieldParamManager &AParams);
    ~TOrviDataSpecTableSource() override;

    // The table box with its button, as one row.
    QWidget *CreateTableRow(QWidget &AParent);
    // "表达式过滤"/"过滤项" (AExpressionCaption names the first) over the
    // expression page (with the parameter panel) and the filter grid.
    QWidget *CreateFilterPage(QWidget &AParent, const QString &AExpressionCaption);

    TOrviTableMap *Table() const { return FSrcTable; }
    TOrviUserTemplate *Template() const { return FTemplate; }
    // The captions of the table's fields in field order; none without a table.
    QStringList FieldCaptions() const;

    // Takes a stored path's table over. False, after the warning for a
    // path the buffer cannot resolve, when no table was found.
    bool LoadTable(const QString &ATablePath);
    // The path to store: "本模板…" for an interface of a form template.
    QString TablePath() const;
    void LoadFilter(TOrviDataSpecFilterManager &AFilter);
    void SaveFilter(TOrviDataSpecFilterManager &AFilter);
    bool IsExpressionFilter() const;

    // Opens the picker below the table box.
    void PickTable();
    void StopEdit();
    // "自定义参数.<old>" becomes "自定义参数.<new>" in the expression.
    void RenameParam(const QString &ANewName, const QString &AOldName);

    // A table other than the current one was taken over.
    std::function<void()> OnTableChanged;
    // A user edit of the table or the filter.
    std::function<void()> OnChanged;
    // The expression page is shown: its parameter panel wants the editor.
    std::function<void(QWidget &AParamPanel)> OnShowParamPanel;

    QLineEdit *edtTable = nullptr;
    QPushButton *btnTable = nullptr;
    QRadioButton *rbExpression = nullptr;
    QRadioButton *rbItems = nullptr;
    QStackedWidget *pgcFilter = nullptr;
    QPlainTextEdit *mmoFilter = nullptr;
    QPushButton *btnEditFilter = nullptr;
    QWidget *pnlParam = nullptr;
    TVornDataGrid *gridFilter = nullptr;

private:
    void CreateFilterGrid(QWidget &AParent);
    void TakeOverTable(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable);
    bool ResolveTablePath(const QString &ATablePath, TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATable);
    void ShowFilterPage(bool AExpression);
    void EditExpression();
    void ClearRowFilter();
    void Changed();
    TOrviUserTemplateBuffer &UserTemplateBuffer();
    TTableSelectView &TableSelectView();

    TOrviDataSpecDesignBaseView &FDesigner;
    TOrviFieldParamManager &FParams;
    TOrviTableMap *FSrcTable = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    std::unique_ptr<TTableSelectView> FTableSelectView;
    std::unique_ptr<TOrviUserTemplateBuffer> FUserTemplateBuffer;
    TExpressView *FExpressView = nullptr;
    bool FIsFilling = false;
};
