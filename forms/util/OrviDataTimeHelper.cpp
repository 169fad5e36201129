/*
 * Turns a date-time number into the text stored for a date, time or timestamp field by handing it
 * to the matching TOrviFormatDateTime formatter.
 */
#include "OrviDataTimeHelper.h"

#include "OrviFormatDateTime.h"

QString TOrviDataTimeHelper::GetDataTimeStr(TOrviFieldType AFieldType, double ADateTime)
{
    switch (AFieldType) {
    case lftDate:
        return TOrviFormatDateTime::DateToStr(ADateTime);
    case lftTime:
        return TOrviFormatDateTime::TimeToStr(ADateTime);
    case lftTimestamp:
        return TOrviFormatDateTime::DateTimeToStr(ADateTime);
    default:
        return {};
    }
}
