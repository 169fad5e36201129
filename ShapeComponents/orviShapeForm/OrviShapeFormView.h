#pragma once
// The page of a business form whose template was designed as a shape form
// ("application/x-orvi-shapeform+json"): the template's style file is its
// shape document (the built-in about document for the template "about"
// when it has none). Every control reports to the view's event repeater;
// a control with a privilege is enabled only for a user who may create or
// edit the form and holds that privilege. The page's minimum size follows
// the document, and the view fits itself to it as far as the screen
// allows, scrolling beyond that. Main thread.

#include "OrviBaseShapeFormView.h"

class QAction;
class QScrollArea;
class QToolBar;
class QToolButton;

class TOrviShapeFormView : public TOrviBaseShapeFormView
{
    Q_OBJECT
public:
    explicit TOrviShapeFormView(QWidget *AOwner = nullptr);
    ~TOrviShapeFormView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-shapeform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("shapeFormView"); }

    QWidget *GetMainToolBarCtrl() override;
    // "sysLocked" true, "sysReadOnly" false, "sysFormID" the form's id as
    // text; other names are the business view's.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // The page's update-window notice repaints the draw panel.
    void InitPageEvents(TOrviPageEvents &APageEvents) override;
    void UnhookAppEvents() override;
    // The panel takes its document's size first.
    bool ShowDlg() override;
    // The client grows or shrinks so that the panel fits the document,
    // unless that passes the screen less 100 pixels either way: then the
    // panel keeps the document's size at (0, 0) and the view scrolls.
    void AutoSize() override;

    // The main tool bar, hidden at first, as are its items; the base view
    // decides which show and handles them. The save and export items drop
    // down their entries; the save entries carry their kind (0, 1, 2) as data.
    QToolBar *toolBarComm;
    QToolButton *btnDoSave;
    QAction *btnSave;
    QAction *btnSaveAndNew;
    QAction *btnSaveAndExit;
    QAction *btnNewForm;
    QToolButton *btnExport;
    QAction *btnExportExcel;
    QAction *btnExportCSV;

protected:
    void UpdateShapeStyle(const QString &AStyleData) override;
    // The template's caption, else its name.
    void UpdateDisplayCaption() override;
    // With a left bar and a catalogue id, the left bar shows the catalogue.
    void ApplyCatalogStyle() override;

private:
    void CreateToolBar();
    void ApplyPrivileges();
    void UpdateConstraints();
    void Unhook();

    QScrollArea *FScrollBox;
    QAction *FDoSaveItem = nullptr;
    QAction *FExportItem = nullptr;
    TOrviPageEvents *FPageEvents = nullptr;
};

void RegisterShapeFormView();
