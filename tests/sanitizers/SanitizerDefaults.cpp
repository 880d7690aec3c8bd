// Run-time settings of the sanitizer build, compiled into each of its programs so that every run
// (ctest, test discovery at build time, the editor started by hand or by the end-to-end tests)
// uses them without any environment. ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override.

extern "C" {

// The sanitizer run-times call these before main(); they must not allocate or throw.
const char* __asan_default_options() {
  return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:"
         "strict_init_order=1:strict_string_checks=1:detect_invalid_pointer_pairs=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Leaks of the toolkit's libraries that live until the process ends (see the file's comments).
const char* __lsan_default_options() { return "suppressions=" VELMORA_LSAN_SUPPRESSIONS; }

}
