#pragma once
// The fallback content layout (type "test"): a main area above one tab page
// "明细", with a splitter between them. The grid of the sheet docked "main"
// fills the main area, the grid of the sheet docked "tab1" the page; a
// missing sheet leaves its place empty. Main thread only.

#include "OrviFormContent.h"

class QSplitter;
class QTabWidget;

class TTestLayout : public TOrviFormContent
{
public:
    static QString GetLayoutType() { return QStringLiteral("test"); }

    TTestLayout(QWidget *AOwner, bool AIsDesignTime);
    ~TTestLayout() override;

    QString LayoutType() const override { return GetLayoutType(); }
    // The layout data is not read.
    void Build(const plat::JsonPtr &AData) override;

    QWidget *MainArea() const { return FMainArea; }
    QTabWidget *pgcSheet() const { return FPgcSheet; }
    QWidget *ts1() const { return FTs1; }
    QSplitter *splitterSheet() const { return FSplitterSheet; }

private:
    void PlaceGrid(const QString &ADockerName, QWidget &APlace);

    QSplitter *FSplitterSheet = nullptr;
    QWidget *FMainArea = nullptr;
    QTabWidget *FPgcSheet = nullptr;
    QWidget *FTs1 = nullptr;
};
