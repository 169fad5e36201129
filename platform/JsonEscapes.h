#pragma once
// One rule for every JSON reader of the system: an escaped lone surrogate
// ("\ud800" without a low half right after it, "\udc00" without a high half
// right before it) reads as one U+FFFD. RapidJSON refuses the first and hands
// the second to its encoder (which asserts, or writes an invalid text), so the
// readers built on it rewrite such escapes before parsing (the JSON tree's own
// reader decodes them so). Backslashes outside strings are syntax errors
// anyway, so no string tracking is needed.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace plat {

// AText with each escaped lone surrogate replaced by "\uFFFD" (the same
// length); none when AText has no such escape, so the usual text is not copied.
std::optional<QString> MendLoneSurrogateEscapes(QStringView AText);

} // namespace plat
