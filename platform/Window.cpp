#include "Window.h"

namespace plat {
bool IsWindow(HWND) { return false; }
}
