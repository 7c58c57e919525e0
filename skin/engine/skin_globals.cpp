#include "skin/engine/skin_globals.h"

SkinGlobals& skinGlobals()
{
    static SkinGlobals table;
    return table;
}
