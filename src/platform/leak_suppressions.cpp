// The sanitizer build's leak check runs when the game ends. libdbus keeps the error of the
// session bus that SDL asks for at start-up and never frees it; without this, every clean close
// of the debug game would end with status 1. Only allocations made inside libdbus are let off,
// and one of libspeechd's: when it cannot start the speech daemon it leaves the reason it wrote
// with GLib's printf, which is built without frame pointers, so that libc's vasprintf is the
// only frame the leak shows (the game itself never calls it).
#if defined(__SANITIZE_ADDRESS__)
#define QUORVANEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUORVANEL_LEAK_CHECKED 1
#endif
#endif

#ifdef QUORVANEL_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:__vasprintf_internal\n";
}

// The list of what was let off would end every close with lines on stderr.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif
