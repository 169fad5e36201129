#include "DataSpecDesignRegistration.h"

#include "AutoCodeDesignView.h"
#include "DropListDataSpecDesignView.h"
#include "DropListDataSpecTestView.h"
#include "OrviBizContentProcess.h"
#include "OrviTemplateFuncTest.h"

void RegisterDataSpecDesignViews()
{
    RegisterContentTypeView<TDropListDataSpecDesignView>();
    RegisterContentTypeView<TAutoCodeDesignView>();
    TOrviTemplateFuncTest::SetTestView(lrtDropList, &TOrviDataSpecTestBaseView::Execute<TDropListDataSpecTestView>);
}
