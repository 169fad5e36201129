#pragma once
// Binds a data source edit with its button and a remote template drop-down
// to the registered API data sources: the button (or a double click on the
// edit) picks a source through the source template's list select, and the
// drop-down, when it opens empty, lists the remote templates of the chosen
// source (the field "模板名" of the source's list form). Errors are shown;
// the controls keep their values. Main thread.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TOrviListForm;
class TOrviTemplate;

class TOrviBindTemplateCtrller
{
public:
    TOrviBindTemplateCtrller();
    ~TOrviBindTemplateCtrller();

    // The edit took another source's name.
    std::function<void(const QString &AOldName, const QString &ANewName)> OnDataSourceNameChanged;

    void Init(const TOrviBizPageService &APageService, const TOrviTemplate *ASrcTemplate);
    void UpdateCtrl(QLineEdit &ABtnSourceNameEdit, QToolButton &ASourceButton, QComboBox &ABindTemplateCbb);
    void ChooseDataSource();
    // Only while the list is empty.
    void ListBindTemplates();

private:
    TOrviBizPageService FPageService;
    const TOrviTemplate *FSrcTemplate = nullptr;
    QLineEdit *FSourceEdit = nullptr;
    QComboBox *FTemplateCbb = nullptr;
    std::unique_ptr<TOrviListForm> FListForm;
};
