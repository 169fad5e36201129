#pragma once
// What the designers of templates over a registered data source (an
// external database table, an API's remote template) share: the tool bar
// "模板" with "模板属性" (its items open the template information dialog at
// their page, with every page allowed), "权限" and a hidden "调试"; the
// buttons "确定" (save, then close with OK) and "取消"; no style file. The
// subclass adds its controls between the tool bar and the buttons. Main
// thread.

#include "OrviFormTemplateDesignerView.h"

#include <functional>
#include <memory>

class QToolBar;
class QVBoxLayout;
class TExpressView;
struct TOrviTemplateInfoParam;

class TSourceTemplateDesignView : public TOrviFormTemplateDesignerView
{
    Q_OBJECT
public:
    ~TSourceTemplateDesignView() override;

    QWidget *GetMainToolBarCtrl() override;
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType, QString &AFileName) override;

    // "模板属性" at the page of the item's tag.
    void EditTemplateInfo(int ATag);
    // "权限"; "模板为空，请检查!" without a source template.
    void EditTemplatePrivileges();
    // "确定": an error is shown after "保存失败!".
    void SaveAndClose();

protected:
    explicit TSourceTemplateDesignView(const QString &ACaption, QWidget *AOwner = nullptr);

    QToolBar &ToolBar() const { return *FToolBar; }
    QVBoxLayout &MainLayout() const;
    // Appends "确定" and "取消" to the layout.
    void AddDlgButtons();
    // Runs a control's handler; an error goes to the view's exception handling.
    void Guarded(const std::function<void()> &AHandler);
    // A change of the user's, outside the update bracket.
    void MarkChanged();
    // With the expression editor, made on first use.
    TOrviTemplateInfoParam TemplateInfoParam();
    void UpdateAfterSave() override {}
    bool NeedLoadStyleFile() override { return false; }

private:
    void CreateToolBar();

    QToolBar *FToolBar = nullptr;
    std::unique_ptr<TExpressView> FExpressView;
};
