/*
 * Shows a chart's title, axes, legend and data marks in four tabs and writes an edit into the
 * chart as it is made. ShapeChanged and the Load methods carry values from the chart to the
 * controls; the controls' handlers carry them back through Write, which drops them while the page
 * is updating or has no chart. Both axes share one set of controls, and FActiveAxisItem tells
 * which axis those stand for, so LoadAxis has to run before an axis edit can land. Save stores
 * nothing: it checks that the needed choices are made.
 */
#include "frmGridChartPropertiesPage.h"

#include "ErrorView.h"
#include "Exception.h"
#include "ExpressView.h"
#include "GxGridChartShape.h"
#include "OrviChartAxis.h"
#include "OrviChartColorEdit.h"
#include "OrviChartLegend.h"
#include "OrviChartMarks.h"
#include "OrviChartPen.h"
#include "OrviMessageLayer.h"
#include "WidgetKit.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace frmGridChartPropertiesPageP {

template <class TControl>
TControl *Named(TControl *AControl, const char *AName)
{
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

QSpinBox *SpinEdit(QWidget &AParent, const char *AName, int AMin, int AMax, int AValue)
{
    auto *edit = Named(new QSpinBox(&AParent), AName);
    // The range goes first: QSpinBox clips a value to the range in force, which is 0 to 99 by
    // default.
    edit->setRange(AMin, AMax);
    edit->setValue(AValue);
    return edit;
}

QComboBox *DropDownList(QWidget &AParent, const char *AName, const QStringList &AItems)
{
    auto *list = Named(new QComboBox(&AParent), AName);
    list->addItems(AItems);
    // QComboBox selects the first item when an empty list is filled. Going back to -1 means that
    // nothing is chosen yet, which is what Save tests for.
    list->setCurrentIndex(-1);
    return list;
}

// The numeric edits show ",0;(,0)": thousands separated, negatives in brackets.
QString NumericText(double AValue)
{
    // Rounding comes before the sign test: -25.6 becomes -26 and shows as (26), while -0.4 becomes
    // 0 and shows as 0, not (0).
    const qint64 value = qRound64(AValue);
    const QString digits = QLocale::c().toString(value < 0 ? -value : value);
    return value < 0 ? u'(' + digits + u')' : digits;
}

// The edit's integer value; 0 for a text that is no number.
int NumericValue(const QLineEdit &AEdit)
{
    // Undoes NumericText and also takes typed forms: (1,250) loses its comma and brackets and
    // gives -1250, and -7 is read by toInt as it stands.
    QString text = AEdit.text().trimmed().remove(u',');
    bool negative = text.startsWith(u'(') && text.endsWith(u')');
    if (negative)
        text = text.mid(1, text.size() - 2);
    bool ok = false;
    const int value = text.toInt(&ok);
    // A half-typed entry such as a lone bracket or minus sign, an empty text, 12.5 and a number
    // beyond int all end here.
    if (!ok)
        return 0;
    return negative ? -value : value;
}

} // namespace frmGridChartPropertiesPageP

namespace PropsP = frmGridChartPropertiesPageP;

// The tabs are built first and most handlers connected after, so the start values given to spin
// boxes and lists reach none of them. Shape() is null until SetShape, so a signal raised in here
// writes nothing either.
TfrmGridChartPropertiesPage::TfrmGridChartPropertiesPage(QWidget *AOwner) : TfrmGridChartEditorPage(AOwner)
{
    setWindowTitle(QStringLiteral("图表设定"));
    resize(415, 418);
    pgcChartSettings = WidgetKit::Named<QTabWidget>(*this, "pgcChartSettings");
    pgcChartSettings->addTab(CreateTitleTab(), QStringLiteral("标题"));
    pgcChartSettings->addTab(CreateAxisTab(), QStringLiteral("坐标轴"));
    pgcChartSettings->addTab(CreateLegendTab(), QStringLiteral("图例"));
    pgcChartSettings->addTab(CreateMarksTab(), QStringLiteral("数据标志"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgcChartSettings);
    ConnectAxisControls();
    ConnectLegendControls();
    ConnectMarksControls();
    pgcChartSettings->setCurrentWidget(tsTitle);
    tabCtrlAxis->setCurrentIndex(0);
}

TfrmGridChartPropertiesPage::~TfrmGridChartPropertiesPage() = default;

QWidget *TfrmGridChartPropertiesPage::CreateTitleTab()
{
    // Made without a parent: addTab in the constructor puts the page under pgcChartSettings, which
    // then owns it. The other three tabs do the same.
    tsTitle = PropsP::Named(new QWidget, "tsTitle");
    auto *layout = new QGridLayout(tsTitle);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsTitle, "lblTitle", QStringLiteral("图表标题:")), 0, 0, 1, 3);
    mmoChartTitle = WidgetKit::Named<QPlainTextEdit>(*tsTitle, "mmoChartTitle");
    // With typing off, the text changes only through loading, EditTitle and ClearTitle. The last
    // two rely on textChanged to carry the new text into the chart.
    mmoChartTitle->setReadOnly(true);
    // Mouse events of a QPlainTextEdit go to its viewport, not to the edit itself, so the filter
    // that catches the double-click has to sit there.
    mmoChartTitle->viewport()->installEventFilter(this);
    layout->addWidget(mmoChartTitle, 1, 0, 1, 3);
    btnEditTitle = PropsP::Named(new QPushButton(QStringLiteral("..."), tsTitle), "btnEditTitle");
    btnEditTitle->setFlat(true);
    btnClear = PropsP::Named(new QPushButton(QStringLiteral("清空"), tsTitle), "btnClear");
    btnClear->setFlat(true);
    layout->addWidget(btnEditTitle, 2, 1);
    layout->addWidget(btnClear, 2, 2);
    layout->setColumnStretch(0, 1);
    connect(btnEditTitle, &QPushButton::clicked, this, [this] { EditTitle(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearTitle(); });
    connect(mmoChartTitle, &QPlainTextEdit::textChanged, this,
            [this] { Write([this] { Shape()->Title().Text = mmoChartTitle->toPlainText(); }); });
    return tsTitle;
}

