#pragma once
// The faces of the member login views: built-in definitions (UTF-8 JSON
// program resources ":/vipforms/<name>.json") of a caption, a window colour, a content
// size and a list of controls, each with a class, an object name, a caption
// and a place. The control kit has no edit, button, check box or label
// controls, so a face is made of the matching widgets, each carrying its
// object name; the views find and bind them by that name.

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtCore/QSize>

class QWidget;

struct TOrviVipFaceInfo
{
    QString Caption;
    QColor Color;
    QSize ContentSize;
};

namespace OrviVipFace {

// Replaces the controls of AHost by those of the definition AName. Raises
// EOrviException with the reason when the definition is missing or is no
// face ("未知的控件类型:%s" for a control class it does not know).
TOrviVipFaceInfo Load(QWidget &AHost, const QString &AName);

} // namespace OrviVipFace
