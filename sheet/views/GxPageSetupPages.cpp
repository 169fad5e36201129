/*
 * Builds the five tabs of the page setup in code and answers their controls. The tabs are made
 * first; then FillPrinterList selects the printer and starts a chain in which PrinterChanged loads
 * the paper forms, FillPaperCombo lists them and PaperChanged shows the chosen size.
 * FPaperFormList and the paper combo share one index, so they have to be filled together.
 * FActivePageHeadFootGrid remembers whether the header or the footer was used last, and the
 * alignment, font and insert buttons of that tab act on it.
 */
#include "GxPageSetupPages.h"

#include "CommonDialogs.h"
#include "CurrentPrinter.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxCustomPageSetup.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxExceptionReporter.h"
#include "GxGridStyle.h"
#include "GxPageSetupDialog_p.h"
#include "GxPaperSizes.h"
#include "FormatSettings.h"
#include "GxSheetDialogHooks.h"
#include "Screen.h"
#include "WidgetKitCore.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <tuple>

using WidgetKit::Captioned;
using WidgetKit::Named;

namespace {

// The characters each kind of number edit lets through beside Backspace
// and digits.
const QString WholeNumber;
// The minus sign lets -1 be typed as a row or column count, which AreaCountChanged then turns into
// the word for all.
const QString SignedNumber = QStringLiteral("-");
// The filter judges one key at a time, so a text such as 1.2.3 can still be typed and the number
// has to be parsed with care later.
const QString RealNumber = QStringLiteral(".");

// A sheet of paper as the orientation pictures show it.
QPixmap PagePicture(QSize ASize)
{
    // A rectangle drawn with a one-pixel pen covers one pixel more than its size each way, so a 24
    // x 32 sheet needs a 25 x 33 picture or its right and bottom edges would be cut off.
    QPixmap picture(ASize + QSize(1, 1));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(0, 0), ASize));
    // The text lines stand four pixels apart and keep clear of the border. A sheet 32 high gets
    // six of them, at 6, 10, 14, 18, 22 and 26.
    for (int y = 6; y < ASize.height() - 4; y += 4)
        painter.drawLine(4, y, ASize.width() - 4, y);
    return picture;
}




} // namespace

// ---- the small parts

bool TGxKeyFilter::Allows(const QString &AExtra, QChar AKey)
{
    // The digit test is a range of character codes, so full-width digits are refused unless AExtra
    // holds them.
    return AKey == QLatin1Char('\b') || (AKey >= QLatin1Char('0') && AKey <= QLatin1Char('9')) || AExtra.contains(AKey);
}

bool TGxKeyFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        // Shortcuts such as Ctrl+V give a control character or no text, which is not printable and
        // passes. Returning true stops the key before the edit sees it. Pasted text does not
        // arrive as key presses, so it can still bring in other characters.
        const QString text = static_cast<QKeyEvent *>(AEvent)->text();
        if (text.size() == 1 && (text[0].isPrint() || text[0] == QLatin1Char('\b')) && !Allows(FExtra, text[0]))
            return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

TGxUpDown::TGxUpDown(QWidget *AParent) : QWidget(AParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The up button is made first and so lands on top. Its direction is captured by value because
    // the click comes long after the loop has ended.
    for (const bool up : {true, false}) {
        auto *button = new QToolButton(this);
        button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        button->setFixedSize(16, 10);
        connect(button, &QToolButton::clicked, this, [this, up] { Click(up); });
        layout->addWidget(button);
    }
}

void TGxUpDown::Associate(QLineEdit *AEdit, int AMin, int AMax, int AIncrement)
{
    // This neither reads nor changes the edit's text. A call to SetPosition afterwards brings the
    // position into the new range and shows it.
    FAssociate = AEdit;
    FMin = AMin;
    FMax = AMax;
    FIncrement = AIncrement;
}

int TGxUpDown::Position() const
{
    bool ok = false;
    // Without an edit, ok stays false and the stored position is returned. With the zoom range of
    // 10 to 500, a typed 120 counts, while 600, an empty edit or a word falls back to the last
    // position.
    const int typed = FAssociate ? FAssociate->text().trimmed().toInt(&ok) : 0;
    return ok && typed >= FMin && typed <= FMax ? typed : FPosition;
}

