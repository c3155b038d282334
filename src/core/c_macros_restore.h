// Ends a header begun with c_macros_off.h: the macros it set aside are back for the includer.
// No include guard: it is meant to be included once per guarded header.
#pragma pop_macro("Status")
#pragma pop_macro("None")
