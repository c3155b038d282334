#pragma once

namespace quorvanel {

// SDL turns SIGTERM and SIGINT into a close of the window; a hang-up (the terminal went away)
// and SIGQUIT end the game the same clean way, so that a replay's scratch folder is removed.
// Called once SDL is set up; a signal ignored by whoever started the game stays ignored.
void EndOnHangUpAndQuit();

}  // namespace quorvanel
