#include "shell/form.h"

namespace quorvanel {

void TForm1::LoadProgress() {}

void TForm1::SaveProgress() {}

}  // namespace quorvanel
