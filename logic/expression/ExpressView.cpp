/*
 * Builds the expression dialog and drives its memo, mmoExpression, which is the one place where
 * the expression lives. The constructor creates the areas, then the pad, then wires the trees, and
 * each step relies on widgets made before it. InitView must run before catalogues appear: it
 * reaches LoadExpressionList, which creates the manager and fills tvFunc, and selecting a node
 * there leads through ShowCatalog to tvOption and ShowOptionDesc to mmoDesc. Toolbar and pad
 * clicks meet in ButtonClick, which mostly ends in InsertExpressionStr. In quick mode the same
 * memo is loaded from, and written back to, the current item of FExpressionQuick.
 */
#include "ExpressView.h"

#include "ExpressView_p.h"
#include "OrviExpressViewBuilder.h"
#include "OrviExpressionQuick.h"
#include "OrviExceptionMessage.h"
#include "OrviMessageLayer.h"
#include "OrviScriptEngine.h"
#include "StringBoxView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace ExpressViewModule {

// A caption is both the button's label and its key: ButtonClick, WhereOnly and the "( )" test in
// CreateExpressionArea compare against these exact texts. A caption ButtonClick has no case for is
// inserted as it stands, so a new plain operator needs only an entry here.
constexpr const char16_t *ToolButtons[] = {u"+",  u"—",  u"×",  u"/",    u"( )",  u"=",    u">",    u">=",
                                           u"<",  u"<=", u"<>", u"形如", u"介于", u"并且", u"或者", u"不满足",
                                           u"文本", u"清除", u"退格"};
// The order is the grid order, three to a row: "7" has index 0 and lands in row 0, column 0, while
// "." has index 10 and lands in row 3, column 1.
constexpr const char16_t *PadButtons[] = {u"7", u"8", u"9", u"4", u"5", u"6", u"1", u"2", u"3", u"0", u"."};
// Shown for etServerWhere and hidden for the other types. Each entry must also be in ToolButtons,
// since SetExpressionType uses the result of the caption lookup without a null test.
constexpr const char16_t *WhereOnly[] = {u"形如", u"介于", u"不满足"};
constexpr int PadGap = 2;

QTreeWidget *NewTree(QWidget *AParent, const QString &AName)
{
    auto *tree = new QTreeWidget(AParent);
    tree->setObjectName(AName);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    return tree;
}

// Full-width punctuation typed into the memo, and what it stands for.
QString HalfWidthOf(const QString &AText)
{
    // The null string returned for other text tells eventFilter to let the key through unchanged.
    if (AText == u"，")
        return QStringLiteral(",");
    if (AText == u"（")
        return QStringLiteral("(");
    if (AText == u"）")
        return QStringLiteral(")");
    return QString();
}

bool IsInsertedBare(const QString &AText)
{
    bool isNumber = false;
    AText.toInt(&isNumber);
    return AText == u"." || (isNumber && !AText.contains(u' '));
}

// Height in pixels of the splitter's lower pane, which holds the toolbar and the memo. The upper
// pane gets what is left.
int HeightOfType(TOrviExpressionType AType)
{
    switch (AType) {
    case etServerSelect:
        return 100;
    case etServerVerifiCode:
        return 280;
    default:
        return 140;
    }
}

} // namespace ExpressViewModule

TExpressView::TExpressView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    SetCaption(QStringLiteral("表达式编辑器"));
    // A widget that is not yet shown gets its resize event only when it is shown, so resizeEvent
    // does not run here, before the pad exists.
    resize(900, 640);
    spExpression = new QSplitter(Qt::Vertical, this);
    auto *upper = new QSplitter(Qt::Horizontal, spExpression);
    upper->addWidget(CreateTableArea());
    upper->addWidget(CreateCatalogArea());
    spExpression->addWidget(upper);
    // Must precede the use of pnlBottom below, because CreateExpressionArea also creates the
    // bottom panel.
    spExpression->addWidget(CreateExpressionArea());
    spExpression->setStretchFactor(0, 1);
    // With factors 1 and 0 a taller dialog gives its extra height to the trees, and the expression
    // pane keeps the height set for its type.
    spExpression->setStretchFactor(1, 0);
    spExpression->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(spExpression);
    layout->addWidget(pnlBottom);
    CreateNumberPad();
    tmrFocus = new QTimer(this);
    // A zero interval fires once the events already queued are handled. The memo thus takes the
    // focus back after the click or double click that inserted text has finished, and several
    // starts before that give a single timeout.
    tmrFocus->setSingleShot(true);
    tmrFocus->setInterval(0);
    connect(tmrFocus, &QTimer::timeout, this, [this] { mmoExpression->setFocus(); });
    // splitterMoved reports drags of the handle but not setSizes, which is why
    // UpdateExpressionPnlHeight places the pad itself.
    connect(spExpression, &QSplitter::splitterMoved, this, [this] { PlaceNumberPad(); });
    BindTrees();
    SetQuickMode(nullptr);
    tvCustomParam->hide();
    // The type equals the member's initial value and no manager exists yet, so nothing is loaded.
    // The call is there for its other effects: button visibility, panels and pane height. It needs
    // the pad and all the panels to exist.
    SetExpressionType(etClientValue);
}

