#pragma once
// The error page a tab shows when its address could not be loaded: a title
// by the kind of failure, the summary, the detail lines, and "刷新", which
// loads the address again. While it is shown, the tab's refresh command
// does the same.

#include "OrviLocalForm.h"

#include <exception>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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

private:
    void FormCreate();
    void Refresh();
    void btnNavigateClick();
    void SetSummary(const QStringList &ALines);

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
};
