#pragma once
// The error page a tab shows when its address could not be loaded: a title
// by the kind of failure, the summary, the detail lines, and "刷新", which
// loads the address again; a server's own HTML error page is shown as it
// is, in a web control that fills the page. While it is shown, the tab's
// refresh command loads the address again.

#include "OrviLocalForm.h"

#include <exception>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TWkeWebbrowser;

class TOrviErrorForm : public TOrviLocalForm
{
    Q_OBJECT
public:
    explicit TOrviErrorForm(QWidget *AOwner);

    // Made inside the page window and shown; the page window owns it.
    static TOrviErrorForm *Execute(QWidget &APageForm, const QString &AUrl, const QString &ABookmark);
    static TOrviErrorForm *Execute(QWidget &APageForm, const QString &AUrl, const std::exception &AException,
                                   const QString &ABookmark);

    void FillError(const std::exception &AException);
    QString Title() const;
    QString Summary() const;
    QString Detail() const;
    bool IsDetailShown() const;
    QPushButton *RefreshButton() const { return FBtnRefresh; }
    // The web control of a server's HTML error page; none for other errors.
    TWkeWebbrowser *Webbrowser() const { return FWb1; }

private:
    void FormCreate();
    void Refresh();
    void btnNavigateClick();
    void SetSummary(const QStringList &ALines);
    void ShowServerPage(const QString &AHTML);

    QString FUrl;
    QString FBookmark;
    QLabel *FLblTitle;
    QPlainTextEdit *FMmoSummary;
    QLabel *FLblDetailTitle;
    QPlainTextEdit *FMmoDetail;
    QPushButton *FBtnRefresh;
    QPlainTextEdit *FMmoSuggest;
    QLineEdit *FEdtUrl;
    QPushButton *FBtnNavigate;
    QWidget *FPgc1;
    TWkeWebbrowser *FWb1 = nullptr; // made for an HTML error page only
};
