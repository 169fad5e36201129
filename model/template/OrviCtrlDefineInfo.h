#pragma once
// One row of a table of system controls (toolbar buttons, devices): what a
// builder lays into a client formula for that control.

#include <QtCore/QString>

struct TOrviCtrlDefineInfo
{
    QString CtrlName;
    QString CtrlCaption;
    QString CtrlDesc;
    int ImageIndex = -1; // -1: none
    // The privilege type the control needs; empty for none.
    QString PrivilegeName;
    QString BlockName;
    // The code name of the built-in block the control runs.
    QString SysBlockCaption;
    bool IsAddToMenu = false;
    bool AutoCheck = false;
    bool Checked = false;
};
