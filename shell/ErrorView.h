#pragma once
// The error view and the routines that show an exception to the user: the
// client's own exceptions open the error view with their message and detail
// lines, any other exception becomes a warning layer, and the silent ignore
// exception shows nothing.

#include "ApiView.h"

#include <QtCore/QStringList>

#include <exception>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TErrorView : public TApiView
{
    Q_OBJECT
public:
    explicit TErrorView(QWidget *AOwner = nullptr);

    // Creates, fills and shows the view modally, then frees it.
    static void Execute(const QString &AMainMsg, const QStringList &ADetailList, const QString &ATitle = QString());
    void Fill(const QString &AMainMsg, const QStringList &ADetailList, const QString &ATitle);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void Expand();
    void CopyError();

    bool FExpand = false;
    int FExpendMemoHeight = 0;
    QWidget *FPanel;
    QPlainTextEdit *FErrorInfo;
    QPlainTextEdit *FHint;
    QLabel *FDetailLabel;
    QPushButton *FExpandButton;
    QPushButton *FCopyButton;
};

void ShowException(const std::exception &E);
// Runs the handler of a control, a timer or a queued call: what it raises
// is shown, never passed to the event loop.
void ShowingException(const std::function<void()> &AHandler);
// AText with E: an EOrviTopException keeps its message as the main text
// (AText in front of it when appending), another EOrviException gets AText
// as the main text, any other exception becomes a warning layer.
void ShowExceptionWithText(const QString &AText, const std::exception &E, bool AIsAppend);
template <class... TArgs>
void ShowExceptionWithTextFmt(const QString &AFormat, bool AIsAppend, const std::exception &E, const TArgs &...AArgs)
{
    ShowExceptionWithText(AFormat.arg(AArgs...), E, AIsAppend);
}
