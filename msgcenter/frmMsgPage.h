#pragma once
// The message page: the conversation list on the left (newest activity on
// top), the open conversation on the right. It is filled only through the
// GUI proxy, on the main thread.

#include <QtWidgets/QWidget>

class IDataArray;
class IDataObject;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TfrmMain;

// What a conversation item of lstIMessage holds, by item data role.
namespace orviMsgItem {
inline constexpr int Name = Qt::UserRole;      // the conversation's "ID", or "Log"
inline constexpr int Detail1 = Qt::UserRole + 1; // the caption
inline constexpr int Detail2 = Qt::UserRole + 2; // the newest message's text, trimmed
inline constexpr int Picture = Qt::UserRole + 3; // image index from the conversation's "icon"
} // namespace orviMsgItem

class TfrmMsgPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMsgPage(QWidget *AParent = nullptr);

    void SetMainFrom(TfrmMain *AForm) { FMainForm = AForm; }

    // AMsgs newest first.
    void AddMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void NewMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void PrevMsgs(IDataObject *ASession, IDataArray *AMsgs);
    void EmptyMsgs(const QString &ASessionID);
    void ClearMsgs();

    QListWidgetItem *FindItem(const QString &AName) const;
    QWidget *RightHead() const { return pnlRightHead; }
    QLabel *Theme() const { return lblTheme; }

private:
    void MergeMsgs(IDataObject *ASession, IDataArray *AMsgs);
    QListWidgetItem *TopItem(const QString &AName);

    TfrmMain *FMainForm = nullptr;
    QListWidget *lstIMessage = nullptr;
    QWidget *pnlRightHead = nullptr;
    QLabel *lblTheme = nullptr;
};
