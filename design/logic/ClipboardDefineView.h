#pragma once
// "剪贴板数据监控定义": the page of a clipboard listener: its caption, the
// data name that clipboard data in the interchange format must carry, and
// whether it listens only while its view is active.

#include "OrviFormCtrlDefinePage.h"

class TOrviClipboardDefine;

class TClipboardDefineView : public TOrviDataSourceDefinePage
{
public:
    explicit TClipboardDefineView(QWidget *AOwner = nullptr);

    QObject *Save() override;

    TOrviClipboardDefine *Define() const { return FDefine; }

protected:
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;

private:
    QLineEdit *edtDataName = nullptr;
    TOrviClipboardDefine *FDefine = nullptr;
};
