#pragma once
// "图表设定": the page that edits a chart's title, its left and bottom axes,
// its legend and its data marks. Every control writes into the chart as
// soon as it changes (never while the page loads a chart) and then fires
// OnUpdateChartView(false) so that the host redraws its preview. The axis
// tab shows one axis at a time, chosen by the tabs "左轴" and "下轴".

#include "frmGridChartEditorPage.h"

#include <array>
#include <functional>

class IOrviBizTemplate;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class TExpressView;
class TOrviChartAxisItem;
class TOrviChartColorEdit;
class TOrviChartPen;

class TfrmGridChartPropertiesPage : public TfrmGridChartEditorPage
{
    Q_OBJECT
public:
    using TOnUpdateChartView = std::function<void(bool IsUpdateSeries)>;

    explicit TfrmGridChartPropertiesPage(QWidget *AOwner = nullptr);
    ~TfrmGridChartPropertiesPage() override;

    TOnUpdateChartView OnUpdateChartView;

    // The template whose fields the title's expression editor offers.
    void SetDataSrcTemplate(IOrviBizTemplate *AValue) { FBizTemplate = AValue; }
    // The first failing check shows its hint on its tab; true when none fails.
    bool Save() override;
    // The title in the expression editor; on OK the title takes the expression.
    void EditTitle();
    // Asks "是否清空标题" and empties the title on Yes.
    void ClearTitle();

    TOrviChartAxisItem *ActiveAxisItem() const { return FActiveAxisItem; }

    // One line setting of the axis tab (grid, axis line, ticks, minor ticks).
    struct TLineControls
    {
        QCheckBox *Visible = nullptr;
        TOrviChartColorEdit *Color = nullptr;
        QLabel *WidthLabel = nullptr;
        QSpinBox *Width = nullptr;
        QCheckBox *Dash = nullptr;
        QLabel *LengthLabel = nullptr;
        QSpinBox *Length = nullptr;
    };

    QTabWidget *pgcChartSettings = nullptr;
    QPlainTextEdit *mmoChartTitle = nullptr;
    QPushButton *btnEditTitle = nullptr;
    QPushButton *btnClear = nullptr;
    QTabBar *tabCtrlAxis = nullptr;
    QCheckBox *chkAxisVisible = nullptr;
    QWidget *pnlTick = nullptr;
    QWidget *pnlLabel = nullptr;
    std::array<TLineControls, 4> Lines;
    QCheckBox *chkLabel_AutoMin = nullptr;
    QLineEdit *edtLabel_Min = nullptr;
    QLineEdit *edtLabel_MinOffset = nullptr;
    QCheckBox *chkLabel_AutoMax = nullptr;
    QLineEdit *edtLabel_Max = nullptr;
    QLineEdit *edtLabel_MaxOffset = nullptr;
    QSpinBox *edtLabel_Angle = nullptr;
    QCheckBox *cbxMultiLine = nullptr;
    QCheckBox *cbxLegend_Visible = nullptr;
    QComboBox *cbbLegend_Alignment = nullptr;
    QPlainTextEdit *mmoLegend_Title = nullptr;
    QComboBox *cbbLegend_Title_Alignment = nullptr;
    QComboBox *cbbLegend_Title_Style = nullptr;
    QCheckBox *cbxMarks_Visible = nullptr;
    QCheckBox *cbxMarks_Transparent = nullptr;
    TOrviChartColorEdit *edtMarks_BackColor = nullptr;
    QCheckBox *cbxMarks_ShowArrow = nullptr;
    TOrviChartColorEdit *edtMarks_ArrowColor = nullptr;
    QSpinBox *edtMarks_ArrowLength = nullptr;
    QComboBox *cbbMarks_Style = nullptr;
    QCheckBox *chkMarks_InsideSlice = nullptr;
    QCheckBox *chkMarks_MultiLine = nullptr;

protected:
    void ShapeChanged(GxShapeBases::TGxGridChartShape *AShape) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum TLineKind { lkGrid, lkAxis, lkTicks, lkMinorTicks };

    QWidget *CreateTitleTab();
    QWidget *CreateAxisTab();
    QWidget *CreateLegendTab();
    QWidget *CreateMarksTab();
    void CreateLineRow(QWidget &APanel, TLineKind AKind, int ATop);
    void ConnectAxisControls();
    void ConnectLegendControls();
    void ConnectMarksControls();

    // The axis of tab 0 (left) or 1 (bottom) into the axis controls.
    void LoadAxis(int ATabIndex);
    void LoadLine(TLineKind AKind);
    void LoadLegendAndMarks();
    TOrviChartPen &LinePen(TLineKind AKind) const;
    // Runs AWrite on the chart and announces it, unless the page is loading.
    void Write(const std::function<void()> &AWrite);
    void WriteAxis(const std::function<void(TOrviChartAxisItem &)> &AWrite);

    void AxisVisibleClicked();
    void LineVisibleClicked(TLineKind AKind);
    void MultiLineClicked();
    void EnableChildren(QWidget &ATab, const QWidget &AExcept, bool AEnabled);
    bool Hint(QWidget *ATab, const QString &AText);

    TOrviChartAxisItem *FActiveAxisItem = nullptr;
    IOrviBizTemplate *FBizTemplate = nullptr;
    TExpressView *FExpressView = nullptr;
    QWidget *tsTitle = nullptr;
    QWidget *tsAxis = nullptr;
    QWidget *tsLegend = nullptr;
    QWidget *tsMarks = nullptr;
};