void TGxUpDown::SetPosition(int AValue)
{
    // A step past an end stops at the end: 498 plus 5 gives 500. FMin must not exceed FMax, as
    // std::clamp requires.
    FPosition = std::clamp(AValue, FMin, FMax);
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TGxUpDown::Click(bool AUp)
{
    // The step starts from what the edit shows now, so a typed 123 goes to 128 and not to a
    // multiple of the increment. OnClick runs after this and would see the new text.
    if (FAssociate)
        SetPosition(Position() + (AUp ? FIncrement : -FIncrement));
    if (OnClick)
        OnClick(AUp);
}

// ---- creation

TGxPageSetupPages::TGxPageSetupPages(QWidget *AParent) : QWidget(AParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcPrintSet = new QTabWidget(this);
    pgcPrintSet->setObjectName(QStringLiteral("pgcPrintSet"));
    pgcPrintSet->addTab(CreateContentPage(), QStringLiteral(" 页面 "));
    pgcPrintSet->addTab(CreateMarginsPage(), QStringLiteral(" 页边距 "));
    pgcPrintSet->addTab(CreateHeadFootPage(), QStringLiteral(" 页眉/页脚 "));
    pgcPrintSet->addTab(CreateReportTitlesPage(), QStringLiteral(" 报表标题 "));
    pgcPrintSet->addTab(CreatePrinterPage(), QStringLiteral(" 打印机 "));
    pgcPrintSet->setCurrentIndex(0);
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index and PageChanged would run before the header and footer grids were in place.
    connect(pgcPrintSet, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    layout->addWidget(pgcPrintSet);
    // Matches the initial choice of the selected area. Checking a radio button from code sends no
    // clicked signal, so PrintAreaClicked has not done this.
    SetPrintAreaControlEnable(false);
    // Comes last because it runs PrinterChanged, which reaches into the paper combo and both paper
    // size edits.
    FillPrinterList();
}

TGxPageSetupPages::~TGxPageSetupPages() = default;

QLineEdit *TGxPageSetupPages::NewEdit(const QString &AName)
{
    return Named<QLineEdit>(*this, AName);
}

QLineEdit *TGxPageSetupPages::NewNumberEdit(const QString &AName, const QString &AAllowed)
{
    QLineEdit *edit = NewEdit(AName);
    // The edit is the filter's parent, so the two are destroyed together.
    edit->installEventFilter(new TGxKeyFilter(edit, AAllowed));
    return edit;
}

QWidget *TGxPageSetupPages::CreateContentPage()
{
    tsPrintContent = new QWidget(this);
    tsPrintContent->setObjectName(QStringLiteral("tsPrintContent"));
    auto *layout = new QGridLayout(tsPrintContent);
    layout->addWidget(CreatePrintAreaGroup(), 0, 0);
    auto *options = new QVBoxLayout;
    const std::pair<const char *, const char16_t *> checks[] = {
        {"chkPrintTableLine", u"打印表格线"},
        {"chkSingleColorPrint", u"单色打印"},
        {"chkPrint3DControls", u"打印3D属性(如下拉框,滚卷钮等)"},
        {"chkPrintAllCell", u"打印所有单元(包含隐藏单元)"},
        {"chkPrintBgImage", u"打印表页背景图片"},
        {"chkPrintGridBorders", u"打印表格的外边框"},
        {"chkFitGridToPageWidth", u"表格自适应页面宽度"},
        {"chkExtendGridToPageHeidht", u"扩展表格行以占满页面"},
    };
    // No member keeps these check boxes, so the object name is the handle left for finding them
    // later. A renamed entry has to be renamed wherever it is looked up.
    for (const auto &[name, caption] : checks)
        options->addWidget(Captioned<QCheckBox>(*tsPrintContent, QLatin1String(name), QString::fromUtf16(caption)));
    auto *zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel(QStringLiteral("缩放比例为"), tsPrintContent));
    edtZoom = NewEdit(QStringLiteral("edtZoom"));
    udZoom = new TGxUpDown(tsPrintContent);
    udZoom->setObjectName(QStringLiteral("udZoom"));
    // The range and the edit must be set before SetPosition, which clamps to the range and writes
    // the number into the edit. In the other order the edit would stay empty.
    udZoom->Associate(edtZoom, 10, 500, 5);
    udZoom->SetPosition(100);
    zoom->addWidget(edtZoom);
    zoom->addWidget(udZoom);
    zoom->addWidget(new QLabel(QStringLiteral("%正常尺寸"), tsPrintContent));
    options->addLayout(zoom);
    layout->addLayout(options, 0, 1, 2, 1);
    layout->addWidget(CreateTitlesGroup(), 1, 0);
    return tsPrintContent;
}

QWidget *TGxPageSetupPages::CreatePrintAreaGroup()
{
    auto *group = new QGroupBox(QStringLiteral("打印区域"), this);
    group->setObjectName(QStringLiteral("grpPrintArea"));
    auto *layout = new QGridLayout(group);
    rbPrintAll = new QRadioButton(QStringLiteral("全表页"), group);
    rbPrintSpecific = new QRadioButton(QStringLiteral("指定区域"), group);
    rbPrintSelection = new QRadioButton(QStringLiteral("选中区域"), group);
    rbPrintSelection->setChecked(true);
    int column = 0;
    for (QRadioButton *button : {rbPrintAll, rbPrintSpecific, rbPrintSelection}) {
        // The clicked signal answers the user alone. Code that checks one of these buttons has to
        // call SetPrintAreaControlEnable itself, or the four edits keep their old state.
        connect(button, &QRadioButton::clicked, this, [this, button] { PrintAreaClicked(button); });
        layout->addWidget(button, 0, column++);
    }
    edtPrintTopRow = NewNumberEdit(QStringLiteral("edtPrintTopRow"), WholeNumber);
    edtPrintLeftCol = NewNumberEdit(QStringLiteral("edtPrintLeftCol"), WholeNumber);
    edtPrintRowCount = NewNumberEdit(QStringLiteral("edtPrintRowCount"), SignedNumber);
    edtPrintColCount = NewNumberEdit(QStringLiteral("edtPrintColCount"), SignedNumber);
    for (QLineEdit *count : {edtPrintRowCount, edtPrintColCount})
        connect(count, &QLineEdit::textChanged, this, [this, count] { AreaCountChanged(count); });
    const std::pair<const char16_t *, QLineEdit *> edits[] = {
        {u"顶行:", edtPrintTopRow}, {u"首列:", edtPrintLeftCol}, {u"行数:", edtPrintRowCount}, {u"列数:", edtPrintColCount}};
    // Two label and edit pairs go in each row, below the radio buttons in row 0. For i = 3 the
    // label lands in row 2, column 2, and the edit in column 3.
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(QString::fromUtf16(edits[i].first), group), 1 + i / 2, (i % 2) * 2);
        layout->addWidget(edits[i].second, 1 + i / 2, (i % 2) * 2 + 1);
    }
    return group;
}

