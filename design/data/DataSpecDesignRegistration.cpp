#include "DataSpecDesignRegistration.h"

#include "AutoCodeDesignView.h"
#include "ListSelectDataSpecDesignView.h"
#include "ListSelectDataSpecTestView.h"
#include "OrviBizContentProcess.h"
#include "OrviTemplateFuncTest.h"

void RegisterDataSpecDesignViews()
{
    RegisterContentTypeView<TListSelectDataSpecDesignView>();
    RegisterContentTypeView<TAutoCodeDesignView>();
    TOrviTemplateFuncTest::SetTestView(lrtListSelect,
                                       &TOrviDataSpecTestBaseView::Execute<TListSelectDataSpecTestView>);
}
