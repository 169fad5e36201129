#pragma once
// The telephone's enumerations (PhoneCall.h), which the call-centre
// procedures share without the telephone.

#include <cstdint>

enum TPhoneState : std::uint8_t { psOffline, psIdle, psCalling, psAlerting, psCallOn, psCallPaused };
enum TPhoneLoginState : std::uint8_t { plsNone, plsLogining, plsLogouting };
// The library's call types.
enum TPhoneCallType : std::int32_t { pctVoice, pctVideo, pctVoiceLanding };
enum TCallPausedType : std::uint8_t { cptLocal, cptRemote };
