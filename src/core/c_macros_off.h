// Included at the top of a header whose names C system headers take as macros: X11's <X.h>
// and <Xlib.h> (pulled in by <SDL_syswm.h>) define None and Status. The macros are set aside
// until the matching c_macros_restore.h, so the include order never matters.
// No include guard: it is meant to be included once per guarded header.
#pragma push_macro("None")
#pragma push_macro("Status")
#undef None
#undef Status
