#pragma once
// The field types as the designers offer them: ten captions in picker
// order, the type each position stands for, and a default display width.
// The integer and the decimal positions each show two types and choose the
// wider one, so a field saved from the picker as "整数" becomes lftBigInt.

#include "OrviFieldType.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class TOrviFieldTypeHelper
{
public:
    TOrviFieldTypeHelper() = delete;

    static void GetFieldTypeDisplayList(QStringList &AList);
    // One call of AClearProc, then AAddCaptionProc once per caption in order.
    static void GetFieldTypeDisplayList(const std::function<void()> &AClearProc,
                                        const std::function<void(const QString &ACaption)> &AAddCaptionProc);
    // lftString for a position outside 0 to 9.
    static TOrviFieldType GetFieldType(int ASelectIndex);
    // Captions compare ignoring case; any other caption gives lftString.
    static TOrviFieldType GetFieldType(const QString &ACaption);
    // -1 for a type beyond the enumeration.
    static int GetSelectIndex(TOrviFieldType AFieldType);
    static QString GetFieldTypeCaption(TOrviFieldType AFieldType);
    // 115 for lftTimestamp, 200 for lftMemo, 75 for every other type.
    static int GetFieldDefWidth(TOrviFieldType AFieldType);
};
