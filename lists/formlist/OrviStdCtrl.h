#pragma once
// Small reference-counted proxies over the controls of a paging bar, so
// the paging logic drives any kind of control: a label, a tool bar action
// and a combo box. A control's tag is its "tag" property.

#include <spInterfacedObject.h>

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QObject;
class QWidget;
class TOrviComboboxWatcher;

class IOrviStdControlProxy : public virtual IInterface
{
public:
    virtual QString GetName() const = 0;
    virtual int GetTag() const = 0;
    virtual void SetTag(int AValue) = 0;
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool AValue) = 0;
};

class IOrviLabel : public virtual IOrviStdControlProxy
{
public:
    virtual QString GetCaption() const = 0;
    virtual void SetCaption(const QString &AValue) = 0;
};

// Named apart from the controls' notify event, which passes its sender.
using TOrviStdNotifyEvent = std::function<void()>;

class IOrviButton : public virtual IOrviLabel
{
public:
    virtual TOrviStdNotifyEvent GetOnClick() const = 0;
    virtual void SetOnClick(TOrviStdNotifyEvent AValue) = 0;
};

class IOrviCombobox;
using TOrviComboSelectEvent = std::function<void(IOrviCombobox &ASender)>;

class IOrviCombobox : public virtual IOrviStdControlProxy
{
public:
    virtual QString GetText() const = 0;
    virtual void SetText(const QString &AValue) = 0;
    virtual TOrviComboSelectEvent GetOnSelect() const = 0;
    virtual void SetOnSelect(TOrviComboSelectEvent AValue) = 0;
    // Refilled in one update.
    virtual void SetItems(const QStringList &AItems) = 0;
    virtual QStringList GetItems() const = 0;
};

// Any object: its name and tag. A proxy outlives nothing: once the control
// is gone it reads empty and ignores writes.
class TOrviStdVCLControlProxy : public TspInterfacedObject, public virtual IOrviStdControlProxy
{
public:
    explicit TOrviStdVCLControlProxy(QObject *AControl) : FControl(AControl) {}
    QString GetName() const override;
    int GetTag() const override;
    void SetTag(int AValue) override;
    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}

protected:
    QPointer<QObject> FControl;
};

class TOrviStdWinControlProxy : public TOrviStdVCLControlProxy
{
public:
    explicit TOrviStdWinControlProxy(QWidget *AControl);
    bool GetEnabled() const override;
    void SetEnabled(bool AValue) override;
};

// A label of a tool bar.
class TOrviTBXLabel : public TOrviStdWinControlProxy, public IOrviLabel
{
public:
    explicit TOrviTBXLabel(QLabel *ALabel);
    QString GetCaption() const override;
    void SetCaption(const QString &AValue) override;

private:
    QPointer<QLabel> FLabel;
};

// A button item of a tool bar.
class TOrviTBXBtn : public TOrviStdVCLControlProxy, public IOrviButton
{
public:
    explicit TOrviTBXBtn(QAction *ABtn);
    bool GetEnabled() const override;
    void SetEnabled(bool AValue) override;
    QString GetCaption() const override;
    void SetCaption(const QString &AValue) override;
    TOrviStdNotifyEvent GetOnClick() const override { return FOnClick; }
    void SetOnClick(TOrviStdNotifyEvent AValue) override { FOnClick = std::move(AValue); }

private:
    QPointer<QAction> FBtn;
    TOrviStdNotifyEvent FOnClick;
};

// A combo box of a tool bar. A value commits with Enter on a non-empty
// text, by choosing from the list, or by leaving the box after typing (an
// emptied text first gets back the text it had before the typing).
class TOrviTBXCombobox : public TOrviStdWinControlProxy, public IOrviCombobox
{
public:
    explicit TOrviTBXCombobox(QComboBox *ACombobox);
    ~TOrviTBXCombobox() override;

    QString GetText() const override;
    void SetText(const QString &AValue) override;
    TOrviComboSelectEvent GetOnSelect() const override { return FOnSelect; }
    void SetOnSelect(TOrviComboSelectEvent AValue) override { FOnSelect = std::move(AValue); }
    void SetItems(const QStringList &AItems) override;
    QStringList GetItems() const override;

private:
    friend class TOrviComboboxWatcher;
    // True when the key committed the value.
    bool KeyDown(int AKey);
    void Leave();
    void Commit();

    QPointer<QComboBox> FCombobox;
    TOrviComboboxWatcher *FWatcher;
    TOrviComboSelectEvent FOnSelect;
    QString FOldValue;
    bool FValueChanged = false;
};
