#include "shell/form.h"

namespace quorvanel {

void TForm1::ShowMessageWindow(int32_t, bool) {}

}  // namespace quorvanel
