/*
 * Fills a small form from a bookmark or from a page's address, and writes the result back into the
 * favourites tree. The same form serves as a popup that stays alive between uses and as a modal
 * dialog on the stack; one flag, set before the fields are filled, tells the two apart. Filling is
 * skipped when the form already holds the same subject, so unsaved input survives hiding.
 * Confirming checks the remembered nodes against the tree before it touches them, then saves the
 * tree.
 */
#include "OrviBookmarkForm.h"

#include "FileLog.h"
#include "OrviFavorite.h"
#include "OrviFavoriteCombos.h"
#include "OrviFavoritesForm.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Stored in place of an address the user left empty.
const QString BlankUrl = QStringLiteral("quillgrid://blank");

} // namespace

TOrviBookmarkForm::TOrviBookmarkForm(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("TOrviBookmarkForm"));
    setWindowTitle(QStringLiteral("修改书签"));
    CreateControls();
}

TOrviBookmarkForm::~TOrviBookmarkForm() = default;

void TOrviBookmarkForm::CreateControls()
{
    resize(383, 142);
    auto *layout = new QGridLayout(this);
    edtName = new QLineEdit(this);
    edtUrl = new QLineEdit(this);
    imgIconIndex = new QComboBox(this);
    imgFolders = new QComboBox(this);
    InitPageIcons(*imgIconIndex);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnNewFolder = new QPushButton(QStringLiteral("新建文件夹(&N)..."), this);
    layout->addWidget(new QLabel(QStringLiteral("名称"), this), 0, 0);
    layout->addWidget(imgIconIndex, 0, 1);
    layout->addWidget(edtName, 0, 2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("地址"), this), 1, 0);
    layout->addWidget(edtUrl, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("位置"), this), 2, 0);
    layout->addWidget(imgFolders, 2, 1, 1, 3);
    layout->addWidget(btnNewFolder, 3, 1);
    layout->addWidget(btnOK, 3, 2);
    layout->addWidget(btnCancel, 3, 3);
    // This is the form's own Accept, which writes the bookmark and then calls QDialog::accept
    // itself.
    connect(btnOK, &QPushButton::clicked, this, &TOrviBookmarkForm::Accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNewFolder, &QPushButton::clicked, this, &TOrviBookmarkForm::NewFolder);
}

void TOrviBookmarkForm::Fill(TOrviFavorite &AFavorites, const TOrviFavorite *AFolder, int AIconIndex,
                             const QString &ACaption, const QString &AUrl)
{
    FFavorites = &AFavorites;
    FFilled = true;
    InitFolders(AFavorites, *imgFolders);
    ChooseFolder(*imgFolders, AFolder);
    // The combo's first entry stands for icon -1, so indexes are shifted by one: icon -1 selects
    // entry 0, icon 4 entry 5. Reading the form back subtracts the one again.
    imgIconIndex->setCurrentIndex(AIconIndex + 1);
    edtName->setText(ACaption);
    edtUrl->setText(AUrl);
}

void TOrviBookmarkForm::New(TOrviFavorite &AFavorites, const QString &AUrl, int AIconIndex, const QString &ACaption)
{
    // A null node is what makes Accept add a bookmark instead of changing one.
    FFavorite = nullptr;
    setWindowTitle(QStringLiteral("添加书签"));
    btnOK->setText(QStringLiteral("添加(&A)"));
    // Refills for the first use, another tree or another address. Otherwise the fields keep what
    // was typed, and the icon and caption passed in are ignored.
    if (!FFilled || FFavorites != &AFavorites || edtUrl->text().compare(AUrl, Qt::CaseInsensitive) != 0)
        Fill(AFavorites, &AFavorites, AIconIndex, ACaption, AUrl);
    PopUp();
}

void TOrviBookmarkForm::Edit(TOrviFavorite &AFavorites, TOrviFavorite &ANode)
{
    // The title follows the mode even when the fields are kept: a bookmark
    // just added is edited next time.
    setWindowTitle(QStringLiteral("修改书签"));
    btnOK->setText(QStringLiteral("修改(&M)"));
    // Has to be tested before FFavorite is set below, or the fields would look up to date for
    // every node.
    if (!FFilled || FFavorite != &ANode)
        Fill(AFavorites, ANode.Owner(), ANode.IconIndex(), ANode.Caption(), ANode.Url());
    FFavorite = &ANode;
    PopUp();
}

