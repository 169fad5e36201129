#pragma once
// The new-message popup: a frameless stay-on-top window at the bottom right
// of the work area listing the conversations with new messages (newest on
// top) and the total count. Up to five items it grows with them; beyond
// that its list scrolls. Main thread only.

#include <QtWidgets/QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TfrmMsgPage;

class TfrmPopup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ItemHeight = 45;
    static constexpr int FrameWidth = 219;
    static constexpr int MaxFitted = 5;

    explicit TfrmPopup(TfrmMsgPage *APage);

    // Puts the conversation item on top with its unread count, shows the
    // total, and brings the popup to the front.
    void Update(QListWidgetItem *AItem, qint64 ATotal);
    void SelectedItem(const QString &AName);
    void ClearAll();

    QListWidget *List() const { return lstMsg; }
    QLabel *Count() const { return lblCount; }

    void lblMsgInfoClick();
    void lstMsgClickItem(QListWidgetItem *AItem);

protected:
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void UpsertItem(QListWidgetItem *AItem);
    void RemoveItem(const QString &AName);
    void FitToCount(int ACount);
    void PlaceAtCorner(int ACount);
    QListWidgetItem *FindItem(const QString &AName) const;

    TfrmMsgPage *FPage;
    QLabel *lblCount = nullptr;
    QListWidget *lstMsg = nullptr;
    QLabel *lblMsgInfo = nullptr;
};
