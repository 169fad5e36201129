#pragma once
// A modal input box and, on it, the box that asks for a positive whole
// number. Main thread only.

#include "ApiView.h"

class QLabel;
class QLineEdit;
class QPushButton;

// A further check of an entered number: false refuses it.
class IIntCheck
{
public:
    virtual ~IIntCheck() = default;
    virtual bool CheckInt(int AValue) = 0;
};

// The form "InputBoxDlg": the label PropLbl, the edit edtValue and the
// buttons btbtn1 "确定" (closes with OK when the value check passes) and
// btbtn2 "退出" (closes with Cancel). Each character typed into the edit
// (but Tab and Escape, which move the focus and close the box) goes
// through the key filter first; one the filter sets to the null character
// is dropped. The edit has the focus when the box is shown.
class TInputBoxDlg : public TApiView
{
    Q_OBJECT
public:
    explicit TInputBoxDlg(QWidget *AOwner = nullptr);

    QLabel *PropLbl;
    QLineEdit *edtValue;
    QPushButton *btbtn1;
    QPushButton *btbtn2;

protected:
    // True in the base.
    virtual bool CheckValue() { return true; }
    // Nothing in the base.
    virtual void EditKeyPress(QChar &AKey);

    void showEvent(QShowEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void OkClick();
};

// Digits and Backspace pass, Enter presses "确定", every other character is
// dropped. The value check takes the trimmed text as a number: not a
// number, or 0 and less, shows "请输入大于0的有效整数数字!" (caption "提示")
// and refuses; a positive number passes unless the further check refuses
// it.
class TIntBoxView : public TInputBoxDlg
{
    Q_OBJECT
public:
    using TInputBoxDlg::TInputBoxDlg;

    // Shows the box modally with the caption, the description as the label
    // and ADefaultValue in the edit; true when the user confirmed. Then
    // ADefaultValue holds the number last converted on "确定" (0 when none).
    static bool Execute(const QString &ACaption, const QString &ADescrible, int &ADefaultValue,
                        IIntCheck *AIntCheck = nullptr);

protected:
    bool CheckValue() override;
    void EditKeyPress(QChar &AKey) override;

private:
    int FIntValue = 0;
    IIntCheck *FIntCheck = nullptr;
};
