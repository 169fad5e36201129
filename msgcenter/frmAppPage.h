#pragma once
// The application page: a grid of the member's applications under a header
// whose free part right of the title drags the window. A click on an item
// asks the main client to open the application's address. Pictures come
// from the page's image list, whose first entry is the default icon; icons
// downloaded later are appended to it.

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

class IDataArray;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TfrmMain;

// What an item of lstApp holds, by item data role.
namespace orviAppItem {
inline constexpr int Name = Qt::UserRole;        // the OpenID
inline constexpr int Detail = Qt::UserRole + 1;  // the address
inline constexpr int Detail2 = Qt::UserRole + 2; // the name shown
inline constexpr int Picture = Qt::UserRole + 3; // index into the image list
} // namespace orviAppItem

class TfrmAppPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAppPage(QWidget *AParent = nullptr);

    void SetMainForm(TfrmMain *AForm) { FMainForm = AForm; }
    QWidget *RightHead() const { return pnlRightHead; }
    QLabel *Theme() const { return lblTheme; }

    void LoadAPPList(IDataArray *AAPPs);
    void LoadAPPIcon(const QString &AOpenID, std::int32_t AIconIndex);
    // Nothing for a missing or undecodable picture or an unknown OpenID.
    void LoadAPPIcon(const QString &AOpenID, const QByteArray &APicture);
    void lstAppClickItem(QListWidgetItem *AItem);

    QListWidgetItem *FindItem(const QString &AOpenID) const;
    int IconCount() const { return int(sknmglstIAPPIcons.size()); }

    // Pictures larger than this are not decoded.
    static constexpr int MaxIconSide = 1024;

private:
    void SetPicture(QListWidgetItem *AItem, int AIndex);

    TfrmMain *FMainForm = nullptr;
    QWidget *pnlRightHead = nullptr;
    QLabel *lblTheme = nullptr;
    QListWidget *lstApp = nullptr;
    std::vector<QIcon> sknmglstIAPPIcons;
};