QWidget *TGxPageSetupPages::CreateTitlesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("打印标题"), this);
    group->setObjectName(QStringLiteral("grpTableHeadTail"));
    auto *layout = new QGridLayout(group);
    // The position in this table is also the index in FTitleEdits: even entries hold the first
    // title row or column and the odd entry after each holds its count. Reordering the table
    // changes what an index means to code that reads the array.
    const std::pair<const char *, const char16_t *> edits[] = {
        {"edtTopTitleRow", u"顶部标题行:"},   {"edtTopTitleRowCount", u"行数:"},
        {"edtLeftTitleCol", u"左侧标题列:"},  {"edtLeftTitleColCount", u"列数:"},
        {"edtRightTitleCol", u"右侧标题列:"}, {"edtRightTitleColCount", u"列数:"},
        {"edtBottomTitleRow", u"底部标题行:"}, {"edtBottomTitleRowCount", u"行数:"},
    };
    for (int i = 0; i < 8; ++i) {
        FTitleEdits[i] = NewNumberEdit(QLatin1String(edits[i].first), WholeNumber);
        layout->addWidget(new QLabel(QString::fromUtf16(edits[i].second), group), i / 2, (i % 2) * 2);
        layout->addWidget(FTitleEdits[i], i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(Captioned<QCheckBox>(*group, QStringLiteral("chkPrintTitleRowInFirstPage"),
                                           QStringLiteral("首页打印")), 0, 4);
    layout->addWidget(Captioned<QCheckBox>(*group, QStringLiteral("chkPrintTitleColInFirstPage"),
                                           QStringLiteral("首页打印")), 1, 4);
    return group;
}

QLineEdit *TGxPageSetupPages::NewMarginEdit(const QString &AName, QWidget *&AUpDown)
{
    QLineEdit *edit = NewNumberEdit(AName, RealNumber);
    // Starts as a child of the pages widget and moves to the margins page once that page's layout
    // takes it in.
    auto *upDown = new TGxUpDown(this);
    // Dropping the first three letters swaps the prefix, so edtLeftMargin gets udLeftMargin. The
    // name passed in must therefore begin with a three-letter prefix.
    upDown->setObjectName(QStringLiteral("ud") + AName.mid(3));
    // No edit is associated, since TGxUpDown steps whole numbers and a margin moves by a tenth of
    // a millimetre. MarginClicked does the arithmetic instead.
    upDown->OnClick = [this, edit](bool AUp) { MarginClicked(edit, AUp); };
    AUpDown = upDown;
    return edit;
}

QWidget *TGxPageSetupPages::CreateMarginsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPrintBorderMagin"));
    auto *layout = new QGridLayout(page);
    // In the margin sides' order: left, top, right, bottom, header, footer.
    const std::pair<const char *, const char16_t *> margins[] = {
        {"edtLeftMargin", u"左(&L):"},   {"edtTopMargin", u"上(&T):"},     {"edtRightMargin", u"右(&R):"},
        {"edtBottomMargin", u"下(&B):"}, {"edtHeaderMargin", u"页眉(&A)"}, {"edtFooterMargin", u"页脚(&F)"},
    };
    for (int i = 0; i < 6; ++i) {
        QWidget *upDown = nullptr;
        FMarginEdits[i] = NewMarginEdit(QLatin1String(margins[i].first), upDown);
        // The four page margins start at 12 and the header and footer at 0. The test relies on the
        // header and footer being the last two sides.
        FMarginEdits[i]->setText(i < 4 ? QStringLiteral("12") : QStringLiteral("0"));
        auto *label = new QLabel(QString::fromUtf16(margins[i].second), page);
        // The buddy makes the letter marked in the label work as a shortcut that moves the focus
        // to the edit.
        label->setBuddy(FMarginEdits[i]);
        // Each margin takes three columns: label, edit and arrows. For i = 3, the bottom margin,
        // they are columns 3, 4 and 5 of row 1.
        layout->addWidget(label, i / 2, (i % 2) * 3);
        layout->addWidget(FMarginEdits[i], i / 2, (i % 2) * 3 + 1);
        layout->addWidget(upDown, i / 2, (i % 2) * 3 + 2);
    }
    layout->addWidget(new QLabel(QStringLiteral("单位：毫米"), page), 3, 0, 1, 2);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("imgMargins"));
    picture->setPixmap(PagePicture(QSize(60, 80)));
    layout->addWidget(picture, 0, 6, 4, 1);
    layout->addWidget(Captioned<QCheckBox>(*page, QStringLiteral("chkCenterVertAlign"),
                                           QStringLiteral("垂直居中")), 4, 0, 1, 2);
    layout->addWidget(Captioned<QCheckBox>(*page, QStringLiteral("chkCenterHorzAlign"),
                                           QStringLiteral("水平居中")), 4, 3, 1, 2);
    edtPageRowCount = NewEdit(QStringLiteral("edtPageRowCount"));
    edtPageColCount = NewEdit(QStringLiteral("edtPageColCount"));
    layout->addWidget(new QLabel(QStringLiteral("每页行数:"), page), 5, 0);
    layout->addWidget(edtPageRowCount, 5, 1);
    layout->addWidget(new QLabel(QStringLiteral("每页列数:"), page), 5, 3);
    layout->addWidget(edtPageColCount, 5, 4);
    // The pages widget watches the focus of these two edits itself, so that eventFilter can take
    // the word for automatic out on entry and put it back on exit.
    for (QLineEdit *count : {edtPageRowCount, edtPageColCount})
        count->installEventFilter(this);
    layout->addWidget(Captioned<QCheckBox>(*page, QStringLiteral("chkAutoPageHeight"),
                                           QStringLiteral("自动调整页面高度")), 6, 0, 1, 3);
    return page;
}

