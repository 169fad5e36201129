#pragma once
// The layout of the pages that only tell what something does: a title line
// above a read-only description ("mmoDesc") on the information colour,
// filling the page.

class QLabel;
class QPlainTextEdit;
class QString;
class QWidget;

struct TOrviDescriptionPane
{
    QLabel *Title;
    QPlainTextEdit *Desc;
};

// Lays the pane out on AOwner, which owns its controls; the title label is named ATitleName.
TOrviDescriptionPane BuildDescriptionPane(QWidget &AOwner, const QString &ATitleName);