// Builds one line's controls into grid row ATop and keeps them in Lines[AKind]. APanel must
// already have a QGridLayout, since its layout is cast without a check. Names and Captions are
// indexed by AKind, so their rows have to keep the order of TLineKind.
void TfrmGridChartPropertiesPage::CreateLineRow(QWidget &APanel, TLineKind AKind, int ATop)
{
    static constexpr const char *Names[4][7] = {
        {"chkAxis_GridBorder_Visible", "edtAxis_GridBorder_Color", "lblLeftAxis_Grid_Width", "edtAxis_GridBorder_Width",
         "chkAxis_GridBorder_SmallDots", nullptr, nullptr},
        {"chkAxis_Axis_Visible", "edtAxis_Axis_Color", "lblLeftAxis_Axis_Width", "edtAxis_Axis_Width",
         "chkAxis_Axis_SmallDots", nullptr, nullptr},
        {"chkAxis_Ticks_Visible", "edtAxis_Ticks_Color", "lblAxis_Ticks_Width", "edtAxis_Ticks_Width",
         "chkAxis_Ticks_SmallDots", "lblAxis_Ticks_Length", "edtAxis_Ticks_Length"},
        {"chktAxis_MinorTicks_Visible", "edtAxis_MinorTicks_Color", "lblAxis_MinorTicks_Width",
         "edtAxis_MinorTicks_Width", "chkAxis_MinorTicks_SmallDots", "lblAxis_MinorTicks_Length",
         "edtAxis_MinorTicks_Length"},
    };
    static const QString Captions[4] = {QStringLiteral("网格线"), QStringLiteral("轴线"), QStringLiteral("刻度"),
                                        QStringLiteral("小刻度")};
    const auto &names = Names[AKind];
    auto *layout = static_cast<QGridLayout *>(APanel.layout());
    TLineControls &line = Lines[AKind];
    line.Visible = WidgetKit::Captioned<QCheckBox>(APanel, names[0], Captions[AKind]);
    line.Color = PropsP::Named(new TOrviChartColorEdit(&APanel), names[1]);
    line.WidthLabel = WidgetKit::Captioned<QLabel>(APanel, names[2], QStringLiteral("线宽"));
    line.Width = PropsP::SpinEdit(APanel, names[3], 1, 100, 1);
    line.Dash = WidgetKit::Captioned<QCheckBox>(APanel, names[4], QStringLiteral("虚线"));
    layout->addWidget(line.Visible, ATop, 0);
    layout->addWidget(line.Color, ATop, 1);
    layout->addWidget(line.WidthLabel, ATop, 2);
    layout->addWidget(line.Width, ATop, 3);
    layout->addWidget(line.Dash, ATop, 4);
    // The grid and axis rows have null names here and get no length controls; code that walks a
    // line's controls tests for that before use.
    if (names[5]) {
        line.LengthLabel = WidgetKit::Captioned<QLabel>(APanel, names[5], QStringLiteral("线长"));
        line.Length = PropsP::SpinEdit(APanel, names[6], 0, 100, 0);
        layout->addWidget(line.LengthLabel, ATop, 5);
        layout->addWidget(line.Length, ATop, 6);
    }
    for (QWidget *control : {static_cast<QWidget *>(line.Color), static_cast<QWidget *>(line.WidthLabel),
                             static_cast<QWidget *>(line.Width), static_cast<QWidget *>(line.Dash),
                             static_cast<QWidget *>(line.LengthLabel), static_cast<QWidget *>(line.Length)})
        if (control)
            control->setEnabled(false);
}

