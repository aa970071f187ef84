// Leaks the leak checker reports inside system libraries that the tests cannot free: fontconfig keeps
// its configuration for the life of the process, and under a real X server the platform plugin's
// session-bus connection leaves a libdbus message buffer behind at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