void TOrviBookmarkForm::PopUp()
{
    // Clears the result of the previous use. As a dialog the form is shown by exec, so there is
    // nothing more to do.
    setResult(0);
    if (FIsDlg)
        return;
    show();
    raise();
    activateWindow();
}

int TOrviBookmarkForm::Execute(QWidget *AOwner, TOrviFavorite &AFavorites, TOrviFavorite &ANode)
{
    TOrviBookmarkForm form(AOwner);
    // Must precede Edit, whose PopUp would otherwise show the form as a popup before exec.
    form.FIsDlg = true;
    form.Edit(AFavorites, ANode);
    const int result = form.exec();
    // The manager opens after exec has returned, so the two dialogs do not overlap; the form still
    // exists and supplies the typed values.
    if (result == NewFolderResult)
        form.ExecuteManager(&ANode);
    return result;
}

int TOrviBookmarkForm::Execute(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex, const QString &ACaption,
                               const QString &AUrl)
{
    TOrviBookmarkForm form(AOwner);
    form.FIsDlg = true;
    form.New(AFavorites, AUrl, AIconIndex, ACaption);
    const int result = form.exec();
    if (result == NewFolderResult)
        form.ExecuteManager(nullptr);
    return result;
}

void TOrviBookmarkForm::Accept()
{
    if (!FFavorites)
        return;
    // The tree may have been replaced since the popup was filled.
    TOrviFavorite *target = ChosenFolder(*imgFolders);
    // The first entry, no selection, or a folder that has left the tree all mean the root.
    if (imgFolders->currentIndex() <= 0 || !FFavorites->HasNode(target))
        target = FFavorites;
    // A node deleted meanwhile, or the root itself, cannot be edited; the input is then added as a
    // new bookmark.
    if (!FFavorites->HasNode(FFavorite) || FFavorite == FFavorites)
        FFavorite = nullptr;
    QString url = edtUrl->text().trimmed();
    if (url.isEmpty())
        url = BlankUrl;
    const int icon = imgIconIndex->currentIndex() - 1;
    if (!FFavorite)
        FFavorite = target->AddItem(url, edtName->text(), -1, icon);
    if (FFavorite->Owner() == target) {
        FFavorite->Initialize(url, edtName->text(), icon);
    } else {
        // The move and the new values form one update of the tree. ChangeOwner's result replaces
        // the old pointer, and Initialize works on that.
        FFavorites->BeginUpdate();
        FFavorite = FFavorite->ChangeOwner(target);
        FFavorite->Initialize(url, edtName->text(), icon);
        FFavorites->EndUpdate();
    }
    // A failed save is logged and no more: the change stays in the tree in memory, and the form
    // still closes as accepted.
    try {
        FFavorites->SaveToFile();
    } catch (const std::exception &E) {
        WriteLog(QString::fromUtf8(E.what()), TLogLevel::Error);
    }
    accept();
}

void TOrviBookmarkForm::NewFolder()
{
    if (FIsDlg) {
        done(NewFolderResult);
        return;
    }
    hide();
    if (!FFavorites)
        return;
    // Replaces, and so destroys, the manager opened by an earlier use.
    FFavoritesForm = std::make_unique<TOrviFavoritesForm>(nullptr);
    // Passes on the values typed so far, so the user can finish the bookmark in the manager.
    FFavoritesForm->Edit(*FFavorites, edtUrl->text().trimmed(), imgIconIndex->currentIndex() - 1, edtName->text());
}

void TOrviBookmarkForm::ExecuteManager(TOrviFavorite *ANode)
{
    const int icon = imgIconIndex->currentIndex() - 1;
    const QString url = edtUrl->text().trimmed();
    if (ANode)
        TOrviFavoritesForm::ExecuteDlg(parentWidget(), *FFavorites, icon, edtName->text(), url, *ANode);
    else
        TOrviFavoritesForm::ExecuteDlg(parentWidget(), *FFavorites, icon, edtName->text(), url);
}

void TOrviBookmarkForm::changeEvent(QEvent *AEvent)
{
    // The popup goes away when the user clicks elsewhere, with its fields kept. A modal dialog is
    // exempt, since hiding it would end exec.
    if (AEvent->type() == QEvent::ActivationChange && !FIsDlg && isVisible() && !isActiveWindow())
        hide();
    QDialog::changeEvent(AEvent);
}
