#pragma once
// The small question or hint box "提示" with a "不再提醒" (do not remind
// again) check box. The box is sized for its message: the text wraps within
// half the screen's width. Main thread only.

#include "ApiView.h"

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

enum TOrviQueryStyle : std::uint8_t { lqsQuery, lqsHint };

class TQueryDlg : public TApiView
{
    Q_OBJECT
public:
    explicit TQueryDlg(QWidget *AOwner = nullptr);
    ~TQueryDlg() override;

    // True on OK; only then is ANoQueryNextTime set from the box.
    static bool QueryYesNo(const QString &ATitle, const QString &AMsg, bool &ANoQueryNextTime);
    // Only "确定" shows; the box is reported however the dialog closes.
    static void Hint(const QString &ATitle, const QString &AMsg, bool &ANoQueryNextTime);

    void SetQueryStyle(TOrviQueryStyle AValue) { FQueryStyle = AValue; }
    // Caption (when given), message and size.
    void Prepare(const QString &ATitle, const QString &AMsg);
    QLabel *lblMsg = nullptr;
    QCheckBox *chkNoPrompt = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    QLabel *FImage = nullptr;
    TOrviQueryStyle FQueryStyle = lqsQuery;
};
