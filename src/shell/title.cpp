#include "shell/form.h"

namespace quorvanel {

void TForm1::TitleStep() {}

}  // namespace quorvanel
