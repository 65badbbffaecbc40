// The saved-game editor is not built yet: its menu item opens nothing and
// returns to the menu. This goes when the editor lands.
#include "editors/editors.h"

namespace zor {

int edit_saved_game(rules_model&) { return 0; }

}  // namespace zor