QWidget *TfrmGridChartPropertiesPage::CreateAxisTab()
{
    tsAxis = PropsP::Named(new QWidget, "tsAxis");
    auto *layout = new QVBoxLayout(tsAxis);
    // A bare tab bar, not a tab widget: the controls below are the same for both axes and are
    // reloaded on a switch. Index 0 is the left axis and 1 the bottom one, which LoadAxis and
    // MultiLineClicked count on.
    tabCtrlAxis = WidgetKit::Named<QTabBar>(*tsAxis, "tabCtrlAxis");
    tabCtrlAxis->addTab(QStringLiteral("左轴"));
    tabCtrlAxis->addTab(QStringLiteral("下轴"));
    layout->addWidget(tabCtrlAxis);
    chkAxisVisible = WidgetKit::Captioned<QCheckBox>(*tsAxis, "chkAxisVisible", QStringLiteral("显示"));
    layout->addWidget(chkAxisVisible);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsAxis, "lbl2", QStringLiteral("网格线与刻度:")));
    pnlTick = WidgetKit::Named<QWidget>(*tsAxis, "pnlTick");
    new QGridLayout(pnlTick);
    for (int kind = lkGrid; kind <= lkMinorTicks; ++kind)
        CreateLineRow(*pnlTick, TLineKind(kind), kind);
    layout->addWidget(pnlTick);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsAxis, "lbl1", QStringLiteral("标签:")));
    pnlLabel = WidgetKit::Named<QWidget>(*tsAxis, "pnlLabel");
    auto *labels = new QGridLayout(pnlLabel);
    chkLabel_AutoMin = WidgetKit::Captioned<QCheckBox>(*pnlLabel, "chkLabel_AutoMin", QStringLiteral("自动"));
    edtLabel_Min = WidgetKit::Named<QLineEdit>(*pnlLabel, "edtLabel_Min");
    edtLabel_MinOffset = WidgetKit::Named<QLineEdit>(*pnlLabel, "edtLabel_MinOffset");
    labels->addWidget(WidgetKit::Captioned<QLabel>(*pnlLabel, "lbl4", QStringLiteral("最小值:")), 0, 0);
    labels->addWidget(chkLabel_AutoMin, 0, 1);
    labels->addWidget(edtLabel_Min, 0, 2);
    labels->addWidget(WidgetKit::Captioned<QLabel>(*pnlLabel, "lblLabel_MinOffset", QStringLiteral("偏移量")), 0, 3);
    labels->addWidget(edtLabel_MinOffset, 0, 4);
    chkLabel_AutoMax = WidgetKit::Captioned<QCheckBox>(*pnlLabel, "chkLabel_AutoMax", QStringLiteral("自动"));
    edtLabel_Max = WidgetKit::Named<QLineEdit>(*pnlLabel, "edtLabel_Max");
    edtLabel_MaxOffset = WidgetKit::Named<QLineEdit>(*pnlLabel, "edtLabel_MaxOffset");
    labels->addWidget(WidgetKit::Captioned<QLabel>(*pnlLabel, "lbl6", QStringLiteral("最大值:")), 1, 0);
    labels->addWidget(chkLabel_AutoMax, 1, 1);
    labels->addWidget(edtLabel_Max, 1, 2);
    labels->addWidget(WidgetKit::Captioned<QLabel>(*pnlLabel, "lblLabel_MaxOffset", QStringLiteral("偏移量")), 1, 3);
    labels->addWidget(edtLabel_MaxOffset, 1, 4);
    edtLabel_Angle = PropsP::SpinEdit(*pnlLabel, "edtLabel_Angle", 0, 360, 0);
    edtLabel_Angle->setSingleStep(90);
    labels->addWidget(WidgetKit::Captioned<QLabel>(*pnlLabel, "lblLabel_Angle", QStringLiteral("标签角度")), 2, 0);
    labels->addWidget(edtLabel_Angle, 2, 2);
    cbxMultiLine = WidgetKit::Captioned<QCheckBox>(*pnlLabel, "cbxMultiLine", QStringLiteral("多行显示"));
    labels->addWidget(cbxMultiLine, 2, 3, 1, 2);
    layout->addWidget(pnlLabel);
    layout->addStretch();
    return tsAxis;
}

