#pragma once
// "事件窗体": the page of an event node, the event's title above its
// read-only help text.

#include "OrviClientDefineBaseView.h"

class QLabel;
class QPlainTextEdit;

class TClientEventView : public TOrviClientDefineBaseView
{
public:
    explicit TClientEventView(QWidget *AOwner = nullptr);

    void SetEventInfo(const QString &ACaption, const QString &ADesc);
    // The catalogue's title (its caption when the title is empty) and help
    // text; an event the catalogue does not know shows its name alone.
    void InitEventName(const QString &AEventName);

    QString Title() const;
    QString Description() const;

private:
    QLabel *lblTitle = nullptr;
    QPlainTextEdit *mmoDesc = nullptr;
};
