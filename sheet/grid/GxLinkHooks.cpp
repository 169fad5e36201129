/*
 * Keeps both hooks in function-local statics and checks link text before passing it on. RunProgram
 * turns away empty text, then text whose scheme or target part fails the check, and only then
 * calls the installed hook or, with none set, the desktop service. Setting a hook replaces the one
 * before, and setting an empty function brings the desktop service back.
 */
#include "GxLinkHooks.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

Q_LOGGING_CATEGORY(lcGxLinks, "quill.sheet.links")

TGxRunProgramHook &GxRunProgramHook()
{
    static TGxRunProgramHook hook;
    return hook;
}

TGxShowFormHook &GxShowFormHook()
{
    static TGxShowFormHook hook;
    return hook;
}

// Links in cells come from documents and servers: only addresses a
// browser or mail program opens are let through.
bool GxIsOpenableLink(const QString &AText)
{
    const QUrl url(AText.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mailto address has no host, so its path, the recipient, must be there instead: "mailto:"
    // alone is refused.
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

void SetRunProgramHook(TGxRunProgramHook AHook)
{
    GxRunProgramHook() = std::move(AHook);
}

bool RunProgram(const QString &AText)
{
    if (AText.isEmpty())
        return false;
    if (!GxIsOpenableLink(AText)) {
        qCWarning(lcGxLinks) << "refused to open" << AText;
        return false;
    }
    if (GxRunProgramHook())
        GxRunProgramHook()(AText.trimmed());
    else
        QDesktopServices::openUrl(QUrl(AText.trimmed(), QUrl::StrictMode));
    return true;
}

void SetShowFormHook(TGxShowFormHook AHook)
{
    GxShowFormHook() = std::move(AHook);
}

const TGxShowFormHook &ShowFormHook()
{
    return GxShowFormHook();
}