QWidget *TfrmGridChartPropertiesPage::CreateLegendTab()
{
    tsLegend = PropsP::Named(new QWidget, "tsLegend");
    auto *layout = new QGridLayout(tsLegend);
    cbxLegend_Visible = WidgetKit::Captioned<QCheckBox>(*tsLegend, "cbxLegend_Visible", QStringLiteral("显示图例说明"));
    layout->addWidget(cbxLegend_Visible, 0, 0, 1, 2);
    // The handlers of these lists cast the index straight to an enum, so the items have to keep
    // the enum's order; moving one alone would store another setting than the one shown.
    cbbLegend_Alignment = PropsP::DropDownList(*tsLegend, "cbbLegend_Alignment",
                                               {QStringLiteral("显示在左侧"), QStringLiteral("显示在右侧"),
                                                QStringLiteral("显示在顶部"), QStringLiteral("显示在底部")});
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsLegend, "lblLegend_Alignment", QStringLiteral("显示方位")), 1, 0);
    layout->addWidget(cbbLegend_Alignment, 1, 1);
    mmoLegend_Title = WidgetKit::Named<QPlainTextEdit>(*tsLegend, "mmoLegend_Title");
    mmoLegend_Title->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsLegend, "lblLegend_Title", QStringLiteral("标题文字")), 2, 0);
    layout->addWidget(mmoLegend_Title, 2, 1);
    cbbLegend_Title_Alignment =
        PropsP::DropDownList(*tsLegend, "cbbLegend_Title_Alignment",
                             {QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中对齐")});
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsLegend, "lblLegend_Title_Alignment", QStringLiteral("对齐方式")), 3, 0);
    layout->addWidget(cbbLegend_Title_Alignment, 3, 1);
    cbbLegend_Title_Style = PropsP::DropDownList(
        *tsLegend, "cbbLegend_Title_Style",
        {QStringLiteral("标题"), QStringLiteral("值 标题"), QStringLiteral("标题 值"), QStringLiteral("百分比 标题"),
         QStringLiteral("标题 百分比"), QStringLiteral("值"), QStringLiteral("百分比")});
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsLegend, "lblLegend_Title_Style", QStringLiteral("文本样式")), 4, 0);
    layout->addWidget(cbbLegend_Title_Style, 4, 1);
    layout->setRowStretch(5, 1);
    // Runs after the last control is added, because only children that exist are reached. It
    // matches the unchecked box, which raises no signal until it changes.
    EnableChildren(*tsLegend, *cbxLegend_Visible, false);
    return tsLegend;
}

QWidget *TfrmGridChartPropertiesPage::CreateMarksTab()
{
    tsMarks = PropsP::Named(new QWidget, "tsMarks");
    auto *layout = new QGridLayout(tsMarks);
    cbxMarks_Visible = WidgetKit::Captioned<QCheckBox>(*tsMarks, "cbxMarks_Visible", QStringLiteral("显示数据标志"));
    cbxMarks_Transparent = WidgetKit::Captioned<QCheckBox>(*tsMarks, "cbxMarks_Transparent", QStringLiteral("隐藏标志框"));
    edtMarks_BackColor = WidgetKit::Named<TOrviChartColorEdit>(*tsMarks, "edtMarks_BackColor");
    cbxMarks_ShowArrow = WidgetKit::Captioned<QCheckBox>(*tsMarks, "cbxMarks_ShowArrow", QStringLiteral("显示标志连线"));
    edtMarks_ArrowColor = WidgetKit::Named<TOrviChartColorEdit>(*tsMarks, "edtMarks_ArrowColor");
    edtMarks_ArrowLength = PropsP::SpinEdit(*tsMarks, "edtMarks_ArrowLength", 0, 100, 20);
    cbbMarks_Style = PropsP::DropDownList(*tsMarks, "cbbMarks_Style",
                                          {QStringLiteral("值"), QStringLiteral("百分比"), QStringLiteral("标签"),
                                           QStringLiteral("标签 百分比"), QStringLiteral("标题 值"),
                                           QStringLiteral("百分比 总合"), QStringLiteral("标签 百分比 总合")});
    chkMarks_InsideSlice =
        WidgetKit::Captioned<QCheckBox>(*tsMarks, "chkMarks_InsideSlice", QStringLiteral("在系列内部显示（饼状图时有效）"));
    chkMarks_MultiLine = WidgetKit::Captioned<QCheckBox>(*tsMarks, "chkMarks_MultiLine", QStringLiteral("多行显示"));
    layout->addWidget(cbxMarks_Visible, 0, 0, 1, 2);
    layout->addWidget(cbxMarks_Transparent, 1, 0, 1, 2);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsMarks, "lblMarks_BackColor", QStringLiteral("数据标志背景色")), 2, 0);
    layout->addWidget(edtMarks_BackColor, 2, 1);
    layout->addWidget(cbxMarks_ShowArrow, 3, 0, 1, 2);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsMarks, "lblMarks_ArrowColor", QStringLiteral("标志线颜色")), 4, 0);
    layout->addWidget(edtMarks_ArrowColor, 4, 1);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsMarks, "lblMarks_ArrowLength", QStringLiteral("标志连线长度")), 5, 0);
    layout->addWidget(edtMarks_ArrowLength, 5, 1);
    layout->addWidget(WidgetKit::Captioned<QLabel>(*tsMarks, "lblMarks_Style", QStringLiteral("显示样式")), 6, 0);
    layout->addWidget(cbbMarks_Style, 6, 1);
    layout->addWidget(chkMarks_InsideSlice, 7, 0, 1, 2);
    layout->addWidget(chkMarks_MultiLine, 8, 0, 1, 2);
    layout->setRowStretch(9, 1);
    EnableChildren(*tsMarks, *cbxMarks_Visible, false);
    return tsMarks;
}

// Takes direct children only; the inner parts of a list or edit follow their parent's enabled
// state by themselves. AExcept is left alone because it is the tab's own visible box: disabled
// with the rest, it could not be clicked on again.
void TfrmGridChartPropertiesPage::EnableChildren(QWidget &ATab, const QWidget &AExcept, bool AEnabled)
{
    for (QWidget *child : ATab.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != &AExcept)
            child->setEnabled(AEnabled);
}

