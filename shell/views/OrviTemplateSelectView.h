#pragma once
// Asks for a template in a dialog: the table-select view in template-only
// mode over the catalogue.

#include "OrviResourceRule.h"

#include <QtCore/QString>

#include <memory>

class QWidget;
class TOrviUserTemplate;
class TOrviUserTemplateBuffer;
class TTableSelectView;

class TOrviTemplateSelectView
{
public:
    // With a buffer of its own over the page service.
    TOrviTemplateSelectView(QWidget *AOwner, const TOrviBizPageService &ABizPageService);
    TOrviTemplateSelectView(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                            TOrviUserTemplateBuffer *ABuffer, bool AOwned);
    virtual ~TOrviTemplateSelectView();
    TOrviTemplateSelectView(const TOrviTemplateSelectView &) = delete;
    TOrviTemplateSelectView &operator=(const TOrviTemplateSelectView &) = delete;

    // True when confirmed.
    bool SelectTemplate(TOrviUserTemplate *&ATemplate);
    // ADefaultName is made current first.
    bool SelectTemplate(const QString &ADefaultName, TOrviUserTemplate *&ATemplate);
    void UpdateTitle(const QString &ATitle);

    TTableSelectView &TableSelectView() const { return *FTableSelectView; }

private:
    void Init(const TOrviBizPageService &ABizPageService);

    std::unique_ptr<TTableSelectView> FTableSelectView;
};

class TOrviTemplateNameSelectView : public TOrviTemplateSelectView
{
public:
    using TOrviTemplateSelectView::TOrviTemplateSelectView;
    using TOrviTemplateSelectView::SelectTemplate;

    // AName is made current first and becomes the chosen template's name
    // when confirmed.
    bool SelectTemplate(QString &AName);
};
