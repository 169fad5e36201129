#pragma once
// The host's side of OrviHostApi_v1 (OrviPluginAbi.h): the windows that
// plug-ins make through the table, and the widgets the host shows for its
// window handles.
//
// A program that hosts plug-ins exports the table: link it with
// quill_plugin_host(<target>) (cmake/QuillTargets.cmake).

#include <Window.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// The widget a plug-in is given for AWnd; null removes it. The host keeps no
// ownership, and a widget that is destroyed is forgotten.
void SetHostWidget(plat::HWND AWnd, QWidget *AWidget);
QWidget *HostWidget(plat::HWND AWnd);

// Destroys every window whose procedure lives in the loaded module at
// AModuleBase, before that module is unloaded: a message to such a window
// would run code that is gone.
void DestroyPluginWindowsOf(const void *AModuleBase);