// Gate for the edits of all tabs. A setChecked or setValue made while loading raises the same
// signals as the user does; IsUpdating drops them, so loading neither alters the chart nor calls
// for a redraw. AWrite runs at once, which is why callers may use Shape() inside it without a
// test.
void TfrmGridChartPropertiesPage::Write(const std::function<void()> &AWrite)
{
    if (IsUpdating() || !Shape())
        return;
    AWrite();
    if (OnUpdateChartView)
        OnUpdateChartView(false);
}

// Adds the test for a loaded axis, so that AWrite and the LinePen calls in it can follow
// FActiveAxisItem.
void TfrmGridChartPropertiesPage::WriteAxis(const std::function<void(TOrviChartAxisItem &)> &AWrite)
{
    Write([this, AWrite] {
        if (FActiveAxisItem)
            AWrite(*FActiveAxisItem);
    });
}

// Follows FActiveAxisItem without a test, so call it only after LoadAxis has set it or inside
// WriteAxis. The handlers assign through the returned reference to change the axis on display.
// lkMinorTicks leaves the switch for the last return, so every path gives a pen.
TOrviChartPen &TfrmGridChartPropertiesPage::LinePen(TLineKind AKind) const
{
    switch (AKind) {
    case lkGrid: return FActiveAxisItem->Grid().Border();
    case lkAxis: return FActiveAxisItem->Axis();
    case lkTicks: return FActiveAxisItem->Ticks();
    case lkMinorTicks: break;
    }
    return FActiveAxisItem->MinorTicks();
}

void TfrmGridChartPropertiesPage::ConnectAxisControls()
{
    connect(tabCtrlAxis, &QTabBar::currentChanged, this, [this](int AIndex) { LoadAxis(AIndex); });
    connect(chkAxisVisible, &QCheckBox::toggled, this, [this] { AxisVisibleClicked(); });
    for (int kind = lkGrid; kind <= lkMinorTicks; ++kind) {
        // The lambdas capture the kind by value because the loop variable is gone when a signal
        // comes. They look the pen up anew each time, so one connection serves whichever axis is
        // loaded.
        const auto lineKind = TLineKind(kind);
        TLineControls &line = Lines[kind];
        connect(line.Visible, &QCheckBox::toggled, this, [this, lineKind] { LineVisibleClicked(lineKind); });
        line.Color->OnChange = [this, lineKind] {
            WriteAxis(
                [this, lineKind](TOrviChartAxisItem &) { LinePen(lineKind).Color = Lines[lineKind].Color->Color(); });
        };
        connect(line.Width, &QSpinBox::valueChanged, this, [this, lineKind](int AValue) {
            WriteAxis([this, lineKind, AValue](TOrviChartAxisItem &) { LinePen(lineKind).Width = AValue; });
        });
        connect(line.Dash, &QCheckBox::toggled, this, [this, lineKind](bool AValue) {
            WriteAxis([this, lineKind, AValue](TOrviChartAxisItem &) { LinePen(lineKind).IsDash = AValue; });
        });
        if (line.Length)
            connect(line.Length, &QSpinBox::valueChanged, this, [this, lineKind](int AValue) {
                WriteAxis([this, lineKind, AValue](TOrviChartAxisItem &) { LinePen(lineKind).Length = AValue; });
            });
    }
    connect(chkLabel_AutoMin, &QCheckBox::toggled, this, [this](bool AValue) {
        WriteAxis([AValue](TOrviChartAxisItem &AItem) { AItem.AutomaticMinimum = AValue; });
    });
    connect(chkLabel_AutoMax, &QCheckBox::toggled, this, [this](bool AValue) {
        WriteAxis([AValue](TOrviChartAxisItem &AItem) { AItem.AutomaticMaximum = AValue; });
    });
    // Typing a range end, even the value it had, makes that end fixed.
    connect(edtLabel_Min, &QLineEdit::textEdited, this, [this] {
        WriteAxis([this](TOrviChartAxisItem &AItem) {
            // textEdited comes from typing only, not from the setText calls in LoadAxis.
            // Unchecking a checked box raises toggled, so a nested Write runs and the view is told
            // once with the old minimum and again with the new one.
            chkLabel_AutoMin->setChecked(false);
            AItem.AutomaticMinimum = false;
            AItem.Minimum = PropsP::NumericValue(*edtLabel_Min);
        });
    });
    connect(edtLabel_Max, &QLineEdit::textEdited, this, [this] {
        // Each keystroke is stored: typing 1500 into an empty edit passes through a maximum of 1,
        // 15 and 150 before it reaches 1500.
        WriteAxis([this](TOrviChartAxisItem &AItem) {
            chkLabel_AutoMax->setChecked(false);
            AItem.AutomaticMaximum = false;
            AItem.Maximum = PropsP::NumericValue(*edtLabel_Max);
        });
    });
    connect(edtLabel_MinOffset, &QLineEdit::textEdited, this, [this] {
        // Typing an offset leaves the automatic flags as they are, so an automatic end stays
        // automatic.
        WriteAxis(
            [this](TOrviChartAxisItem &AItem) { AItem.MinimumOffset = PropsP::NumericValue(*edtLabel_MinOffset); });
    });
    connect(edtLabel_MaxOffset, &QLineEdit::textEdited, this, [this] {
        WriteAxis(
            [this](TOrviChartAxisItem &AItem) { AItem.MaximumOffset = PropsP::NumericValue(*edtLabel_MaxOffset); });
    });
    connect(edtLabel_Angle, &QSpinBox::valueChanged, this,
            [this](int AValue) { WriteAxis([AValue](TOrviChartAxisItem &AItem) { AItem.Labels().Angle = AValue; }); });
    connect(cbxMultiLine, &QCheckBox::toggled, this, [this] { MultiLineClicked(); });
}

