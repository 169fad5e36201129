#include "DataSpecDesignRegistration.h"

#include "AutoCodeDesignView.h"
#include "OrviBizContentProcess.h"

void RegisterDataSpecDesignViews()
{
    RegisterContentTypeView<TAutoCodeDesignView>();
}
