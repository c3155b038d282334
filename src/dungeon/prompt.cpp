#include "shell/form.h"

namespace quorvanel {

// Not built yet: this screen comes with its own issue. The frame loop already calls it.
void TForm1::PromptStep() {}

}  // namespace quorvanel
