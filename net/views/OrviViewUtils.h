#pragma once
// Small shared pieces of the views: loading a picture by its detected
// format, checking that an edit is filled in, and freeing the pages of a
// page control. Main thread only: the hints are message layers.

#include <QtCore/QString>

#include <memory>

class QIODevice;
class QLineEdit;
class QTabWidget;
struct TOrviGraphic;

// A JPEG, bitmap or PNG picture read from the stream's start, decoded
// under the picture records' allocation limit. Nothing for bytes of no
// known type; nothing, after the hint "<type>格式图片暂不支持..." (caption
// "提示"), for a known type the client cannot show. Bytes of a shown type
// that do not decode raise EOrviException.
std::unique_ptr<TOrviGraphic> LoadGraphicFromStream(QIODevice &AStream);

// True when the trimmed text is not empty; else the edit takes the focus,
// the hint (when given) is shown with the caption "提示", and false.
bool CheckEditNotEmpty(QLineEdit *AEdit, const QString &AHint);
void FocusEditWithHint(QLineEdit *AEdit, const QString &AHint);

// Frees every page, from the last to the first.
void ClearPageControl(QTabWidget &APageControl);