void TfrmGridChartPropertiesPage::ConnectLegendControls()
{
    connect(cbxLegend_Visible, &QCheckBox::toggled, this, [this](bool AValue) {
        // Stands outside Write because the legend controls must follow the box while a chart is
        // being loaded too, when Write drops everything.
        EnableChildren(*tsLegend, *cbxLegend_Visible, AValue);
        Write([this, AValue] { Shape()->Legend().Visible = AValue; });
    });
    connect(cbbLegend_Alignment, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        Write([this, AIndex] { Shape()->Legend().Alignment = TGxGridChartShapeAlignment(AIndex); });
    });
    connect(mmoLegend_Title, &QPlainTextEdit::textChanged, this,
            [this] { Write([this] { Shape()->Legend().Title = mmoLegend_Title->toPlainText(); }); });
    connect(cbbLegend_Title_Alignment, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        Write([this, AIndex] { Shape()->Legend().TitleAlignment = plat::TTextAlignment(AIndex); });
    });
    connect(cbbLegend_Title_Style, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        Write([this, AIndex] { Shape()->Legend().TitleStyle = TOrviLegendTitleStyle(AIndex); });
    });
}

void TfrmGridChartPropertiesPage::ConnectMarksControls()
{
    connect(cbxMarks_Visible, &QCheckBox::toggled, this, [this](bool AValue) {
        EnableChildren(*tsMarks, *cbxMarks_Visible, AValue);
        Write([this, AValue] { Shape()->Marks().Visible = AValue; });
    });
    connect(cbxMarks_Transparent, &QCheckBox::toggled, this,
            [this](bool AValue) { Write([this, AValue] { Shape()->Marks().Transparent = AValue; }); });
    edtMarks_BackColor->OnChange = [this] {
        Write([this] { Shape()->Marks().BackColor = edtMarks_BackColor->Color(); });
    };
    connect(cbxMarks_ShowArrow, &QCheckBox::toggled, this,
            [this](bool AValue) { Write([this, AValue] { Shape()->Marks().ShowArrow = AValue; }); });
    edtMarks_ArrowColor->OnChange = [this] {
        Write([this] { Shape()->Marks().ArrowColor = edtMarks_ArrowColor->Color(); });
    };
    connect(edtMarks_ArrowLength, &QSpinBox::valueChanged, this,
            [this](int AValue) { Write([this, AValue] { Shape()->Marks().ArrowLength = AValue; }); });
    connect(cbbMarks_Style, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { Write([this, AIndex] { Shape()->Marks().Style = TOrviMarksStyle(AIndex); }); });
    connect(chkMarks_InsideSlice, &QCheckBox::toggled, this,
            [this](bool AValue) { Write([this, AValue] { Shape()->Marks().IsShowInSeries = AValue; }); });
    connect(chkMarks_MultiLine, &QCheckBox::toggled, this,
            [this](bool AValue) { Write([this, AValue] { Shape()->Marks().MultiLine = AValue; }); });
}

// Runs for a click and for a load. A click that shows the axis tells the view five times, once for
// each of the four lines, whose unchanged flags are written again, and once for the axis itself;
// hiding tells it once.
void TfrmGridChartPropertiesPage::AxisVisibleClicked()
{
    const bool visible = chkAxisVisible->isChecked();
    // The panels come first: a child of a disabled panel reports isEnabled() as false, so
    // LineVisibleClicked would leave the lines' controls off if it ran before.
    pnlTick->setEnabled(visible);
    pnlLabel->setEnabled(visible);
    if (visible)
        for (int kind = lkGrid; kind <= lkMinorTicks; ++kind)
            LineVisibleClicked(TLineKind(kind));
    WriteAxis([visible](TOrviChartAxisItem &AItem) { AItem.Visible = visible; });
}

