#pragma once
// The message layers: every question and message the client puts to the
// user. A message becomes a TMessageForm (icon, text, buttons, optionally
// an input box) shown modally the process's way (ShowModalForm): a modal
// window in the main process, a layer of the page window in a page
// process, so that one page's question never blocks the other tabs.
// TOrviMessageLayerSafe may be called from any thread: a worker's call is
// run on the main thread while the worker waits for the answer (a worker
// must not hold locks the main thread needs meanwhile).

#include "OrviMsgDlgBtn.h"

#include <QtWidgets/QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

enum TOrviMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Modal results of the buttons.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                     mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

constexpr TOrviMsgDlgBtns OrviButtons(std::initializer_list<TOrviMsgDlgBtn> AButtons)
{
    TOrviMsgDlgBtns result = 0;
    for (TOrviMsgDlgBtn button : AButtons)
        result |= TOrviMsgDlgBtns(1u << button);
    return result;
}

struct TInputParam
{
    bool IsShowInputBox = false;
    bool IsInputBoxMultiLine = false;
    QString InputBoxText;
};

// The default title of a dialog type ("警告", "错误", "提示", "询问"; the
// application's title for mtCustom).
QString OrviDlgTypeTitle(TOrviMsgDlgType AType);

class TMessageForm : public QDialog
{
    Q_OBJECT
public:
    TMessageForm(const QString &AMsg, TOrviMsgDlgType ADlgType, TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn,
                 const TInputParam &AInputParam = {});

    TOrviMsgDlgType DialogType() const { return FDialogType; }
    bool BeepOnShow() const { return FBeepOnShow; }
    QLabel *Message() const { return FMessage; }
    QLineEdit *Input() const { return FInput; }
    QPlainTextEdit *Memo() const { return FMemo; }
    // The form as the text Ctrl+C copies.
    QString FormText() const;

    // The close box answers mrCancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void CreateButtons(TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn);
    void LayOut(bool AHasIcon, bool AHasInput);

    TOrviMsgDlgType FDialogType;
    bool FBeepOnShow = true;
    QLabel *FIcon = nullptr;
    QLabel *FMessage = nullptr;
    QLineEdit *FInput = nullptr;
    QPlainTextEdit *FMemo = nullptr;
    std::vector<QPushButton *> FButtons;
    QPushButton *FCancelButton = nullptr;
};

// Main thread only.
class TOrviMessageLayer
{
public:
    static int ShowLayer(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType,
                         TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn);
    // AInputParam.InputBoxText takes the box's text when a box is shown.
    static int ShowLayer(const QString &AText, const QString &ACaption, TOrviMsgDlgType ADlgType,
                         TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn, TInputParam &AInputParam);
    // True when closed with OK; AValue then takes the typed text.
    static bool ShowLayerInputQuery(const QString &ACaption, const QString &APrompt, QString &AValue);
};

// The same from any thread.
class TOrviMessageLayerSafe
{
public:
    static int ShowLayer(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType,
                         TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn);
    static int ShowLayer(const QString &AText, const QString &ACaption, TOrviMsgDlgType ADlgType,
                         TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn, TInputParam &AInputParam);
    static bool ShowLayerInputQuery(const QString &ACaption, const QString &APrompt, QString &AValue);
};

int ShowHintMsg(const QString &AMsg, const QString &ACaption = QString());
template <class... TArgs>
void ShowHintMsgFmt(const QString &AFormat, const QString &ACaption, const TArgs &...AArgs)
{
    ShowHintMsg(AFormat.arg(AArgs...), ACaption);
}
// Both show an information form; callers pass "警告" as the caption.
int ShowWarningMsg(const QString &AMsg, const QString &ACaption = QString());
int ShowWarnMsg(const QString &AMsg, const QString &ACaption = QString());
int ShowMsgOfType(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType);
bool QueryYesNoMsg(const QString &AMsg, const QString &ACaption = QString());
bool QueryOkCancelMsg(const QString &AMsg, const QString &ACaption = QString());
int QueryYesNoCancelMsg(const QString &AMsg, const QString &ACaption = QString());
int QueryMsg(const QString &AMsg, const QString &ACaption, TOrviMsgDlgBtn ADefBtn, TOrviMsgDlgBtns AButtons);
bool InputQueryMsg(const QString &ACaption, const QString &APrompt, QString &AValue);

// Makes the messages and questions of the libraries below (OrviReporter)
// message layers, for the rest of the process.
void InstallMessageLayerReporter();