TGxCustomDataGrid *TGxPageSetupPages::NewGrid(const QString &AName, int AColCount, int ARowCount,
                                               int ADefaultColWidth)
{
    auto *grid = new TGxCustomDataGrid(this);
    grid->setObjectName(AName);
    grid->SetColCount(AColCount);
    grid->SetRowCount(ARowCount);
    grid->SetDefaultColWidth(ADefaultColWidth);
    grid->SetShowHeaderMenu(false);
    grid->SetShowDefaultPopupMenu(false);
    return grid;
}

QWidget *TGxPageSetupPages::CreateHeadFootPage()
{
    tsPrintHeadFoot = new QWidget(this);
    tsPrintHeadFoot->setObjectName(QStringLiteral("tsPrintHeadFoot"));
    auto *layout = new QGridLayout(tsPrintHeadFoot);
    gridPageHeader = NewGrid(QStringLiteral("gridPageHeader"), 4, 3, 90);
    gridPageFooter = NewGrid(QStringLiteral("gridPageFooter"), 4, 3, 90);
    // Focus entering a grid makes it the target of the buttons below, which is how eventFilter
    // keeps FActivePageHeadFootGrid current.
    for (TGxCustomDataGrid *grid : {gridPageHeader, gridPageFooter})
        grid->installEventFilter(this);
    layout->addWidget(new QLabel(QStringLiteral("页眉"), tsPrintHeadFoot), 0, 0);
    layout->addWidget(gridPageHeader, 1, 0, 1, 8);
    layout->addWidget(new QLabel(QStringLiteral("页脚"), tsPrintHeadFoot), 2, 0);
    layout->addWidget(gridPageFooter, 3, 0, 1, 8);
    AddHeadFootButtons(*layout);
    layout->addWidget(new QLabel(QStringLiteral("起始页号"), tsPrintHeadFoot), 6, 0);
    edtStartPage = NewNumberEdit(QStringLiteral("edtStartPage"), WholeNumber);
    edtStartPage->setText(QStringLiteral("1"));
    layout->addWidget(edtStartPage, 6, 1);
    auto *upDown = new TGxUpDown(tsPrintHeadFoot);
    upDown->setObjectName(QStringLiteral("UpDownStartPage"));
    upDown->OnClick = [this](bool AUp) { StartPageClicked(AUp); };
    layout->addWidget(upDown, 6, 2);
    return tsPrintHeadFoot;
}

