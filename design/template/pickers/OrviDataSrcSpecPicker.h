#pragma once
// Picks the data interface of one data-interface source through the
// designer's selection view: the view lists the given kinds and opens on
// the source. A chosen interface becomes a new source of its kind (handed
// to OnReplace); an interface edited in the view that the source names
// refreshes the source in place. Either way OnShowCaption gets the
// caption. The helper's earlier callbacks are restored afterwards. Without
// a selection view nothing opens. Main thread.

#include "OrviDataSpecType.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviDataSpecHelper;
class TOrviQueryFuncDataSrc;

struct TOrviDataSrcSpecPicker
{
    // The source as it stands when the view reports (none when not set).
    std::function<TOrviQueryFuncDataSrc *()> CurrentSrc;
    std::function<void(std::unique_ptr<TOrviQueryFuncDataSrc> ADataSrc)> OnReplace;
    std::function<void(const QString &ACaption)> OnShowCaption;

    void Pick(TOrviDataSpecHelper *AHelper, const QList<TOrviDataSpecType> &AKinds) const;
};
