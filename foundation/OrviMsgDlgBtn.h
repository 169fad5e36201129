#pragma once
// The message-box buttons, in the order of the message layer's button table
// (a set of buttons is a bit set in this order).

#include "OrviEnumNames.h"

#include <cstdint>

enum TOrviMsgDlgBtn : std::uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};

inline constexpr TOrviEnumName<TOrviMsgDlgBtn> OrviMsgDlgBtnNames[] = {
    {mbYes, u"mbYes"},           {mbNo, u"mbNo"},         {mbOK, u"mbOK"},       {mbCancel, u"mbCancel"},
    {mbAbort, u"mbAbort"},       {mbRetry, u"mbRetry"},   {mbIgnore, u"mbIgnore"}, {mbAll, u"mbAll"},
    {mbNoToAll, u"mbNoToAll"},   {mbYesToAll, u"mbYesToAll"}, {mbHelp, u"mbHelp"}, {mbClose, u"mbClose"},
};

// A set of buttons: bit n stands for the button of value n.
using TOrviMsgDlgBtns = std::uint16_t;