// The alignment and font buttons in row 4, the insert buttons below.
void TGxPageSetupPages::AddHeadFootButtons(QGridLayout &ALayout)
{
    const std::tuple<const char *, const char16_t *, TGxGridHorzAlign> aligns[] = {
        {"btnAlignLeft", u"左", haLeft}, {"btnAlignCenter", u"中", haCenter}, {"btnAlignRight", u"右", haRight}};
    int column = 0;
    for (const auto &[name, caption, align] : aligns) {
        QPushButton *button = Captioned<QPushButton>(*tsPrintHeadFoot, QLatin1String(name),
                                                     QString::fromUtf16(caption));
        // The alignment is copied into the handler, as the loop's binding is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, align = align] {
            // The pointer stays null until the tab is first shown or one of its grids gets the
            // focus, so each button here tests it before use.
            if (FActivePageHeadFootGrid)
                AlignSelection(*FActivePageHeadFootGrid, align);
            // As the form has always done, this button also hides the header's selection.
            if (align == haRight)
                gridPageHeader->Selection().SetVisible(false);
        });
        ALayout.addWidget(button, 4, column++);
    }
    QPushButton *font = Captioned<QPushButton>(*tsPrintHeadFoot, QStringLiteral("btnPageFootHeadFont"),
                                               QStringLiteral("字体设置"));
    connect(font, &QPushButton::clicked, this, [this] {
        if (FActivePageHeadFootGrid)
            ChooseSelectionFont(*FActivePageHeadFootGrid);
    });
    ALayout.addWidget(font, 4, column++);
    const std::pair<const char *, const QString *> inserts[] = {
        {"btnAddPageNumber", &GxPageSetupTexts::PageNumber}, {"btnAddData", &GxPageSetupTexts::Date},
        {"btnAddTime", &GxPageSetupTexts::Time},             {"btnAddPageCount", &GxPageSetupTexts::PageCount},
        {"btnAddPageName", &GxPageSetupTexts::ReportName}};
    // Matched by index with the table above, so an insert button needs an entry in both, at the
    // same place, and the loop's limit of five has to follow.
    const char16_t *captions[] = {u"页号", u"日期", u"时间", u"页数", u"标题"};
    for (int i = 0; i < 5; ++i) {
        QPushButton *button = Captioned<QPushButton>(*tsPrintHeadFoot, QLatin1String(inserts[i].first),
                                                     QString::fromUtf16(captions[i]));
        // The placeholder is inserted as it stands and is not replaced by a page number or date
        // here.
        const QString text = *inserts[i].second;
        connect(button, &QPushButton::clicked, this, [this, text] { InsertIntoActiveCell(text); });
        ALayout.addWidget(button, InsertButtonRow, i);
    }
}

QWidget *TGxPageSetupPages::CreateReportTitlesPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("ts1"));
    auto *layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("请输入标题,可以在多行输入"), page), 0, 0, 1, 4);
    gridReportTitiles = NewGrid(QStringLiteral("gridReportTitiles"), 3, 6, 73);
    gridReportTitiles->SetDefaultRowHeight(30);
    gridReportTitiles->SetColWidths(1, 360);
    gridReportTitiles->Columns(1).SetTitle(QStringLiteral("标题"));
    layout->addWidget(gridReportTitiles, 1, 0, 1, 4);
    const std::tuple<const char *, const char16_t *, TGxGridHorzAlign> aligns[] = {
        {"btnTitileAlignLeft", u"左", haLeft}, {"btnTitileAlignCenter", u"中", haCenter},
        {"btnTitileAlignRight", u"右", haRight}};
    int column = 0;
    for (const auto &[name, caption, align] : aligns) {
        QPushButton *button = Captioned<QPushButton>(*page, QLatin1String(name), QString::fromUtf16(caption));
        // This page has a single grid, so its buttons name it directly and need no record of an
        // active one.
        connect(button, &QPushButton::clicked, this, [this, align = align] { AlignSelection(*gridReportTitiles, align); });
        layout->addWidget(button, 2, column++);
    }
    QPushButton *font = Captioned<QPushButton>(*page, QStringLiteral("btn1"), QStringLiteral("字体设置"));
    connect(font, &QPushButton::clicked, this, [this] { ChooseSelectionFont(*gridReportTitiles); });
    layout->addWidget(font, 2, column);
    return page;
}

QWidget *TGxPageSetupPages::CreatePrinterPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsPrinter"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CreatePrinterGroup(page));
    auto *lower = new QHBoxLayout;
    lower->addWidget(CreatePaperGroup(page));
    lower->addWidget(CreateOrientationGroup(page));
    layout->addLayout(lower);
    return page;
}

