#pragma once
// The small modal form in which the user picks one of the clipboard's named
// formats for a selective paste. The caller adds the format names in its
// own order, runs the form and reads the row picked; the form knows nothing
// about the clipboard. "粘贴链接(L):" is always disabled and nothing writes
// a result text.

#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TGxSelectivePasteDailog : public QDialog
{
public:
    explicit TGxSelectivePasteDailog(QWidget *AParent = nullptr);

    // Appends AFormatName as a row; AFormat is not kept (row i is the i-th
    // format the caller added).
    void AddPasteFormat(int AFormat, const QString &AFormatName);
    // Shows the form modally: true exactly when it closed with "确定".
    bool Execute();
    // The row picked; -1 when none.
    int SelectedIndex() const;

    QListWidget *ListBox1() const { return FListBox1; }
    QPushButton *Button1() const { return FButton1; }
    QPushButton *Button2() const { return FButton2; }
    QRadioButton *RadioButton2() const { return FRadioButton2; }
    QLabel *LabelTip() const { return FLabelTip; }

protected:
    // A double click anywhere in the list closes with "确定".
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();

    QRadioButton *FRadioButton1 = nullptr;
    QRadioButton *FRadioButton2 = nullptr;
    QListWidget *FListBox1 = nullptr;
    QLabel *FLabelTip = nullptr;
    QPushButton *FButton1 = nullptr;
    QPushButton *FButton2 = nullptr;
};
