#pragma once
// The names of the built-in toolbar buttons, in their fixed order. One list
// per process, filled by the logic library's registration step and never
// changed afterwards.

#include <QtCore/QStringList>

class TOrviSystemBtnList
{
public:
    TOrviSystemBtnList() = delete;

    static const QStringList &Names() { return List(); }
    // Exact comparison.
    static bool IsSysBtn(const QString &ACtrlName) { return List().contains(ACtrlName); }
    static void Fill();

private:
    static QStringList &List();
};