QWidget *TGxPageSetupPages::CreatePrinterGroup(QWidget *APage)
{
    auto *printer = new QGroupBox(QStringLiteral("打印机"), APage);
    auto *printerLayout = new QGridLayout(printer);
    cbbPrinterList = new QComboBox(printer);
    cbbPrinterList->setObjectName(QStringLiteral("cbbPrinterList"));
    // The list is still empty here and is filled after all tabs exist. An item added now would run
    // PrinterChanged before there is a paper combo to fill.
    connect(cbbPrinterList, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    lblPrinterStateValue = Named<QLabel>(*printer, QStringLiteral("lblPrinterStateValue"));
    lblPrinterTypeValue = Named<QLabel>(*printer, QStringLiteral("lblPrinterTypeValue"));
    lblPrinterPositionValue = Named<QLabel>(*printer, QStringLiteral("lblPrinterPositionValue"));
    QPushButton *properties = Captioned<QPushButton>(*printer, QStringLiteral("btnPrinterProp"), QStringLiteral("属性"));
    connect(properties, &QPushButton::clicked, this, [this] { PrinterPropertiesClicked(); });
    printerLayout->addWidget(new QLabel(QStringLiteral("名称:"), printer), 0, 0);
    printerLayout->addWidget(cbbPrinterList, 0, 1);
    printerLayout->addWidget(properties, 0, 2);
    const std::pair<const char16_t *, QLabel *> labels[] = {
        {u"状态:", lblPrinterStateValue}, {u"类型:", lblPrinterTypeValue}, {u"位置:", lblPrinterPositionValue}};
    for (int i = 0; i < 3; ++i) {
        printerLayout->addWidget(new QLabel(QString::fromUtf16(labels[i].first), printer), i + 1, 0);
        printerLayout->addWidget(labels[i].second, i + 1, 1, 1, 2);
    }
    return printer;
}

QWidget *TGxPageSetupPages::CreatePaperGroup(QWidget *APage)
{
    auto *paper = new QGroupBox(QStringLiteral("纸张"), APage);
    auto *paperLayout = new QGridLayout(paper);
    cbbPaperSizeStyle = new QComboBox(paper);
    cbbPaperSizeStyle->setObjectName(QStringLiteral("cbbPaperSizeStyle"));
    connect(cbbPaperSizeStyle, &QComboBox::currentIndexChanged, this, [this] { PaperChanged(); });
    edtPaperWidth = NewNumberEdit(QStringLiteral("edtPaperWidth"), RealNumber);
    edtPaperHeight = NewNumberEdit(QStringLiteral("edtPaperHeight"), RealNumber);
    // Typing a size makes sense for the custom paper alone, and PaperChanged enables the edits
    // when that one is chosen.
    for (QLineEdit *edit : {edtPaperWidth, edtPaperHeight})
        edit->setEnabled(false);
    paperLayout->addWidget(new QLabel(QStringLiteral("纸张大小:"), paper), 0, 0);
    paperLayout->addWidget(cbbPaperSizeStyle, 0, 1, 1, 3);
    paperLayout->addWidget(new QLabel(QStringLiteral("宽(mm):"), paper), 1, 0);
    paperLayout->addWidget(edtPaperWidth, 1, 1);
    paperLayout->addWidget(new QLabel(QStringLiteral("高(mm):"), paper), 1, 2);
    paperLayout->addWidget(edtPaperHeight, 1, 3);
    return paper;
}

QWidget *TGxPageSetupPages::CreateOrientationGroup(QWidget *APage)
{
    auto *orientation = new QGroupBox(QStringLiteral("纸张方向"), APage);
    auto *orientationLayout = new QGridLayout(orientation);
    rbVert = new QRadioButton(QStringLiteral("纵向"), orientation);
    rbVert->setObjectName(QStringLiteral("rbVert"));
    rbHorn = new QRadioButton(QStringLiteral("横向"), orientation);
    rbHorn->setObjectName(QStringLiteral("rbHorn"));
    rbVert->setChecked(true);
    imgVert = Named<QLabel>(*orientation, QStringLiteral("imgVert"));
    imgVert->setPixmap(PagePicture(QSize(24, 32)));
    imgHorn = Named<QLabel>(*orientation, QStringLiteral("imgHorn"));
    imgHorn->setPixmap(PagePicture(QSize(32, 24)));
    imgHorn->setVisible(false);
    for (QRadioButton *button : {rbVert, rbHorn})
        connect(button, &QRadioButton::clicked, this, [this] { OrientationClicked(); });
    // Both pictures share one cell, and OrientationClicked keeps exactly one of them visible.
    orientationLayout->addWidget(imgVert, 0, 0, 2, 1);
    orientationLayout->addWidget(imgHorn, 0, 0, 2, 1);
    orientationLayout->addWidget(rbVert, 0, 1);
    orientationLayout->addWidget(rbHorn, 1, 1);
    return orientation;
}

// The printers of the process, the current one chosen; a process without
// a printer shows none and offers only the custom paper size.
void TGxPageSetupPages::FillPrinterList()
{
    // Filling an empty combo selects its first item. Unblocked, that would run PrinterChanged and
    // make the first printer the current one before the real current printer is asked for below.
    const QSignalBlocker blocker(cbbPrinterList);
    cbbPrinterList->addItems(plat::CurrentPrinter::Printers());
    if (const std::optional<plat::TPrinterDetails> details =
            plat::CurrentPrinter::Details(plat::CurrentPrinter::PrinterName())) {
        ShowPrinterDetails(*details);
        // If the name is not in the list, findText gives -1 and no printer is selected.
        // PrinterChanged then leaves the current printer alone and just loads the paper forms.
        cbbPrinterList->setCurrentIndex(cbbPrinterList->findText(details->PrinterName));
    }
    // Called by hand because the blocker has held back the combo's own signal.
    PrinterChanged();
}

// ---- handlers

void TGxPageSetupPages::SetPrintAreaControlEnable(bool AEnable)
{
    for (QLineEdit *edit : {edtPrintTopRow, edtPrintLeftCol, edtPrintRowCount, edtPrintColCount})
        edit->setEnabled(AEnable);
}

void TGxPageSetupPages::PrintAreaClicked(QRadioButton *AButton)
{
    SetPrintAreaControlEnable(AButton == rbPrintSpecific);
}

void TGxPageSetupPages::AreaCountChanged(QLineEdit *AEdit)
{
    // Setting the word calls this handler again, but the word matches neither case, so it ends
    // there. Typing - changes nothing, the 1 after it brings up the selected word, and a 2 typed
    // next replaces the word and leaves 2.
    if (AEdit->text() == QLatin1String("-1") || AEdit->text().isEmpty()) {
        AEdit->setText(GxPageSetupTexts::AllRowsOrCols);
        AEdit->selectAll();
    }
}

bool TGxPageSetupPages::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    QLineEdit *count = AWatched == edtPageRowCount ? edtPageRowCount
                       : AWatched == edtPageColCount ? edtPageColCount
                                                     : nullptr;
    // The word is cleared on entry so that a number can be typed at once.
    if (count && AEvent->type() == QEvent::FocusIn && count->text() == GxPageSetupTexts::Automatic)
        count->clear();
    // An empty text or a word converts to 0, so these, 0 itself and negative numbers turn into the
    // word for automatic, while 40 stays. An edit entered and left untouched gets its word back
    // this way.
    if (count && AEvent->type() == QEvent::FocusOut && count->text().trimmed().toInt() <= 0)
        count->setText(GxPageSetupTexts::Automatic);
    TGxCustomDataGrid *grid = AWatched == gridPageHeader ? gridPageHeader
                              : AWatched == gridPageFooter ? gridPageFooter
                                                           : nullptr;
    // The tab is checked as well, so focus that reaches a grid while another tab is in front does
    // not change the active grid.
    if (grid && AEvent->type() == QEvent::FocusIn && pgcPrintSet->currentWidget() == tsPrintHeadFoot)
        ActivateHeadFootGrid(*grid);
    // The focus events are just observed here; passing them on lets the edits and grids still
    // handle them.
    return QWidget::eventFilter(AWatched, AEvent);
}