// The line's other controls are live only if the axis is shown and the line's box is checked. What
// is stored is the box alone, so hiding an axis leaves each line's own Visible flag as it was.
void TfrmGridChartPropertiesPage::LineVisibleClicked(TLineKind AKind)
{
    TLineControls &line = Lines[AKind];
    line.Visible->setEnabled(chkAxisVisible->isChecked());
    const bool enabled = line.Visible->isChecked() && line.Visible->isEnabled();
    for (QWidget *control : {static_cast<QWidget *>(line.Color), static_cast<QWidget *>(line.WidthLabel),
                             static_cast<QWidget *>(line.Width), static_cast<QWidget *>(line.Dash),
                             static_cast<QWidget *>(line.LengthLabel), static_cast<QWidget *>(line.Length)})
        if (control)
            control->setEnabled(enabled);
    const bool visible = line.Visible->isChecked();
    WriteAxis([this, AKind, visible](TOrviChartAxisItem &) { LinePen(AKind).Visible = visible; });
}

// Multi-line labels and an angle exclude each other: checking the box puts the angle edit to 0 and
// locks it. If the user did it and the edit held 90, valueChanged also stores the 0 in the axis.
void TfrmGridChartPropertiesPage::MultiLineClicked()
{
    const bool multiLine = cbxMultiLine->isChecked();
    if (multiLine)
        edtLabel_Angle->setValue(0);
    edtLabel_Angle->setEnabled(!multiLine);
    // LoadAxis unchecks the box for the left axis. That has to unlock the angle edit, which the
    // bottom axis may have locked, but MultiLine is written for the bottom axis only.
    if (tabCtrlAxis->currentIndex() == 1)
        WriteAxis([multiLine](TOrviChartAxisItem &AItem) { AItem.MultiLine = multiLine; });
}

// SetShape calls this inside an update bracket, which keeps the setters below from writing back.
// With no chart the controls keep what they show, and Write drops edits because Shape() is null.
void TfrmGridChartPropertiesPage::ShapeChanged(GxShapeBases::TGxGridChartShape *AShape)
{
    TfrmGridChartEditorPage::ShapeChanged(AShape);
    if (!AShape)
        return;
    mmoChartTitle->setPlainText(AShape->Title().Text);
    LoadLegendAndMarks();
    // Coming from the bottom tab, setCurrentIndex would itself call LoadAxis; from the left tab it
    // raises nothing. Blocking the signal and calling LoadAxis by hand loads the axis exactly once
    // in both cases.
    const QSignalBlocker blocker(tabCtrlAxis);
    tabCtrlAxis->setCurrentIndex(0);
    LoadAxis(0);
}

// Opens no update bracket of its own, so it has to be called inside one. The toggled handlers
// still run and enable or disable the controls of each tab.
void TfrmGridChartPropertiesPage::LoadLegendAndMarks()
{
    const TOrviChartLegend &legend = Shape()->Legend();
    cbxLegend_Visible->setChecked(legend.Visible);
    cbbLegend_Alignment->setCurrentIndex(legend.Alignment);
    mmoLegend_Title->setPlainText(legend.Title);
    cbbLegend_Title_Alignment->setCurrentIndex(int(legend.TitleAlignment));
    cbbLegend_Title_Style->setCurrentIndex(legend.TitleStyle);
    const TOrviChartMarks &marks = Shape()->Marks();
    cbxMarks_Visible->setChecked(marks.Visible);
    cbxMarks_Transparent->setChecked(marks.Transparent);
    edtMarks_BackColor->SetColor(marks.BackColor);
    cbxMarks_ShowArrow->setChecked(marks.ShowArrow);
    edtMarks_ArrowColor->SetColor(marks.ArrowColor);
    edtMarks_ArrowLength->setValue(marks.ArrowLength);
    // The list has items only for the styles before lmsLabelOrValue. A later style shows as no
    // choice; the chart keeps it until the user picks an item, but Save asks for one while the
    // marks are visible.
    cbbMarks_Style->setCurrentIndex(marks.Style < lmsLabelOrValue ? int(marks.Style) : -1);
    chkMarks_InsideSlice->setChecked(marks.IsShowInSeries);
    chkMarks_MultiLine->setChecked(marks.MultiLine);
}

// Points the shared controls at the left axis for 0 or the bottom one for 1 and fills them. It
// also runs straight from the tab bar, outside the bracket of SetShape, so it opens its own.
void TfrmGridChartPropertiesPage::LoadAxis(int ATabIndex)
{
    if (!Shape())
        return;
    if (ATabIndex != 0 && ATabIndex != 1)
        throw Exception(QStringLiteral("还未处理除左下轴之外的轴，请联系开发人员检查！"));
    FActiveAxisItem = ATabIndex == 0 ? &Shape()->Axis().Left() : &Shape()->Axis().Bottom();
    const TOrviChartAxisItem &item = *FActiveAxisItem;
    // item is the live axis, so a handler let through from here on would write half-loaded values
    // into it and redraw the chart control by control.
    const TOrviDlgUpdateBracket bracket(*this);
    chkLabel_AutoMin->setChecked(item.AutomaticMinimum);
    edtLabel_Min->setText(PropsP::NumericText(item.Minimum));
    edtLabel_MinOffset->setText(PropsP::NumericText(item.MinimumOffset));
    chkLabel_AutoMax->setChecked(item.AutomaticMaximum);
    edtLabel_Max->setText(PropsP::NumericText(item.Maximum));
    edtLabel_MaxOffset->setText(PropsP::NumericText(item.MaximumOffset));
    edtLabel_Angle->setValue(item.Labels().Angle);
    const bool isBottom = ATabIndex == 1;
    cbxMultiLine->setChecked(isBottom && item.MultiLine);
    cbxMultiLine->setVisible(isBottom);
    for (int kind = lkGrid; kind <= lkMinorTicks; ++kind)
        LoadLine(TLineKind(kind));
    // Comes last because its handler enables the panels and works out each line's controls again
    // from the boxes set above; the line handlers that ran earlier still saw the previous axis's
    // box.
    chkAxisVisible->setChecked(item.Visible);
}