TExpressView::~TExpressView() = default;

QWidget *TExpressView::CreateTableArea()
{
    pnlTable = new QWidget(this);
    pnlSearch = new QWidget(pnlTable);
    // The callback reads cbbTable through this when it runs, not when it is created, because the
    // member is assigned only after the box has been constructed. cbbField works the same way.
    cbbTable = new TOrviSearchBox(pnlSearch, [this] { return TableSearchList(cbbTable->currentText()); });
    cbbField = new TOrviSearchBox(pnlSearch, [this] { return FieldSearchList(cbbField->currentText()); });
    btnQueryObj = new QPushButton(QStringLiteral("查找"), pnlSearch);
    btnObjPropQuery = new QPushButton(QStringLiteral("查找"), pnlSearch);
    auto *search = new QHBoxLayout(pnlSearch);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(new QLabel(QStringLiteral("数据列表"), pnlSearch));
    search->addWidget(cbbTable, 1);
    search->addWidget(btnQueryObj);
    search->addWidget(new QLabel(QStringLiteral("属性"), pnlSearch));
    search->addWidget(cbbField, 1);
    search->addWidget(btnObjPropQuery);
    connect(btnQueryObj, &QPushButton::clicked, this, [this] { SearchTable(cbbTable->currentText()); });
    connect(btnObjPropQuery, &QPushButton::clicked, this, [this] { SearchField(cbbField->currentText()); });
    // textActivated fires when the user picks an entry, not when code changes the text, so filling
    // the box does not start a search.
    connect(cbbTable, &QComboBox::textActivated, this, &TExpressView::SearchTable);
    connect(cbbField, &QComboBox::textActivated, this, &TExpressView::SearchField);
    tvTableList = ExpressViewModule::NewTree(pnlTable, QStringLiteral("tvTableList"));
    tvCustomParam = ExpressViewModule::NewTree(pnlTable, QStringLiteral("tvCustomParam"));
    // NewTree hides headers, but this one names the kind of parameter listed, and ParamDblClick
    // uses its text as the prefix of the inserted expression.
    tvCustomParam->setHeaderHidden(false);
    auto *layout = new QVBoxLayout(pnlTable);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlSearch);
    layout->addWidget(tvTableList, 1);
    layout->addWidget(tvCustomParam);
    return pnlTable;
}

QWidget *TExpressView::CreateCatalogArea()
{
    auto *area = new QWidget(this);
    tvFunc = ExpressViewModule::NewTree(area, QStringLiteral("tvFunc"));
    tvFieldShortCutFunc = ExpressViewModule::NewTree(area, QStringLiteral("tvFieldShortCutFunc"));
    tvOption = ExpressViewModule::NewTree(area, QStringLiteral("tvOption"));
    mmoDesc = new QPlainTextEdit(area);
    mmoDesc->setReadOnly(true);
    auto *trees = new QVBoxLayout;
    trees->addWidget(tvFunc, 1);
    trees->addWidget(tvFieldShortCutFunc, 1);
    auto *desc = new QVBoxLayout;
    desc->addWidget(tvOption, 2);
    desc->addWidget(new QLabel(QStringLiteral("说明"), area));
    desc->addWidget(mmoDesc, 1);
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(trees, 1);
    layout->addLayout(desc, 2);
    return area;
}

QWidget *TExpressView::CreateExpressionArea()
{
    pnlExpression = new QWidget(this);
    auto *toolbar = new QWidget(pnlExpression);
    // The layout must be on the toolbar before the loop, since AddButton adds a button only to a
    // parent that already has one.
    auto *tools = new QHBoxLayout(toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    for (const char16_t *caption : ExpressViewModule::ToolButtons) {
        AddButton(*toolbar, QString::fromUtf16(caption));
        if (QStringView(caption) == u"( )")
            tools->addWidget(new QLabel(QStringLiteral(" 表达式"), toolbar));
    }
    tools->addStretch();
    mmoExpression = new QPlainTextEdit(pnlExpression);
    // Routes the memo's key presses through eventFilter, which replaces full-width punctuation.
    mmoExpression->installEventFilter(this);
    auto *layout = new QVBoxLayout(pnlExpression);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(mmoExpression, 1);

    // Created here but put below the splitter by the constructor, so dragging the handle never
    // changes its height.
    pnlBottom = new QWidget(this);
    auto *link = new QLabel(QStringLiteral("<a href=\"#\">验证表达式</a>"), pnlBottom);
    chkQuick = new QCheckBox(QStringLiteral("快捷赋值"), pnlBottom);
    btnPrior = new QPushButton(QStringLiteral("上一条"), pnlBottom);
    btnNext = new QPushButton(QStringLiteral("下一条"), pnlBottom);
    btnOK = new QPushButton(QStringLiteral("确定"), pnlBottom);
    btnCancel = new QPushButton(QStringLiteral("取消"), pnlBottom);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : std::initializer_list<QWidget *>{link, chkQuick})
        bottom->addWidget(widget);
    bottom->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{btnPrior, btnNext, btnOK, btnCancel})
        bottom->addWidget(widget);
    link->setObjectName(QStringLiteral("lblCheckExpression"));
    connect(link, &QLabel::linkActivated, this, [this] { CheckExpression(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { QuickMove(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { QuickMove(true); });
    connect(btnOK, &QPushButton::clicked, this, &TExpressView::ConfirmClick);
    // Cancel skips SetExpression, so the text of the current quick item is dropped. Items already
    // left with QuickMove have been written back by then.
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(2); });
    return pnlExpression;
}

// The pad belongs to the dialog itself and to no layout. It floats over the upper pane, so
// PlaceNumberPad has to move it whenever the geometry changes.
void TExpressView::CreateNumberPad()
{
    pnlNumber = new QWidget(this);
    auto *layout = new QGridLayout(pnlNumber);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    int index = 0;
    for (const char16_t *caption : ExpressViewModule::PadButtons) {
        QAbstractButton *button = AddButton(*pnlNumber, QString::fromUtf16(caption));
        layout->addWidget(button, index / 3, index % 3);
        ++index;
    }
    pnlNumber->adjustSize();
    pnlNumber->raise();
}

QAbstractButton *TExpressView::AddButton(QWidget &AParent, const QString &ACaption)
{
    auto *button = new QToolButton(&AParent);
    button->setText(ACaption);
    // Without this a click would take the focus from the memo in which the user is typing.
    button->setFocusPolicy(Qt::NoFocus);
    // Pad buttons are left out because CreateNumberPad gives each one its own grid cell.
    if (&AParent != pnlNumber && AParent.layout())
        AParent.layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, ACaption] { ButtonClick(ACaption); });
    return button;
}

// Searches all descendants and returns the first match, or null. The caption is the visible one,
// so the minus button is found as "—", not "-". Both search buttons read "查找", so that caption
// does not tell them apart.
QAbstractButton *TExpressView::Button(const QString &ACaption) const
{
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (button->text() == ACaption)
            return button;
    return nullptr;
}

