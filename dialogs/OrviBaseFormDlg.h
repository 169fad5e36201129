#pragma once
// Pages and dialogs that show one form record read from the page's answer
// and save it by posting it back to the page's own address; the other
// pages then hear an update-form broadcast and the page that opened the
// dialog (its manager view) hears of the saved record. A new record takes
// the address the server answers on its first save. Main thread.
//
// Subclasses answer the record (GetForm) and fill the hooks of the open
// chain (LoadForm, FixupForm, UpdateFormView) and of the save chain
// (CheckForm, BeforeSave, SaveForm).

#include "OrviBaseFormView.h"

#include <memory>

class TOrviForm;
class TOrviMasterForm;
class TOrviRunSpecManager;

class TOrviBaseFormDlg : public TOrviBaseFormView
{
    Q_OBJECT
public:
    explicit TOrviBaseFormDlg(QWidget *AOwner = nullptr);
    ~TOrviBaseFormDlg() override;

    // The record's class template name; empty without a record.
    QString TemplateName() override;
    // A successful save closes the dialog.
    bool Save() override { return DoSave(true); }
    // False after CheckForm refused (nothing sent) or after a failure, which
    // is shown; the dialog then stays open and changed.
    bool DoSave(bool IsCloseAfterSave);
    bool IsActiveForm() override;
    bool CanUseLocalBuffer() override { return true; }
    // The record's own buttons close it as its window's close box does:
    // through the close question, asked once. A Yes whose save succeeds
    // leaves the close to the save, with OK.
    void CloseDlg(int AModalResult) override;
    bool CanClose() override;
    // Made on first use, named after TemplateName.
    TOrviRunSpecManager &GetFuncRunManager();
    void BroadcastFormUpdated() override;

    virtual TOrviForm *GetForm() { return nullptr; }
    virtual bool IsRunTime() { return true; }

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    virtual void BeforeSave() {}
    virtual void SaveForm();
    virtual void UpdateUrlAfterSave();
    virtual void NotifyManagerView();
    virtual void LoadForm(const plat::JsonPtr &AFormJson);
    virtual void FixupForm(const plat::JsonPtr &) {}
    virtual void UpdateFormView() {}

private:
    void RunSaveChain(bool IsCloseAfterSave);
    TOrviForm &Form();

    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    bool FIsCloseAgreed = false;
    bool FIsClosingAfterSave = false;
};

class TOrviMasterFormDlg : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TOrviMasterFormDlg(QWidget *AOwner = nullptr);
    ~TOrviMasterFormDlg() override;

    TOrviForm *GetForm() override;
    TOrviMasterForm &MasterForm() const { return *FMasterForm; }

protected:
    // Also runs MasterFormHook for a new record.
    void LoadForm(const plat::JsonPtr &AFormJson) override;
    // The new record's initial values; nothing here.
    virtual void MasterFormHook() {}

private:
    std::unique_ptr<TOrviMasterForm> FMasterForm;
};
