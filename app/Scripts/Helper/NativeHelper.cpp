#include "Helper/NativeHelper.h"

#include "Web/Helper/EventHelper.h"

void NativeHelper::OpenSettings() { EventHelper::InfoTipsHandle("请前往设置页，仅限权限设置！"); }
