#pragma once
// The parameter suffix at the end of a data interface's caption: "客户(a,b)"
// for the parameters a and b. The caption keeps the suffix in step with the
// parameter list, but a bracket group is replaced only when it is the suffix
// the list produced when the caption was last read or saved; any other
// bracket group is the user's text and stays.

#include <QtCore/QString>

class TOrviFieldParamManager;

class TOrviParamCaption
{
public:
    // The text from the last "(" to the end, spaces removed, when the last
    // ")" ends the text; else empty.
    static QString ExtractParamSuffix(const QString &AText);
    // The text before its last "(" (the whole text without one).
    static QString StripParamSuffix(const QString &AText);

    // The caption with the list's suffix in place of the remembered one.
    QString BuildCaptionWithParams(const QString &AText, const TOrviFieldParamManager &AParams) const;
    // Run after reading, saving and rebuilding the caption.
    void RememberParamSuffix(const QString &AText, const TOrviFieldParamManager &AParams);

    bool IsSameParamSuffix() const { return FIsSameParamSuffix; }

private:
    bool HoldsSavedSuffix(const QString &AText) const;

    bool FIsSameParamSuffix = false;
    QString FSavedParamSuffix;
};