void TGxPageSetupPages::PrinterChanged()
{
    const int index = cbbPrinterList->currentIndex();
    if (index >= 0) {
        try {
            // The details are fetched before the printer is switched. If this throws, the current
            // printer and the labels keep their earlier state and the error is reported.
            const plat::TPrinterDetails details = GetPrinterInfoByName(cbbPrinterList->currentText());
            // The combo's index is used as the printer's index, which holds because the items were
            // added in the order of CurrentPrinter::Printers. Sorting the combo would select the
            // wrong printer.
            plat::CurrentPrinter::SetPrinterIndex(index);
            ShowPrinterDetails(details);
        } catch (const std::exception &AError) {
            ReportGxException(AError);
        }
    }
    // Runs even when no printer is selected or its details failed, so the paper list follows the
    // combo's text in each case. It must come before FillPaperCombo, which copies this list.
    GetPaperForms(cbbPrinterList->currentText(), {}, FPaperFormList);
    FillPaperCombo();
}

void TGxPageSetupPages::ShowPrinterDetails(const plat::TPrinterDetails &ADetails)
{
    lblPrinterStateValue->setText(PrinterStatusText(ADetails.Status));
    lblPrinterTypeValue->setText(ADetails.DriverName);
    lblPrinterPositionValue->setText(ADetails.Location);
}

void TGxPageSetupPages::PrinterPropertiesClicked()
{
    // Errors are caught here because an exception must not pass through Qt's signal delivery.
    try {
        ShowPrinterProperties(this, cbbPrinterList->currentText());
    } catch (const std::exception &AError) {
        ReportGxException(AError);
    }
}

void TGxPageSetupPages::FillPaperCombo()
{
    // The paper is remembered by name, since the same paper may stand at another index in the new
    // printer's list.
    const QString shown = cbbPaperSizeStyle->currentText();
    {
        // Clearing and adding both change the index. Without the blocker PaperChanged would run on
        // a half-filled combo; the inner scope ends the blocking before the one call that follows.
        const QSignalBlocker blocker(cbbPaperSizeStyle);
        cbbPaperSizeStyle->clear();
        for (const TPaperFormInfo &paper : FPaperFormList.Items())
            cbbPaperSizeStyle->addItem(paper.PaperName);
        // A paper the new printer lacks gives -1, which leaves the combo without a choice and
        // makes PaperChanged clear both size edits.
        cbbPaperSizeStyle->setCurrentIndex(cbbPaperSizeStyle->findText(shown));
    }
    PaperChanged();
}

void TGxPageSetupPages::PaperChanged()
{
    const int index = cbbPaperSizeStyle->currentIndex();
    // This covers both no choice and an index beyond the list, so GetItem below gets a valid
    // index.
    if (index < 0 || index >= FPaperFormList.Count()) {
        edtPaperWidth->clear();
        edtPaperHeight->clear();
        return;
    }
    const TPaperFormInfo &paper = FPaperFormList.GetItem(index);
    // Both the size code and the name have to match, so a printer's own form that shares just one
    // of them is treated as a fixed size.
    const bool custom = paper.PaperSize == GxCustomPaperSize && paper.PaperName == GxCustomPaperName;
    if (!custom) {
        // The list holds tenths of a millimetre and the edits show millimetres, so 2100 becomes
        // 210 and 2159 becomes 215.9. For the custom paper the edits are left as they are, and the
        // size shown before serves as a start.
        edtPaperWidth->setText(plat::FormatGeneral(paper.PaperWidth / 10.0L));
        edtPaperHeight->setText(plat::FormatGeneral(paper.PaperHeight / 10.0L));
    }
    const QColor base = plat::ToQColor(plat::SystemColor(custom ? plat::COLOR_WINDOW : plat::COLOR_INACTIVEBORDER));
    for (QLineEdit *edit : {edtPaperWidth, edtPaperHeight}) {
        edit->setEnabled(custom);
        // The palette is copied, given the new background and set again, which leaves its other
        // colours unchanged. The background shows whether the size can be edited.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, base);
        edit->setPalette(palette);
    }
}

