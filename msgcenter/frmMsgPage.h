#pragma once
// The message page: the conversation list on the left (newest activity on
// top, with caption, newest text, time and unread badge), the selected
// conversation's content on the right, and the new-message popup. New
// messages that arrive while the page is hidden or the main window is not
// in front are counted on their item, in the popup and on the main badge.
// It is filled only through the GUI proxy, on the main thread.

#include <QtWidgets/QWidget>

#include <memory>

class IDataArray;
class IDataObject;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TFrmContent;
class TfrmMain;
class TfrmPopup;

// What a conversation item of lstIMessage holds, by item data role.
namespace orviMsgItem {
inline constexpr int Name = Qt::UserRole;        // the conversation's "ID", or "Log"
inline constexpr int Detail1 = Qt::UserRole + 1; // the caption
inline constexpr int Detail2 = Qt::UserRole + 2; // the newest message's text, trimmed
inline constexpr int Picture = Qt::UserRole + 3; // image index from the conversation's "icon"
inline constexpr int Detail3 = Qt::UserRole + 4; // the newest message's time as displayed
inline constexpr int Detail4 = Qt::UserRole + 5; // the unread count as text, or empty
inline constexpr int Tag = Qt::UserRole + 6;     // the conversation's TFrmContent
inline constexpr int Tag1 = Qt::UserRole + 7;    // the unread count
} // namespace orviMsgItem

class TfrmMsgPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMsgPage(QWidget *AParent = nullptr);
    ~TfrmMsgPage() override;

    void SetMainFrom(TfrmMain *AForm) { FMainForm = AForm; }
    TfrmMain *GetMainFrom() const { return FMainForm; }

    // AMsgs newest first.
    void AddMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void NewMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void PrevMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void EmptyMsgs(const QString &ASessionID);
    void ClearMsgs();
    void SetSession(IDataObject *ASession);
    void SetSessions(IDataArray *ASessions);
    void ShowMsgPage();
    void ReFresh();
    void ChangeWindowState();

    QListWidgetItem *GetSelectItem() const;
    // The unread counts of all items.
    qint64 GetMsgCount() const;
    QListWidgetItem *FindItem(const QString &AName) const;
    // Selects AItem, or runs the selection step again when it is selected.
    void SelectItem(QListWidgetItem *AItem);
    static TFrmContent *ContentOf(const QListWidgetItem *AItem);

    QWidget *RightHead() const { return pnlRightHead; }
    QLabel *Theme() const { return lblTheme; }
    TfrmPopup *Popup() const { return FPopupForm.get(); }
    TFrmContent *Content() const { return FContent; }

    void lstIMessageSelectedItem(QListWidgetItem *AItem);

protected:
    // Keeps the visible content as large as pnlContent.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum class TMerge { Add, Recreate, RecreateKeepCount };
    void MergeMsgs(IDataObject *ASession, IDataArray *AMsgs, TMerge AMerge);
    void CountNew(QListWidgetItem *AItem, int ACount);
    bool MainInFront() const;
    QListWidgetItem *TopItem(const QString &AName);

    TfrmMain *FMainForm = nullptr;
    TFrmContent *FContent = nullptr;
    std::unique_ptr<TfrmPopup> FPopupForm;
    QListWidget *lstIMessage = nullptr;
    QWidget *pnlRightHead = nullptr;
    QWidget *pnlContent = nullptr;
    QLabel *lblTheme = nullptr;
};
