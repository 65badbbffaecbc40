// The editor forms are not built yet: their menu items open nothing and
// return to the menu. Each definition goes when its editor lands.
#include "editors/editors.h"

namespace zor {

int edit_units(rules_model&) { return 0; }
int edit_improvements(rules_model&) { return 0; }
int edit_terrain(rules_model&) { return 0; }
int edit_leaders(rules_model&) { return 0; }

}  // namespace zor
