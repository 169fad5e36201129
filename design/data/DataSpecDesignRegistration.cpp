/*
 * Connects the four data interface designers, and test dialogs for three of them, with the places
 * that look them up. One function makes three kinds of registration: designers by content type,
 * test dialogs by lrt value and designers by lrt value. The last two pass addresses of Execute and
 * OwnerExecute instantiations, so these calls open no dialog themselves.
 */
#include "DataSpecDesignRegistration.h"

#include "AutoCodeDesignView.h"
#include "DataSpecSelectView.h"
#include "DropListDataSpecDesignView.h"
#include "DropListDataSpecTestView.h"
#include "ListSelectDataSpecDesignView.h"
#include "ListSelectDataSpecTestView.h"
#include "OrviBizContentProcess.h"
#include "OrviTemplateFuncTest.h"
#include "TreeDataSpecDesignView.h"
#include "TreeDataSpecTestView.h"

void RegisterDataSpecDesignViews()
{
    RegisterContentTypeView<TDropListDataSpecDesignView>();
    RegisterContentTypeView<TListSelectDataSpecDesignView>();
    RegisterContentTypeView<TAutoCodeDesignView>();
    RegisterContentTypeView<TTreeDataSpecDesignView>();
    // Auto code has a designer but no test dialog, so lrtAutoCode is absent here and appears only
    // among the design views.
    TOrviTemplateFuncTest::SetTestView(lrtDropList, &TOrviDataSpecTestBaseView::Execute<TDropListDataSpecTestView>);
    TOrviTemplateFuncTest::SetTestView(lrtListSelect,
                                       &TOrviDataSpecTestBaseView::Execute<TListSelectDataSpecTestView>);
    TOrviTemplateFuncTest::SetTestView(lrtTreeSelect, &TOrviDataSpecTestBaseView::Execute<TTreeDataSpecTestView>);
    TDataSpecSelectView::SetDesignView(lrtAutoCode, &TOrviDataSpecDesignBaseView::OwnerExecute<TAutoCodeDesignView>);
    TDataSpecSelectView::SetDesignView(lrtDropList,
                                       &TOrviDataSpecDesignBaseView::OwnerExecute<TDropListDataSpecDesignView>);
    TDataSpecSelectView::SetDesignView(lrtListSelect,
                                       &TOrviDataSpecDesignBaseView::OwnerExecute<TListSelectDataSpecDesignView>);
    TDataSpecSelectView::SetDesignView(lrtTreeSelect,
                                       &TOrviDataSpecDesignBaseView::OwnerExecute<TTreeDataSpecDesignView>);
}
