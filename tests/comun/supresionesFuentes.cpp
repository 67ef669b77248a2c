// The process keeps one font map for its whole life (fontconfig configuration and caches);
// the leak checker of sanitizer builds would report it at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
