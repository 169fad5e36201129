// The factory that builds the grid's commands.

#include "GxGridCommandFactory.h"

TGxGridCommandFactory &TGxGridCommandFactory::Instance()
{
    static TGxGridCommandFactory factory;
    return factory;
}