void TfrmGridChartPropertiesPage::LoadLine(TLineKind AKind)
{
    const TOrviChartPen &pen = LinePen(AKind);
    TLineControls &line = Lines[AKind];
    line.Visible->setChecked(pen.Visible);
    line.Color->SetColor(pen.Color);
    line.Width->setValue(pen.Width);
    line.Dash->setChecked(pen.IsDash);
    if (line.Length)
        line.Length->setValue(pen.Length);
}

bool TfrmGridChartPropertiesPage::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the double-click is swallowed, so the edit does not also select the word under it;
    // other events go on to the base class.
    if (AWatched == mmoChartTitle->viewport() && AEvent->type() == QEvent::MouseButtonDblClick) {
        EditTitle();
        return true;
    }
    return TfrmGridChartEditorPage::eventFilter(AWatched, AEvent);
}

// Makes the expression view on first use and keeps it for later calls. The new title is not stored
// here: setPlainText raises textChanged, whose handler writes it to the chart.
void TfrmGridChartPropertiesPage::EditTitle()
{
    if (!FExpressView) {
        auto *view = new TExpressView(this);
        // FExpressView is set only after the set-up steps have passed. On an error the half-made
        // view is deleted and the member stays null, so the next double-click or button press
        // tries from the start.
        try {
            if (!FBizTemplate)
                throw Exception(QStringLiteral("图表设定没有数据模板"));
            view->SetSelfTemplate(FBizTemplate);
            view->InitView(false, etClientValue);
            view->UpdateSelectData(*FBizTemplate, true);
        } catch (const std::exception &E) {
            delete view;
            ShowExceptionWithText(QStringLiteral("创建表达式视图出错!"), E, false);
            return;
        }
        FExpressView = view;
    }
    FExpressView->SetExpressStr(mmoChartTitle->toPlainText());
    if (FExpressView->ShowDlg())
        mmoChartTitle->setPlainText(FExpressView->ExpressStr());
}

void TfrmGridChartPropertiesPage::ClearTitle()
{
    if (QueryYesNoMsg(QStringLiteral("是否清空标题"), QStringLiteral("询问")))
        mmoChartTitle->clear();
}

// Always returns false, so that Save can show the message and refuse in one return. Turning to
// ATab first lets the user see the control that lacks a value; null keeps the current tab.
bool TfrmGridChartPropertiesPage::Hint(QWidget *ATab, const QString &AText)
{
    if (ATab)
        pgcChartSettings->setCurrentWidget(ATab);
    ShowHintMsg(AText, QStringLiteral("提示"));
    return false;
}

// The edits are in the chart already, so true means only that the checks passed, and false does
// not undo anything. The first failing check ends it, so the user gets one message per call.
bool TfrmGridChartPropertiesPage::Save()
{
    if (Lines[lkGrid].Visible->isChecked() && !Lines[lkGrid].Color->HasColor())
        return Hint(tsAxis, QStringLiteral("请选择横向网格线颜色！"));
    if (cbxLegend_Visible->isChecked()) {
        if (cbbLegend_Alignment->currentIndex() < 0)
            return Hint(tsLegend, QStringLiteral("请选择图例说明的显示方位！"));
        if (cbbLegend_Title_Alignment->currentIndex() < 0)
            return Hint(tsLegend, QStringLiteral("请选择图例标题对齐方式！"));
        if (cbbLegend_Title_Style->currentIndex() < 0)
            return Hint(tsLegend, QStringLiteral("请选择图例标题样式！"));
    }
    // The rest concerns marks that are shown; hidden marks may stay incomplete, as may a hidden
    // legend above.
    if (!cbxMarks_Visible->isChecked())
        return true;
    if (!edtMarks_BackColor->HasColor())
        return Hint(tsMarks, QStringLiteral("请选择数据标志背景色！"));
    if (cbxMarks_ShowArrow->isChecked() && !edtMarks_ArrowColor->HasColor())
        return Hint(tsMarks, QStringLiteral("请选择标志线颜色！"));
    if (cbbMarks_Style->currentIndex() < 0)
        return Hint(tsMarks, QStringLiteral("请选择标志显示样式！"));
    return true;
}
