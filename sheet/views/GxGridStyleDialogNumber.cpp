// The number page of the format-cells dialog: twelve categories, each
// building its candidate codes from a few shared controls.

#include "GxGridStyleDialog.h"

#include "GxCell.h"
#include "GxCellStyleScan_p.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "FormatSettings.h"
#include "Screen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

using namespace GxGridStyleDialog;

namespace {

// A category's number is at once its row in lstFig_Types, its page index in pgcNumber and its
// index in Categories, and it drives the page. Choosing a row shows the sub-page, moves the shared
// controls onto it and runs the category's builder, which leaves the chosen code in
// FCurFormateStr. Loading goes the other way: a cell's code is matched to a category, the controls
// are set to suit, and the same builder runs. ApplyNumberFormat hands FCurFormateStr to the
// selection. Reordering the enum without Categories would pair names, pages and builders wrongly.
enum TNumberCategory : int {
    ncGeneral, ncNumber, ncCurrency, ncAccounting, ncDate, ncTime, ncPercent, ncFraction, ncScientific, ncText,
    ncSpecial, ncCustom
};
// Fixes the length of Categories. A table with fewer rows would still compile and end in entries
// with null Item and Page pointers, so this number changes together with the enum and the table.
constexpr int NumberCategoryCount = 12;

// Which shared controls a category's sub-page carries.
enum TSharedControl : unsigned {
    // Single bits, so a category can combine them: currency has scDigits | scNegative |
    // scCurrency, 1 + 2 + 4 = 7, and PlaceNumberControls tests each bit by itself.
    scDigits = 1, scNegative = 2, scCurrency = 4, scType = 8, scDateTime = 16
};

struct TCategoryInfo
{
    const char16_t *Item;
    const char *Page;
    const char16_t *Comment; // null: the comment stays as it was
    unsigned Shared;
};

// Rows stand in TNumberCategory order because the table is indexed by category. Shared has a
// second use: RunDigitBuilder tests scDigits here to decide whether a change of decimals rebuilds
// the code.
constexpr TCategoryInfo Categories[NumberCategoryCount] = {
    {u"常规", "tsCommom", nullptr, 0},
    {u"数值", "tsNumber", u"数值格式用于一般数字的表示。货币和会计格式则提供货币值计算的专用格式。",
     scDigits | scNegative},
    {u"货币", "tsCurrency", u"货币格式用于表示一般货币数值。会计格式可以对一列数值进行小数点对齐。",
     scDigits | scNegative | scCurrency},
    {u"会计专用", "tsAccount", u"会计格式可对一列数值进行货币符号和小数点对齐。", scDigits | scCurrency},
    {u"日期", "tsDate",
     u"日期格式把日期和时间系列数显示为日期值。除了带星号(*)的项目，应用的格式不会按照操作系统来改变日期顺序。",
     scType | scDateTime},
    {u"时间", "tsTime",
     u"时间格式把日期和时间系列数显示为时间值。除了带星号(*)的项目，应用的格式不会按照操作系统来改变日期或时间顺序。",
     scType | scDateTime},
    {u"百分比", "tsPer", u"以百分比格式将单元格中数值乘以 100,并以百分数形式显示。", scDigits},
    {u"分数", "tsFraction", u"", scType},
    {u"科学记数", "tsSci", u"", scDigits},
    {u"文本", "tsText", nullptr, 0},
    {u"特殊", "tsSpecial", u"特殊格式可用于跟踪数据列表及数据库的值。", scType},
    {u"自定义", "tsCustom", u"以现有格式为基础，生成自定义的数字格式", scType},
};

// One list row: the text shown and the format code behind it. The two meet again by row number,
// since FillCodeList writes the texts and SetCodeEntries the codes from the same table.
struct TCodeRow
{
    const char16_t *Display;
    const char16_t *Code;
};

// The date rows 2 and 3 are written with U+041E (О), not with zeros.
constexpr TCodeRow DateRows[] = {
    {u"*2001-3-14", u"yyyy-m-d"},
    {u"*2001年3月14日 星期三", u"[$-F800]dddd, mmmm dd, yyyy"},
    {u"二\u041E\u041E一年三月十四日", u"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\";@"},
    {u"二\u041E\u041E一年三月", u"[DBNum1][$-804]yyyy\"年\"m\"月\";@"},
    {u"三月十四日", u"[DBNum1][$-804]m\"月\"d\"日\";@"},
    {u"2001年3月14日", u"yyyy\"年\"m\"月\"d\"日\";@"},
    {u"2001年3月", u"yyyy\"年\"m\"月\";@"},
    {u"3月14日", u"m\"月\"d\"日\";@"},
    {u"星期三", u"[$-804]aaaa;@"},
    {u"三", u"[$-804]aaa;@"},
    {u"2001-3-14", u"yyyy-m-d;@"},
    {u"2001-3-14 1:30 PM", u"[$-409]yyyy-m-d h:mm AM/PM;@"},
    {u"2001-3-14 13:30", u"yyyy-m-d h:mm;@"},
    {u"01-3-14", u"yy-m-d;@"},
    {u"3-14", u"m-d;@"},
    {u"3-14-01", u"m-d-yy;@"},
    {u"03-14-01", u"mm-dd-yy;@"},
    {u"14-Mar", u"[$-409]d-mmm;@"},
    {u"14-Mar-01", u"[$-409]d-mmm-yy;@"},
    {u"Mar-01", u"[$-409]mmm-yy;@"},
    {u"March-01", u"[$-409]mmmm-yy;@"},
    {u"M", u"[$-409]mmmmm;@"},
    {u"M-01", u"[$-409]mmmmm-yy;@"},
};

// Two rows read 13:30:55 apart from the star but carry different codes, so a row is looked up by
// its code and not by its text.
constexpr TCodeRow TimeRows[] = {
    {u"*13:30:55", u"[$-F400]h:mm:ss AM/PM"},
    {u"13:30", u"h:mm;@"},
    {u"1:30 PM", u"[$-409]h:mm AM/PM;@"},
    {u"13:30:55", u"h:mm:ss;@"},
    {u"1:30:55 PM", u"[$-409]h:mm:ss AM/PM;@"},
    {u"13时30分", u"h\"时\"mm\"分\";@"},
    {u"13时30分55秒", u"h\"时\"mm\"分\"ss\"秒\";@"},
    {u"下午1时30分", u"上午/下午h\"时\"mm\"分\";@"},
    {u"下午1时30分55秒", u"上午/下午h\"时\"mm\"分\"ss\"秒\";@"},
    {u"十三时三十分", u"[DBNum1][$-804]h\"时\"mm\"分\";@"},
    {u"下午一时三十分", u"[DBNum1][$-804]上午/下午h\"时\"mm\"分\";@"},
};

constexpr TCodeRow FractionRows[] = {
    {u"分母为一位数(1/4)", u"# ?/?"},      {u"分母为两位数(21/25)", u"# ?\?/??"},
    {u"分母为三位数(312/943)", u"# ??\?/???"}, {u"以 2 为分母(1/2)", u"# ?/2"},
    {u"以 4 为分母(2/4)", u"# ?/4"},       {u"以 8 为分母(4/8)", u"# ?/8"},
    {u"以 16 为分母(8/16)", u"# ?\?/16"},   {u"以 10 为分母(3/10)", u"# ?/10"},
    {u"百分之几(30/100)", u"# ?\?/100"},
};

// The code 000000 starts with 0 like a plain number code. It is recognised as special because
// RecogniseNumberFormat tries this table before MatchNumberVariants.
constexpr TCodeRow SpecialRows[] = {
    {u"邮政编码", u"000000"},
    {u"中文小写数字", u"[DBNum1][$-804]G/通用格式"},
    {u"中文大写数字", u"[DBNum2][$-804]G/通用格式"},
};

// Each code is its own row text. Being listed here does not make a loaded code custom: 0.00% loads
// as percent and yyyy-m-d as a date, because those tests come first.
constexpr const char16_t *CustomRows[] = {
    u"G/通用格式", u"0", u"0.00", u"#,##0", u"#,##0.00",
    u"_ * #,##0_ ;_ * -#,##0_ ;_ * \"-\"_ ;_ @_ ",
    u"_ * #,##0.00_ ;_ * -#,##0.00_ ;_ * \"-\"??_ ;_ @_ ",
    u"_ ￥* #,##0_ ;_ ￥* -#,##0_ ;_ ￥* \"-\"_ ;_ @_ ",
    u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ ",
    u"#,##0;-#,##0", u"#,##0;[红色]-#,##0", u"#,##0.00;-#,##0.00", u"#,##0.00;[红色]-#,##0.00",
    u"￥#,##0;￥-#,##0", u"￥#,##0;[红色]￥-#,##0", u"￥#,##0.00;￥-#,##0.00", u"￥#,##0.00;[红色]￥-#,##0.00",
    u"0%", u"0.00%", u"0.00E+00", u"##0.0E+0", u"# ?/?", u"# ?\?/??",
    u"$#,##0_);($#,##0)", u"$#,##0_);[红色]($#,##0)", u"$#,##0.00_);($#,##0.00)", u"$#,##0.00_);[红色]($#,##0.00)",
    u"yyyy\"年\"m\"月\"", u"m\"月\"d\"日\"", u"yyyy-m-d", u"yyyy\"年\"m\"月\"d\"日\"", u"m-d-yy", u"d-mmm-yy",
    u"d-mmm", u"mmm-yy", u"h:mm AM/PM", u"h:mm:ss AM/PM", u"h:mm", u"h:mm:ss", u"h\"时\"mm\"分\"",
    u"h\"时\"mm\"分\"ss\"秒\"", u"上午/下午h\"时\"mm\"分\"", u"上午/下午h\"时\"mm\"分\"ss\"秒\"", u"yyyy-m-d h:mm",
    u"mm:ss", u"mm:ss.0", u"@", u"[h]:mm:ss", u"[$-804]yyyy\"年\"m\"月\"d\"日\" dddd",
    u"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\";@",
};

const QString &GeneralCode()
{
    static const QString code = QStringLiteral("G/通用格式");
    return code;
}

QString Text16(const char16_t *AText) { return QString::fromUtf16(AText); }

template <std::size_t N>
std::span<const TCodeRow> Rows(const TCodeRow (&ARows)[N])
{
    return {ARows, N};
}

// Categories without a table get an empty span, so the loops over it simply do nothing.
std::span<const TCodeRow> CodeRows(int ACategory)
{
    switch (ACategory) {
    case ncDate: return Rows(DateRows);
    case ncTime: return Rows(TimeRows);
    case ncFraction: return Rows(FractionRows);
    case ncSpecial: return Rows(SpecialRows);
    default: return {};
    }
}

// "." and n zeros; empty for n below 1.
QString GetDecimalPart(int ACount) { return ACount > 0 ? u'.' + QString(ACount, u'0') : QString(); }

// The "0"s after the first ".", up to the first other character.
int CountDecimals(const QString &ACode)
{
    const qsizetype dot = ACode.indexOf(u'.');
    if (dot < 0)
        return 0;
    // In 0.00_);(0.00) two zeros follow the first dot and the underscore ends the count at 2. The
    // sections after it are not looked at.
    int count = 0;
    for (qsizetype i = dot + 1; i < ACode.size() && ACode[i] == u'0'; ++i)
        ++count;
    return count;
}

// The length of the run of "?" that starts at the first "?".
int CountQuestionMarks(const QString &ACode)
{
    int count = 0;
    for (qsizetype i = ACode.indexOf(u'?'); i >= 0 && i < ACode.size() && ACode[i] == u'?'; ++i)
        ++count;
    return count;
}

// Changes the row without the list's own change handler running.
void SetRowQuietly(QListWidget &AList, int ARow)
{
    // The blocker restores the list's earlier signal state on return. A row of -1 is allowed and
    // leaves the list without a current row, which is what a failed RowOfText leads to.
    const QSignalBlocker quiet(&AList);
    AList.setCurrentRow(ARow);
}

// The comparison is exact and case-sensitive. The first of several equal rows wins, and -1 means
// no match.
int RowOfText(const QListWidget &AList, const QString &AText)
{
    for (int row = 0; row < AList.count(); ++row)
        if (AList.item(row)->text() == AText)
            return row;
    return -1;
}

QLabel *PageText(QWidget &APage, const QString &AText)
{
    auto *label = At(new QLabel(AText, &APage), 0, 0, 350, 40);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order of creation matters: the sub-pages go into pgcNumber, and the shared controls start
// out on one of those sub-pages. ConnectNumberPage uses the widgets made here, so it has to run
// afterwards.
void TGxGridStyleDialog::CreateNumberPage(QWidget &APage)
{
    // A style that belongs to no cell. ShowNumberSample and FillNegativeList set a code on it just
    // to get a formatted text back.
    FGridStyle = std::make_unique<TGxGridStyle>();
    Caption(APage, QStringLiteral("分类(C):"), 8, 6);
    FNumber.lstFig_Types = At(new QListWidget(&APage), 8, 22, 120, 246);
    for (const TCategoryInfo &info : Categories)
        FNumber.lstFig_Types->addItem(Text16(info.Item));
    auto *sample = At(new QGroupBox(QStringLiteral("示例"), &APage), 140, 6, 355, 44);
    FNumber.lblSample = At(new QLabel(sample), 8, 18, 340, 20);
    FNumber.pgcNumber = At(new QStackedWidget(&APage), 140, 56, 355, 180);
    FNumber.Lbl_Fingure_Comment = At(new QLabel(&APage), 140, 238, 355, 32);
    FNumber.Lbl_Fingure_Comment->setWordWrap(true);
    CreateNumberSubPages();
    CreateNumberSharedControls();
}

void TGxGridStyleDialog::CreateNumberSubPages()
{
    for (const TCategoryInfo &info : Categories) {
        // Made without a parent because addWidget gives the page to the stack. Adding pages in
        // table order is what makes the page index equal to the category.
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(info.Page));
        FNumber.pgcNumber->addWidget(page);
    }
    auto page = [this](int ACategory) -> QWidget & { return *FNumber.pgcNumber->widget(ACategory); };
    PageText(page(ncGeneral), QStringLiteral("常规单元格格式不包含任何特定的数字格式。"));
    PageText(page(ncText), QStringLiteral("在文本单元格格式中，数字作为文本处理。单元格显示的内容与输入的内容完全一致。"));
    // Belongs to the number page alone. The currency label and combo take up the same strip, but
    // they are shown on the currency and accounting pages, so the two do not collide.
    FNumber.chkUseTPerSeparator =
        At(new QCheckBox(QStringLiteral("使用千位分隔符(,)(&U)"), &page(ncNumber)), 0, 28, 250, 17);
    FNumber.lstFraction = At(new QListWidget(&page(ncFraction)), 0, 18, 350, 160);
    FNumber.lstSpecial = At(new QListWidget(&page(ncSpecial)), 0, 18, 350, 160);
    FNumber.edtCustom = At(new QLineEdit(&page(ncCustom)), 0, 18, 350, 21);
    FNumber.lstCustom = At(new QListWidget(&page(ncCustom)), 0, 42, 350, 136);
    for (const char16_t *code : CustomRows)
        FNumber.lstCustom->addItem(Text16(code));
}

void TGxGridStyleDialog::CreateNumberSharedControls()
{
    // The number page is just the first parent. PlaceNumberControls moves the controls to
    // whichever page needs them, keeping one set of values, so the decimals typed for one category
    // carry over to the next.
    QWidget &home = *FNumber.pgcNumber->widget(ncNumber);
    FNumber.lblDigit = Caption(home, QStringLiteral("小数位数(&D):"), 0, 4);
    FNumber.edtDigit = At(new QLineEdit(QStringLiteral("2"), &home), 90, 0, 50, 21);
    FNumber.UpDownDigitUp = At(new QToolButton(&home), 141, 0, 16, 10);
    FNumber.UpDownDigitUp->setArrowType(Qt::UpArrow);
    FNumber.UpDownDigitDown = At(new QToolButton(&home), 141, 11, 16, 10);
    FNumber.UpDownDigitDown->setArrowType(Qt::DownArrow);
    FNumber.lblFingureNegative = Caption(home, QStringLiteral("负数(&N):"), 0, 56);
    FNumber.lstNegative = At(new QListWidget(&home), 0, 72, 350, 100);
    FNumber.lblCurrency = Caption(home, QStringLiteral("货币符号(国家/地区)(&S)"), 0, 30);
    FNumber.cbbFingureCurency = At(new QComboBox(&home), 160, 26, 120, 20);
    // The order is fixed: GetCurrencySymbol, MatchAccounting and MatchNumberVariants use index 1
    // for ￥ and 2 for $.
    FNumber.cbbFingureCurency->addItems({QStringLiteral("无"), QStringLiteral("￥"), QStringLiteral("$")});
    FNumber.cbbFingureCurency->setCurrentIndex(1);
    FNumber.lblType = Caption(home, QStringLiteral("类型(&T)"), 0, 0);
    FNumber.lstDateTime = At(new QListWidget(&home), 0, 18, 350, 110);
    FNumber.lblArea = Caption(home, QStringLiteral("区域设置(国家和地区)(&L)"), 0, 134);
    FNumber.cbbArea = At(new QComboBox(&home), 0, 152, 200, 20);
    FNumber.cbbArea->addItems({QStringLiteral("越南路"), QStringLiteral("中国(澳门特别行政区)"),
                               QStringLiteral("中国(台湾)"), QStringLiteral("中国(香港特别行政区)"),
                               QStringLiteral("中国(新加坡)"), QStringLiteral("中国(中国)")});
    // FillDateTimeFormats compares with this same index 5 and leaves the list empty for any other,
    // so adding or moving regions means changing both places.
    FNumber.cbbArea->setCurrentIndex(5);
    FNumber.cbbArea->setEnabled(false);
    new TGxDigitKeyFilter(*FNumber.edtDigit, {});
}

void TGxGridStyleDialog::ConnectNumberPage()
{
    connect(FNumber.lstFig_Types, &QListWidget::currentRowChanged, this, [this] { lstFig_TypesClick(); });
    connect(FNumber.UpDownDigitUp, &QToolButton::clicked, this, [this] { UpDownDigitClick(1); });
    connect(FNumber.UpDownDigitDown, &QToolButton::clicked, this, [this] { UpDownDigitClick(-1); });
    connect(FNumber.edtDigit, &QLineEdit::textChanged, this, [this] { edtDigitChange(); });
    // clicked is not emitted by setChecked, so MatchNumberVariants can tick the box while loading
    // without starting a rebuild.
    connect(FNumber.chkUseTPerSeparator, &QCheckBox::clicked, this, [this] { BuildNumberCategoryFormats(); });
    // The combo is also set from code during recognition, inside Updating. Without the IsUpdating
    // test that would rebuild the codes halfway through matching.
    connect(FNumber.cbbFingureCurency, &QComboBox::currentIndexChanged, this, [this] {
        const int category = NumberCategory();
        if (!FUpdateController.IsUpdating() && (category == ncCurrency || category == ncAccounting))
            RunNumberBuilder(category);
    });
    // These lists share FNumberFormatStrAry, so a row number means something only while the array
    // holds the codes of the category on show. The builders refill it on each change of category.
    // Row -1, sent when a list loses its current row, is skipped because it would index outside
    // the array.
    const auto chooseRow = [this](QListWidget *AList) {
        connect(AList, &QListWidget::currentRowChanged, this, [this](int ARow) {
            if (ARow >= 0)
                SelectNumberFormat(FNumberFormatStrAry[std::size_t(ARow)]);
        });
    };
    chooseRow(FNumber.lstNegative);
    chooseRow(FNumber.lstDateTime);
    chooseRow(FNumber.lstSpecial);
    connect(FNumber.lstFraction, &QListWidget::currentRowChanged, this, [this](int ARow) {
        if (ARow >= 0)
            FNumber.lblSample->setText(FNumberFormatStrAry[std::size_t(ARow)]);
    });
    connect(FNumber.lstCustom, &QListWidget::currentRowChanged, this, [this](int ARow) {
        if (ARow < 0)
            return;
        // The edit box is filled inside Updating, as this is not typing by the user. The code is
        // then selected explicitly from the full row text.
        Updating([&] { FNumber.edtCustom->setText(FNumber.lstCustom->item(ARow)->text()); });
        SelectNumberFormat(FNumber.edtCustom->text());
    });
    connect(FNumber.edtCustom, &QLineEdit::textChanged, this, [this] { edtCustomChange(); });
}

// Read from the stack and not from the list, so it changes when lstFig_TypesClick switches the
// page. It would be -1 without pages, and callers that index Categories with it need the sub-pages
// to exist.
int TGxGridStyleDialog::NumberCategory() const { return FNumber.pgcNumber->currentIndex(); }

void TGxGridStyleDialog::lstFig_TypesClick()
{
    const int category = FNumber.lstFig_Types->currentRow();
    if (category < 0)
        return;
    // The page has to change before the builder runs, because GetCurrencySymbol asks
    // NumberCategory which page is showing.
    FNumber.pgcNumber->setCurrentIndex(category);
    PlaceNumberControls(category);
    if (const char16_t *comment = Categories[category].Comment)
        FNumber.Lbl_Fingure_Comment->setText(Text16(comment));
    RunNumberBuilder(category);
    update();
}

// The shared controls move onto the sub-page shown; the others hide them.
void TGxGridStyleDialog::PlaceNumberControls(int ACategory)
{
    QWidget *page = FNumber.pgcNumber->widget(ACategory);
    const unsigned shared = Categories[ACategory].Shared;
    const std::pair<unsigned, std::vector<QWidget *>> groups[] = {
        {scDigits, {FNumber.lblDigit, FNumber.edtDigit, FNumber.UpDownDigitUp, FNumber.UpDownDigitDown}},
        {scNegative, {FNumber.lblFingureNegative, FNumber.lstNegative}},
        {scCurrency, {FNumber.lblCurrency, FNumber.cbbFingureCurency}},
        {scType, {FNumber.lblType}},
        {scDateTime, {FNumber.lstDateTime, FNumber.lblArea, FNumber.cbbArea}}};
    for (const auto &[flag, controls] : groups)
        for (QWidget *control : controls) {
            // Qt hides a widget when it gets a new parent, so setVisible has to come after
            // setParent. Controls the category does not use stay on their old page, hidden.
            if (shared & flag)
                control->setParent(page);
            control->setVisible(shared & flag);
        }
}

// Apart from custom, which keeps the code in force, the builders pass their code to
// SelectNumberFormat. Running one therefore replaces FCurFormateStr.
void TGxGridStyleDialog::RunNumberBuilder(int ACategory)
{
    switch (ACategory) {
    case ncGeneral: SelectNumberFormat(GeneralCode()); break;
    case ncNumber: BuildNumberCategoryFormats(); break;
    case ncCurrency: BuildCurrencyFormats(); break;
    case ncAccounting: BuildAccountingFormat(); break;
    case ncDate: FillDateFormats(true); break;
    case ncTime: FillTimeFormats(true); break;
    case ncPercent: BuildPercentFormat(); break;
    case ncFraction: FillFractionFormats(true); break;
    case ncScientific: BuildScientificFormat(); break;
    case ncText: SelectNumberFormat(QStringLiteral("@")); break;
    case ncSpecial: FillSpecialFormats(true); break;
    case ncCustom: ShowCustomFormat(); break;
    default: break;
    }
}

// The categories whose codes depend on the decimals.
void TGxGridStyleDialog::RunDigitBuilder()
{
    const int category = NumberCategory();
    // For date, text or custom the bit is clear, and a change of decimals leaves their code alone.
    if (Categories[category].Shared & scDigits)
        RunNumberBuilder(category);
}

void TGxGridStyleDialog::UpDownDigitClick(int AStep)
{
    if (FUpdateController.IsUpdating())
        return;
    // setText fires textChanged at once. Inside Updating, edtDigitChange returns early, so the
    // codes are built one time per click, by the call below.
    Updating([&] {
        bool ok = false;
        int digits = FNumber.edtDigit->text().toInt(&ok);
        // Unreadable text counts as -1, so a step up gives 0, and a step down gives -2, which is
        // raised to 0. From 2, a step up gives 3; the top is 1000.
        digits = std::clamp((ok ? digits : -1) + AStep, 0, 1000);
        FNumber.edtDigit->setText(QString::number(digits));
        RunDigitBuilder();
    });
    MarkModified(FModify.Fingure);
}

void TGxGridStyleDialog::edtDigitChange()
{
    if (FUpdateController.IsUpdating())
        return;
    bool ok = false;
    const int digits = FNumber.edtDigit->text().toInt(&ok);
    // Correcting the text fires textChanged again from within this handler. The IsUpdating test
    // above ends that nested call.
    Updating([&] {
        if (!ok || digits < 0)
            FNumber.edtDigit->setText(QStringLiteral("0"));
        if (ok)
            RunDigitBuilder();
    });
    if (ok)
        MarkModified(FModify.Fingure);
}

void TGxGridStyleDialog::edtCustomChange()
{
    if (!MarkModified(FModify.Fingure))
        return;
    FCurFormateStr = FNumber.edtCustom->text().trimmed();
    // A code that is not listed gives -1 and clears the current row. The change is quiet because
    // the list's handler would write the row's text back into the edit box while the user is
    // typing.
    SetRowQuietly(*FNumber.lstCustom, RowOfText(*FNumber.lstCustom, FCurFormateStr));
}

// Text that does not read as an integer counts as no decimals, so the builders can use the result
// directly.
int TGxGridStyleDialog::Decimals() const
{
    bool ok = false;
    const int digits = FNumber.edtDigit->text().toInt(&ok);
    return ok ? digits : 0;
}

QString TGxGridStyleDialog::GetCurrencySymbol() const
{
    switch (FNumber.cbbFingureCurency->currentIndex()) {
    case 1: return QStringLiteral("￥");
    case 2: return NumberCategory() == ncAccounting ? QStringLiteral("-$") : QStringLiteral("$");
    // Index 0, the entry without a symbol, and -1 for no entry both end here, and the codes are
    // built without a symbol.
    default: return {};
    }
}

// Overwrites the code in force even when a builder calls it during recognition. That is why
// ShowNumberFormat puts the loaded code back for a custom format.
void TGxGridStyleDialog::SelectNumberFormat(const QString &ACode)
{
    MarkModified(FModify.Fingure);
    FCurFormateStr = ACode;
    ShowNumberSample(ACode);
}

// A number in the current cell is shown formatted, in its section's
// colour; anything else as it is, in black.
void TGxGridStyleDialog::ShowNumberSample(const QString &ACode)
{
    TGxCell *cell = nullptr;
    QString text;
    if (FCurGrid && FCurGrid->SeekCell(FCurGrid->CurCol(), FCurGrid->CurRow(), cell))
        text = cell->GetAsString();
    // Stays black for text that does not parse as a number, since FormatNumber is not called then.
    // Setting the palette each time also removes a colour left by the previous sample.
    TColor color = clBlack;
    if (const std::optional<long double> value = plat::TryStrToFloat(text)) {
        FGridStyle->SetFormatString(ACode);
        text = FGridStyle->FormatNumber(color, double(*value));
    }
    FNumber.lblSample->setText(text);
    QPalette palette = FNumber.lblSample->palette();
    palette.setColor(QPalette::WindowText, plat::ToQColor(color));
    FNumber.lblSample->setPalette(palette);
}

// Fills entries 0 to 4 with the ways of writing negatives. For ￥, #,##0 and .00 as currency, entry
// 3 is ￥#,##0.00;￥-#,##0.00 and entry 4 is the same with [红色] before the second section. For a
// plain number with pattern 0, entry 3 is 0.00_ with a space after the underscore.
void TGxGridStyleDialog::BuildNumberFormats(const QString &ASymbol, const QString &APattern, const QString &ADecimal,
                                            TNumberKind AKind)
{
    const QString body = ASymbol + APattern + ADecimal;
    const QString plain = APattern + ADecimal;
    const QString negative = ASymbol + u'-' + plain;
    // The _) leaves a gap as wide as a closing bracket after a positive number, so its digits line
    // up with those of a bracketed negative.
    FNumberFormatStrAry[0] = body + QStringLiteral("_);[红色](") + body + u')';
    FNumberFormatStrAry[1] = body + QStringLiteral("_);(") + body + u')';
    if (AKind == nkNumber) {
        FNumberFormatStrAry[2] = plain + QStringLiteral(";[红色]") + body;
        FNumberFormatStrAry[3] = plain + QStringLiteral("_ ");
        FNumberFormatStrAry[4] = plain + QStringLiteral(";[红色]-") + plain;
    } else {
        FNumberFormatStrAry[2] = body + QStringLiteral(";[红色]") + body;
        FNumberFormatStrAry[3] = ASymbol.isEmpty() ? plain : body + u';' + negative;
        FNumberFormatStrAry[4] = body + QStringLiteral(";[红色]") + negative;
    }
    FillNegativeList(ASymbol, APattern, ADecimal);
}

// The rows show 1234 in codes of their own, coloured like the variants.
void TGxGridStyleDialog::FillNegativeList(const QString &ASymbol, const QString &APattern, const QString &ADecimal)
{
    const QString body = ASymbol + APattern + ADecimal;
    // Each of these has one section, so brackets and minus are literal text around a positive
    // 1234: row 0 gives (￥1,234.00) and row 3 ￥-1,234.00. The order here and in colors has to
    // follow the five entries set by BuildNumberFormats, because a row number picks the code.
    const QString displays[] = {u'(' + body + u')', u'(' + body + u')', body, ASymbol + u'-' + APattern + ADecimal,
                                ASymbol + u'-' + APattern + ADecimal};
    const TColor colors[] = {clRed, clBlack, clRed, clBlack, clRed};
    QListWidget &list = *FNumber.lstNegative;
    // Read before clear(), which drops the current row.
    const int previous = list.currentRow();
    {
        const QSignalBlocker quiet(&list);
        list.clear();
        for (int row = 0; row < 5; ++row) {
            FNumberFontColorAry[std::size_t(row)] = colors[row];
            FGridStyle->SetFormatString(displays[row]);
            auto *item = new QListWidgetItem(FGridStyle->FormatNumber(1234), &list);
            item->setForeground(plat::ToQColor(colors[row]));
            item->setSizeHint(QSize(0, 12));
        }
    }
    // A choice made earlier survives a change of decimals or symbol. On the first fill there is
    // none, and row 3, the black one with a minus sign, is taken.
    const int row = previous >= 0 && previous < 5 ? previous : 3;
    SetRowQuietly(list, row);
    // The row was set without signals, so the list's handler has not selected the code.
    SelectNumberFormat(FNumberFormatStrAry[std::size_t(row)]);
}

void TGxGridStyleDialog::BuildNumberCategoryFormats()
{
    FNumber.Lbl_Fingure_Comment->setText(Text16(Categories[ncNumber].Comment));
    // The separator changes just the pattern. Ticked, with 2 decimals, entry 4 becomes
    // #,##0.00;[红色]-#,##0.00.
    const QString pattern = FNumber.chkUseTPerSeparator->isChecked() ? QStringLiteral("#,##0") : QStringLiteral("0");
    BuildNumberFormats({}, pattern, GetDecimalPart(Decimals()), nkNumber);
}

void TGxGridStyleDialog::BuildCurrencyFormats()
{
    BuildNumberFormats(GetCurrencySymbol(), QStringLiteral("#,##0"), GetDecimalPart(Decimals()), nkCurrency);
}

void TGxGridStyleDialog::BuildAccountingFormat()
{
    const QString symbol = GetCurrencySymbol();
    const int digits = Decimals();
    const QString decimal = GetDecimalPart(digits);
    const QString marks = digits > 0 ? QString(digits, u'?') : QString();
    FNumberFormatStrAry[0] = QStringLiteral("_ %1* #,##0%2_ ;_ %1* -#,##0%2_ ;_ %1* \"-\"%3_ ;_ @_ ")
                                 .arg(symbol, decimal, marks);
    SelectNumberFormat(FNumberFormatStrAry[0]);
}

void TGxGridStyleDialog::BuildPercentFormat()
{
    // Two decimals give 0.00%, none gives 0%.
    SelectNumberFormat(u'0' + GetDecimalPart(Decimals()) + u'%');
}

void TGxGridStyleDialog::BuildScientificFormat()
{
    SelectNumberFormat(u'0' + GetDecimalPart(Decimals()) + QStringLiteral("E+00"));
}

// Puts the category's codes into the shared array, entry i for list row i. Entries past the last
// row keep what an earlier category left there. The date table is the longest with 23 rows, so the
// array needs at least that many entries.
void TGxGridStyleDialog::SetCodeEntries(int ACategory)
{
    const std::span<const TCodeRow> rows = CodeRows(ACategory);
    for (std::size_t i = 0; i < rows.size(); ++i)
        FNumberFormatStrAry[i] = Text16(rows[i].Code);
}

void TGxGridStyleDialog::FillCodeList(QListWidget &AList, int ACategory)
{
    // clear() and the first added rows can change the current row, and the handler would then
    // select a code while the list is half filled.
    const QSignalBlocker quiet(&AList);
    AList.clear();
    for (const TCodeRow &row : CodeRows(ACategory))
        AList.addItem(Text16(row.Display));
}

// Follows a quiet row change, where the list's handler has not run. It also covers a row that was
// current already, for which Qt sends no signal. An empty list has row -1 and leaves the code
// unchanged.
void TGxGridStyleDialog::ChooseListRow(const QListWidget &AList)
{
    if (const int row = AList.currentRow(); row >= 0)
        SelectNumberFormat(FNumberFormatStrAry[std::size_t(row)]);
}

void TGxGridStyleDialog::FillDateFormats(bool ASelect) { FillDateTimeFormats(ncDate, ASelect); }

void TGxGridStyleDialog::FillTimeFormats(bool ASelect) { FillDateTimeFormats(ncTime, ASelect); }

// The rows exist only for the one region the combo offers.
void TGxGridStyleDialog::FillDateTimeFormats(int ACategory, bool ASelect)
{
    QListWidget &list = *FNumber.lstDateTime;
    // Taken before the refill, which loses it. MatchCodeList may have set this row for a loaded
    // code, and the later call with ASelect true has to find it again.
    const int row = list.currentRow();
    if (FNumber.cbbArea->currentIndex() == 5) {
        SetCodeEntries(ACategory);
        FillCodeList(list, ACategory);
    } else {
        const QSignalBlocker quiet(&list);
        list.clear();
    }
    if (!ASelect)
        return;
    // Date and time use the same list, so the old row may not exist in the new table: date row 15
    // is past the 11 time rows and becomes row 0.
    SetRowQuietly(list, row >= 0 && row < list.count() ? row : 0);
    ChooseListRow(list);
}

void TGxGridStyleDialog::FillFractionFormats(bool ASelect)
{
    // Done on each call, even when the list is already filled, because other categories overwrite
    // the shared codes in between.
    SetCodeEntries(ncFraction);
    // The rows do not change, so they are filled one time and the user's row is kept on later
    // visits. With ASelect false no row is chosen here; MatchCodeList does that next.
    if (FNumber.lstFraction->count() < 2) {
        FillCodeList(*FNumber.lstFraction, ncFraction);
        if (ASelect)
            SetRowQuietly(*FNumber.lstFraction, 0);
    }
    if (ASelect)
        ChooseListRow(*FNumber.lstFraction);
}

void TGxGridStyleDialog::FillSpecialFormats(bool ASelect)
{
    SetCodeEntries(ncSpecial);
    // The first fill chooses row 0 whatever ASelect says. MatchCodeList then moves to the matching
    // row, and later visits keep the row last chosen.
    if (FNumber.lstSpecial->count() == 0) {
        FillCodeList(*FNumber.lstSpecial, ncSpecial);
        SetRowQuietly(*FNumber.lstSpecial, 0);
    }
    if (ASelect)
        ChooseListRow(*FNumber.lstSpecial);
}

void TGxGridStyleDialog::ShowCustomFormat()
{
    // FCurFormateStr still holds the code of the category shown before, so custom starts from that
    // code. If it is one of the listed codes its row is marked, otherwise no row is.
    Updating([this] {
        FNumber.edtCustom->setText(FCurFormateStr);
        SetRowQuietly(*FNumber.lstCustom, RowOfText(*FNumber.lstCustom, FCurFormateStr));
    });
}

void TGxGridStyleDialog::ShowNumberFormat(const QString &ACode)
{
    Updating([&] {
        FCurFormateStr = ACode;
        const int category = RecogniseNumberFormat(ACode, CountDecimals(ACode));
        // MatchNumberVariants may have built variants before giving up, and that selects one of
        // them as the current code. Without this line custom would show the variant and not the
        // loaded code.
        if (category == ncCustom)
            FCurFormateStr = ACode;
        // Set quietly and followed by a direct call, so the page is also rebuilt when the category
        // is already the current row and no signal would come.
        SetRowQuietly(*FNumber.lstFig_Types, category);
        lstFig_TypesClick();
    });
}

// The first category that accepts ACode, with its controls set to show it.
int TGxGridStyleDialog::RecogniseNumberFormat(const QString &ACode, int ADecimals)
{
    const QString digits = QString::number(ADecimals);
    // An empty code stands for general. LoadNumberPage also passes one when the selected cells
    // have different codes.
    if (ACode.isEmpty() || ACode == GeneralCode())
        return ncGeneral;
    if (ACode == u"@")
        return ncText;
    // The first % has to be the last character: in 0.00% it is at index 4 of 5. The test for empty
    // matters to the comparison itself, as -1 would equal size - 1.
    if (!ACode.isEmpty() && ACode.indexOf(u'%') == ACode.size() - 1) {
        FNumber.edtDigit->setText(digits);
        return ncPercent;
    }
    // These tables need an exact match, so they are tried before the looser tests below.
    for (const int category : {ncFraction, ncDate, ncTime, ncSpecial})
        if (MatchCodeList(ACode, category))
            return category;
    // A separate style does the parsing, so FGridStyle keeps the code last set for the sample.
    TGxGridStyle scratch;
    scratch.SetFormatString(ACode);
    if (scratch.IsScientificFormat()) {
        FNumber.edtDigit->setText(digits);
        return ncScientific;
    }
    if (MatchAccounting(ACode))
        return ncAccounting;
    return MatchNumberVariants(ACode, ADecimals);
}

bool TGxGridStyleDialog::MatchCodeList(const QString &ACode, int ACategory)
{
    const std::span<const TCodeRow> rows = CodeRows(ACategory);
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const TCodeRow &ARow) { return ACode == Text16(ARow.Code); });
    if (found == rows.end())
        return false;
    QListWidget &list = ACategory == ncFraction   ? *FNumber.lstFraction
                        : ACategory == ncSpecial ? *FNumber.lstSpecial
                                                 : *FNumber.lstDateTime;
    // The list and the shared codes must be filled before a row can be looked up. Passing false
    // keeps the fill from selecting a code of its own; lstFig_TypesClick does that later, with the
    // row set here.
    if (ACategory == ncDate || ACategory == ncTime)
        FillDateTimeFormats(ACategory, false);
    else if (ACategory == ncFraction)
        FillFractionFormats(false);
    else
        FillSpecialFormats(false);
    for (int row = 0; row < list.count(); ++row)
        if (FNumberFormatStrAry[std::size_t(row)].compare(ACode, Qt::CaseInsensitive) == 0)
            SetRowQuietly(list, row);
    return true;
}

