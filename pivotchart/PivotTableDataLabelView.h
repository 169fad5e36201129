#pragma once
// The label dialog "字段配置": a label's caption, its aggregation and, for a
// value label, where its numbers are placed. The label is changed only when
// the dialog closes with OK; OK with "自定义(&C)" and no aggregation chosen
// is refused with "请选择一个计算方式!".

#include "ApiView.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QWidget;
class TOrviPivotTableLabel;

class TPivotTableDataLabelView : public TApiView
{
    Q_OBJECT
public:
    explicit TPivotTableDataLabelView(QWidget *AOwner = nullptr);

    // Shows the dialog on the label; true when it closed with OK.
    static bool Execute(TOrviPivotTableLabel &ALabel);

    void LoadLabel(TOrviPivotTableLabel &ALabel);
    // Applies the choices and closes with OK, or refuses.
    void Confirm();

private:
    void UpdateCalcTypeEnabled();

    TOrviPivotTableLabel *FLabel = nullptr;
    QLabel *FSrcName;
    QLineEdit *FName;
    QTabWidget *FPages;
    QWidget *FSubtotalPage;
    QListWidget *FCalcType;
    QWidget *FCalcTypePanel;
    QRadioButton *FAuto;
    QRadioButton *FCustom;
    QRadioButton *FNone;
    QWidget *FDataTypePanel;
    QRadioButton *FFrontRow;
    QRadioButton *FRowCol;
    QRadioButton *FBackRow;
};
