#pragma once
// The file names of the delivery's programs in an installation folder, as
// the installer writes them and the client's update finds them.

#include <QtCore/QStringView>

namespace OrviProgramName {

inline constexpr QStringView Quillgrid = u"quillgrid";
inline constexpr QStringView OrviCenter = u"orvicenter";
inline constexpr QStringView Uninstall = u"uninstall";

} // namespace OrviProgramName
