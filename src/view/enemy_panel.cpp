#include "shell/form.h"

namespace quorvanel {

// Not built yet: drawn with the battle screens.
void TForm1::DrawEnemyPanel() {}

}  // namespace quorvanel