void TExpressView::ButtonClick(const QString &ACaption)
{
    if (ACaption == u"—")
        InsertExpressionStr(QStringLiteral("-"));
    else if (ACaption == u"×")
        InsertExpressionStr(QStringLiteral("*"));
    else if (ACaption == u"( )")
        InsertBrackets();
    else if (ACaption == u"文本")
        InsertText();
    else if (ACaption == u"清除")
        mmoExpression->clear();
    else if (ACaption == u"退格") {
        // Backspace is sent as a real key event, so the editor applies its own rules, such as
        // deleting a selection first. The event queue owns the posted object and deletes it. It
        // carries no text, so eventFilter passes it on.
        mmoExpression->setFocus();
        QCoreApplication::postEvent(mmoExpression, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    } else
        InsertExpressionStr(ACaption);
}

void TExpressView::InitView(bool IsCreateParamNode)
{
    InitView(IsCreateParamNode, FExpressionType);
}

void TExpressView::InitView(bool IsCreateParamNode, TOrviExpressionType ADefExpressionType)
{
    FIsCreateParamNode = IsCreateParamNode;
    FExpressionType = ADefExpressionType;
    UpdateExpressionPnlHeightOfType(ADefExpressionType);
    tvFunc->clear();
    // clear has just deleted the former root node, so FFuncParentNode must be replaced before
    // LoadExpressionList uses it.
    FFuncParentNode = new QTreeWidgetItem(tvFunc, QStringList{QStringLiteral("函数列表")});
    FFuncParentNode->setData(0, NodeImageRole, 1);
    LoadExpressionList();
    // These nodes can point at entries of the expression type that was loaded before, so they are
    // dropped with it.
    tvFieldShortCutFunc->clear();
}

void TExpressView::LoadExpressionList()
{
    // Created on the first InitView and kept from then on. Until it exists, SetExpressionType and
    // SetOnAdjustExpressionList only store their value, which the first load then picks up.
    if (!FExpressionManager) {
        FExpressionManager = std::make_unique<TOrviExpressionManager>();
        FExpressionManager->InitBizPageService(FBizPageService);
    }
    FExpressionManager->UpdateExpression(FExpressionType);
    // Runs after the manager is filled and before nodes are built, so catalogues the callback adds
    // or removes show up in the tree. It runs again on each reload.
    if (FOnAdjustExpressionList)
        FOnAdjustExpressionList(*FExpressionManager);
    if (!FFuncParentNode)
        return;
    qDeleteAll(FFuncParentNode->takeChildren());
    for (int i = 0; i < FExpressionManager->GetCount(); ++i) {
        TOrviExpressionCatalog *catalog = FExpressionManager->GetCatalog(i);
        auto *node = new QTreeWidgetItem(FFuncParentNode, QStringList{catalog->Catalog()});
        // The node borrows the catalogue's address and does not own it. The nodes must therefore
        // be rebuilt whenever the manager's content changes.
        node->setData(0, NodeObjectRole, QVariant::fromValue(quintptr(catalog)));
    }
    FFuncParentNode->setExpanded(true);
    if (FFuncParentNode->childCount() == 0) {
        // With no catalogue left, the old options would keep pointing at entries of the previous
        // load.
        tvOption->clear();
        mmoDesc->clear();
        return;
    }
    tvFunc->setCurrentItem(FFuncParentNode->child(0));
    // setCurrentItem normally gets here through the signal as well. The direct call fills the
    // options even when the current item does not change and no signal comes.
    ShowCatalog(FFuncParentNode->child(0));
}

void TExpressView::ShowCatalog(QTreeWidgetItem *ANode)
{
    if (!ANode)
        return;
    // The root stands for its first catalogue: its options are listed, but the description stays
    // empty. A root without children gives null, which the next test catches.
    QTreeWidgetItem *catalogNode = ANode == FFuncParentNode ? ANode->child(0) : ANode;
    if (catalogNode && catalogNode->parent() == FFuncParentNode) {
        const auto *catalog = reinterpret_cast<const TOrviExpressionCatalog *>(
            catalogNode->data(0, NodeObjectRole).value<quintptr>());
        tvOption->clear();
        for (int i = 0; i < catalog->Count(); ++i) {
            auto *option = new QTreeWidgetItem(tvOption, QStringList{catalog->Items(i).Expression});
            // Stores the address of the manager's own entry, not of a copy. ShowOptionDesc reads
            // it back, so it must stay valid as long as the node.
            option->setData(0, NodeObjectRole, QVariant::fromValue(quintptr(&catalog->Items(i))));
        }
    }
    if (ANode == FFuncParentNode || tvOption->topLevelItemCount() == 0)
        mmoDesc->clear();
    else
        ShowOptionDesc(tvOption->topLevelItem(0));
}

void TExpressView::ShowOptionDesc(QTreeWidgetItem *ANode)
{
    const auto *item =
        ANode ? reinterpret_cast<const TOrviExpressionItem *>(ANode->data(0, NodeObjectRole).value<quintptr>())
              : nullptr;
    mmoDesc->setPlainText(item ? item->Desc : QString());
}

void TExpressView::SetOnAdjustExpressionList(std::function<void(TOrviExpressionManager &)> AValue)
{
    FOnAdjustExpressionList = std::move(AValue);
    if (FExpressionManager)
        LoadExpressionList();
}

void TExpressView::SetExpressionType(TOrviExpressionType AValue)
{
    // Compared before the assignment, so setting the same type again does not reload the
    // catalogues or lose the selection in them. Visibility and height are applied in either case.
    const bool changed = AValue != FExpressionType;
    FExpressionType = AValue;
    if (FExpressionManager && changed)
        LoadExpressionList();
    for (const char16_t *caption : ExpressViewModule::WhereOnly)
        Button(QString::fromUtf16(caption))->setVisible(AValue == etServerWhere);
    // Brings back the panels that ShowDlg hides for etServerVerifiCode, as the dialog is reused
    // for other types.
    pnlTable->setVisible(true);
    pnlSearch->setVisible(true);
    tvFieldShortCutFunc->setVisible(FIsBindFieldFuncs);
    UpdateExpressionPnlHeightOfType(AValue);
}

void TExpressView::SetIsBindFieldFuncs(bool AValue)
{
    FIsBindFieldFuncs = AValue;
    // The function tree shares its column with this tree and fills it alone
    // while this one is hidden.
    tvFieldShortCutFunc->setVisible(AValue);
}

QString TExpressView::ExpressStr() const
{
    return OrviTrimControls(mmoExpression->toPlainText());
}

void TExpressView::SetExpressStr(const QString &AValue)
{
    mmoExpression->setPlainText(OrviTrimControls(AValue));
}

void TExpressView::InsertExpressionStr(const QString &AOptionStr)
{
    const QString text = ExpressViewModule::IsInsertedBare(AOptionStr) ? AOptionStr : u' ' + AOptionStr + u' ';
    // Replaces the selection if there is one, otherwise inserts at the cursor.
    mmoExpression->textCursor().insertText(text);
    mmoExpression->setFocus();
    tmrFocus->start();
}

void TExpressView::InsertBrackets()
{
    // textCursor returns a copy, so moving it has no effect on the memo until setTextCursor hands
    // it back.
    QTextCursor cursor = mmoExpression->textCursor();
    if (cursor.hasSelection()) {
        cursor.insertText(QStringLiteral("(%1) ").arg(cursor.selectedText()));
    } else {
        const int start = cursor.position();
        cursor.insertText(QStringLiteral("( )"));
        // Puts the cursor before the closing bracket. With start 4, "(" is at 4, the blank at 5
        // and ")" at 6, and the cursor goes to 6. A selection "a+b" instead becomes "(a+b) " with
        // the cursor behind it.
        cursor.setPosition(start + 2);
    }
    mmoExpression->setTextCursor(cursor);
    mmoExpression->setFocus();
}

void TExpressView::InsertText()
{
    QString text;
    // The text goes in as a quoted literal with a blank on either side. When Execute returns false
    // the memo stays as it was.
    if (TStringBoxView::Execute(QStringLiteral("文本"), QStringLiteral("输入你要设置的文本"), text))
        InsertExpressionStr(u'"' + text + u'"');
}

bool TExpressView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == mmoExpression && AEvent->type() == QEvent::KeyPress) {
        const QString halfWidth = ExpressViewModule::HalfWidthOf(static_cast<QKeyEvent *>(AEvent)->text());
        if (!halfWidth.isEmpty()) {
            // Takes the place of the typed character, and returning true keeps the editor from
            // inserting the full-width one too. Pasted text and text from SetExpressStr do not
            // pass this way and keep their punctuation.
            mmoExpression->insertPlainText(halfWidth);
            return true;
        }
    }
    return TOrviBizPageServiceView::eventFilter(AWatched, AEvent);
}

