/*
 * Turns a picture stream into a graphic only when its detected type is one the client shows, sends
 * the user to an edit left blank, and frees a tab widget's pages.
 */
#include "OrviViewUtils.h"

#include "GxImageRecord.h"
#include "OrviControlUtils.h"
#include "OrviImageUtils.h"
#include "OrviMessageLayer.h"

#include <QtGui/QImageReader>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <Exception.h>

namespace OrviViewUtilsImpl {

// The comparison is exact and case-sensitive, so "PNG" passes while "png" or "GIF" is refused.
bool IsShownType(const QString &AType)
{
    return AType == u"JPEG" || AType == u"BMP" || AType == u"PNG";
}

} // namespace OrviViewUtilsImpl

std::unique_ptr<TOrviGraphic> LoadGraphicFromStream(QIODevice &AStream)
{
    QString type;
    try {
        type = DetectImageType(&AStream);
    } catch (const Exception &) {
        return nullptr;
    }
    if (!OrviViewUtilsImpl::IsShownType(type)) {
        ShowHintMsg(type + QStringLiteral("格式图片暂不支持，请使用Png, bmp,jpg图片格式!"), QStringLiteral("提示"));
        return nullptr;
    }
    // Server pictures are outside bytes: a huge stated size must not
    // become a huge allocation.
    QImageReader::setAllocationLimit(TGxImageRecord::AllocationLimitMB);
    return CreateGraphicForStream(&AStream);
}

bool CheckEditNotEmpty(QLineEdit *AEdit, const QString &AHint)
{
    // A null edit counts as not filled in, and so does text of blanks only.
    if (AEdit && !AEdit->text().trimmed().isEmpty())
        return true;
    FocusEditWithHint(AEdit, AHint);
    return false;
}

void FocusEditWithHint(QLineEdit *AEdit, const QString &AHint)
{
    TrySetFocus(AEdit);
    if (!AHint.isEmpty())
        ShowHintMsg(AHint, QStringLiteral("提示"));
}

void ClearPageControl(QTabWidget &APageControl)
{
    // Counts down so that a removal does not shift the pages still to come; removeTab only
    // detaches the page, hence the delete.
    for (int i = APageControl.count() - 1; i >= 0; --i) {
        QWidget *page = APageControl.widget(i);
        APageControl.removeTab(i);
        delete page;
    }
}
