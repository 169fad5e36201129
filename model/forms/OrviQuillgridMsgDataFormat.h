#pragma once
// The head of the client's device and clipboard data interchange text: a
// JSON object whose "quillgrid" member carries "version" (1) and
// "dataName"; its "dataSet" rows are not looked at here.

#include <QtCore/QString>

#include <cstdint>

class TOrviQuillgridMsgDataFormat
{
public:
    TOrviQuillgridMsgDataFormat() = delete;

    // False for a text of 40 characters or fewer, or one whose last "]"
    // is missing or stands before its first "["; the rows between them are
    // cut away before the head is read. A head that is no JSON object with
    // a "quillgrid" member, of another version or without a data name
    // raises EOrviException.
    static bool IsOrviFormat(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName);
    // The same for texts from anywhere (the clipboard): a head that is no
    // JSON object with a "quillgrid" member answers false; a wrong version
    // or a missing data name still raises.
    static bool IsOrviText(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName);

private:
    enum class TBadHead { Raise, NotOurs };
    static bool Check(const QString &AMsgData, std::int32_t &AVersion, QString &ADataName, TBadHead ABadHead);
};
