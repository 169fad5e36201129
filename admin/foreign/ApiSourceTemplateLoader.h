#pragma once
// Loading the remote template of a registered API data source, which a proxy
// template copies. The server serves it under the "template" rule as
// "<data source>/<remote template>": each part is one path segment, the "/"
// between them kept, so that neither name can reach another path or add
// parameters. Main thread; blocks until the answer is there.

#include <QtCore/QString>

class IOrviBizView;
class TOrviForm;

class TApiSourceTemplateLoader
{
public:
    TApiSourceTemplateLoader() = delete;

    static QString RemoteTemplateName(const QString &ADataSourceName, const QString &ARemoteTemplate);
    // Raises "数据源名称不能为空!" or "远程模板不能为空!" for an empty name, and the
    // page service's exceptions of the request.
    static void LoadRemoteTemplate(IOrviBizView &ABizView, const QString &ADataSourceName,
                                   const QString &ARemoteTemplate, TOrviForm &ALoadTemplate);
};