void TExpressView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBizPageServiceView::resizeEvent(AEvent);
    PlaceNumberPad();
}

void TExpressView::HideToolBar()
{
    // Read before hiding, then taken off the dialog's height so that the splitter does not grow
    // into the freed space.
    const int height = pnlBottom->sizeHint().height();
    pnlBottom->hide();
    resize(width(), this->height() - height);
}

void TExpressView::UpdateExpressionPnlHeight(int AHeight)
{
    // Applies pending layout changes first, because the sizes read below are only meaningful once
    // the splitter has its real geometry.
    if (QLayout *own = layout())
        own->activate();
    const QList<int> sizes = spExpression->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // With 600 pixels in total and AHeight 140 the panes get 460 and 140. If the total is smaller
    // than AHeight the upper pane is given 1 instead of a negative size, and QSplitter scales both
    // to the space it has.
    spExpression->setSizes({std::max(total - AHeight, 1), AHeight});
    PlaceNumberPad();
}

void TExpressView::UpdateExpressionPnlHeightOfType(TOrviExpressionType AExpressionType)
{
    UpdateExpressionPnlHeight(ExpressViewModule::HeightOfType(AExpressionType));
}

void TExpressView::PlaceNumberPad()
{
    const QPoint top = pnlExpression->mapTo(this, QPoint(0, 0));
    const QSize size = pnlNumber->sizeHint();
    // Right-aligned with a margin of 8, its lower edge PadGap above the expression pane. In a
    // dialog 900 wide, with the pane at y 450 and a pad of 70 by 100, it lands at x 822, y 348.
    pnlNumber->setGeometry(width() - size.width() - 8, top.y() - ExpressViewModule::PadGap - size.height(),
                           size.width(), size.height());
    pnlNumber->raise();
}