bool TGxGridStyleDialog::MatchAccounting(const QString &ACode)
{
    // Accounting codes end in _ ;_ @_ and a space. The text searched for leaves out that space, so
    // it must begin 8 characters before the end.
    if (!ACode.startsWith(u'_') || ACode.indexOf(QStringLiteral("_ ;_ @_")) != ACode.size() - 8 ||
        !ACode.contains(QStringLiteral("* #,##0")) || !ACode.contains(QStringLiteral("* -#,##0")))
        return false;
    if (ACode.contains(u'$'))
        FNumber.cbbFingureCurency->setCurrentIndex(2);
    else if (ACode.contains(u'￥'))
        FNumber.cbbFingureCurency->setCurrentIndex(1);
    FNumber.edtDigit->setText(QString::number(CountQuestionMarks(ACode)));
    return true;
}

// Builds the five variants the code's start suggests; one equal to the
// code makes it a number (or currency) code, anything else is custom.
int TGxGridStyleDialog::MatchNumberVariants(const QString &ACode, int ADecimals)
{
    const QString decimal = GetDecimalPart(ADecimals);
    const QString thousands = QStringLiteral("#,##0");
    QString symbol;
    int category = ncNumber;
    if (ACode.startsWith(u'0')) {
        BuildNumberFormats({}, QStringLiteral("0"), decimal, nkNumber);
    } else if (ACode.startsWith(thousands)) {
        FNumber.chkUseTPerSeparator->setChecked(true);
        BuildNumberFormats({}, thousands, decimal, nkNumber);
    } else if (ACode.indexOf(thousands) > 0) {
        // The pattern is not at the start, so something precedes it. Without $ or ￥ in the code
        // this is no currency format the page can build, and it becomes custom before any variants
        // are made.
        symbol = ACode.contains(u'$') ? QStringLiteral("$") : ACode.contains(u'￥') ? QStringLiteral("￥") : QString();
        if (symbol.isEmpty())
            return ncCustom;
        category = ncCurrency;
        BuildNumberFormats(symbol, thousands, decimal, nkCurrency);
    } else {
        return ncCustom;
    }
    // Entries 0 to 4 are the rows of lstNegative. For 0.00;[红色]-0.00 the decimals are 2 and entry
    // 4 matches. A bare 0.00 equals none of the five and ends up as custom.
    for (int row = 0; row < 5; ++row) {
        if (FNumberFormatStrAry[std::size_t(row)].compare(ACode, Qt::CaseInsensitive) != 0)
            continue;
        if (category == ncCurrency)
            FNumber.cbbFingureCurency->setCurrentIndex(symbol == u"$" ? 2 : 1);
        // The row and the digits are stored in the controls because the category's builder runs
        // again afterwards and reads them. FillNegativeList keeps this row as the previous one.
        SetRowQuietly(*FNumber.lstNegative, row);
        FNumber.edtDigit->setText(QString::number(ADecimals));
        return category;
    }
    return ncCustom;
}

void TGxGridStyleDialog::LoadNumberPage()
{
    if (!BeginPageLoad(gspNumber))
        return;
    TGxMixedValue<QString> code;
    TGxStyleRun<1> run;
    // Gathers one format code over the selected cells. When two differ the answer is settled, and
    // the callback returns false.
    GxScanCells(*FCurGrid, *FSelectColList, *FSelectRowList, [&](const TGxScannedCell &ACell) {
        const TGxGridStyle &style = ACell.RealStyle(*FCurGrid, uaFormat);
        if (run.Repeats({&style}))
            return true;
        code.Take(style.FormatString());
        return !code.Mixed();
    });
    // Differing codes are passed on as an empty one, so the page opens on general.
    ShowNumberFormat(code.Mixed() ? QString() : code.Value());
}

void TGxGridStyleDialog::ApplyNumberFormat()
{
    if (!FModify.Fingure)
        return;
    // General is written as an empty code, the same form RecogniseNumberFormat reads back as
    // general. Case is ignored, so g/通用格式 typed by hand counts too.
    const bool general = FCurFormateStr.compare(GeneralCode(), Qt::CaseInsensitive) == 0;
    FSelection->SetFormatString(general ? QString() : FCurFormateStr);
}
