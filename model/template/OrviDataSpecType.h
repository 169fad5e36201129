#pragma once
// The kinds of data interfaces (the named server queries templates refer to).

#include "OrviEnumNames.h"

#include <QtCore/QString>

#include <cstdint>

enum TOrviDataSpecType : std::uint8_t { lrtSystemVariant, lrtAutoCode, lrtDropList, lrtListSelect, lrtTreeSelect };

inline constexpr TOrviEnumName<TOrviDataSpecType> OrviDataSpecTypeNames[] = {
    {lrtSystemVariant, u"lrtSystemVariant"}, {lrtAutoCode, u"lrtAutoCode"},     {lrtDropList, u"lrtDropList"},
    {lrtListSelect, u"lrtListSelect"},       {lrtTreeSelect, u"lrtTreeSelect"}};

// "系统变量", "自动编号", "下拉列表", "列表选择", "树形列表".
QString GetDataSpecTypeCaption(TOrviDataSpecType AType);

// Warns that a data interface a template refers to no longer exists:
// "执行<action>时出错,因为数据接口(<name>)没有找到,请检查!".
void ShowDataSpecNotFoundWarning(const QString &AAction, const QString &ADataSpecName);
