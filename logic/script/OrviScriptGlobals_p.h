#pragma once
// The global object that scripts see: the standard built-ins without
// Duktape's own object (nothing reaches files, processes or the network),
// and the program's functions:
//   alert, confirm, prompt   the installed dialogs (OrviScriptDialogs.h);
//                            their time does not count against the limit
//   isNaN, isFinite, parseFloat, parseInt, Number, String
//                            the dialect's conversions (OrviScriptGlobals.cpp);
//                            String and Number keep their static members
//   ActiveXObject            always throws "不支持ActiveXObject"
//   window                   {view: {}}

struct duk_hthread;
using duk_context = duk_hthread;

class TOrviScriptHeap;

namespace OrviScriptGlobals {

void Install(duk_context *AContext, TOrviScriptHeap &AHeap);

} // namespace OrviScriptGlobals
