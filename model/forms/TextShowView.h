#pragma once
// The text viewer "文本显示器": a modal dialog over an editable memo in
// which developers look at and patch JSON texts. OK hands the memo's text
// back (line breaks as the memo keeps them); Cancel and the close box leave
// the caller's text alone. "复制" puts the whole text on the clipboard.
// Each class-level call makes the dialog, shows it modally the process's
// way (ShowModalForm) and frees it. Main thread only.

#include <QtWidgets/QDialog>

namespace plat {
class JsonPtr;
}

class QPlainTextEdit;
class QPushButton;

class TTextShowView : public QDialog
{
    Q_OBJECT
public:
    explicit TTextShowView(QWidget *AOwner = nullptr);

    // An empty caption keeps "文本显示器". True when the user confirmed;
    // only then does AStr receive the memo's text.
    static bool Execute(const QString &ACaption, QString &AStr);
    static bool Execute(QString &AStr);
    // The text of the value (a string itself, other values their compact
    // JSON, nothing for no value); the edited text is not handed back.
    static bool Show(const plat::JsonPtr &AStr);
    static bool Show(const QString &AStr);
    // Kept for the calls that only show a text while debugging: nothing
    // is shown.
    static bool DeBugShow(const QString &) { return true; }
    static bool DeBugShow(const plat::JsonPtr &) { return true; }

    // Selects the whole memo and copies it to the clipboard.
    void btnCopyToClipboardClick();

    QPlainTextEdit *mmo1;
    QPushButton *btn1;
    QPushButton *btn2;
    QPushButton *btnCopyToClipboard;

protected:
    // The memo keeps its margins; OK and Cancel keep to the bottom right,
    // "复制" to the bottom left.
    void resizeEvent(QResizeEvent *AEvent) override;
};
