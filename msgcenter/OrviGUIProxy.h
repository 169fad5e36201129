#pragma once
// The main-thread side of every notification: it forwards each call to the
// page of the main window that shows it, and stops forwarding for good once
// the window is going away (FreeGUI). Main thread only.

#include "spCustomObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>

class IDataArray;
class IDataObject;
class ITaskService;
class TfrmMain;

class IOrviGUIProxy : public virtual IInterface
{
public:
    virtual void ClearMsgs() = 0;
    virtual void NewMsgs(IDataObject *ASession, IDataArray *AMsgs) = 0;
    virtual void AddMsgs(IDataObject *ASession, IDataArray *AMsgs) = 0;
    // The bookmark is not handed on to the page.
    virtual void PrevMsgs(IDataObject *ASession, std::int32_t ABookmark, IDataArray *AMsgs) = 0;
    virtual void EemptyMsg(const QString &ASessionID) = 0;
    virtual void ShowForm() = 0;
    virtual void FreeGUI() = 0;
    virtual void Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle) = 0;
};

class TOrviGUIProxy final : public TspCustomObject, public IOrviGUIProxy
{
public:
    explicit TOrviGUIProxy(TfrmMain *AForm);

    void ClearMsgs() override;
    void NewMsgs(IDataObject *ASession, IDataArray *AMsgs) override;
    void AddMsgs(IDataObject *ASession, IDataArray *AMsgs) override;
    void PrevMsgs(IDataObject *ASession, std::int32_t ABookmark, IDataArray *AMsgs) override;
    void EemptyMsg(const QString &ASessionID) override;
    void ShowForm() override;
    void FreeGUI() override;
    void Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle) override;

private:
    QPointer<TfrmMain> FForm;
};
