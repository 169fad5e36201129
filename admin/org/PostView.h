#pragma once
// "岗位": edits one post of a department on a working copy: name, code,
// superior, description, the roles the post grants and (read only) the
// accounts that fill it. OK hands the copy back. Main thread.

#include "OrviBizPageServiceView.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TOrviDataGrid;
class TOrviOrganPost;
class TOrviRoleFiller;
class TOrviTableMap;
class TPostSelectView;

class TPostView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TPostView(QWidget *AOwner = nullptr);
    ~TPostView() override;

    // Edits AOrganPost, or a new post when it is none; true on OK, when
    // AOrganPost has been updated or ANewPost holds the new post.
    static bool Execute(TOrviOrganPost *AOrganPost, std::unique_ptr<TOrviOrganPost> &ANewPost,
                        const TOrviBizPageService &ABizPageService, TOrviTableMap &ARoleTableMap);

    void InitView(TOrviOrganPost *AOrganPost, TOrviTableMap &ARoleTableMap);
    // "确定": refuses an empty name, else takes the fields into the copy.
    void ConfirmPost();
    // A post chosen in the superior picker; the post itself is refused.
    void ChooseSuperior(const TOrviOrganPost &APost);
    TOrviOrganPost &TempPost() const { return *FTempOrgnPost; }
    std::unique_ptr<TOrviOrganPost> TakeTempPost() { return std::move(FTempOrgnPost); }

    QLineEdit *edtName;
    QLineEdit *edtCode;
    QLineEdit *edtSuperior;
    QToolButton *btnSuperior;
    QToolButton *btnDelSuperior;
    QPlainTextEdit *mmoDesc;
    QTabWidget *pcPages;
    TOrviDataGrid *gridRole;
    TOrviDataGrid *gridUser;
    QPushButton *btnAddRole;
    QPushButton *btnDelRole;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreatePages();
    void ConnectButtons();
    void PickSuperior();
    void ShowUsers();

    TOrviOrganPost *FOrgnPost = nullptr;
    std::unique_ptr<TOrviOrganPost> FTempOrgnPost;
    std::unique_ptr<TOrviRoleFiller> FRoleFiller;
    std::unique_ptr<TPostSelectView> FPostSelectView;
};
