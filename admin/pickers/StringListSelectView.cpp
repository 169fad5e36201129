/*
 * Builds a dialog with a filter box above a tree grid, shows one row per string and reports the
 * current row as an index into the given list. Typing and the search button both run ApplyFilter,
 * which hides rows without removing them, so SelectIndex needs no mapping from visible to full
 * positions. The OK button and a double click meet in ConfirmSelect, which closes the dialog only
 * when some row is current. InitList has to run before the list is shown or filtered, since it
 * creates the rows.
 */
#include "StringListSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateScope.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TStringListSelectView::TStringListSelectView(QWidget *AOwner)
    : TApiView(AOwner), FFilterEdit(new QLineEdit(this))
{
    resize(360, 420);
    auto *layout = new QVBoxLayout(this);
    auto *filterBar = new QHBoxLayout;
    FFilterEdit->setObjectName(QStringLiteral("edtFilter"));
    FFilterEdit->setPlaceholderText(QStringLiteral("输入过滤值"));
    // The view sees the box's key presses first, so Up and Down can move through the list while
    // the focus stays in the box.
    FFilterEdit->installEventFilter(this);
    connect(FFilterEdit, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    auto *search = new QToolButton(this);
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setText(QStringLiteral("搜索"));
    connect(search, &QToolButton::clicked, this, [this] { ApplyFilter(); });
    filterBar->addWidget(FFilterEdit, 1);
    filterBar->addWidget(search);
    layout->addLayout(filterBar);
    auto *listPanel = new QWidget(this);
    FListView = TOrviVornGridNaviTreeView::CreateDef(*listPanel);
    FListView->setObjectName(QStringLiteral("FListView"));
    FListView->SetTreeIndent(30);
    // The coordinates are ignored: a left double click confirms whichever row is current.
    FListView->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            ConfirmSelect();
    };
    layout->addWidget(listPanel, 1);
    auto *buttons =
        TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("btnToolBar"), [this] { ConfirmSelect(); });
    layout->addWidget(buttons);
}

TStringListSelectView::~TStringListSelectView() = default;

bool TStringListSelectView::Select(const QString &ATitle, const QStringList &AStringList, int &ASelectIndex)
{
    TStringListSelectView view;
    view.InitList(ATitle, AStringList, ASelectIndex);
    const bool result = view.ShowDlg();
    // Written back on cancel as well, so a caller must look at the result before using the index.
    ASelectIndex = view.SelectIndex();
    return result;
}

void TStringListSelectView::InitList(const QString &ATitle, const QStringList &AStringList, int ASelectIndex)
{
    setWindowTitle(ATitle);
    {
        // The scope closes before SetCurRow below, so the current row is set on the finished list.
        const TOrviUpdateScope update(*FListView);
        FListView->Tree().Clear();
        for (const QString &entry : AStringList)
            FListView->Tree().AddNode(nullptr)->SetCaption(entry);
    }
    // An index of -1 is raised to 0 and picks the first row. There is no upper clamp here.
    FListView->SetCurRow(FListView->TreeRow() + qMax(ASelectIndex, 0));
}

void TStringListSelectView::ApplyFilter()
{
    const QString filter = FFilterEdit->text();
    int firstVisible = -1;
    for (int index = 0; index < FListView->Tree().Count(); ++index) {
        const int row = FListView->TreeRow() + index;
        const bool visible = filter.isEmpty() || FListView->Tree().Items(index)->Caption().contains(filter);
        FListView->SetRowVisible(row, visible);
        if (visible && firstVisible < 0)
            firstVisible = row;
    }
    // When nothing matches, the current row stays where it was although it is now hidden.
    if (firstVisible >= 0)
        FListView->ChangeCurrent(QPoint(FListView->TreeColumn(), firstVisible), true, true);
}

int TStringListSelectView::SelectIndex() const
{
    // With TreeRow() at 1, current row 4 is entry 3.
    return FListView->CurRow() - FListView->TreeRow();
}

bool TStringListSelectView::HasCurrentRow() const
{
    const int index = SelectIndex();
    return index >= 0 && index < FListView->Tree().Count();
}

void TStringListSelectView::ConfirmSelect()
{
    if (!HasCurrentRow()) {
        ShowHintMsg(QStringLiteral("请选择一项"), QStringLiteral("提示"));
        return;
    }
    done(mrOk);
}

void TStringListSelectView::MoveToVisibleRow(int AStep)
{
    // An empty list gives last = first - 1, so the loop below never runs.
    const int first = FListView->TreeRow(), last = first + FListView->Tree().Count() - 1;
    // Starts one step away and does not wrap: with no visible row left in that direction the
    // current row stays.
    for (int row = FListView->CurRow() + AStep; row >= first && row <= last; row += AStep)
        if (FListView->GetRowVisible(row))
            return FListView->ChangeCurrent(QPoint(FListView->TreeColumn(), row), true, true);
}

bool TStringListSelectView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FFilterEdit && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            MoveToVisibleRow(key == Qt::Key_Up ? -1 : 1);
            // Swallows the key so that the box does not handle it too; other keys go on to it.
            return true;
        }
    }
    return TApiView::eventFilter(AWatched, AEvent);
}
