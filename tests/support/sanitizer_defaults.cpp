// SPDX-License-Identifier: GPL-3.0-or-later
// The sanitizer build's settings, linked into every program of that build. They are compiled in
// rather than left to ASAN_OPTIONS and friends so that a plain ctest, a test program started by
// hand, the tests' listing run and the programs the tests start all behave alike. Variables set
// in the environment still override them one by one.

extern "C" {

// Stop at the first fault with a core-dump-like abort, and look for leaks at exit.
const char *__asan_default_options()
{
    return "abort_on_error=1:detect_leaks=1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Only what Qt and the libraries below it keep for the life of the process is suppressed;
// the file says why for each entry.
const char *__lsan_default_options()
{
    // Quoted: a colon or a space in the source folder's path would end the value.
    return "suppressions='" VERSANTO_LSAN_SUPPRESSIONS "':print_suppressions=0";
}

} // extern "C"
