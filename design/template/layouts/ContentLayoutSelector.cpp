/*
 * Runs a dialog that records either a list row or a file name, then turns that record into a
 * content layout. The double click and the file button store their result in FSelectIndex or
 * FLoadFileName and close the dialog; Execute then lets BuildChosen read both, with a file name
 * taking precedence over the row. The static Build methods create a layout, let the initialiser
 * install it and then fill in its defaults, in that order.
 */
#include "ContentLayoutSelector.h"

#include "OneGridPageLayout.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace ContentLayoutSelectorParts {

// The position is the choice: BuildChosen switches on the row, so row 1 gives the main and detail
// layout and row 2 the main and page one. Reordering the texts needs the same change there.
const char *const LayoutItems[] = {"单表格", "多表格-单明细表", "多表格-多明细表"};

QWidget *WhitePanel(QWidget *AParent, const char *ATitle, const char *AText)
{
    auto *panel = new QWidget(AParent);
    // A child widget paints no background of its own by default, so without this the white palette
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto *layout = new QVBoxLayout(panel);
    if (ATitle)
        layout->addWidget(new QLabel(QString::fromUtf8(ATitle), panel));
    layout->addWidget(new QLabel(QString::fromUtf8(AText), panel));
    return panel;
}

// A space design layout installed by ALayoutInit, or none when no space
// layout is registered.
TOrviFormContent *NewSpaceLayout(QWidget *AOwner, IOrviContentInit *ALayoutInit)
{
    // Create falls back to another creator for an unknown type, so the IsRegistered test keeps a
    // layout of a different kind from being returned here.
    std::unique_ptr<TOrviFormContent> layout =
        TOrviFormContentRegister::IsRegistered(QString::fromLatin1(OrviSpaceLayoutType), true)
            ? TOrviFormContentRegister::Create(QString::fromLatin1(OrviSpaceLayoutType), true, AOwner)
            : nullptr;
    if (layout && ALayoutInit)
        ALayoutInit->InitContentLayout(layout.get());
    return layout.release();
}

} // namespace ContentLayoutSelectorParts

using namespace ContentLayoutSelectorParts;

TContentLayoutSelector::TContentLayoutSelector(QWidget *AOwner)
    : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("选择模板样式"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(WhitePanel(this, "新建", "请双击选择一个表单样式"));
    lvLayoutStyle = new QListWidget(this);
    lvLayoutStyle->setObjectName(QStringLiteral("lvLayoutStyle"));
    lvLayoutStyle->setViewMode(QListView::IconMode);
    lvLayoutStyle->setIconSize(QSize(156, 200));
    for (const char *item : LayoutItems)
        lvLayoutStyle->addItem(QString::fromUtf8(item));
    layout->addWidget(lvLayoutStyle);
    QWidget *footer = WhitePanel(this, nullptr, "或者，您可以请选择一个本地表单样式文件");
    btnLoadFile = new QToolButton(footer);
    btnLoadFile->setObjectName(QStringLiteral("btnLoadFile"));
    footer->layout()->addWidget(btnLoadFile);
    layout->addWidget(footer);
    connect(lvLayoutStyle, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *AItem) { lvLayoutStyleDblClick(AItem); });
    connect(btnLoadFile, &QToolButton::clicked, this, [this] { btnLoadFileClick(); });
}

TContentLayoutSelector::~TContentLayoutSelector() = default;

void TContentLayoutSelector::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    lvLayoutStyle->setCurrentRow(0);
    FSelectIndex = 0;
    // Centres on the owner: with its centre at (500, 300) on screen and a dialog centre of (200,
    // 150), the top left goes to (300, 150).
    if (QWidget *owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
}

void TContentLayoutSelector::lvLayoutStyleDblClick(QListWidgetItem *AItem)
{
    if (!AItem)
        return;
    FSelectIndex = lvLayoutStyle->row(AItem);
    done(mrOk);
}

void TContentLayoutSelector::btnLoadFileClick()
{
    QString fileName;
    // Cancelling the file dialog leaves this one open with the row unchanged.
    if (!TOrviFileDlg::GetOpenFile(QStringLiteral("导入样式文件"), QString::fromUtf8(OrviStyleFileFilter), fileName))
        return;
    FLoadFileName = fileName;
    done(mrOk);
}

TOrviFormContent *TContentLayoutSelector::Execute(QWidget *AOwner, QWidget *ALayoutOwner,
                                                  IOrviContentLoader *AContentLayoutLoader)
{
    // The dialog lives on the stack and is gone on return, so the layout is built under
    // ALayoutOwner and not under the dialog.
    TContentLayoutSelector dialog(AOwner);
    dialog.ShowDlg();
    return dialog.BuildChosen(ALayoutOwner, AContentLayoutLoader);
}

TOrviFormContent *TContentLayoutSelector::BuildChosen(QWidget *ALayoutOwner, IOrviContentLoader *ALoader) const
{
    if (!FLoadFileName.isEmpty())
        return ALoader ? ALoader->LoadFromFile(FLoadFileName) : nullptr;
    // A cast across to the other interface: it gives null for a null loader or one without
    // IOrviContentInit, and the layout is then built without being installed.
    auto *init = dynamic_cast<IOrviContentInit *>(ALoader);
    switch (FSelectIndex) {
    case 1:
        return BuildSpaceLayout_MainDetail(ALayoutOwner, init);
    case 2:
        return BuildSpaceLayout_MainPageDetail(ALayoutOwner, init);
    default:
        return BuildSpaceLayout_Main(ALayoutOwner, init);
    }
}

TOrviFormContent *TContentLayoutSelector::BuildOneGridLayout(QWidget *AOwner, IOrviContentInit *ALayoutInit)
{
    auto *layout = new TOneGridPageLayout(AOwner, true);
    if (ALayoutInit)
        ALayoutInit->InitContentLayout(layout);
    // Must follow InitContentLayout: TOneGridPageLayout::InitDef uses the sheet list and the grid
    // manager, which a layout receives through InitGridList and not from its constructor.
    layout->InitDef();
    return layout;
}

TOrviFormContent *TContentLayoutSelector::BuildSpaceLayout_Main(QWidget *AOwner, IOrviContentInit *ALayoutInit)
{
    TOrviFormContent *layout = NewSpaceLayout(AOwner, ALayoutInit);
    if (layout)
        layout->InitDef();
    return layout;
}

TOrviFormContent *TContentLayoutSelector::BuildSpaceLayout_MainDetail(QWidget *AOwner, IOrviContentInit *ALayoutInit)
{
    TOrviFormContent *layout = NewSpaceLayout(AOwner, ALayoutInit);
    // The cast gives null for a missing layout as well as for one without this interface; the
    // latter is returned without InitMainAndDetail.
    if (auto *space = dynamic_cast<IOrviSpaceLayoutInit *>(layout))
        space->InitMainAndDetail();
    return layout;
}

TOrviFormContent *TContentLayoutSelector::BuildSpaceLayout_MainPageDetail(QWidget *AOwner,
                                                                        IOrviContentInit *ALayoutInit)
{
    TOrviFormContent *layout = NewSpaceLayout(AOwner, ALayoutInit);
    if (auto *space = dynamic_cast<IOrviSpaceLayoutInit *>(layout))
        space->InitMainAndPage();
    return layout;
}
