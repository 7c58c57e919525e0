// A window's accessible tree as text, one node a line, indented by depth: what tests
// compare whole trees against (a table of expected outlines reads like the screen
// reader's view) and what a failure prints. The role names are AT-SPI's.
#pragma once

#include "platform/core/accessible.h"

#include <string>

namespace plat {

// "push button", "check box", ..., "table cell", "panel".
const char* accessibleRoleName(AccessibleRole role);

// Each node as
//   <role> "<name>" <states> <left>,<top> <width>x<height>[ value=<v> of <min>..<max>]
//     [ actions=click,select][ live=polite]
// indented two spaces per level below the root's line, names in GBK, states the set
// bits by name joined with "," ("-" for none), each line ending in "\n".
std::string accessibleOutline(const AccessibleNode& root);

} // namespace plat
