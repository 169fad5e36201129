#pragma once
// The parameters of a data interface or of a query statistics template,
// one grid row each (row k shows parameter k - 1 and carries it as its row
// data): name, caption, type, must-fill flag, default value and the data
// interface that supplies the parameter's values. Hosts embed the view,
// hand it their parameter list (borrowed, edited in place) and hear of
// changes through the events. Main thread.

#include "OrviBizPageServiceView.h"

#include <functional>
#include <memory>

class IOrviTemplateFuncInfo;
class QPushButton;
class QToolBar;
class QToolButton;
class TOrviDataSpecHelper;
class TOrviFieldParam;
class TOrviFieldParamManager;
class TVornDataGrid;

class TFieldParamView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TFieldParamView(QWidget *AOwner = nullptr);
    ~TFieldParamView() override;

    // Also loads the page's catalogue of data interfaces, which captions
    // the data interface column; its failure is raised.
    void InitBizPageService(const TOrviBizPageService &ABizPageService) override;
    // Keep the list (borrowed; the host keeps it alive while shown) and
    // refill the grid. Hosts call them after loading or replacing the list.
    void InitParamView(TOrviFieldParamManager *AParamManager);
    void UpdateParamView(TOrviFieldParamManager *AParamManager);
    // Names (not empty, unique ignoring case), then captions while their
    // column shows. A failure answers false; only with an OnCheckParamError
    // handler is it reported (the cell made current, the hint shown).
    bool CheckParamInfo();
    // Ends editing in the grid; hosts call it before reading the list.
    void FinishEdit();
    void VisibleCaptionCol(bool AVisible);
    void VisibleDataSpecCol(bool AVisible);
    // Shows or hides the bar under the grid.
    void SetToolBar(bool AVisible);

    std::function<void()> OnCheckParamError;
    // A parameter that had a name was renamed.
    std::function<void(const QString &ANewStr, const QString &AOldStr)> OnParamNameChanged;
    // A cell was edited, a parameter deleted or moved.
    std::function<void()> OnChanged;

    QToolBar *ToolBar1;
    QToolButton *btnAdd;
    QToolButton *btnDel;
    QToolButton *btnParamUp;
    QToolButton *btnParamDown;
    TVornDataGrid *gridParam;
    QWidget *pnlFieldBar;
    QPushButton *btnClose;

private:
    void CreateToolBar();
    void CreateParamGrid();
    void FillParamGrid();
    void WriteParamRow(int ARow, TOrviFieldParam &AParam);
    void WriteDataSpecCell(int ARow, const TOrviFieldParam &AParam);
    TOrviFieldParam *RowParam(int ARow) const;
    void ParamCellChanged(int ACol, int ARow);
    void ParamNameEdited(int ARow, TOrviFieldParam &AParam);
    void AddParam();
    void DeleteParams();
    // ADelta -1 moves the current parameter up, 1 down.
    void MoveParam(int ADelta);
    // The first failing cell and its hint; no hint when every row passes.
    QString FindParamError(int &ACol, int &ARow);
    void PickDataSpec();
    void DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo);
    void Changed() const;

    TOrviFieldParamManager *FParamManager = nullptr;
    // The catalogue and the picker of data interfaces, made with the page service.
    std::unique_ptr<TOrviDataSpecHelper> FSpecHelper;
};