void TGxPageSetupPages::OrientationClicked()
{
    // Both pictures follow rbVert alone, as the two radio buttons exclude each other. Checking a
    // button from code does not come through here, so the picture then needs this call as well.
    imgVert->setVisible(rbVert->isChecked());
    imgHorn->setVisible(!rbVert->isChecked());
}

void TGxPageSetupPages::ActivateHeadFootGrid(TGxCustomDataGrid &AGrid)
{
    TGxCustomDataGrid &other = &AGrid == gridPageHeader ? *gridPageFooter : *gridPageHeader;
    // The active grid is recorded and the selection is shown in it and hidden in the other, so the
    // user can see where the buttons will act.
    FActivePageHeadFootGrid = &AGrid;
    AGrid.Selection().SetVisible(true);
    other.Selection().SetVisible(false);
    other.update();
}

void TGxPageSetupPages::PageChanged()
{
    // The first visit starts with the header; later visits return to the grid used last.
    if (pgcPrintSet->currentWidget() == tsPrintHeadFoot)
        ActivateHeadFootGrid(FActivePageHeadFootGrid ? *FActivePageHeadFootGrid : *gridPageHeader);
}

void TGxPageSetupPages::AlignSelection(TGxCustomGrid &AGrid, TGxGridHorzAlign AAlign)
{
    AGrid.Selection().SetHorzAlign(AAlign);
    AGrid.update();
}

void TGxPageSetupPages::ChooseSelectionFont(TGxCustomGrid &AGrid)
{
    const TGxCell &current = AGrid.CurCell();
    // The dialog opens with the font and colour of the current cell, even when the selection holds
    // cells that differ.
    const plat::TFontChoice initial{current.RealFont(), plat::ToQColor(current.GetRealStyle(uaFont).FontColor())};
    const std::optional<plat::TFontChoice> choice = plat::Dialogs().ChooseFont(initial);
    // An empty choice means the dialog was cancelled, and no cell is touched.
    if (!choice)
        return;
    // The chosen font and colour go to each selected cell, replacing whatever differences there
    // were. The colour is set separately because the style keeps it apart from the font.
    AGrid.Selection().ForAll([&choice](TGxCell &ACell) {
        ACell.GetStyle().SetFont(choice->Font);
        ACell.GetStyle().SetFontColor(plat::FromQColor(choice->Color));
    });
    AGrid.update();
}

// While the cell is edited the text goes into the editor at the caret, in
// place of what is selected there; otherwise it is appended to the cell.
void TGxPageSetupPages::InsertIntoActiveCell(const QString &AText)
{
    TGxCustomDataGrid *grid = FActivePageHeadFootGrid;
    if (!grid)
        return;
    if (grid->Editing()) {
        TGxEditor &editor = grid->Editor();
        // Read before the text is replaced, because setting the text may move the caret. With the
        // caret after A in AB, inserting the seven characters of &[Date] gives A&[Date]B and puts
        // the caret at 8.
        const int start = editor.SelStart();
        editor.SetEditorText(editor.EditorText().replace(start, editor.SelLength(), AText));
        editor.SetSelStart(start + int(AText.size()));
        editor.SetSelLength(0);
        // The text was set from code and not typed, so the editor is marked as changed explicitly.
        editor.SetModified(true);
        return;
    }
    TGxCell &cell = grid->CurCell();
    cell.SetText(cell.GetText() + AText);
}

void TGxPageSetupPages::StartPageClicked(bool AUp)
{
    // A text that is no number counts as 0, and the result is held at 1 or more. So 5 steps down
    // to 4, 1 stays at 1, and an empty edit becomes 1 with either button.
    const int start = edtStartPage->text().trimmed().toInt();
    edtStartPage->setText(QString::number(std::max(1, start + (AUp ? 1 : -1))));
}

void TGxPageSetupPages::MarginClicked(QLineEdit *AEdit, bool AUp)
{
    // A text that cannot be read counts as 12, the starting value of the page margins, so the
    // first press gives 12.1 or 11.9. The floor of 0 keeps a margin from turning negative; there
    // is no upper limit.
    const std::optional<long double> value = plat::TryStrToFloat(AEdit->text());
    const long double next = std::max(0.0L, value.value_or(12) + (AUp ? 0.1L : -0.1L));
    AEdit->setText(plat::FormatGeneral(next));
}
