#pragma once
// The dialog "重命名" in which a folder record is renamed: the name box,
// "确定", which commits the new name as a one-field update of the folder's
// record and tells the other pages that the catalogue changed, and
// "取消", the dialog's default button (Enter in the name box presses it).
// A name that differs from the old one only by blanks around it closes the
// dialog as cancelled without a request; a blank name is refused with a
// warning. A failed save is shown and leaves the dialog open, with nothing
// broadcast. Main thread only.

#include "ApiView.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TOrviFolderRenameView : public TApiView
{
    Q_OBJECT
public:
    explicit TOrviFolderRenameView(QWidget *AOwner = nullptr);

    void InitPageService(TOrviPageService *APageService) { FPageService = APageService; }
    // ACommmitUrl is the folder record's form address.
    void InitView(const QString &ACommmitUrl, const QString &AFolderTemplateName, const QString &AFolderName,
                  int AFormVersion, const QString &AFormID);
    // The name box's text without blanks around it.
    QString GetFolderName() const;

    QLabel *lbl1;
    QLineEdit *edtName;
    QWidget *pnlTool;
    QPushButton *btnOK;
    QPushButton *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;
    // The name box widens and the buttons keep to the right and bottom.
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void Place();
    void btnOKClick();
    void btnCloseClick();
    // The commit JSON of the rename: the record's "m_caption" and "orviId".
    QString CommitJson(const QString &ANewName) const;

    QString FOlderFolderName;
    QString FFolderTemplateName;
    QString FCommmitUrl;
    QString FFormID;
    int FFormVersion = 0;
    TOrviPageService *FPageService = nullptr;
};
