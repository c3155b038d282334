#include "shell/form.h"

namespace quorvanel {

// Not built yet: drawn with the exploration screens.
void TForm1::DrawCorridorView() {}

}  // namespace quorvanel
