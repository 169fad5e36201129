#pragma once
// Loading the remote template of a registered API data source, which a proxy
// template copies. The server serves it under the "template" rule as
// "<data source>/<remote template>": each part is one path segment, the "/"
// between them kept, so that neither name can reach another path or add
// parameters. Main thread; blocks until the answer is there.
//
// When a load fails, "代理模板加载器" shows why and keeps the user until a
// reload (perhaps of another source or remote template) succeeds or the
// user leaves with "退出".

#include "OrviBaseDlg.h"

#include <functional>
#include <memory>

class IOrviBizView;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TOrviBindTemplateCtrller;
class TOrviForm;
class TOrviTemplate;

class TApiSourceTemplateLoader : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TApiSourceTemplateLoader(QWidget *AOwner = nullptr);
    ~TApiSourceTemplateLoader() override;

    static QString RemoteTemplateName(const QString &ADataSourceName, const QString &ARemoteTemplate);
    // Raises "数据源名称不能为空!" or "远程模板不能为空!" for an empty name, and the
    // page service's exceptions of the request.
    static void LoadRemoteTemplate(IOrviBizView &ABizView, const QString &ADataSourceName,
                                   const QString &ARemoteTemplate, TOrviForm &ALoadTemplate);
    // Loads into ALoadTemplate; after a failure the dialog offers reloads.
    // False when the user left it; after a reload the two names are those
    // that loaded, and AChangedObserver has heard of each change made there.
    // Raises for empty names, as LoadRemoteTemplate does.
    static bool LoadTemplate(IOrviBizView &ABizView, const TOrviTemplate *ASrcTemplate,
                             const std::function<void()> &AChangedObserver, TOrviForm &ALoadTemplate,
                             QString &ABindTemplateName, QString &ADataSourceName);

    void Init(IOrviBizView &ABizView, const TOrviTemplate *ASrcTemplate, TOrviForm &ALoadTemplate,
              const QString &ADataSourceName, const QString &ABindTemplateName, const QString &AError);
    void Reload();

    QLineEdit *edtDataSource;
    QToolButton *btnDataSource;
    QComboBox *cbbRemoteTemplate;
    QPlainTextEdit *mmoMessage;
    QPushButton *btnReload;
    QPushButton *btnExit;

private:
    static void CheckNames(const QString &ADataSourceName, const QString &ARemoteTemplate);
    void SourceNameChanged(const QString &AOldName, const QString &ANewName);

    std::unique_ptr<TOrviBindTemplateCtrller> FBinder;
    IOrviBizView *FBizView = nullptr;
    TOrviForm *FLoadTemplate = nullptr;
};