// Null ends quick mode: it hides the controls and leaves caption and memo alone. The object is
// borrowed, so it must outlive the mode.
void TExpressView::SetQuickMode(TOrviExpressionQuick *AExpressionQuick)
{
    FExpressionQuick = AExpressionQuick;
    for (QWidget *widget : std::initializer_list<QWidget *>{chkQuick, btnPrior, btnNext})
        widget->setVisible(AExpressionQuick != nullptr);
    FLastIsQuickNext = true;
    if (!AExpressionQuick)
        return;
    SetCaption(AExpressionQuick->GetExpressionTitle());
    SetExpressStr(AExpressionQuick->GetExpression());
}

void TExpressView::QuickEdit(TOrviExpressionQuick *AExpressionQuick)
{
    // The mode is set before Show, and ShowDlg is not used here because it would reset the mode to
    // null.
    SetQuickMode(AExpressionQuick);
    Show();
}

void TExpressView::QuickMove(bool IsNext)
{
    if (!FExpressionQuick)
        return;
    FLastIsQuickNext = IsNext;
    // Saved before Next or Previous changes the current item, otherwise the text would be written
    // to the wrong one. It is saved even when there is no further item and only the hint appears.
    FExpressionQuick->SetExpression(ExpressStr());
    if (IsNext ? FExpressionQuick->Next() : FExpressionQuick->Previous()) {
        SetExpressStr(FExpressionQuick->GetExpression());
        SetCaption(FExpressionQuick->GetExpressionTitle());
        return;
    }
    ShowHintMsg(IsNext ? QStringLiteral("已经是最后一条了") : QStringLiteral("已经是第一条了"), QStringLiteral("提示"));
}

void TExpressView::ConfirmClick()
{
    if (FExpressionQuick)
        FExpressionQuick->SetExpression(ExpressStr());
    CloseDlg(1);
}

// A syntax check only: names the compiler does not know are left to the run.
void TExpressView::CheckExpression()
{
    try {
        // Compiles the memo's untrimmed text with a temporary engine, so no state is carried from
        // one check to the next.
        TOrviScriptEngine().Compile(mmoExpression->toPlainText());
    } catch (const std::exception &E) {
        ShowWarningMsg(ExceptionMessage(E), QStringLiteral("提示"));
        return;
    }
    ShowHintMsg(QStringLiteral("语法正确!"), QStringLiteral("提示"));
}

bool TExpressView::ShowDlg()
{
    // Drops a quick-edit object left from an earlier QuickEdit, so that ConfirmClick does not
    // write this expression into it.
    SetQuickMode(nullptr);
    if (FExpressionType == etServerVerifiCode)
        for (QWidget *widget : std::initializer_list<QWidget *>{pnlTable, pnlSearch, tvFieldShortCutFunc})
            widget->hide();
    return TOrviBizPageServiceView::ShowDlg();
}

bool TExpressView::BuildExpressView(QWidget *AOwner, const TOrviBizPageService &ABizpageService,
                                    bool IsShowParamNode, TExpressView *&AExpressView)
{
    return TOrviExpressViewBuilder::BuildExpressView(AOwner, ABizpageService, IsShowParamNode, AExpressView);
}
