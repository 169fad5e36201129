#pragma once
// "添加工具栏系统内置按钮" (or the caller's caption): ticks the system
// controls (built-in tool bar buttons, built-in devices) that an event
// group should hold. Each control of the builder's table is a row with its
// caption and picture, ticked when the formula holds it already. Main
// thread.

#include "ApiView.h"

#include <vector>

class QListWidget;
class TOrviCtrlDefineEventHelper;
struct TOrviCtrlDefineInfo;

class TAddSysCtrlDefineView : public TApiView
{
public:
    explicit TAddSysCtrlDefineView(QWidget *AOwner = nullptr);

    // True with AAddSysCtrlDefineList holding the ticked controls in list
    // order (the rows live in the builder's table); unchanged on cancel.
    static bool Execute(const QString &ACaption, const TOrviCtrlDefineEventHelper &ASysCtrlList,
                        std::vector<const TOrviCtrlDefineInfo *> &AAddSysCtrlDefineList);

    void InitParam(const QString &ACaption, const TOrviCtrlDefineEventHelper &ASysCtrlList);
    void SetAllChecked(bool AChecked);
    std::vector<const TOrviCtrlDefineInfo *> CheckedDefines() const;

    QListWidget &SysBtnList() const { return *lstSysBtn; }

private:
    QListWidget *lstSysBtn = nullptr;
    const TOrviCtrlDefineEventHelper *FSysCtrlList = nullptr;
};
