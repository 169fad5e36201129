#pragma once
// The editor pages of a chart on a sheet: borderless dialogs, each editing
// one chart shape that it never owns, embedded in the wizard and dialogs
// that edit charts. A page remembers the chart's JSON text from the moment
// the chart was given, so that a host can ask whether it changed. Main
// thread only.

#include "OrviBaseDlg.h"

#include <QtCore/QString>

namespace GxShapeBases {
class TGxGridChartShape;
} // namespace GxShapeBases

class TfrmGridChartEditorPage : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TfrmGridChartEditorPage(QWidget *AOwner = nullptr);
    ~TfrmGridChartEditorPage() override;

    GxShapeBases::TGxGridChartShape *Shape() const { return FShape; }
    // The same chart again does nothing. Otherwise the snapshot is taken
    // (emptied for none) and ShapeChanged runs inside the update bracket.
    void SetShape(GxShapeBases::TGxGridChartShape *AValue);
    const QString &ShapeJsonSnapshoot() const { return FShapeJsonSnapshoot; }

    // The chart's JSON differs from the snapshot.
    bool GetIsChanged() const override;
    bool Save() override { return false; }
    // A page never sets the dialog's changed flag, so closing asks nothing.
    void DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose) override;

protected:
    virtual void ShapeChanged(GxShapeBases::TGxGridChartShape *AShape) { (void)AShape; }

private:
    GxShapeBases::TGxGridChartShape *FShape = nullptr;
    QString FShapeJsonSnapshoot;
};

// Holds a dialog's update bracket for a block.
class TOrviDlgUpdateBracket
{
public:
    explicit TOrviDlgUpdateBracket(TOrviBaseDlg &ADlg) : FDlg(ADlg) { FDlg.BeginUpdate(); }
    ~TOrviDlgUpdateBracket() { FDlg.EndUpdate(); }
    TOrviDlgUpdateBracket(const TOrviDlgUpdateBracket &) = delete;
    TOrviDlgUpdateBracket &operator=(const TOrviDlgUpdateBracket &) = delete;

private:
    TOrviBaseDlg &FDlg;
};

// APage, borderless and visible, fills AParent (before anything AParent's
// box layout already holds).
void EmbedEditorPage(QWidget &AParent, TfrmGridChartEditorPage &APage);
// Raises "窗体中已经有一个Editor Page，不能重复创建。" when a child of APanel
// already is an editor page.
void CheckNoEditorPageIn(const QWidget &APanel);

// A page of the class owned by AForm and filling it.
template <class TPage>
TPage &CreateEditorPageInForm(QWidget &AForm)
{
    auto *page = new TPage(&AForm);
    EmbedEditorPage(AForm, *page);
    return *page;
}

// The same in a panel, which may hold one editor page only.
template <class TPage>
TPage &CreateEditorPageInPanel(QWidget &APanel)
{
    CheckNoEditorPageIn(APanel);
    auto *page = new TPage(&APanel);
    EmbedEditorPage(APanel, *page);
    return *page;
}
